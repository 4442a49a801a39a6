// Tests of NodeSlabs: giving back a slab's uncarved tail, taking from one slab on several threads
// at once, and a slab going with the last hold on it.
#include "game/node_slabs.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace varnoth {
namespace {

// Whether any page of [from, until) is resident (false for an empty range).
bool AnyPageResident(const std::uint8_t* from, const std::uint8_t* until) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(from) & ~(page - 1);
    const auto last = reinterpret_cast<std::uintptr_t>(until);
    if (first >= last)
        return false;
    std::vector<unsigned char> resident((last - first + page - 1) / page);
    EXPECT_EQ(mincore(reinterpret_cast<void*>(first), last - first, resident.data()), 0);
    for (const unsigned char r : resident)
        if (r & 1)
            return true;
    return false;
}

TEST(NodeSlabs, GivingBackTheTailKeepsEveryCarvedByteAndLaterPiecesStillReadZero) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // The last piece ends inside a page, exactly on a page boundary, and a block of each size.
    for (const std::size_t size : {std::size_t{2602}, page, std::size_t{15402}}) {
        SCOPED_TRACE(size);
        NodeSlabs slabs;
        std::vector<NodeSlabs::Piece> pieces;
        for (int i = 0; i < 3; ++i) {
            pieces.push_back(slabs.Take(size));
            ASSERT_NE(pieces.back().memory(), nullptr);
            std::memset(pieces.back().memory(), 0xA0 + i, size);
        }
        std::uint8_t* const slab = NodeSlabs::SlabOf(pieces.front().memory());
        std::uint8_t* const slabEnd = slab + NodeSlabs::kSlabBytes;
        std::uint8_t* const carvedEnd = pieces.back().memory() + size;
        slabs.GiveBackTail();
        for (int i = 0; i < 3; ++i)
            for (std::size_t at = 0; at < size; ++at)
                ASSERT_EQ(pieces[i].memory()[at], 0xA0 + i) << "piece " << i << " byte " << at;
        const std::uint8_t* const firstWholePage = reinterpret_cast<std::uint8_t*>(
            (reinterpret_cast<std::uintptr_t>(carvedEnd) + page - 1) & ~(page - 1));
        EXPECT_FALSE(AnyPageResident(firstWholePage, slabEnd));

        // The memory given back is carved on as before, zero-filled, and given back again.
        for (int i = 0; i < 2; ++i) {
            const NodeSlabs::Piece later = slabs.Take(size);
            ASSERT_NE(later.memory(), nullptr);
            EXPECT_EQ(NodeSlabs::SlabOf(later.memory()), slab);
            for (std::size_t at = 0; at < size; ++at)
                ASSERT_EQ(later.memory()[at], 0) << at;
            std::memset(later.memory(), 0xB0, size);
            slabs.GiveBackTail();
            for (std::size_t at = 0; at < size; ++at)
                ASSERT_EQ(later.memory()[at], 0xB0) << at;
        }
    }
}

TEST(NodeSlabs, ThreadsTakingFromOneSlabsGetZeroFilledPiecesOfTheirOwn) {
    constexpr int kThreads = 4;
    constexpr int kPiecesEach = 600; // more than a slab holds of them all together
    constexpr std::size_t kSize = 2602;
    NodeSlabs slabs;
    std::vector<std::vector<NodeSlabs::Piece>> taken(kThreads);
    std::vector<int> nonZero(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPiecesEach; ++i) {
                NodeSlabs::Piece piece = slabs.Take(kSize);
                if (piece.memory() == nullptr)
                    continue;
                for (std::size_t at = 0; at < kSize; ++at)
                    nonZero[t] += piece.memory()[at] != 0;
                std::memset(piece.memory(), t + 1, kSize);
                taken[t].push_back(std::move(piece));
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(nonZero[t], 0) << "thread " << t;
        ASSERT_EQ(taken[t].size(), static_cast<std::size_t>(kPiecesEach));
        for (const NodeSlabs::Piece& piece : taken[t])
            for (std::size_t at = 0; at < kSize; ++at)
                ASSERT_EQ(piece.memory()[at], t + 1) << "thread " << t << " byte " << at;
    }
}

TEST(NodeSlabs, ASlabGoesWithTheLastHoldOnItWhicheverThreadLetsGo) {
    constexpr int kThreads = 4;
    constexpr int kPiecesEach = 300; // several slabs of them all together
    constexpr std::size_t kSize = 15402;
    const std::size_t before = NodeSlabs::MappedBytes();
    std::vector<NodeSlabs::Piece> pieces(kThreads * kPiecesEach);
    {
        NodeSlabs slabs;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < kPiecesEach; ++i) {
                    NodeSlabs::Piece& piece = pieces[t * kPiecesEach + i];
                    piece = slabs.Take(kSize);
                    if (piece.memory() != nullptr)
                        std::memset(piece.memory(), t + 1, kSize);
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_GE(NodeSlabs::MappedBytes(), before + 4 * NodeSlabs::kSlabBytes);
    } // the slabs' carver lets go of the slab it was carving

    // A piece taken over (as a block takes its memory) is let go of as the pieces are.
    std::uint8_t* const kept = pieces.front().Release();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(pieces.front().memory(), nullptr);
    // Each thread lets go of pieces the others took.
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (std::size_t i = 1 + t; i < pieces.size(); i += kThreads)
                pieces[i] = NodeSlabs::Piece();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(NodeSlabs::MappedBytes(), before + NodeSlabs::kSlabBytes); // the kept piece's slab
    for (std::size_t at = 0; at < kSize; ++at)
        ASSERT_EQ(kept[at], 1) << at;
    NodeSlabs::LetGo(kept);
    EXPECT_EQ(NodeSlabs::MappedBytes(), before);
}

} // namespace
} // namespace varnoth
