// Move generation as a user would do it, checked against published perft counts: every
// (from, to) pair, and every promotion piece, is tried with IsMoveValid and entered with
// EnterMove; the tree grows a node for each legal move and keeps them all, each leaf ending a
// side line, with every line record whole.
#include "game/tree_check.h"
#include "tests/game/perft_tree.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

struct PerftCase {
    const char* name;
    const char* fen; // nullptr: a new game from the standard start
    int depth;
    std::uint64_t nodes;
};

constexpr PerftCase kPerft[] = {
    {"start position", nullptr, 3, 8902},
    {"castling both ways and en passant",
     "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 2, 2039},
    {"rook endgame with en passant", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 3, 2812},
    {"promotions and pins", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3,
     9467},
    {"promotion with capture and castling",
     "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 2, 1486},
};

TEST(EnterMove, GeneratesThePublishedPerftCounts) {
    for (const PerftCase& c : kPerft) {
        SCOPED_TRACE(c.name);
        testing::PerftTree perft(c.fen);
        EXPECT_EQ(perft.CountFromRoot(c.depth), c.nodes);
        EXPECT_EQ(CheckTree(perft.game), "");
        // A node of its own for every move entered, besides the root.
        EXPECT_EQ(static_cast<std::uint64_t>(perft.app.pools.CountUsedSlots()), perft.entered + 1);
    }
}

} // namespace
} // namespace varnoth
