// analysis/eco_database.h: EcoDatabase, the built-in opening table: its expanded text, the index
// by move order and the index by position that opening classification searches, and the
// Explorer's position index unpacked from its flat image.
#pragma once

#include "game/model_context.h"
#include "game/opening_lookup.h"
#include "index/fixed_key_index.h"
#include "index/flat_image.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

/// The opening table of the program. Built on first use and kept; used on the interface thread.
///
/// Text: one line per opening, "code TAB moves TAB name LF" (see OpeningLine), in code order.
/// Both in-memory indexes have the byte offset of a line in the text as payload: the index by
/// moves is keyed by HashBytes of the moves field, the index by position by HashPosition of the
/// position after the line's moves. Equal keys stand newest first, so a search finds the line
/// that comes last in the table; lookups compare the line's moves (or its final position) with
/// what was asked before using it, so a hash collision never yields a wrong line.
class EcoDatabase final : public OpeningLookup {
  public:
    /// packedTable: the table text packed with SMemCompress; positionIndex: a little-endian u32
    /// unpacked size, then a zlib stream of the flat image of the index by position. Neither is
    /// copied: both must outlive the object (the built-in ones are static). Messages go to
    /// app.ui; app also supplies the start board.
    EcoDatabase(ModelContext& app, std::span<const std::uint8_t> packedTable,
                std::span<const std::uint8_t> positionIndex);
    ~EcoDatabase() override;

    /// Expands the table and builds both in-memory indexes. 1 on success; 0 after telling the
    /// user why (caption "StartECODatabase()"), with nothing built.
    int StartECODatabase();
    /// Unpacks the flat image of the position index and makes its reader. 1 on success; 0 after
    /// telling the user why (caption "StartExplorerECODatabase()"), with no reader.
    int StartExplorerECODatabase();

    bool IsBuilt() const override { return byMoves_ != nullptr; }
    bool Build() override { return IsBuilt() || StartECODatabase() == 1; }
    std::optional<OpeningLine> LineForMoves(std::string_view moves) override;
    std::optional<OpeningLine> LineForPosition(const Board& board, bool blackToMove) override;

    /// The expanded table (empty until built).
    const std::string& Text() const { return text_; }
    /// The line starting at a payload's offset.
    OpeningLine LineAt(std::uint32_t offset) const;
    /// The position after each line's moves, with the side to move, by line start; nothing for an
    /// offset that starts no line or a line whose moves cannot be played.
    std::optional<std::pair<Board, bool>> FinalPosition(std::uint32_t offset) const;
    /// The in-memory indexes (null until built).
    SIndex_t<SIndexIIData>* ByMoves() { return byMoves_.get(); }
    SIndex_t<SIndexIIData>* ByPosition() { return byPosition_.get(); }
    /// The reader over the unpacked position index (null until StartExplorerECODatabase).
    const SIndexP_t<SIndexIIData>* PositionIndex() const { return positionReader_.get(); }

  private:
    struct LineEnd {
        std::uint32_t offset = 0;
        Board board{};
        bool blackToMove = false;
        bool playable = false;
    };

    void Tell(const std::string& text, const char* caption) const;
    bool IndexLines();

    ModelContext& app_;
    std::span<const std::uint8_t> packedTable_;
    std::span<const std::uint8_t> packedPositionIndex_;
    std::string text_;
    std::vector<LineEnd> lineEnds_; // by offset
    std::unique_ptr<SIndex_t<SIndexIIData>> byMoves_;
    std::unique_ptr<SIndex_t<SIndexIIData>> byPosition_;
    std::vector<std::uint8_t> positionImage_;
    std::unique_ptr<SIndexP_t<SIndexIIData>> positionReader_;
};

} // namespace varnoth
