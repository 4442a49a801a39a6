// game/opening_lookup.h: OpeningLookup, what opening classification needs of the opening table
// (which lives in analysis/), and OpeningLine, the three fields of one line of that table.
#pragma once

#include "game/board_codes.h"

#include <optional>
#include <string_view>

namespace varnoth {

/// One line of the opening table, "code TAB moves TAB name": views into the table's text. Moves
/// are four characters per ply, origin then destination square ("e2e4"), castling as the king's
/// move.
struct OpeningLine {
    std::string_view code;
    std::string_view moves;
    std::string_view name;
};

/// Splits the line that starts text: the code runs up to the first TAB, the moves from after
/// that TAB run up to the next TAB, the name from after the next TAB run up to a TAB, CR, LF or
/// the end. Runs of TABs count as one separator. No field passes the line's LF or text's end.
OpeningLine SplitOpeningLine(std::string_view text);

/// The opening table as the game model sees it. Implemented in analysis/ (EcoDatabase); the
/// application hands it to the model through ModelContext::openings. Used on the interface
/// thread only.
class OpeningLookup {
  public:
    virtual ~OpeningLookup() = default;
    /// Whether the table and its indexes are built.
    virtual bool IsBuilt() const = 0;
    /// Builds them on first use; on failure the user has been told why and the result is false.
    virtual bool Build() = 0;
    /// The line whose moves are exactly moves; nothing when there is none or nothing is built.
    virtual std::optional<OpeningLine> LineForMoves(std::string_view moves) = 0;
    /// The line whose moves lead to board with that side to move (the line that comes last in
    /// the table when several do); nothing when there is none or nothing is built.
    virtual std::optional<OpeningLine> LineForPosition(const Board& board, bool blackToMove) = 0;
};

} // namespace varnoth
