// tests/index/fixed_key_index_random_test.cpp: SIndex_t against a std::multimap doing the same
// random operations, with the tree's structure check after every step.
#include "index/fixed_key_index.h"
#include "tests/index/index_test_helpers.h"

#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <random>

namespace varnoth::index_test {
namespace {

// The reference keeps equal keys newest first, as the tree does: each new entry goes in front of
// its equals.
class Reference {
  public:
    using Map = std::multimap<std::uint32_t, std::uint32_t>;

    // Hinting at lower_bound puts the new element just before the first equal key, so a run reads
    // newest first: inserting (5,1) and then (5,2) walks as (5,2), (5,1), the same order the tree
    // keeps.
    void Insert(std::uint32_t key, std::uint32_t payload) {
        map_.emplace_hint(map_.lower_bound(key), key, payload);
    }

    // Removes only the first pair in the run whose payload matches and answers false when none
    // does. When SetPayload has given a whole run one payload, which of those equal pairs goes
    // makes no difference to what is compared.
    bool EraseExact(std::uint32_t key, std::uint32_t payload) {
        auto [it, end] = map_.equal_range(key);
        for (; it != end; ++it) {
            if (it->second == payload) {
                map_.erase(it);
                return true;
            }
        }
        return false;
    }

    // Mutable access lets the Driver erase, overwrite payloads and clear the map directly, where a
    // single call cannot mirror the tree's behaviour.
    Map& map() { return map_; }

    // Copies one key's run in map order, newest first. Reversing it gives oldest first, which is
    // what the tree's descending Find followed by NextEqual yields.
    Pairs Run(std::uint32_t key, bool descending) const {
        auto [from, to] = map_.equal_range(key);
        Pairs out;
        for (auto it = from; it != to; ++it)
            out.emplace_back(it->first, it->second);
        if (descending)
            std::reverse(out.begin(), out.end());
        return out;
    }

    // The whole reference as ascending pairs, in the same shape that Walk returns for the tree.
    Pairs All() const { return Pairs(map_.begin(), map_.end()); }

  private:
    Map map_;
};

struct Trial {
    const char* name;
    std::uint32_t seed;
    std::uint32_t keySpace; // small spaces give long runs of equal keys
    int steps;
    std::size_t high; // the size at which the trial turns from growing to shrinking
    std::size_t low;  // and back
    int levels;       // the tree must reach this many levels above the leaves
};

// Applies one seeded, reproducible sequence of operations to tree_ and ref_ in lockstep, so every
// result and every state can be checked against the multimap.
class Driver {
  public:
    explicit Driver(const Trial& trial) : trial_(trial), rng_(trial.seed) {}

    // Grows until the size reaches high, then shrinks until it falls to low, and each return to
    // growing counts a cycle. While growing, 80 of every 100 picks insert; while shrinking, 5 do.
    void Run() {
        bool growing = true;
        for (int step = 0; step < trial_.steps; ++step) {
            if (ref_.map().size() >= trial_.high)
                growing = false;
            // The !growing guard keeps the empty start, where the size is already at or below low,
            // from being counted as a cycle.
            if (ref_.map().size() <= trial_.low && !growing) {
                growing = true;
                ++cycles_;
            }
            const std::uint32_t pick = Uniform(100);
            // A burst that is still pending forces an insertion, so that its ascending keys arrive
            // on consecutive steps.
            if (burst_ > 0 || pick < (growing ? 80u : 5u))
                DoInsert();
            else
                DoOther();
            const std::optional<std::string> fault = tree_.CheckStructure();
            ASSERT_EQ(fault, std::nullopt) << "step " << step;
            ASSERT_EQ(tree_.Size(), ref_.map().size()) << "step " << step;
            // A full walk costs time in proportion to the tree's size, so it runs only every 64
            // steps and on the last step. The size check still runs on every step.
            if (step % 64 == 0 || step + 1 == trial_.steps) {
                ASSERT_EQ(Walk(tree_), ref_.All()) << "step " << step;
            }
            // An ASSERT inside a Do* helper only returns from that helper, so the fatal-failure
            // flag has to be checked here to stop the loop.
            if (HasFailure())
                return;
            highestLevel_ = std::max<int>(highestLevel_, tree_.Root()->level);
        }
        EXPECT_GE(highestLevel_, trial_.levels);
        EXPECT_GE(cycles_, 1); // grown and shrunk back at least once
        const Pairs all = ref_.All();
        // The descending walk must equal the reversed ascending reference, with each run of equal
        // keys reversed too (oldest first).
        ASSERT_EQ(Walk(tree_, kIndexDescending), Pairs(all.rbegin(), all.rend()));
    }

