// game/mate_tests.cpp: the pattern tests (IsPathBlocked, IsPinned, HasPawnBeside,
// CanReachSquare, CanKingStep, IsCheckUnanswerable) and IsCheckmate and IsStalemate.
#include "game/mate_tests.h"

#include "game/attacks.h"
#include "game/fen.h"
#include "game/legal_move_search.h"

#include <cstdlib>

namespace varnoth {

namespace {

// Turns a distance into a one-square step by subtracting the two comparisons, e.g. Sign(-5) is 0 -
// 1 = -1.
int Sign(int v) {
    return (v > 0) - (v < 0);
}

// Any value outside 0..63, such as kNoKingSquare, makes the pin, step and line tests below report
// nothing for that king.
bool IsKingOnBoard(int king) {
    return king >= 0 && king < 64;
}

std::uint8_t At(const Board& board, int file, int row) {
    return board[SquareIndex(file, row)];
}

// Exactly colour's piece of the given kind on (file, row), which must be on the board.
bool Holds(const Board& board, int file, int row, int colour, std::uint8_t kind) {
    return OnBoard(file, row) && At(board, file, row) == (colour | kind);
}

// A pinned pawn is left out, even when its move would stay on the pin line.
bool HoldsFreePawn(int colour, const Board& board, int file, int row, int king) {
    return Holds(board, file, row, colour, kPawn) && !IsPinned(colour, board, file, row, king);
}

// The last square, in board order, that holds exactly side's king; kNoKingSquare when none.
int KingSquare(const Board& board, int side) {
    // Each match overwrites the last, so with two kings of one side the higher index wins.
    int king = kNoKingSquare;
    for (int i = 0; i < 64; ++i)
        if (board[i] == (side | kKing))
            king = i;
    return king;
}

} // namespace

int IsPathBlocked(const Board& board, int fromFile, int fromRow, int toFile, int toRow) {
    const int dx = toFile - fromFile, dy = toRow - fromRow;
    // Squares off a common rank, file or diagonal count as blocked, e.g. (0,0) to (1,2) gives 1.
    if (dx != 0 && dy != 0 && std::abs(dx) != std::abs(dy))
        return 1;
    if (dx == 0 && dy == 0)
        return 0;
    const int stepX = Sign(dx), stepY = Sign(dy);
    // The walk stops on reaching the target, so the target's own contents are never read; from
    // (0,0) to (3,3) only (1,1) and (2,2) are looked at.
    for (int x = fromFile + stepX, y = fromRow + stepY; OnBoard(x, y); x += stepX, y += stepY) {
        if (x == toFile && y == toRow)
            return 0;
        if (At(board, x, y) != 0)
            return 1;
    }
    return 0;
}

int IsPinned(int colour, const Board& board, int file, int row, int king) {
    if (!IsKingOnBoard(king) || !OnBoard(file, row))
        return 0;
    const int kx = king % 8, ky = king / 8;
    if (kx == file && ky == row)
        return 0;
    if (kx != file && ky != row && std::abs(kx - file) != std::abs(ky - row))
        return 0;
    const int dx = Sign(file - kx), dy = Sign(row - ky);
    const bool diagonal = dx != 0 && dy != 0;
    // A piece between the king and the square shields it, so it cannot be pinned.
    for (int x = kx + dx, y = ky + dy; x != file || y != row; x += dx, y += dy)
        if (At(board, x, y) != 0)
            return 0;
    const std::uint8_t enemy = OtherColour(colour);
    // Bishop or queen pins on a diagonal, rook or queen on a rank or file; piece codes are bit
    // flags, so one mask covers both kinds.
    const std::uint8_t sliders = diagonal ? (kBishop | kQueen) : (kRook | kQueen);
    for (int x = file + dx, y = row + dy; OnBoard(x, y); x += dx, y += dy) {
        const std::uint8_t piece = At(board, x, y);
        if (piece == 0)
            continue;
        // Only the first occupied square beyond counts: any piece that is not a fitting enemy
        // slider ends the search with 0.
        return (piece & enemy) && (piece & sliders) ? 1 : 0;
    }
    return 0;
}

int HasPawnBeside(int colour, const Board& board, int file, int row, int king) {
    if (file > 0 && HoldsFreePawn(colour, board, file - 1, row, king))
        return 1;
    if (file < 7 && HoldsFreePawn(colour, board, file + 1, row, king))
        return 1;
    return 0;
}

int CanReachSquare(int colour, const Board& board, int tx, int ty, int king,
                   std::optional<FileRow> ep) {
    if (!OnBoard(tx, ty))
        return 0;
    // Non-pawn pieces are tried first over every square; kings never match, as only four kinds are
    // compared.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::uint8_t piece = At(board, x, y);
            const bool diagonalLine = std::abs(x - tx) == std::abs(y - ty);
            const bool straightLine = x == tx || y == ty;
            bool reaches = false;
            if (piece == (colour | kKnight))
                reaches = x != tx && y != ty && std::abs(x - tx) + std::abs(y - ty) == 3;
            else if (piece == (colour | kBishop))
                reaches = diagonalLine && !IsPathBlocked(board, x, y, tx, ty);
            else if (piece == (colour | kRook))
                reaches = straightLine && !IsPathBlocked(board, x, y, tx, ty);
            else if (piece == (colour | kQueen))
                reaches = (diagonalLine || straightLine) && !IsPathBlocked(board, x, y, tx, ty);
            if (reaches && !IsPinned(colour, board, x, y, king))
                return 1;
        }
    }

    // Pawns: a black pawn moves toward row 7, a white pawn toward row 0. back is the row step
    // from the target to the square a pawn comes from; a pawn never comes from its last rank.
    const int back = colour == kBlack ? -1 : 1;
    // The origin row ty + back must not be the pawn's back rank, e.g. black needs ty of at least
    // 2, so its origin is row 1 or later.
    const bool fromRowPossible = colour == kBlack ? ty > 1 : ty < 6;
    if (At(board, tx, ty) == 0) {
        // An empty target takes only straight steps: one square, or the double step across an
        // empty middle square, e.g. black from (4,1) to (4,3) through (4,2).
        if (fromRowPossible && HoldsFreePawn(colour, board, tx, ty + back, king))
            return 1;
        const int doubleStepRow = colour == kBlack ? 3 : 4;
        const int startRow = colour == kBlack ? 1 : 6;
        if (ty == doubleStepRow && At(board, tx, ty + back) == 0 &&
            HoldsFreePawn(colour, board, tx, startRow, king))
            return 1;
        // The double-stepped pawn stands one row past the en-passant square, e.g. white's "e6" is
        // (4,2) and the black pawn is on (4,3).
        if (ep && HasPawnBeside(colour, board, ep->file, ep->row + back, king))
            return 1;
        return 0;
    }
    if (!fromRowPossible)
        return 0;
    // An occupied target takes only diagonal pawn captures from the two neighbouring files.
    if (tx > 0 && HoldsFreePawn(colour, board, tx - 1, ty + back, king))
        return 1;
    if (tx < 7 && HoldsFreePawn(colour, board, tx + 1, ty + back, king))
        return 1;
    return 0;
}

