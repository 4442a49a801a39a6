// game/move_rules.cpp: the move rules of one game: king squares, check, move validity (with
// castling and en passant decided by the line's history), making a move, and the check and
// mate tests behind a "+" or "#" read with a move.
#include "game/attacks.h"
#include "game/board_moves.h"
#include "game/game_record.h"
#include "game/mate_tests.h"
#include "game/move_notation.h"
#include "game/node_positions.h"
#include "support/str_format.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace varnoth {

namespace {

const char* SideName(int colour) {
    return colour == kWhite ? "White" : "Black";
}

struct CastlingPattern {
    int king, to, rook;
    int empty[3];
    int emptyCount;
    int transit[2];
};

// e8-c8, e8-g8, e1-c1, e1-g1: the rook's square, the squares between that must be empty and
// the squares the king passes, which must not be attacked.
constexpr CastlingPattern kCastlings[] = {
    {4, 2, 0, {1, 2, 3}, 3, {2, 3}},
    {4, 6, 7, {5, 6, 0}, 2, {5, 6}},
    {60, 58, 56, {57, 58, 59}, 3, {58, 59}},
    {60, 62, 63, {61, 62, 0}, 2, {61, 62}},
};

bool IsCastlingSquares(int from, int to) {
    return (from == 60 && (to == 62 || to == 58)) || (from == 4 && (to == 6 || to == 2));
}

} // namespace

void SGridFrame::FindKings(const Board& board) {
    blackKing = whiteKing = kNoKingSquare;
    // Eight squares at a time: a king is the top bit of its square's byte, so a word without
    // any top bit set holds none. The squares are looked at in the same order either way.
    constexpr std::uint64_t kTopBits = 0x8080808080808080;
    for (int word = 0; word < 8; ++word) {
        std::uint64_t squares = 0;
        std::memcpy(&squares, board.data() + word * 8, sizeof squares);
        if constexpr (std::endian::native != std::endian::little)
            squares = kTopBits; // look at each of the eight
        else
            squares &= kTopBits;
        for (; squares != 0; squares &= squares - 1) {
            const int i = word * 8 + std::countr_zero(squares) / 8;
            if (!(board[i] & kKing))
                continue;
            if (board[i] & kWhite)
                whiteKing = static_cast<std::uint8_t>(i);
            if (board[i] & kBlack)
                blackKing = static_cast<std::uint8_t>(i);
            if (whiteKing != kNoKingSquare && blackKing != kNoKingSquare)
                return;
        }
    }
}

int SGridFrame::IsKingInCheck(int colour, const Board& board) const {
    return IsSquareAttacked(colour, board, colour == kBlack ? blackKing : whiteKing, nullptr);
}

const FENExtras* SGridFrame::ComposedPositionAbove(NodeRef node) const {
    for (NodeRef ref = node; ref != kNoNode; ref = Node(ref).prev())
        if (Node(ref).composed())
            if (const FENExtras* record = app.composed.FindFirst(ref))
                return record;
    return nullptr;
}

