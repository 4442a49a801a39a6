// Every legal move of a side on a board, worked out the slow, obvious way from the rules of chess
// and written as UCI words: the oracle that engine lines written as notation are held against.
#pragma once

#include "game/board_codes.h"

#include <string>
#include <vector>

namespace varnoth::testing {

/// One legal move and what it does.
struct LegalMove {
    std::string uci;      ///< "e2e4", "e7e8q"
    Board after{};        ///< the board after it
    bool capture = false; ///< it takes a piece (en passant too)
    bool check = false;   ///< it attacks the other king
    bool castling = false;
};

namespace oracle {

constexpr int kKnightSteps[8][2] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                    {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
constexpr int kDirections[8][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                   {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

inline std::uint8_t At(const Board& board, int file, int row) {
    return board[SquareIndex(file, row)];
}

// Whether a piece of colour attacks (file, row).
inline bool AttackedBy(const Board& board, int file, int row, int colour) {
    const int pawnRow = colour == kWhite ? row + 1 : row - 1; // white pawns move toward row 0
    for (const int df : {-1, 1})
        if (OnBoard(file + df, pawnRow) && At(board, file + df, pawnRow) == (colour | kPawn))
            return true;
    for (const auto& [df, dr] : kKnightSteps)
        if (OnBoard(file + df, row + dr) && At(board, file + df, row + dr) == (colour | kKnight))
            return true;
    for (const auto& [df, dr] : kDirections) {
        const bool diagonal = df != 0 && dr != 0;
        for (int f = file + df, r = row + dr; OnBoard(f, r); f += df, r += dr) {
            const std::uint8_t piece = At(board, f, r);
            if (piece == 0)
                continue;
            if (piece == (colour | kQueen) || piece == (colour | (diagonal ? kBishop : kRook)) ||
                (piece == (colour | kKing) && f == file + df && r == row + dr))
                return true;
            break;
        }
    }
    return false;
}

// Whether no king of colour stands attacked.
inline bool KingSafe(const Board& board, int colour) {
    for (int square = 0; square < 64; ++square)
        if (board[square] == (colour | kKing) &&
            AttackedBy(board, square % 8, square / 8, OtherColour(colour)))
            return false;
    return true;
}

} // namespace oracle

/// The legal moves of side on board. Neither castling rights nor the en-passant square are part
/// of a board, so castling is taken as allowed whenever king and rook stand on their squares and
/// a capture en passant whenever a pawn of the other side stands beside on the fifth rank; the
/// king may not castle out of, through or into check.
inline std::vector<LegalMove> LegalMoves(const Board& board, int side) {
    using namespace oracle;
    std::vector<LegalMove> moves;
    const int other = OtherColour(side);
    const auto add = [&](int ff, int fr, int tf, int tr, char promotion, const Board& after,
                         bool capture, bool castling) {
        if (!KingSafe(after, side))
            return;
        LegalMove move;
        move.uci = {static_cast<char>('a' + ff), static_cast<char>('8' - fr),
                    static_cast<char>('a' + tf), static_cast<char>('8' - tr)};
        if (promotion != 0)
            move.uci += promotion;
        move.after = after;
        move.capture = capture;
        move.check = !KingSafe(after, other);
        move.castling = castling;
        moves.push_back(std::move(move));
    };
    const auto moved = [&](int ff, int fr, int tf, int tr) {
        Board after = board;
        after[SquareIndex(tf, tr)] = after[SquareIndex(ff, fr)];
        after[SquareIndex(ff, fr)] = 0;
        return after;
    };
    // A target the piece may go to: on the board, not its own side's, not a king.
    const auto open = [&](int f, int r) {
        return OnBoard(f, r) && (At(board, f, r) & kColourBits) != side &&
               (At(board, f, r) & kKing) == 0;
    };
    for (int row = 0; row < 8; ++row) {
        for (int file = 0; file < 8; ++file) {
            const std::uint8_t piece = At(board, file, row);
            if ((piece & kColourBits) != side)
                continue;
            const std::uint8_t kind = piece & kKindBits;
            if (kind == kPawn) {
                const int ahead = side == kWhite ? -1 : 1;
                const int lastRow = side == kWhite ? 0 : 7;
                const auto pawnTo = [&](int tf, int tr, Board after, bool capture) {
                    if (tr != lastRow)
                        return add(file, row, tf, tr, 0, after, capture, false);
                    for (const auto& [letter, promoted] :
                         {std::pair{'q', kQueen}, {'r', kRook}, {'b', kBishop}, {'n', kKnight}}) {
                        after[SquareIndex(tf, tr)] = static_cast<std::uint8_t>(side | promoted);
                        add(file, row, tf, tr, letter, after, capture, false);
                    }
                };
                if (OnBoard(file, row + ahead) && At(board, file, row + ahead) == 0) {
                    pawnTo(file, row + ahead, moved(file, row, file, row + ahead), false);
                    const int startRow = side == kWhite ? 6 : 1;
                    if (row == startRow && At(board, file, row + 2 * ahead) == 0)
                        pawnTo(file, row + 2 * ahead, moved(file, row, file, row + 2 * ahead),
                               false);
                }
                for (const int df : {-1, 1}) {
                    const int tf = file + df, tr = row + ahead;
                    if (!OnBoard(tf, tr))
                        continue;
                    if (At(board, tf, tr) != 0) {
                        if (open(tf, tr))
                            pawnTo(tf, tr, moved(file, row, tf, tr), true);
                    } else if (row == (side == kWhite ? 3 : 4) &&
                               At(board, tf, row) == (other | kPawn)) {
                        Board after = moved(file, row, tf, tr);
                        after[SquareIndex(tf, row)] = 0;
                        pawnTo(tf, tr, after, true);
                    }
                }
                continue;
            }
            const bool slides = kind == kBishop || kind == kRook || kind == kQueen;
            if (kind == kKnight) {
                for (const auto& [df, dr] : kKnightSteps)
                    if (open(file + df, row + dr))
                        add(file, row, file + df, row + dr, 0,
                            moved(file, row, file + df, row + dr),
                            At(board, file + df, row + dr) != 0, false);
                continue;
            }
            for (const auto& [df, dr] : kDirections) {
                const bool diagonal = df != 0 && dr != 0;
                if ((kind == kBishop && !diagonal) || (kind == kRook && diagonal))
                    continue;
                for (int f = file + df, r = row + dr; open(f, r); f += df, r += dr) {
                    add(file, row, f, r, 0, moved(file, row, f, r), At(board, f, r) != 0, false);
                    if (!slides || At(board, f, r) != 0)
                        break;
                }
            }
            const int homeRow = side == kWhite ? 7 : 0;
            if (kind != kKing || file != 4 || row != homeRow || AttackedBy(board, 4, row, other))
                continue;
            for (const int step : {1, -1}) {
                const int corner = step > 0 ? 7 : 0;
                bool free = At(board, corner, row) == (side | kRook);
                for (int f = file + step; f != corner; f += step)
                    free = free && At(board, f, row) == 0;
                if (!free || AttackedBy(board, file + step, row, other))
                    continue;
                Board after = moved(file, row, file + 2 * step, row);
                after[SquareIndex(corner, row)] = 0;
                after[SquareIndex(file + step, row)] = static_cast<std::uint8_t>(side | kRook);
                add(file, row, file + 2 * step, row, 0, after, false, true);
            }
        }
    }
    return moves;
}

} // namespace varnoth::testing
