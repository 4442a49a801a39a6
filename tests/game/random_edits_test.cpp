// Random games built the way a user builds them (moves entered at any node: continuations
// followed, side lines started, followed and promoted), then edited (lines promoted, side lines
// deleted), must stay whole trees: sides alternate along every line, every line record runs from
// its first node to its last, and every node in use can be reached from the root.
#include "game/tree_check.h"
#include "pgn_writer_random_games.h"

#include <gtest/gtest.h>

namespace varnoth::testing {
namespace {

void ExpectWholeTree(TestModel& model, SGridFrame& game) {
    ASSERT_EQ(CheckTree(game), "");
    model.app.pools.FreeEmptyPools(); // recounts every block
    EXPECT_EQ(model.app.pools.CountUsedSlots(),
              static_cast<int>(RandomGames::AllNodes(game).size()));
}

TEST(RandomEdits, GamesStayWholeTrees) {
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        TestModel model;
        RandomGames random(seed);
        SGridFrame game(model.app);
        const int plies = 10 + random.Pick(100);
        const int branches = random.Pick(12);
        random.Fill(game, plies, branches, /*details=*/false, /*codes=*/false);
        ExpectWholeTree(model, game);
        if (::testing::Test::HasFatalFailure())
            return;

        // Promote lines and delete side lines at random nodes.
        for (int edit = 0; edit < 6; ++edit) {
            const std::vector<NodeRef> nodes = RandomGames::AllNodes(game);
            const NodeRef at = nodes[random.Pick(static_cast<int>(nodes.size()))];
            if (random.Pick(2) == 0) {
                game.PromoteLine(at);
            } else if (game.Node(at).hasBranches()) {
                game.DeleteBranches(at, /*removeRecords=*/1);
            }
            SCOPED_TRACE(::testing::Message() << "edit " << edit);
            ExpectWholeTree(model, game);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

} // namespace
} // namespace varnoth::testing