int SGridFrame::IsMoveValid(const Board& board, int colour, FileRow from, FileRow to,
                            std::string* message) const {
    const int fromIndex = SquareIndex(from.file, from.row), toIndex = SquareIndex(to.file, to.row);
    const std::uint8_t piece = board[fromIndex], target = board[toIndex];
    const int dFile = to.file - from.file;

    if (target & colour)
        return 0;
    if (piece & kPawn) {
        if (PawnStepFits(board, colour, fromIndex, toIndex))
            return 1;
        // En passant: the pawn beside must have made its double step with the last move.
        const bool black = colour == kBlack;
        const int fromRow = black ? 4 : 3, toRow = black ? 5 : 2;
        const std::uint8_t victim = black ? (kWhite | kPawn) : (kBlack | kPawn);
        if (target == 0 && from.row == fromRow && to.row == toRow && std::abs(dFile) == 1 &&
            board[SquareIndex(to.file, fromRow)] == victim) {
            const SMoveNode& last = Node(current_);
            const int stepFrom = SquareIndex(to.file, black ? 6 : 1);
            const int stepTo = SquareIndex(to.file, fromRow);
            if ((last.whiteMoved() == black && last.fromSquare() == stepFrom &&
                 last.toSquare() == stepTo) ||
                last.composed())
                return 1;
            *message = strformat("%s: Invalid en passant capture '%c%d-%c%d'.", SideName(colour),
                                 'a' + from.file, 8 - from.row, 'a' + to.file, 8 - to.row);
        }
        return 0;
    }
    if (piece & kKnight)
        return PieceStepFits(board, fromIndex, toIndex) ? 1 : 0;
    // A line piece or a king left on its own square (a pass, which the callers judge) is no
    // step but is not refused here.
    if (piece & (kRook | kBishop | kQueen))
        return fromIndex == toIndex || PieceStepFits(board, fromIndex, toIndex) ? 1 : 0;
    if (piece & kKing) {
        for (const CastlingPattern& c : kCastlings) {
            if (fromIndex != c.king || toIndex != c.to || board[c.rook] != (colour | kRook))
                continue;
            bool empty = true;
            for (int i = 0; i < c.emptyCount; ++i)
                empty = empty && board[c.empty[i]] == 0;
            if (!empty)
                continue;
            const char* side = SideName(colour);
            if (IsSquareAttacked(colour, board, c.transit[0], nullptr) ||
                IsSquareAttacked(colour, board, c.transit[1], nullptr)) {
                *message = strformat("%s: Invalid castling.  Transit square is covered.", side);
                return 0;
            }
            if (IsSquareAttacked(colour, board, c.king, nullptr)) {
                *message = strformat("%s: Invalid castling.  King is in check.", side);
                return 0;
            }
            // A composed position's own castling rights gate castling as much as the moves
            // played since.
            const FENExtras* composed = ComposedPositionAbove(current_);
            const bool queenSide = c.to % 8 == 2;
            bool kingRight = true, wingRight = true;
            if (composed != nullptr) {
                const int q =
                    colour == kWhite ? composed->castleWhiteQueen : composed->castleBlackQueen;
                const int k =
                    colour == kWhite ? composed->castleWhiteKing : composed->castleBlackKing;
                kingRight = q != 0 || k != 0;
                wingRight = queenSide ? q != 0 : k != 0;
            }
            if (!kingRight || HasSquareChanged(current_, c.king)) {
                *message = strformat("%s: Invalid castling.  King has already moved.", side);
                return 0;
            }
            if (!wingRight || HasSquareChanged(current_, c.rook)) {
                *message = strformat("%s: Invalid castling.  Rook has already moved.", side);
                return 0;
            }
            return 1;
        }
        return fromIndex == toIndex || PieceStepFits(board, fromIndex, toIndex) ? 1 : 0;
    }
    return 1;
}

int SGridFrame::HasSquareChanged(NodeRef node, int square) const {
    // The nodes from node up to the root, newest first; a line of play fits the fixed buffer.
    std::array<NodeRef, 256> fixed;
    std::vector<NodeRef> more;
    std::size_t count = 0;
    for (NodeRef ref = node; ref != kNoNode; ref = Node(ref).prev(), ++count) {
        if (count < fixed.size())
            fixed[count] = ref;
        else
            more.push_back(ref);
    }
    const auto at = [&](std::size_t i) {
        return i < fixed.size() ? fixed[i] : more[i - fixed.size()];
    };
    // The positions from the root on, as GetPositionsToNode gives them: the history that counts
    // begins at the root or at the last composition that changed the position. The square has
    // changed when its byte is not the same in every position of that history (the last one,
    // after node, among them).
    Board board = app.startBoard, before{};
    std::uint8_t first = 0;
    bool differs = false;
    for (std::size_t depth = 0; depth < count; ++depth) {
        const NodeRef ref = at(count - 1 - depth);
        const bool composed = Node(ref).composed();
        if (composed)
            before = board;
        AdvanceBoard(app, ref, board);
        if (depth == 0 || (composed && board != before)) {
            first = board[square];
            differs = false;
        } else if (board[square] != first) {
            differs = true;
        }
    }
    return differs ? 1 : 0;
}

