// Random games built the way a user builds them (moves entered at any node: continuations
// followed, side lines started, followed and promoted) must stay whole trees: sides alternate
// along every line, every line record runs from its first node to its last, and every node in
// use can be reached from the root.
#include "pgn_writer_random_games.h"

#include <gtest/gtest.h>
#include <set>

namespace varnoth::testing {
namespace {

TEST(RandomEdits, GamesStayWholeTrees) {
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        TestModel model;
        RandomGames random(seed);
        SGridFrame game(model.app);
        const int plies = 10 + random.Pick(100);
        const int branches = random.Pick(12);
        random.Fill(game, plies, branches, /*details=*/false, /*codes=*/false);

        const std::vector<NodeRef> nodes = RandomGames::AllNodes(game);
        const std::set<NodeRef> reachable(nodes.begin(), nodes.end());
        ASSERT_EQ(reachable.size(), nodes.size()); // no node reached twice
        for (const NodeRef ref : nodes) {
            const SMoveNode& node = game.Node(ref);
            if (node.prev() != kNoNode) {
                ASSERT_NE(node.whiteMoved(), game.Node(node.prev()).whiteMoved());
            }
        }
        for (const SBranchDetails* line : model.app.lines.FindAll(game.serial)) {
            NodeRef ref = line->first;
            while (ref != kNoNode && ref != line->last)
                ref = game.Node(ref).next();
            ASSERT_EQ(ref, line->last);
            ASSERT_EQ(game.Node(ref).next(), kNoNode);
        }
        model.app.pools.FreeEmptyPools(); // recounts every block
        EXPECT_EQ(model.app.pools.CountUsedSlots(), static_cast<int>(nodes.size()));
    }
}

} // namespace
} // namespace varnoth::testing