  private:
    static bool HasFailure() { return ::testing::Test::HasFatalFailure(); }

    // Returns a value from 0 to n - 1 inclusive; n must be at least 1.
    std::uint32_t Uniform(std::uint32_t n) {
        return std::uniform_int_distribution<>(0, n - 1)(rng_);
    }

    // One pick in 50 gives 0 and one gives 0xFFFFFFFF. All other keys are multiples of 1000, which
    // leaves room for the +1..+3 steps of a burst between them.
    std::uint32_t AnyKey() {
        // Now and then a key at the ends of the unsigned range.
        switch (Uniform(50)) {
        case 0:
            return 0;
        case 1:
            return 0xFFFFFFFFu;
        default:
            return Uniform(trial_.keySpace) * 1000u;
        }
    }

    // A present entry, or none for an empty reference.
    std::optional<std::pair<std::uint32_t, std::uint32_t>> PresentEntry() {
        // Takes the first entry at or after a random key, wrapping to the first entry when there
        // is none after it. It then steps 0 to 2 entries further but never past the last entry.
        if (ref_.map().empty())
            return std::nullopt;
        auto it = ref_.map().lower_bound(AnyKey());
        if (it == ref_.map().end())
            it = ref_.map().begin();
        for (std::uint32_t n = Uniform(3); n > 0 && std::next(it) != ref_.map().end(); --n)
            ++it;
        return *it;
    }

    std::uint32_t KeyMostlyPresent() {
        const auto present = PresentEntry();
        // Three picks in four give a key that is present, so deletes, walks and copies mostly hit
        // existing runs.
        return present && Uniform(4) != 0 ? present->first : AnyKey();
    }

    // Per 100 picks: 55 DeleteExact, 15 DeleteOne, 7 DeleteAll, 13 run walks, 5 SetPayload and 4
    // CopyEqual. The last pick clears only one time in 20, so a Clear happens on about 1 in 2000
    // of these calls.
    void DoOther() {
        const std::uint32_t pick = Uniform(100);
        if (pick < 55)
            DoDeleteExact();
        else if (pick < 70)
            DoDeleteOne();
        else if (pick < 77)
            DoDeleteAll();
        else if (pick < 90)
            DoRunWalk();
        else if (pick < 95)
            DoSetPayload();
        else if (pick < 99)
            DoCopyEqual();
        else if (Uniform(20) == 0)
            DoClear();
    }

    // Ascending bursts, like node handles from a pool, between random keys; one entry per step.
    void DoInsert() {
        if (burst_ == 0) {
            // One burst in ten inserts 1 to 50 entries; every other burst is a single insertion.
            burst_ = Uniform(10) == 0 ? 1 + Uniform(50) : 1;
            burstKey_ = AnyKey();
        }
        --burst_;
        // Payloads come from one increasing counter, which SetPayload also draws on, so each pair
        // stays identifiable until SetPayload merges a run.
        const std::uint32_t payload = next_++;
        tree_.Insert({burstKey_, payload});
        ref_.Insert(burstKey_, payload);
        burstKey_ += 1 + Uniform(3);
    }

    void DoDeleteExact() {
        auto present = PresentEntry();
        // One time in ten a random pair is used instead; it is most likely absent, and the
        // reference decides the expected answer.
        if (!present || Uniform(10) == 0)
            present = std::make_pair(AnyKey(), Uniform(1000));
        const bool expected = ref_.EraseExact(present->first, present->second);
        EXPECT_EQ(tree_.DeleteExact({present->first, present->second}), expected);
    }

