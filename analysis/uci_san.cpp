// analysis/uci_san.cpp: the short algebraic text of UCI moves, each checked against the board
// before it is written and played.
#include "analysis/uci_san.h"

#include "game/attacks.h"
#include "game/fen.h"

#include <cstdlib>

namespace varnoth {

namespace {

struct Square {
    int file = 0;
    int row = 0;
    int Index() const { return SquareIndex(file, row); }
};

Square SquareOf(char file, char rank) {
    return {file - 'a', '8' - rank};
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

// Whether every square strictly between from and to (on one line) is empty.
bool LineIsFree(const Board& board, Square from, Square to) {
    const int df = Sign(to.file - from.file);
    const int dr = Sign(to.row - from.row);
    for (int f = from.file + df, r = from.row + dr; f != to.file || r != to.row; f += df, r += dr)
        if (board[SquareIndex(f, r)] != 0)
            return false;
    return true;
}

// Whether a piece of kind on from reaches to by its own step (not a pawn or a king).
bool PieceReaches(const Board& board, std::uint8_t kind, Square from, Square to) {
    const int df = std::abs(to.file - from.file);
    const int dr = std::abs(to.row - from.row);
    if (df == 0 && dr == 0)
        return false;
    const bool straight = df == 0 || dr == 0;
    const bool diagonal = df == dr;
    switch (kind) {
    case kKnight:
        return (df == 1 && dr == 2) || (df == 2 && dr == 1);
    case kBishop:
        return diagonal && LineIsFree(board, from, to);
    case kRook:
        return straight && LineIsFree(board, from, to);
    case kQueen:
        return (straight || diagonal) && LineIsFree(board, from, to);
    default:
        return false;
    }
}

char Initial(std::string_view initials, std::uint8_t kind) {
    constexpr std::string_view defaults = "KQRBN";
    const int index = kind == kKing     ? 0
                      : kind == kQueen  ? 1
                      : kind == kRook   ? 2
                      : kind == kBishop ? 3
                                        : 4;
    return static_cast<std::size_t>(index) < initials.size() ? initials[index] : defaults[index];
}

bool KingAttacked(const Board& board, int colour) {
    int square = kNoKingSquare;
    if (CountKings(board, colour, &square) == 0)
        return false;
    return IsSquareAttacked(colour, board, square, nullptr) != 0;
}

// One move: checked, written into *san and played on board. False when it does not fit.
bool PlayMove(Board& board, int side, std::string_view word, std::string_view initials,
              std::string* san) {
    const Square from = SquareOf(word[0], word[1]);
    const Square to = SquareOf(word[2], word[3]);
    const char promotion = word.size() == 5 ? word[4] : 0;
    const std::uint8_t piece = board[from.Index()];
    const std::uint8_t target = board[to.Index()];
    const std::uint8_t kind = piece & kKindBits;
    const int other = OtherColour(side);
    if ((piece & kColourBits) != side || (target & kColourBits) == side || (target & kKing))
        return false;
    const int df = to.file - from.file;
    const int dr = to.row - from.row;
    std::string text;
    Board after = board;
    after[to.Index()] = piece;
    after[from.Index()] = 0;

    if (kind == kPawn) {
        const int forward = side == kWhite ? -1 : 1;
        const int startRow = side == kWhite ? 6 : 1;
        const int lastRow = side == kWhite ? 0 : 7;
        const int passantRow = side == kWhite ? 3 : 4;
        bool fits = false;
        if (df == 0 && target == 0) {
            fits = dr == forward || (dr == 2 * forward && from.row == startRow &&
                                     board[SquareIndex(from.file, from.row + forward)] == 0);
        } else if (std::abs(df) == 1 && dr == forward) {
            if (target != 0) {
                fits = true;
            } else if (from.row == passantRow &&
                       board[SquareIndex(to.file, from.row)] == (other | kPawn)) {
                fits = true;
                after[SquareIndex(to.file, from.row)] = 0; // en passant
            }
        }
        if (!fits || (to.row == lastRow) != (promotion != 0))
            return false;
        if (df == 0)
            text = {word[2], word[3]};
        else
            text = {word[0], 'x', word[2], word[3]};
        if (promotion != 0) {
            const std::uint8_t promoted = promotion == 'q'   ? kQueen
                                          : promotion == 'r' ? kRook
                                          : promotion == 'b' ? kBishop
                                                             : kKnight;
            after[to.Index()] = static_cast<std::uint8_t>(side | promoted);
            text += '=';
            text += Initial(initials, promoted);
        }
    } else if (promotion != 0) {
        return false;
    } else if (kind == kKing) {
        const int homeRow = side == kWhite ? 7 : 0;
        if (std::abs(df) == 2 && dr == 0 && from.file == 4 && from.row == homeRow) {
            const Square corner{df > 0 ? 7 : 0, homeRow};
            const Square passed{from.file + Sign(df), homeRow};
            // The king may not castle out of check, nor through an attacked square (the square
            // it lands on is looked at below, as for every move).
            if (board[corner.Index()] != (side | kRook) || !LineIsFree(board, from, corner) ||
                target != 0 || KingAttacked(board, side) ||
                IsSquareAttacked(side, board, passed.Index(), nullptr))
                return false;
            const Square rookTo{df > 0 ? 5 : 3, homeRow};
            after[corner.Index()] = 0;
            after[rookTo.Index()] = static_cast<std::uint8_t>(side | kRook);
            text = df > 0 ? "O-O" : "O-O-O";
        } else if (std::abs(df) <= 1 && std::abs(dr) <= 1) {
            text = {Initial(initials, kKing)};
            if (target != 0)
                text += 'x';
            text += {word[2], word[3]};
        } else {
            return false;
        }
    } else {
        if (!PieceReaches(board, kind, from, to))
            return false;
        text = {Initial(initials, kind)};
        // Further pieces of the same kind and colour that reach the target.
        int count = 0;
        Square another;
        for (int r = 0; r < 8; ++r)
            for (int f = 0; f < 8; ++f)
                if ((f != from.file || r != from.row) && board[SquareIndex(f, r)] == piece &&
                    PieceReaches(board, kind, {f, r}, to)) {
                    ++count;
                    another = {f, r};
                }
        if (count == 1)
            text += another.file == from.file ? word[1] : word[0];
        else if (count > 1)
            text += {word[0], word[1]};
        if (target != 0)
            text += 'x';
        text += {word[2], word[3]};
    }

    if (KingAttacked(after, side))
        return false;
    if (KingAttacked(after, other))
        text += '+';
    board = after;
    *san += text;
    *san += ' ';
    return true;
}

} // namespace

SUciSan UciLineToSan(const Board& board, int side, const std::vector<std::string>& uci,
                     std::string_view pieceInitials) {
    SUciSan result;
    Board work = board;
    int toMove = side == kBlack ? kBlack : kWhite;
    for (const std::string& word : uci) {
        if (word.size() < 4 || word.size() > 5 || word[0] < 'a' || word[0] > 'h' || word[2] < 'a' ||
            word[2] > 'h' || word[1] < '1' || word[1] > '8' || word[3] < '1' || word[3] > '8' ||
            (word.size() == 5 && std::string_view("qrbn").find(word[4]) == std::string_view::npos))
            break;
        if (!PlayMove(work, toMove, word, pieceInitials, &result.san))
            break;
        result.uci += word;
        result.uci += ' ';
        ++result.moves;
        toMove = OtherColour(toMove);
    }
    return result;
}

} // namespace varnoth
