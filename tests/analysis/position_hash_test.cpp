// Tests of HashPosition against values worked out independently of this code.
#include "analysis/position_hash.h"
#include "game/fen.h"
#include "support/hashes.h"
#include "tests/game/game_builder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

Board BoardOf(const char* placement) {
    Board board{};
    FENToBoard(placement, board);
    return board;
}

TEST(HashPosition, KnownValues) {
    const Board start = BoardOf("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    EXPECT_EQ(HashPosition(start, 0), 0x5A3279C5u);
    EXPECT_EQ(HashPosition(start, 1), 0x3F5FFAB1u);
    EXPECT_EQ(HashPosition(BoardOf("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR"), 1),
              0x78CE8640u);
    EXPECT_EQ(HashPosition(BoardOf("rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R"), 1),
              0xCFA4D343u);
    // Any nonzero flag means Black to move.
    EXPECT_EQ(HashPosition(start, 7), HashPosition(start, 1));
    // The move-order key of the same table.
    EXPECT_EQ(HashBytes("e2e4", 4), 0x7C6CB703u);
    EXPECT_EQ(HashBytes("e2e4e7e5g1f3", 12), 0x77E9A262u);
}

} // namespace
} // namespace varnoth