int CanKingStep(int colour, const Board& board, Board& scratch, int king) {
    if (!IsKingOnBoard(king))
        return 0;
    const int kx = king % 8, ky = king / 8;
    for (int x = std::max(kx - 1, 0); x <= std::min(kx + 1, 7); ++x) {
        for (int y = std::max(ky - 1, 0); y <= std::min(ky + 1, 7); ++y) {
            // Reset before the own-piece test, so each neighbour starts from the unchanged board;
            // the king's own square is among those tried and is skipped, as it holds a piece of
            // colour.
            scratch = board;
            if (At(board, x, y) & colour)
                continue;
            // Lifting the king off its square lets an attack along the line through it reach the
            // new square, so stepping straight back from a slider is not taken as safe.
            scratch[king] = 0;
            scratch[SquareIndex(x, y)] = static_cast<std::uint8_t>(colour | kKing);
            if (!IsSquareAttackedAt(colour, scratch, x, y, nullptr))
                return 1;
        }
    }
    return 0;
}

int IsCheckUnanswerable(int colour, const Board& board, int king, int ax, int ay,
                        std::optional<FileRow> ep) {
    Board scratch;
    if (CanKingStep(colour, board, scratch, king))
        return 0;
    if (OnBoard(ax, ay)) {
        // Block the checker with a piece of our own: if the king is still attacked, a second
        // piece gives check too, and only the king could have answered it.
        scratch = board;
        scratch[SquareIndex(ax, ay)] = static_cast<std::uint8_t>(colour | kRook);
        if (IsSquareAttacked(colour, scratch, king, nullptr))
            return 1;
    }
    if (ep && HasPawnBeside(colour, board, ax, ay, king))
        return 0;
    // No ep here, since CanReachSquare would count an available en-passant capture as reaching any
    // empty square.
    if (CanReachSquare(colour, board, ax, ay, king, std::nullopt))
        return 0;
    // A pawn or knight check cannot be blocked, nor can one from off the board, so only a capture
    // could have answered it.
    if (!OnBoard(ax, ay) || (At(board, ax, ay) & (kPawn | kKnight)))
        return 1;
    if (!IsKingOnBoard(king))
        return 1;
    const int kx = king % 8, ky = king / 8;
    const int dx = Sign(ax - kx), dy = Sign(ay - ky);
    if (dx == 0 && dy == 0)
        return 1;
    // Walks the squares strictly between king and checker; a piece of colour reaching any of them
    // interposes.
    for (int x = kx + dx, y = ky + dy; OnBoard(x, y) && (x != ax || y != ay); x += dx, y += dy) {
        if (At(board, x, y) != 0)
            return 0;
        if (CanReachSquare(colour, board, x, y, king, ep))
            return 0;
    }
    return 1;
}

