// game/attacks.cpp: IsSquareAttackedAt, IsSquareAttacked and GetSquareName.
#include "game/attacks.h"

namespace varnoth {

namespace {

// Knight offsets (file, row), in the order in which attackers are reported.
constexpr int kKnightSteps[8][2] = {{-1, -2}, {1, -2}, {-2, -1}, {2, -1},
                                    {-2, 1},  {2, 1},  {-1, 2},  {1, 2}};

} // namespace

int IsSquareAttackedAt(int defender, const Board& board, int file, int row, int* attacker) {
    if (!OnBoard(file, row))
        return 0;
    const std::uint8_t own = defender == kBlack ? kBlack : kWhite;
    const std::uint8_t enemy = OtherColour(defender);
    for (const auto& step : kKnightSteps) {
        const int x = file + step[0], y = row + step[1];
        if (!OnBoard(x, y))
            continue;
        const std::uint8_t piece = board[SquareIndex(x, y)];
        if ((piece & kKnight) && (piece & enemy)) {
            if (attacker)
                *attacker = SquareIndex(x, y);
            return 1;
        }
    }
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0)
                continue;
            bool first = true;
            for (int x = file + dx, y = row + dy; OnBoard(x, y); x += dx, y += dy, first = false) {
                const std::uint8_t piece = board[SquareIndex(x, y)];
                if (piece == 0)
                    continue;
                if (piece & own)
                    break;
                if (!(piece & enemy))
                    break;
                bool attacks = false;
                if (piece & kQueen)
                    attacks = true;
                else if (piece & kRook)
                    attacks = dx == 0 || dy == 0;
                else if (piece & kBishop)
                    attacks = dx != 0 && dy != 0;
                else if (piece & kPawn)
                    // A white pawn attacks the row above it, a black pawn the row below it.
                    attacks = first && dx != 0 && dy == (own == kBlack ? 1 : -1);
                else if (piece & kKing)
                    attacks = first;
                if (attacks) {
                    if (attacker)
                        *attacker = SquareIndex(x, y);
                    return 1;
                }
                break;
            }
        }
    }
    return 0;
}

int IsSquareAttacked(int defender, const Board& board, int square, int* attacker) {
    return IsSquareAttackedAt(defender, board, square % 8, square / 8, attacker);
}

void GetSquareName(int file, int row, char* letter, int* rank) {
    *letter = static_cast<char>('a' + file);
    *rank = 8 - row;
}

} // namespace varnoth
