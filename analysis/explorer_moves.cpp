// analysis/explorer_moves.cpp: database move texts, the continuations of a position and the
// Explorer's rows and caption.
#include "analysis/explorer_moves.h"

#include "analysis/eco_database.h"
#include "analysis/explorer_database.h"
#include "analysis/explorer_games.h"
#include "analysis/position_hash.h"
#include "game/move_text.h"
#include "support/str_format.h"

#include <cstdlib>

namespace varnoth {

namespace {

// The offset is kept only when the line stored at it ends on exactly this board and side to move.
// A missing index, a key not found or a different final position all give nothing.
std::optional<std::uint32_t> OpeningOffset(const EcoDatabase& eco, const Board& board,
                                           bool blackToMove) {
    const SIndexP_t<SIndexIIData>* index = eco.PositionIndex();
    if (index == nullptr)
        return std::nullopt;
    SIndexPEntry found;
    if (!index->Find(SIndexIIData{HashPosition(board, blackToMove ? 1 : 0), 0}, found))
        return std::nullopt;
    const std::uint32_t offset = found.data.payload;
    // reached pairs the final board with its side to move. It is compared with this position so
    // that a shared hash does not name the wrong line.
    const auto reached = eco.FinalPosition(offset);
    if (!reached || reached->first != board || reached->second != blackToMove)
        return std::nullopt;
    return offset;
}

} // namespace

// The low six bits give the from square and the next six the to square. Word 2356 is 52 + 36 x 64:
// from 52 (e2) to 36 (e4).
std::string ExplorerMoveText(std::uint16_t word, Board& board, std::string_view initials) {
    const int from = word & 63;
    const int to = (word >> 6) & 63;
    const std::uint8_t piece = board[from];
    const int fromFile = from % 8, fromRow = from / 8;
    const int toFile = to % 8, toRow = to / 8;
    const bool pawnChangesFile = (piece & kPawn) != 0 && fromFile != toFile;
    // board[to] is read before the move is played. A pawn changing file onto an empty square can
    // only be an en-passant capture.
    const bool enPassant = pawnChangesFile && board[to] == 0;

    std::string text;
    // Castling is recognised as the king moving two files along its own row. The rook is moved
    // here, and the king is placed below.
    if ((piece & kKing) != 0 && fromRow == toRow && std::abs(toFile - fromFile) == 2) {
        text = toFile > fromFile ? "O-O" : "O-O-O";
        // The rook comes from its corner to the square the king passed.
        const int rookFrom = SquareIndex(toFile > fromFile ? 7 : 0, fromRow);
        const int rookTo = SquareIndex(toFile > fromFile ? 5 : 3, fromRow);
        board[rookTo] = board[rookFrom];
        board[rookFrom] = 0;
    } else {
        // The capture mark also covers en passant, because the pawn changes file. The check mark
        // is only added for moves that are not castling.
        text = LongMoveText(board, from, to, board[to] != 0 || pawnChangesFile, initials, ':');
        if ((word & kExplorerCheckBit) != 0)
            text += '+';
        if (enPassant) {
            text += " ep";
            board[SquareIndex(toFile, fromRow)] = 0;
        }
    }
    // The piece is placed last, after the rook or the passed pawn has been handled. Whatever stood
    // on the to square is overwritten.
    board[to] = piece;
    board[from] = 0;
    return text;
}

std::optional<OpeningLine> ExplorerOpening(const EcoDatabase& eco, const Board& board,
                                           bool blackToMove) {
    if (const auto offset = OpeningOffset(eco, board, blackToMove))
        return eco.LineAt(*offset);
    return std::nullopt;
}

std::vector<SExplorerMove> BuildContinuations(const Board& board, bool blackToMove,
                                              const SExplorerGames& games, const EcoDatabase* eco,
                                              std::string_view initials) {
    std::vector<SExplorerMove> moves;
    const std::optional<SExplorerRecord> record =
        games.Find(HashPosition(board, blackToMove ? 1 : 0));
    if (!record)
        return moves;
    for (const std::uint16_t word : record->moves) {
        // Each move is played on its own copy, so board stays the position before every move.
        Board after = board;
        SExplorerMove move;
        move.from = word & 63;
        move.to = (word >> 6) & 63;
        move.text = ExplorerMoveText(word, after, initials);
        // The position after the move is looked up with the other side to move. When it is absent,
        // the counts stay zero.
        if (const auto next = games.Find(HashPosition(after, blackToMove ? 0 : 1))) {
            move.whiteWins = next->whiteWins;
            move.blackWins = next->blackWins;
            move.draws = next->draws;
        }
        move.total = move.whiteWins + move.blackWins + move.draws;
        if (eco != nullptr) {
            if (const auto line = ExplorerOpening(*eco, after, !blackToMove)) {
                move.openingCode = std::string(line->code);
                move.openingName = std::string(line->name);
            }
        }
        // This is an insertion sort: the move goes after every move whose total is at least as
        // large. Totals 5, 9, 5 in database order become 9, 5, 5, and the two fives keep their
        // order.
        auto place = moves.begin();
        while (place != moves.end() && place->total >= move.total)
            ++place;
        moves.insert(place, std::move(move));
    }
    return moves;
}

std::uint32_t ExplorerPercent(std::uint32_t n, std::uint32_t total) {
    // Adding total before dividing by 2 x total rounds to the nearest whole percent: 1 of 3 gives
    // 203 / 6 = 33, and 2 of 3 gives 403 / 6 = 67.
    return (n * 200u + total) / (total * 2u);
}

std::vector<ExplorerRow> ExplorerRows(const std::vector<SExplorerMove>& moves, const Board& board,
                                      bool blackToMove) {
    const std::uint8_t side = blackToMove ? kBlack : kWhite;
    std::vector<ExplorerRow> rows;
    for (const SExplorerMove& move : moves) {
        // Moves whose from square holds no piece of the side to move get no row.
        if ((board[move.from] & side) == 0)
            continue;
        ExplorerRow row;
        row[0] = move.text;
        row[1] = strformat("%d", static_cast<int>(move.total));
        // ExplorerPercent needs a non-zero total, so a move without games keeps its share cells
        // empty.
        if (move.total != 0) {
            row[2] = strformat("%u", ExplorerPercent(move.whiteWins, move.total));
            row[3] = strformat("%u", ExplorerPercent(move.draws, move.total));
            row[4] = strformat("%u", ExplorerPercent(move.blackWins, move.total));
        }
        // BuildContinuations sets openingCode and openingName together, so the name is read
        // whenever the code is present.
        if (move.openingCode)
            row[5] = strformat("  %s   %s", move.openingCode->c_str(), move.openingName->c_str());
        // Each row is inserted at the front, so rows from BuildContinuations come out in rising
        // order of totals.
        rows.insert(rows.begin(), std::move(row));
    }
    if (rows.empty())
        rows.push_back(ExplorerRow{"0", "0", "0", "0", "0", ""});
    return rows;
}

std::string ExplorerCaption(const std::optional<OpeningLine>& opening) {
    if (!opening)
        return {};
    // The caption starts with one space before the code.
    std::string caption = " ";
    caption.append(opening->code).append(" ").append(opening->name);
    return caption;
}

} // namespace varnoth