void SGridFrame::MakeMove(Board& board, FileRow from, FileRow to, std::uint8_t promotion, int* kind,
                          int* captured) {
    const int fromIndex = SquareIndex(from.file, from.row), toIndex = SquareIndex(to.file, to.row);
    const std::uint8_t moved = board[fromIndex], taken = board[toIndex];
    *captured = taken != 0 ? 1 : 0;
    // A pawn's diagonal step to an empty square takes en passant: the pawn taken stands beside
    // the origin, on the destination's file. Moves read from files are not tested, so any other
    // change of file (a sideways or longer move) is taken as an ordinary move, never as a capture
    // of a square that may lie off the board.
    if ((moved & kPawn) && taken == 0 && std::abs(to.file - from.file) == 1 &&
        std::abs(to.row - from.row) == 1) {
        board[SquareIndex(to.file, from.row)] = 0;
        *kind = kEnPassant;
        *captured = 1;
    } else if (moved & kKing) {
        // Castling is a king's move from e1 or e8 to the c or g file of the same rank.
        if (IsCastlingSquares(fromIndex, toIndex)) {
            const int rank = SquareIndex(0, to.row);
            const int rookFrom = rank + (to.file == 6 ? 7 : 0);
            const int rookTo = rank + (to.file == 6 ? 5 : 3);
            board[rookTo] = board[rookFrom];
            board[rookFrom] = 0;
            *kind = kCastling;
        }
        (moved & kBlack ? blackKing : whiteKing) = static_cast<std::uint8_t>(toIndex);
    }
    if (promotion != 0) {
        board[toIndex] = static_cast<std::uint8_t>((moved & kColourBits) | promotion);
        *kind = kPromotion;
    } else {
        board[toIndex] = moved;
    }
    board[fromIndex] = 0;
    if (taken & kKing)
        FindKings(board);
}

int SGridFrame::GivesDirectCheck(const Board& board, int kingColour, std::uint8_t kind,
                                 FileRow square) const {
    const int king = kingColour == kBlack ? blackKing : whiteKing;
    if (king >= 64)
        return 0;
    const int kx = king % 8, ky = king / 8, x = square.file, y = square.row;
    if (kind & kKnight)
        return kx != x && ky != y && std::abs(kx - x) + std::abs(ky - y) == 3 ? 1 : 0;
    if (kind & kPawn)
        return std::abs(kx - x) == 1 && ((kingColour == kBlack && y == ky + 1) ||
                                         (kingColour == kWhite && y == ky - 1))
                   ? 1
                   : 0;
    if (kind & kKing)
        return 0;
    const bool clear = !IsPathBlocked(board, kx, ky, x, y);
    if ((kx == x || ky == y) && (kind & (kRook | kQueen)))
        return clear ? 1 : 0;
    if (std::abs(kx - x) == std::abs(ky - y) && (kind & (kBishop | kQueen)))
        return clear ? 1 : 0;
    return 0;
}

int SGridFrame::IsPinnedToKing(const Board& board, int colour, FileRow square) const {
    return IsPinned(colour, board, square.file, square.row,
                    colour == kBlack ? blackKing : whiteKing);
}

int SGridFrame::IsMateAfterMove(const Board& board, int kingColour, std::uint8_t kind, FileRow from,
                                FileRow to) const {
    const bool check = GivesDirectCheck(board, kingColour, kind, to) ||
                       IsPinnedToKing(board, kingColour, from) ||
                       ((kind & kPawn) && from.file != to.file &&
                        IsPinnedToKing(board, kingColour, FileRow{to.file, from.row}));
    if (!check)
        return 0;
    std::optional<FileRow> ep;
    if ((kind & kPawn) && std::abs(to.row - from.row) == 2)
        ep = FileRow{to.file, (from.row + to.row) / 2};
    return IsCheckUnanswerable(kingColour, board, kingColour == kBlack ? blackKing : whiteKing,
                               to.file, to.row, ep);
}

} // namespace varnoth
