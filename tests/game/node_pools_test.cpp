// Tests of the node layout, the pool blocks and list_insert's snapshot rule.
#include "game/node_pools.h"
#include "game_builder.h"

#include <gtest/gtest.h>
#include <set>

namespace varnoth {
namespace {

using testing::Play;
using testing::Sq;
using testing::TestModel;

// Each setter is applied to a zeroed node and must touch only its own bits of the first five
// bytes, read as one little-endian field: from 63 is 63 shifted left one, 0x7E, and to 63 is 63
// shifted left seven, 0x1F80, written as 0x80 then 0x1F.
TEST(SMoveNode, PacksEveryFieldWhereTheFileFormatHasIt) {
    struct Field {
        const char* name;
        void (*set)(SMoveNode&);
        std::array<std::uint8_t, 5> bytes;
    };
    // Rating sits in bits 22 to 24, so 5 sets bits 22 and 24 (0x40 in byte 2, 0x01 in byte 3);
    // assessment 5 shifted to bit 25 gives 0x0A in byte 3.
    const Field fields[] = {
        {"inUse", [](SMoveNode& n) { n.setInUse(true); }, {0x01, 0, 0, 0, 0}},
        {"from h1", [](SMoveNode& n) { n.setSquares(63, 0); }, {0x7E, 0, 0, 0, 0}},
        {"to h1", [](SMoveNode& n) { n.setSquares(0, 63); }, {0x80, 0x1F, 0, 0, 0}},
        {"whiteMoved", [](SMoveNode& n) { n.setWhiteMoved(true); }, {0, 0x20, 0, 0, 0}},
        {"hasSnapshot", [](SMoveNode& n) { n.setHasSnapshot(true); }, {0, 0x40, 0, 0, 0}},
        {"hasPreText", [](SMoveNode& n) { n.setHasPreText(true); }, {0, 0x80, 0, 0, 0}},
        {"hasComment", [](SMoveNode& n) { n.setHasComment(true); }, {0, 0, 0x01, 0, 0}},
        {"hasBranches", [](SMoveNode& n) { n.setHasBranches(true); }, {0, 0, 0x02, 0, 0}},
        {"composed", [](SMoveNode& n) { n.setComposed(true); }, {0, 0, 0x04, 0, 0}},
        {"diagram", [](SMoveNode& n) { n.setDiagram(true); }, {0, 0, 0x08, 0, 0}},
        {"moveKind 3", [](SMoveNode& n) { n.setMoveKind(3); }, {0, 0, 0x30, 0, 0}},
        {"rating 5", [](SMoveNode& n) { n.setRating(5); }, {0, 0, 0x40, 0x01, 0}},
        {"rating 6", [](SMoveNode& n) { n.setRating(6); }, {0, 0, 0x80, 0x01, 0}},
        {"assessment 5", [](SMoveNode& n) { n.setAssessment(5); }, {0, 0, 0, 0x0A, 0}},
        {"result 3", [](SMoveNode& n) { n.setResult(3); }, {0, 0, 0, 0x30, 0}},
        {"capture", [](SMoveNode& n) { n.setCapture(true); }, {0, 0, 0, 0x40, 0}},
        {"check", [](SMoveNode& n) { n.setCheck(true); }, {0, 0, 0, 0x80, 0}},
        {"irregular", [](SMoveNode& n) { n.setIrregular(true); }, {0, 0, 0, 0, 0x01}},
        {"hasArrows", [](SMoveNode& n) { n.setHasArrows(true); }, {0, 0, 0, 0, 0x02}},
        {"stored", [](SMoveNode& n) { n.setStored(true); }, {0, 0, 0, 0, 0x04}},
    };
    for (const Field& field : fields) {
        SCOPED_TRACE(field.name);
        SMoveNode node{};
        field.set(node);
        EXPECT_EQ(std::memcmp(node.bytes, field.bytes.data(), 5), 0);
        // The eight bytes after the flags hold the links and must stay zero for every flag.
        EXPECT_EQ(std::memcmp(node.bytes + 5, std::array<std::uint8_t, 8>{}.data(), 8), 0);
    }

    SMoveNode node{};
    // next fills bytes 5 to 8 and prev bytes 9 to 12, each low byte first.
    node.setNext(0x04030201);
    node.setPrev(0x0D0C0B0A);
    const std::uint8_t links[8] = {0x01, 0x02, 0x03, 0x04, 0x0A, 0x0B, 0x0C, 0x0D};
    EXPECT_EQ(std::memcmp(node.bytes + 5, links, 8), 0);
    node.setSquares(Sq("e2"), Sq("e4"));
    node.setRating(6);
    node.setAssessment(2);
    EXPECT_EQ(node.fromSquare(), Sq("e2"));
    EXPECT_EQ(node.toSquare(), Sq("e4"));
    EXPECT_EQ(node.rating(), 6);
    EXPECT_EQ(node.assessment(), 2);
    // File and row count from a and from rank 8, so e2 has file 4 and e4 row 4.
    EXPECT_EQ(GetFromSquare(node).file, 4);
    EXPECT_EQ(GetToSquare(node).row, 4);
}

// A block of 13-byte slots with serial 7 on calloc'd memory. The test sets bit 0 of a slot's first
// byte, the in-use mark, itself, so TakeSlot hands out a slot without marking it.
TEST(SMemoryAllocation, TakesSlotsForwardAndFindsFreedOnesOnlyAfterARecount) {
    UiServicesRecorder ui;
    SMemoryAllocation block(13, 7, ui, [](std::size_t bytes) { return std::calloc(bytes, 1); });
    EXPECT_EQ(block.serial(), 7u);
    std::vector<std::uint8_t*> slots;
    while (std::uint8_t* slot = block.TakeSlot()) {
        slot[0] |= 1;
        slots.push_back(slot);
    }
    ASSERT_EQ(slots.size(), 200u);
    EXPECT_EQ(block.freeCount(), 0);
    EXPECT_TRUE(block.IsFull());
    EXPECT_TRUE(block.Contains(slots[199]));
    EXPECT_FALSE(block.Contains(slots[199] + 13));

    slots[3][0] &= ~1;
    // TakeSlot moves only forward from its hint, so slot 3, freed behind it, stays out of reach
    // until Recount.
    EXPECT_EQ(block.TakeSlot(), nullptr); // freed behind the hint: not seen yet
    bool whollyFree = true, whollyUsed = true;
    // Recount reports whether the block is wholly free or wholly used, here neither, and sets the
    // free count to the one freed slot.
    block.Recount(&whollyFree, &whollyUsed);
    EXPECT_FALSE(whollyFree);
    EXPECT_FALSE(whollyUsed);
    EXPECT_EQ(block.freeCount(), 1);
    EXPECT_EQ(block.TakeSlot(), slots[3]);

    const std::string usage = block.DumpUsage();
    // One character per slot with a CR LF after every 50, four breaks for 200 slots.
    EXPECT_EQ(usage.size(), 200u + 4 * 2);
    EXPECT_EQ(usage.substr(0, 5), "11101"); // slot 3 was taken but not yet marked
    EXPECT_EQ(usage.substr(50, 2), "\r\n");
}

TEST(NodePools, GrowsByBlocksAndFreesWhollyEmptyOnes) {
    TestModel model;
    NodePools& pools = model.app.pools;
    ASSERT_EQ(pools.Blocks(13).size(), 1u);
    ASSERT_EQ(pools.Blocks(77).size(), 1u);

    RememberedBlock remembered;
    std::vector<NodeRef> nodes;
    for (int i = 0; i < 201; ++i)
        nodes.push_back(pools.TakeNode(13, remembered));
    EXPECT_EQ(pools.Blocks(13).size(), 2u); // the 201st node made a second block
    EXPECT_TRUE(pools.Blocks(13)[1]->Contains(&pools.Node(nodes[200])));

    // Freeing the first 200 leaves the first block wholly free: the next clean-up deletes it.
    for (int i = 0; i < 200; ++i)
        pools.Node(nodes[i]).setInUse(false);
    // After FreeEmptyPools the count reads 1, so that call counts the slots again.
    EXPECT_EQ(pools.CountUsedSlots(), 201); // as of the last count
    pools.FreeEmptyPools();
    ASSERT_EQ(pools.Blocks(13).size(), 1u);
    EXPECT_TRUE(pools.Blocks(13)[0]->Contains(&pools.Node(nodes[200])));
    EXPECT_EQ(pools.Blocks(77).size(), 0u); // the 77-byte block was never used either
    EXPECT_EQ(pools.CountUsedSlots(), 1);
}

TEST(NodePools, FreeingEmptyBlocksKeepsTheRestInListOrderAndNewBlocksTakeTheFreedIds) {
    TestModel model;
    NodePools& pools = model.app.pools;
    RememberedBlock remembered, big;
    // One node in the 77-byte block keeps it alive, so the only freed ids are those of the 13-byte
    // blocks 1 and 3.
    pools.TakeNode(77, big); // keeps the 77-byte block, whose id would be free too
    std::vector<NodeRef> nodes;
    for (int i = 0; i < 5 * 200; ++i)
        nodes.push_back(pools.TakeNode(13, remembered));
    ASSERT_EQ(pools.Blocks(13).size(), 5u);
    // Blocks 1 and 3 wholly free, block 4 but one slot.
    for (int i = 0; i < 5 * 200; ++i)
        if (i / 200 == 1 || i / 200 == 3 || (i / 200 == 4 && i != 4 * 200 + 7))
            pools.Node(nodes[i]).setInUse(false);
    const auto idOf = [](NodeRef ref) { return ref >> 8; };
    pools.FreeEmptyPools();
    const std::vector<const SMemoryAllocation*> kept = pools.Blocks(13);
    ASSERT_EQ(kept.size(), 3u);
    // kept[block / 2] maps blocks 0, 2 and 4 to positions 0, 1 and 2: the survivors keep their
    // order.
    for (const int block : {0, 2, 4}) {
        SCOPED_TRACE(block);
        EXPECT_TRUE(kept[block / 2]->Contains(&pools.Node(nodes[block * 200 + 7])));
    }
    EXPECT_EQ(pools.CountUsedSlots(), 1 + 200 + 200 + 1);
    EXPECT_TRUE(pools.IsValid(nodes[0]));
    // nodes[200] lay in block 1, which is gone, so its reference is no longer valid.
    EXPECT_FALSE(pools.IsValid(nodes[200]));

    // The first free slots are block 4's (block 0 and 2 are full); then new blocks, which take
    // the ids of the freed ones and go to the end of the list.
    RememberedBlock fresh;
    std::vector<NodeRef> more;
    // 199 takes fill block 4's free slots, and 400 more need two new blocks.
    for (int i = 0; i < 199 + 2 * 200; ++i)
        more.push_back(pools.TakeNode(13, fresh));
    EXPECT_EQ(idOf(more[0]), idOf(nodes[4 * 200]));
    const std::set<NodeRef> newIds = {idOf(more[199]), idOf(more[199 + 200])};
    // Compared as a set: the two freed ids may come back in either order.
    EXPECT_EQ(newIds, (std::set<NodeRef>{idOf(nodes[200]), idOf(nodes[3 * 200])}));
    const std::vector<const SMemoryAllocation*> all = pools.Blocks(13);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_TRUE(all[3]->Contains(&pools.Node(more[199])));
    EXPECT_TRUE(all[4]->Contains(&pools.Node(more[199 + 200])));
}

// A full block's freed slot is not seen by TakeNode: the 201st take opens a second block, and only
// after FreeEmptyPools recounts does a fresh remembered block get slot 10.
TEST(NodePools, AFullBlockWithFreedSlotsYieldsNothingUntilRecounted) {
    TestModel model;
    NodePools& pools = model.app.pools;
    RememberedBlock remembered;
    std::vector<NodeRef> nodes;
    for (int i = 0; i < 200; ++i)
        nodes.push_back(pools.TakeNode(13, remembered));
    pools.Node(nodes[10]).setInUse(false);
    pools.TakeNode(13, remembered);
    EXPECT_EQ(pools.Blocks(13).size(), 2u); // a new block instead of slot 10
    // The recount finds slot 10 free; the second block keeps its one node and stays.
    pools.FreeEmptyPools();
    RememberedBlock other;
    const NodeRef reused = pools.TakeNode(13, other);
    EXPECT_EQ(&pools.Node(reused), &pools.Node(nodes[10]));
}

TEST(NodePools, ARememberedBlockThatWasDeletedIsNeverUsed) {
    TestModel model;
    NodePools& pools = model.app.pools;
    RememberedBlock small;
    std::vector<NodeRef> nodes;
    for (int i = 0; i < 201; ++i)
        nodes.push_back(pools.TakeNode(13, small)); // remembers the second 13-byte block
    pools.Node(nodes[200]).setInUse(false);
    pools.FreeEmptyPools(); // deletes that block (and the unused 77-byte one)
    ASSERT_EQ(pools.Blocks(13).size(), 1u);

    // New 77-byte blocks take the freed block ids.
    RememberedBlock big;
    for (int i = 0; i < 2; ++i)
        pools.TakeNode(77, big);
    // The deleted block's id now names a 77-byte block, yet TakeNode with the stale remembered
    // block must still give a 13-byte node.
    const NodeRef node = pools.TakeNode(13, small);
    ASSERT_NE(node, kNoNode);
    bool inSmallBlock = false;
    for (const SMemoryAllocation* block : pools.Blocks(13))
        inSmallBlock = inSmallBlock || block->Contains(&pools.Node(node));
    EXPECT_TRUE(inSmallBlock);
}

// Blocks taken after UseSlabs come from mapped slabs and move into the model's pools by
// AdoptBlocks, whose new ids RenameNode applies to each reference. The slabs must outlive the
// reading pools, and MappedBytes returns to its start only when every adopted block is freed.
TEST(NodePools, BlocksFromSlabsLiveUntilTheirLastBlockGoesWhereverItWent) {
    const std::size_t before = NodeSlabs::MappedBytes();
    TestModel model;
    std::vector<NodeRef> nodes;
    {
        UiServicesRecorder ui;
        NodePools reading(ui);
        reading.UseSlabs();
        RememberedBlock small, big;
        // Enough blocks of both sizes to fill more than one slab.
        for (int i = 0; i < 200 * 900; ++i)
            nodes.push_back(reading.TakeNode(i % 50 == 0 ? 77 : 13, i % 50 == 0 ? big : small));
        EXPECT_GT(NodeSlabs::MappedBytes(), before + NodeSlabs::kSlabBytes);
        for (const int size : {13, 77}) {
            for (const SMemoryAllocation* block : reading.Blocks(size)) {
                for (int slot = 0; slot < block->slotCount(); ++slot) {
                    // The test expects free slab slots to be zero, checked here by their last
                    // byte.
                    if (!(block->first()[slot * size] & 1)) { // a free slot is all zero
                        EXPECT_EQ(block->first()[slot * size + size - 1], 0);
                    }
                }
            }
        }
        for (std::size_t i = 0; i < nodes.size(); ++i)
            reading.Node(nodes[i]).setHasComment(i % 3 == 0); // writes into every block
        const std::vector<std::uint32_t> newIds = model.app.pools.AdoptBlocks(reading);
        for (NodeRef& node : nodes)
            node = NodePools::RenameNode(node, newIds);
    } // the reading pools go; the slabs stay with the blocks taken over
    for (std::size_t i = 0; i < nodes.size(); ++i)
        ASSERT_EQ(model.app.pools.Node(nodes[i]).hasComment(), i % 3 == 0) << i;
    for (const NodeRef node : nodes)
        model.app.pools.Node(node).setInUse(false);
    model.app.pools.FreeEmptyPools();
    // Freeing every adopted node and deleting the empty blocks unmaps every slab opened above.
    EXPECT_EQ(NodeSlabs::MappedBytes(), before);
}

TEST(ListInsert, PlacesSnapshotsByTheRule) {
    TestModel model;
    SGridFrame game(model.app);
    ModelContext& app = model.app;
    auto hasSnapshot = [&](NodeRef n) { return app.pools.Node(n).hasSnapshot(); };

    std::vector<NodeRef> line;
    // The knights go out and back, so the line has no pawn move, capture or promotion.
    const char* shuffle[4][2] = {{"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}};
    for (int ply = 0; ply < 120; ++ply)
        line.push_back(testing::Play(game, shuffle[ply % 4][0], shuffle[ply % 4][1]));
    for (int ply = 0; ply < 120; ++ply) {
        SCOPED_TRACE(ply + 1);
        // Along this line snapshots fall on plies 1, 52 and 103, every 51 plies, and on no other.
        const bool expected = ply + 1 == 1 || ply + 1 == 52 || ply + 1 == 103;
        EXPECT_EQ(hasSnapshot(line[ply]), expected);
    }
    EXPECT_FALSE(hasSnapshot(game.root()));

    // A pass and a promotion always carry one.
    EXPECT_TRUE(hasSnapshot(Play(game, "e2", "e2")));
    EXPECT_FALSE(hasSnapshot(Play(game, "e7", "e5")));
    SGridFrame other(app);
    testing::ComposeRoot(other, "8/P6k/8/8/8/8/8/K7 w - - 0 1");
    EXPECT_FALSE(hasSnapshot(Play(other, "a1", "b1"))); // below a composed node: none
    // The promotion carries one even below the composed root, where the king's move had none.
    EXPECT_TRUE(hasSnapshot(Play(other, "a7", "a8", kPromotion, kQueen)));

    // A composed node (no board) never carries one.
    NodeRef link = other.link();
    const NodeRef composed = list_insert(other, link, nullptr, 0, 0, 0, 0, 0, 0, 1, 0, 0);
    EXPECT_FALSE(hasSnapshot(composed));
}

// A slot freed from a block of nodes set to 0xFF must come back with every flag, the result, the
// rating and both links cleared when a new game takes it for its root.
TEST(ListInsert, AReusedSlotCarriesNoStaleBits) {
    TestModel model;
    ModelContext& app = model.app;
    RememberedBlock remembered;
    // Fill the 13-byte block with dirty nodes, then free one of them.
    std::vector<NodeRef> nodes;
    for (int i = 0; i < 200; ++i) {
        const NodeRef n = app.pools.TakeNode(13, remembered);
        std::memset(app.pools.Node(n).bytes, 0xFF, kSmallNodeBytes);
        nodes.push_back(n);
    }
    app.pools.Node(nodes[5]).setInUse(false);
    app.pools.FreeEmptyPools();
    SGridFrame game(app);
    // The new game's root is the node in slot 5, the only free one.
    ASSERT_EQ(&app.pools.Node(game.root()), &app.pools.Node(nodes[5]));
    const SMoveNode& root = app.pools.Node(game.root());
    EXPECT_FALSE(root.hasComment());
    EXPECT_FALSE(root.hasBranches());
    EXPECT_FALSE(root.stored());
    EXPECT_FALSE(root.composed());
    EXPECT_FALSE(root.hasPreText());
    EXPECT_FALSE(root.hasArrows());
    EXPECT_FALSE(root.diagram());
    EXPECT_EQ(root.result(), 0);
    EXPECT_EQ(root.rating(), 0);
    EXPECT_EQ(root.next(), kNoNode);
    EXPECT_EQ(root.prev(), kNoNode);
}

} // namespace
} // namespace varnoth