    void DoDeleteOne() {
        const std::uint32_t key = KeyMostlyPresent();
        const std::int16_t mode = static_cast<std::int16_t>(1 + Uniform(3));
        SIndexIIData found;
        // Lookup runs before the deletion to learn which entry the chosen mode picks. This matters
        // most for mode 1, whose choice only the tree knows.
        const bool present = tree_.Lookup({key, 0}, mode, found);
        ASSERT_EQ(present, ref_.map().count(key) > 0);
        if (present) {
            // Modes 2 and 3 pick the ends of the run; mode 1 whichever entry it meets first.
            const Pairs run = ref_.Run(key, false);
            if (mode == kIndexAscending) {
                EXPECT_EQ(found.payload, run.front().second);
            }
            if (mode == kIndexDescending) {
                EXPECT_EQ(found.payload, run.back().second);
            }
            if (mode == kIndexAscending) {
                // Ascending picks the newest pair of the run, which sits at lower_bound;
                // descending picks the oldest, which sits just before upper_bound.
                ref_.map().erase(ref_.map().lower_bound(key));
            } else if (mode == kIndexDescending) {
                ref_.map().erase(std::prev(ref_.map().upper_bound(key)));
            } else {
                ASSERT_TRUE(ref_.EraseExact(key, found.payload));
            }
        }
        // DeleteOne must succeed exactly when Lookup found the key.
        EXPECT_EQ(tree_.DeleteOne({key, 0}, mode), present);
    }

    void DoDeleteAll() {
        const std::uint32_t key = KeyMostlyPresent();
        const auto expected = static_cast<std::int32_t>(ref_.map().erase(key));
        // Starting the counter at 5 shows that DeleteAll adds the number deleted to it rather than
        // overwriting it.
        std::int32_t counter = 5;
        EXPECT_EQ(tree_.DeleteAll({key, 0}, counter), expected > 0);
        EXPECT_EQ(counter, 5 + expected);
    }

    void DoRunWalk() {
        const std::uint32_t key = KeyMostlyPresent();
        const bool descending = Uniform(2) == 0;
        Pairs run;
        SIndexIIData* entry = nullptr;
        bool ok = tree_.Find({key, 0}, descending ? kIndexDescending : kIndexAscending, entry);
        for (; ok; ok = tree_.NextEqual(entry))
            run.emplace_back(entry->key, entry->payload);
        EXPECT_EQ(run, ref_.Run(key, descending));
    }

    void DoSetPayload() {
        const std::uint32_t key = KeyMostlyPresent();
        const std::uint32_t payload = next_++;
        auto [from, to] = ref_.map().equal_range(key);
        for (auto it = from; it != to; ++it)
            it->second = payload;
        // SetPayload answers true only when the run was not empty.
        EXPECT_EQ(tree_.SetPayload({key, 0}, payload), from != to);
    }

    void DoCopyEqual() {
        const std::uint32_t key = KeyMostlyPresent();
        Tree other;
        // The target tree already holds (key, 1). Each copy goes in front of its equals, so that
        // original entry ends up last as the oldest.
        other.Insert({key, 1});
        const Pairs run = ref_.Run(key, false);
        EXPECT_EQ(tree_.CopyEqual({key, 0}, other), !run.empty());
        // Each copy goes in front of its equals: the copies come out reversed.
        Pairs expected(run.rbegin(), run.rend());
        expected.emplace_back(key, 1);
        EXPECT_EQ(Walk(other), expected);
        EXPECT_EQ(other.CheckStructure(), std::nullopt);
    }

    void DoClear() {
        tree_.Clear();
        ref_.map().clear();
        EXPECT_TRUE(tree_.IsEmpty());
    }

    Trial trial_;
    std::mt19937 rng_;
    Tree tree_;
    Reference ref_;
    std::uint32_t next_ = 1;
    int highestLevel_ = 0;
    int cycles_ = 0;
    // The number of insertions still owed by the current burst, and the key the next one will use.
    std::uint32_t burst_ = 0;
    std::uint32_t burstKey_ = 0;
};

// The seeds are fixed so that a failure repeats. A key space of 40 gives runs long enough to span
// leaves; the two larger trials must reach two levels above the leaves.
constexpr Trial kTrials[] = {
    {"long runs of equal keys", 2, 40, 5000, 1200, 10, 1},
    {"three levels, distinct keys", 4, 1000000, 14000, 2600, 10, 2},
    {"three levels, short runs", 3, 600, 14000, 2600, 10, 2},
};

TEST(FixedKeyIndexRandom, MatchesMultimapWithSoundStructureAfterEveryStep) {
    for (const Trial& trial : kTrials) {
        SCOPED_TRACE(trial.name);
        Driver(trial).Run();
    }
}

} // namespace
} // namespace varnoth::index_test
