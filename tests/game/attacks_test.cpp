// Tests of IsSquareAttacked / IsSquareAttackedAt and GetSquareName.
#include "game/attacks.h"
#include "game/fen.h"
#include "game_builder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::BoardOf;
using testing::Sq;

// The placement is the piece field of a FEN; the square is tested for attack by the colour
// opposite defender.
struct AttackCase {
    const char* name;
    const char* placement;
    int defender;
    const char* square;
    const char* attacker; // nullptr: not attacked
};

// Two rows check which attacker is reported when two attack: the knight on d3 rather than the rook
// on a1 for e1, and of the rooks on a8 and h8 the one on a8 for e8.
constexpr AttackCase kAttacks[] = {
    {"white pawn attacks up-left", "8/8/8/8/4P3/8/8/8", kBlack, "d5", "e4"},
    {"white pawn attacks up-right", "8/8/8/8/4P3/8/8/8", kBlack, "f5", "e4"},
    {"white pawn does not attack backwards", "8/8/8/8/4P3/8/8/8", kBlack, "d3", nullptr},
    {"white pawn does not attack ahead", "8/8/8/8/4P3/8/8/8", kBlack, "e5", nullptr},
    {"black pawn attacks down", "8/8/8/4p3/8/8/8/8", kWhite, "f4", "e5"},
    {"black pawn does not attack up", "8/8/8/4p3/8/8/8/8", kWhite, "f6", nullptr},
    {"pawn of the defender's colour", "8/8/8/8/4P3/8/8/8", kWhite, "d5", nullptr},
    {"rook along a file", "4r3/8/8/8/8/8/8/8", kWhite, "e1", "e8"},
    {"rook not on a diagonal", "r7/8/8/8/8/8/8/8", kWhite, "h1", nullptr},
    {"bishop on a diagonal", "b7/8/8/8/8/8/8/8", kWhite, "h1", "a8"},
    {"queen both ways", "8/8/8/3q4/8/8/8/8", kWhite, "d1", "d5"},
    {"own piece blocks", "4r3/8/8/4P3/8/8/8/8", kWhite, "e1", nullptr},
    {"enemy piece blocks", "4r3/8/8/4n3/8/8/8/8", kWhite, "e1", nullptr},
    {"king next to the square", "8/8/8/8/8/8/3k4/8", kWhite, "e1", "d2"},
    {"king two squares away", "8/8/8/8/8/3k4/8/8", kWhite, "e1", nullptr},
    {"knight comes first", "8/8/8/8/8/3n4/8/r7", kWhite, "e1", "d3"},
    {"the line towards the a-file first", "r6r/8/8/8/8/8/8/8", kWhite, "e8", "a8"},
    {"a pawn on the edge", "8/8/8/8/8/8/6p1/8", kWhite, "h1", "g2"},
    {"a bishop from the corner", "7b/8/8/8/8/8/8/8", kWhite, "a1", "h8"},
};

TEST(IsSquareAttacked, FindsTheAttackerAlongEachLine) {
    for (const AttackCase& c : kAttacks) {
        SCOPED_TRACE(c.name);
        const Board board = BoardOf(c.placement);
        // -1 shows that the attacker is left untouched when nothing attacks.
        int attacker = -1;
        const int attacked = IsSquareAttacked(c.defender, board, Sq(c.square), &attacker);
        if (c.attacker == nullptr) {
            EXPECT_EQ(attacked, 0);
            EXPECT_EQ(attacker, -1);
        } else {
            EXPECT_EQ(attacked, 1);
            EXPECT_EQ(attacker, Sq(c.attacker));
        }
    }
}

TEST(IsSquareAttacked, ASquareOffTheBoardIsNeverAttacked) {
    // A board full of black knights and queens still yields 0 for an off-board square, and a null
    // attacker pointer is accepted.
    const Board board = BoardOf("nnnnnnnn/qqqqqqqq/8/8/8/8/8/8");
    EXPECT_EQ(IsSquareAttacked(kWhite, board, kNoKingSquare, nullptr), 0);
    EXPECT_EQ(IsSquareAttackedAt(kWhite, board, -1, 1, nullptr), 0);
}

TEST(GetSquareName, NamesFileAndRank) {
    char letter = 0;
    int rank = 0;
    // The first argument counts files from a and the second counts rows down from rank 8, so the
    // rank is 8 minus the row: row 7 gives 1 and row 0 gives 8.
    GetSquareName(4, 7, &letter, &rank);
    EXPECT_EQ(letter, 'e');
    EXPECT_EQ(rank, 1);
    GetSquareName(0, 0, &letter, &rank);
    EXPECT_EQ(letter, 'a');
    EXPECT_EQ(rank, 8);
}

} // namespace
} // namespace varnoth
