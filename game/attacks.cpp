// game/attacks.cpp: IsSquareAttackedAt, IsSquareAttacked and GetSquareName. The squares a
// knight or a line piece may attack a square from are worked out once, at compile time.
#include "game/attacks.h"

#include <cstdint>

namespace varnoth {

namespace {

// Knight offsets (file, row), in the order in which attackers are reported.
constexpr int kKnightSteps[8][2] = {{-1, -2}, {1, -2}, {-2, -1}, {2, -1},
                                    {-2, 1},  {2, 1},  {-1, 2},  {1, 2}};

// The eight rays (file step, row step), in the order in which attackers are reported.
constexpr int kRaySteps[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                 {0, 1},   {1, -1}, {1, 0},  {1, 1}};

// For every square: the squares a knight attacks it from, and the squares of each ray from it
// outwards to the board's edge, in the orders above.
struct Lines {
    std::uint8_t knights[64][8] = {};
    std::uint8_t knightCount[64] = {};
    std::uint8_t rays[64][8][7] = {};
    std::uint8_t rayLength[64][8] = {};
};

constexpr Lines MakeLines() {
    Lines lines;
    for (int square = 0; square < 64; ++square) {
        const int file = square % 8, row = square / 8;
        for (const auto& step : kKnightSteps) {
            const int x = file + step[0], y = row + step[1];
            if (OnBoard(x, y))
                lines.knights[square][lines.knightCount[square]++] =
                    static_cast<std::uint8_t>(SquareIndex(x, y));
        }
        for (int ray = 0; ray < 8; ++ray) {
            const int dx = kRaySteps[ray][0], dy = kRaySteps[ray][1];
            for (int x = file + dx, y = row + dy; OnBoard(x, y); x += dx, y += dy)
                lines.rays[square][ray][lines.rayLength[square][ray]++] =
                    static_cast<std::uint8_t>(SquareIndex(x, y));
        }
    }
    return lines;
}

constexpr Lines kLines = MakeLines();

} // namespace

int IsSquareAttackedAt(int defender, const Board& board, int file, int row, int* attacker) {
    if (!OnBoard(file, row))
        return 0;
    const int square = SquareIndex(file, row);
    const std::uint8_t own = defender == kBlack ? kBlack : kWhite;
    const std::uint8_t enemy = OtherColour(defender);
    for (int k = 0; k < kLines.knightCount[square]; ++k) {
        const std::uint8_t from = kLines.knights[square][k];
        const std::uint8_t piece = board[from];
        if ((piece & kKnight) && (piece & enemy)) {
            if (attacker)
                *attacker = from;
            return 1;
        }
    }
    // A white pawn attacks the row above it, a black pawn the row below it.
    const int pawnRowStep = own == kBlack ? 1 : -1;
    for (int ray = 0; ray < 8; ++ray) {
        const int dx = kRaySteps[ray][0], dy = kRaySteps[ray][1];
        const std::uint8_t* squares = kLines.rays[square][ray];
        const int length = kLines.rayLength[square][ray];
        for (int k = 0; k < length; ++k) {
            const std::uint8_t piece = board[squares[k]];
            if (piece == 0)
                continue;
            if (piece & own)
                break;
            if (!(piece & enemy))
                break;
            const bool first = k == 0;
            bool attacks = false;
            if (piece & kQueen)
                attacks = true;
            else if (piece & kRook)
                attacks = dx == 0 || dy == 0;
            else if (piece & kBishop)
                attacks = dx != 0 && dy != 0;
            else if (piece & kPawn)
                attacks = first && dx != 0 && dy == pawnRowStep;
            else if (piece & kKing)
                attacks = first;
            if (attacks) {
                if (attacker)
                    *attacker = squares[k];
                return 1;
            }
            break;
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
