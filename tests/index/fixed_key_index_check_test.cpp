// tests/index/fixed_key_index_check_test.cpp: the structure check of SIndex_t finds each kind of
// damage that the other tests rely on it to find.
#include "index/fixed_key_index.h"
#include "tests/index/index_test_helpers.h"

#include <functional>
#include <gtest/gtest.h>

namespace varnoth::index_test {
namespace {

// Root and Level return const pages, and the cases have to write into them to damage the tree.
Page* Mutable(const Page* page) {
    return const_cast<Page*>(page);
}

// Each case damages one thing, expects a word of the report, then repairs it exactly. The final
// check passing shows the damage was the only fault.
TEST(FixedKeyIndexCheck, ReportsEachKindOfDamage) {
    struct Case {
        const char* name;
        std::function<void(Tree&)> damage;
        std::function<void(Tree&)> repair;
        const char* fault; // a word of the report
    };
    const Case cases[] = {
        {"keys out of order",
         [](Tree& t) {
             // The second leaf's first two entries change places. Swapping them again in repair
             // restores the order.
             std::swap(Mutable(Level(t, 0)[1])->Data(0), Mutable(Level(t, 0)[1])->Data(1));
         },
         [](Tree& t) {
             std::swap(Mutable(Level(t, 0)[1])->Data(0), Mutable(Level(t, 0)[1])->Data(1));
         },
         "order"},
        {"separator out of order", [](Tree& t) { Mutable(t.Root())->Data(0).key += 1000; },
         [](Tree& t) { Mutable(t.Root())->Data(0).key -= 1000; }, "order"},
        {"wrong parent", [](Tree& t) { Mutable(Level(t, 0)[2])->parent = Mutable(Level(t, 0)[0]); },
         [](Tree& t) { Mutable(Level(t, 0)[2])->parent = Mutable(t.Root()); }, "parent"},
        {"broken left link", [](Tree& t) { Mutable(Level(t, 0)[2])->left = nullptr; },
         [](Tree& t) { Mutable(Level(t, 0)[2])->left = Mutable(Level(t, 0)[1]); }, "left link"},
        {"level list skips a page",
         [](Tree& t) { Mutable(Level(t, 0)[0])->right = Mutable(Level(t, 0)[2]); },
         [](Tree& t) {
             // The pages are taken from the root's links, not from the damaged level list. The
             // first leaf's right neighbour is the child of the root's first entry, the second
             // leaf.
             Page* first = Mutable(t.Root()->lowerLeft);
             first->right = Mutable(t.Root()->Internal().entries[0].child);
         },
         "list"},
        {"leaf under its floor", [](Tree& t) { Mutable(Level(t, 0)[1])->count = 20; },
         [](Tree& t) { Mutable(Level(t, 0)[1])->count = 57; }, "entries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        // Keys 10 to 3000 in steps of 10 give 300 entries.
        InsertRange(tree, 10, 3000, 10); // several leaves of 57 under one root
        // The tree passes before the damage, so the fault found afterwards comes from the damage
        // alone.
        ASSERT_EQ(tree.CheckStructure(), std::nullopt);
        c.damage(tree);
        const std::optional<std::string> fault = tree.CheckStructure();
        ASSERT_TRUE(fault.has_value());
        EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
        c.repair(tree);
        // The repair must restore a whole tree, or the later cases would prove nothing.
        EXPECT_EQ(tree.CheckStructure(), std::nullopt);
    }
}

} // namespace
} // namespace varnoth::index_test
