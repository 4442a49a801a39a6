// analysis/eco_database.cpp: EcoDatabase: expanding the opening table, indexing its lines by
// move order and by final position, the checked lookups, and unpacking the Explorer's position
// index.
#include "analysis/eco_database.h"

#include "analysis/lzw_codec.h"
#include "analysis/packed_image.h"
#include "analysis/position_hash.h"
#include "game/game_record.h"
#include "support/hashes.h"
#include "support/str_format.h"
#include "support/ui_services.h"

#include <algorithm>
#include <new>

namespace varnoth {

namespace {

// These captions mark which start-up step a message box comes from.
constexpr const char* kStartCaption = "StartECODatabase()";
constexpr const char* kExplorerCaption = "StartExplorerECODatabase()";

bool IsSquare(char file, char rank) {
    return file >= 'a' && file <= 'h' && rank >= '1' && rank <= '8';
}

} // namespace

// Only the spans are stored, and both tables are read later by the start functions.
EcoDatabase::EcoDatabase(ModelContext& app, std::span<const std::uint8_t> packedTable,
                         std::span<const std::uint8_t> positionIndex)
    : app_(app), packedTable_(packedTable), packedPositionIndex_(positionIndex) {}

EcoDatabase::~EcoDatabase() = default;

void EcoDatabase::Tell(const std::string& text, const char* caption) const {
    app_.ui.MessageBox(text, caption, MB_OK | MB_TASKMODAL);
}

int EcoDatabase::StartECODatabase() {
    if (packedTable_.empty()) {
        Tell("FindResource() could not find ECO database", kStartCaption);
        return 0;
    }
    std::vector<std::uint8_t> expanded;
    std::size_t size = 0;
    try {
        SMemCompress codec;
        // The codec reports failure with a thrown int code, which is turned into text for the
        // user. size receives the number of valid bytes in expanded.
        expanded = codec.Expand(packedTable_.data(), packedTable_.size(), size);
    } catch (int code) {
        Tell(LzwErrorText(code), kStartCaption);
        return 0;
    }
    try {
        text_.assign(reinterpret_cast<const char*>(expanded.data()), size);
        // The expanded buffer is freed before indexing, so it and the text are not both held while
        // the indexes grow.
        expanded = {};
        // A failed index insert is handled like running out of memory. Every member is reset, so
        // IsBuilt stays false and a later Build tries again.
        if (!IndexLines())
            throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
        text_.clear();
        lineEnds_.clear();
        byMoves_.reset();
        byPosition_.reset();
        Tell(strformat("Unable to allocate memory for ECO database.  Bytes = %d",
                       static_cast<int>(size)),
             kStartCaption);
        return 0;
    }
    return 1;
}

// Indexes every line of text_: its moves by HashBytes, its final position by HashPosition, both
// with the line's offset as payload. A line whose moves cannot be played (not whole squares) is
// found by its moves but not by its position.
bool EcoDatabase::IndexLines() {
    // The indexes and ends are built in locals and moved into the members only at the end, so a
    // failure leaves the members as they were.
    auto byMoves = std::make_unique<SIndex_t<SIndexIIData>>();
    auto byPosition = std::make_unique<SIndex_t<SIndexIIData>>();
    std::vector<LineEnd> ends;
    SGridFrame scratch(app_);
    const std::string_view text = text_;
    for (std::size_t at = 0; at < text.size();) {
        const auto offset = static_cast<std::uint32_t>(at);
        const OpeningLine line = SplitOpeningLine(text.substr(at));
        if (!byMoves->Insert({HashBytes(line.moves.data(), line.moves.size()), offset}))
            return false;

        LineEnd end;
        end.offset = offset;
        end.board = app_.startBoard;
        // Moves are four characters each, a from-square then a to-square, so "e2e4e7e5" is two
        // moves and a length not divisible by 4 cannot be played.
        end.playable = line.moves.size() % 4 == 0;
        scratch.FindKings(end.board);
        for (std::size_t m = 0; end.playable && m < line.moves.size(); m += 4) {
            const std::string_view move = line.moves.substr(m, 4);
            if (!IsSquare(move[0], move[1]) || !IsSquare(move[2], move[3])) {
                end.playable = false;
                break;
            }
            int kind = 0, captured = 0;
            // Files count from 'a' and rows from rank 8: "e2" becomes file 4, row 6.
            scratch.MakeMove(end.board, FileRow{move[0] - 'a', '8' - move[1]},
                             FileRow{move[2] - 'a', '8' - move[3]}, 0, &kind, &captured);
            // The side to move flips with each move: after "e2e4e7e5" it is White again.
            end.blackToMove = !end.blackToMove;
        }
        if (end.playable && !byPosition->Insert({HashPosition(end.board, end.blackToMove), offset}))
            return false;
        // Lines are scanned in text order, so lineEnds_ stays sorted by offset, which
        // FinalPosition's binary search needs.
        ends.push_back(end);

        // The next line starts after this one's line feed and any further line ends.
        const std::size_t feed = text.find('\n', at);
        at = feed == std::string_view::npos ? text.size() : feed;
        // Runs of CR and LF are skipped, so blank lines make no entry. A last line with no line
        // feed ends the loop.
        while (at < text.size() && (text[at] == '\n' || text[at] == '\r'))
            ++at;
    }
    byMoves_ = std::move(byMoves);
    byPosition_ = std::move(byPosition);
    lineEnds_ = std::move(ends);
    return true;
}

OpeningLine EcoDatabase::LineAt(std::uint32_t offset) const {
    if (offset >= text_.size())
        return {};
    return SplitOpeningLine(std::string_view(text_).substr(offset));
}

std::optional<std::pair<Board, bool>> EcoDatabase::FinalPosition(std::uint32_t offset) const {
    const auto found = std::lower_bound(
        lineEnds_.begin(), lineEnds_.end(), offset,
        [](const LineEnd& end, std::uint32_t wanted) { return end.offset < wanted; });
    // Only an exact line start with playable moves gives a position.
    if (found == lineEnds_.end() || found->offset != offset || !found->playable)
        return std::nullopt;
    return std::make_pair(found->board, found->blackToMove);
}

std::optional<OpeningLine> EcoDatabase::LineForMoves(std::string_view moves) {
    if (!byMoves_)
        return std::nullopt;
    SIndexIIData* entry = nullptr;
    // The probe key has payload 0, and the search walks every entry with the same hash. Comparing
    // the moves text rejects lines that only share the hash.
    for (bool more =
             byMoves_->Find({HashBytes(moves.data(), moves.size()), 0}, kIndexAscending, entry);
         more; more = byMoves_->NextEqual(entry)) {
        const OpeningLine line = LineAt(entry->payload);
        if (line.moves == moves)
            return line;
    }
    return std::nullopt;
}

std::optional<OpeningLine> EcoDatabase::LineForPosition(const Board& board, bool blackToMove) {
    if (!byPosition_)
        return std::nullopt;
    SIndexIIData* entry = nullptr;
    for (bool more =
             byPosition_->Find({HashPosition(board, blackToMove), 0}, kIndexAscending, entry);
         more; more = byPosition_->NextEqual(entry)) {
        const auto position = FinalPosition(entry->payload);
        // The stored final position and side to move are compared, not just the hash, before the
        // line is returned.
        if (position && position->first == board && position->second == blackToMove)
            return LineAt(entry->payload);
    }
    return std::nullopt;
}

int EcoDatabase::StartExplorerECODatabase() {
    if (packedPositionIndex_.empty()) {
        Tell("FindResource() could not find Explorer database", kExplorerCaption);
        return 0;
    }
    std::string error;
    std::optional<std::vector<std::uint8_t>> image;
    try {
        // UnpackImage reports its own failures through error; running out of memory is given a
        // text here, so both reach the same message.
        image = UnpackImage(packedPositionIndex_, &error);
    } catch (const std::bad_alloc&) {
        error = "memory ran out";
    }
    if (!image) {
        Tell("The built-in position index cannot be unpacked: " + error, kExplorerCaption);
        return 0;
    }
    // The reader is built over positionImage_'s bytes, after the unpacked image has been moved
    // into that member.
    positionImage_ = std::move(*image);
    positionReader_ =
        std::make_unique<SIndexP_t<SIndexIIData>>(positionImage_.data(), positionImage_.size());
    return 1;
}

} // namespace varnoth