int HasPieceMove(std::uint8_t piece, const Board& board, int x, int y, int king,
                 const FENExtras* extras) {
    const int side = extras->sideToMove;
    const int enemy = OtherColour(side);
    // A pinned piece reports no move at all, even one along its pin line.
    if (IsPinned(side, board, x, y, king))
        return 0;
    // A square the piece may step to: on the board and not holding a piece of its own side.
    auto free = [&](int fx, int fy) { return OnBoard(fx, fy) && !(At(board, fx, fy) & side); };
    if (piece & kPawn) {
        const std::optional<FileRow> ep = EnPassantSquareOf(*extras);
        // Black moves toward row 7, so ahead is +1 for black; the double-stepped pawn stands at
        // ep->row - ahead.
        const int ahead = side == kBlack ? 1 : -1;
        if (ep && HasPawnBeside(side, board, ep->file, ep->row - ahead, king))
            return 1;
        if (OnBoard(x, y + ahead) && At(board, x, y + ahead) == 0)
            return 1;
        // A diagonal counts only with a piece of the other colour on it.
        if (x > 0 && OnBoard(x - 1, y + ahead) && (At(board, x - 1, y + ahead) & enemy))
            return 1;
        if (x < 7 && OnBoard(x + 1, y + ahead) && (At(board, x + 1, y + ahead) & enemy))
            return 1;
        return 0;
    }
    if (piece & kKnight) {
        constexpr int jumps[8][2] = {{-1, -2}, {1, -2}, {-2, -1}, {2, -1},
                                     {-2, 1},  {2, 1},  {-1, 2},  {1, 2}};
        for (const auto& jump : jumps)
            if (free(x + jump[0], y + jump[1]))
                return 1;
        return 0;
    }
    const bool straight = (piece & (kRook | kQueen)) != 0;
    const bool diagonal = (piece & (kBishop | kQueen)) != 0;
    // Only the adjacent square on each line is tried; if none is free, the slider cannot move
    // further along that line either.
    if (straight && (free(x, y - 1) || free(x, y + 1) || free(x - 1, y) || free(x + 1, y)))
        return 1;
    if (diagonal &&
        (free(x - 1, y - 1) || free(x + 1, y - 1) || free(x - 1, y + 1) || free(x + 1, y + 1)))
        return 1;
    return 0;
}

std::optional<FileRow> EnPassantSquareOf(const FENExtras& extras) {
    // Only the first two characters are read, e.g. "e3" gives (4, 5) and "e6" gives (4, 2), the
    // row being 8 minus the rank digit.
    const char letter = extras.enPassant[0], digit = extras.enPassant[1];
    if (letter < 'a' || letter > 'h')
        return std::nullopt;
    if (digit == '3')
        return FileRow{letter - 'a', 5};
    if (digit == '6')
        return FileRow{letter - 'a', 2};
    return std::nullopt;
}

int IsCheckmate(std::string_view fen, const FENExtras* extras) {
    Board board;
    FENToBoard(fen, board);
    const int side = extras->sideToMove;
    const int king = KingSquare(board, side);
    // Without an attack on the king the answer is 0, whatever moves exist.
    if (!IsSquareAttacked(side, board, king, nullptr))
        return 0;
    return HasLegalMove(board, side, EnPassantSquareOf(*extras)) ? 0 : 1;
}

int IsStalemate(std::string_view fen, const FENExtras* extras) {
    Board board;
    FENToBoard(fen, board);
    // With no check test, a mated side gives 1 here too.
    return HasLegalMove(board, extras->sideToMove, EnPassantSquareOf(*extras)) ? 0 : 1;
}

} // namespace varnoth
