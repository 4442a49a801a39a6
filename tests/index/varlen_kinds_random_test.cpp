// Random insertions, removals, look-ups and walks on the variable-length index kinds with
// variable data (u32 key to data, as the Explorer's games database; variable key to data),
// against std::map, with lengths from 0 up to the entry cap; the tree's structure is checked
// after every change, and its flat image searched and loaded back now and then.
#include "index/varlen_image.h"
#include "index/varlen_index.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace varnoth {
namespace {

const std::uint8_t* BytesOf(const std::string& s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

std::string Text(const std::uint8_t* p, int n) {
    return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
}

// Per kind: the model's key, a random key and data, and records to and from the model.
struct IVKind {
    using Record = SIndexIV_Data;
    using Key = std::uint32_t;
    static Key RandomKey(std::mt19937& rng) {
        switch (rng() % 16) {
        case 0:
            return 0;
        case 1:
            return 0xFFFFFFFFu;
        default:
            return rng() % 20000;
        }
    }
    static int DataRoom(const Key&) { return kVarEntryMaxBytes; }
    static Record Make(const Key& key, const std::string& data) {
        Record rec;
        rec.key = key;
        rec.data = BytesOf(data);
        rec.dataLength = static_cast<std::int16_t>(data.size());
        return rec;
    }
    static Key KeyOf(const Record& rec) { return rec.key; }
    static std::string DataOf(const Record& rec) { return Text(rec.data, rec.dataLength); }
};

struct VVKind {
    using Record = SIndexVV_Data;
    using Key = std::string;
    static Key RandomKey(std::mt19937& rng);
    static int DataRoom(const Key& key) { return kVarEntryMaxBytes - static_cast<int>(key.size()); }
    static Record Make(const Key& key, const std::string& data) {
        Record rec;
        rec.key = BytesOf(key);
        rec.keyLength = static_cast<std::int16_t>(key.size());
        rec.data = BytesOf(data);
        rec.dataLength = static_cast<std::int16_t>(data.size());
        return rec;
    }
    static Key KeyOf(const Record& rec) { return Text(rec.key, rec.keyLength); }
    static std::string DataOf(const Record& rec) { return Text(rec.data, rec.dataLength); }
};

// A length up to room: mostly short, often one of the extremes.
int RandomLength(std::mt19937& rng, int room) {
    switch (rng() % 6) {
    case 0:
        return 0;
    case 1:
        return room;
    case 2:
        return static_cast<int>(rng() % static_cast<unsigned>(room + 1));
    default:
        return static_cast<int>(rng() % static_cast<unsigned>(std::min(room, 12) + 1));
    }
}

std::string RandomBytes(std::mt19937& rng, int n) {
    std::string s(static_cast<std::size_t>(n), ' ');
    for (char& ch : s)
        ch = "ab\x00\x80\xFFz"[rng() % 6];
    return s;
}

VVKind::Key VVKind::RandomKey(std::mt19937& rng) {
    return RandomBytes(rng, RandomLength(rng, 200));
}

template <class Kind> class Driver {
  public:
    using Record = typename Kind::Record;
    using Key = typename Kind::Key;

    explicit Driver(std::uint32_t seed) : rng_(seed) {}

    void Run(int steps) {
        for (int step = 0; step < steps; ++step) {
            Key key = !keys_.empty() && rng_() % 3 == 0 ? keys_[rng_() % keys_.size()]
                                                        : Kind::RandomKey(rng_);
            const unsigned op = rng_() % 10;
            // Mostly growing in the first three quarters, mostly shrinking after.
            const bool growing = step < steps / 4 * 3;
            if (op < (growing ? 6u : 2u)) {
                const std::string data = RandomBytes(rng_, RandomLength(rng_, Kind::DataRoom(key)));
                const bool expected = model_.emplace(key, data).second;
                ASSERT_EQ(tree_.Insert(Kind::Make(key, data)), expected) << "step " << step;
                if (expected)
                    keys_.push_back(key);
            } else if (op < 8) {
                ASSERT_EQ(tree_.Remove(Kind::Make(key, {})), model_.erase(key) == 1)
                    << "step " << step;
            } else {
                ExpectFoundAndWalkOn(key);
                continue;
            }
            const auto fault = tree_.CheckStructure();
            ASSERT_FALSE(fault.has_value()) << *fault << " at step " << step;
            if (step % 400 == 0) {
                deepest_ = std::max(deepest_, tree_.Statistics().levels);
                ExpectImageHoldsTheModel();
            }
            if (::testing::Test::HasFatalFailure())
                return;
        }
        EXPECT_GE(deepest_, 3);
        ExpectImageHoldsTheModel();
    }

  private:
    // Find gives the stored entry; Next walks on from it in key order.
    void ExpectFoundAndWalkOn(const Key& key) {
        Record rec = Kind::Make(key, {});
        const SIndexVPage* page = nullptr;
        int slot = 0;
        auto it = model_.find(key);
        ASSERT_EQ(tree_.Find(rec, page, slot), it != model_.end());
        for (int i = 0; it != model_.end() && i < 20; ++i) {
            ASSERT_EQ(Kind::KeyOf(rec), it->first);
            ASSERT_EQ(Kind::DataOf(rec), it->second);
            ++it;
            ASSERT_EQ(tree_.Next(page, slot, rec), it != model_.end());
        }
    }

    // The image finds every key with its data and no other, and loads into a tree that holds
    // exactly the model.
    void ExpectImageHoldsTheModel() {
        int pages = 0;
        const std::vector<std::uint8_t> image = tree_.Image(&pages);
        SIndexVP_t<Record> reader(image.data(), image.size());
        for (const auto& [key, data] : model_) {
            Record rec = Kind::Make(key, {});
            ASSERT_TRUE(reader.Find(rec));
            ASSERT_EQ(Kind::DataOf(rec), data);
        }
        for (int i = 0; i < 20; ++i) {
            const Key key = Kind::RandomKey(rng_);
            Record rec = Kind::Make(key, {});
            ASSERT_EQ(reader.Find(rec), model_.count(key) == 1);
        }
        SIndexV_t<Record> loaded;
        int loadedPages = 0;
        int entries = 0;
        ASSERT_EQ(reader.LoadInto(loaded, image.data(), image.size(), loadedPages, entries), pages);
        ASSERT_FALSE(loaded.CheckStructure().has_value());
        std::map<Key, std::string> back;
        Record rec;
        const SIndexVPage* page = nullptr;
        int slot = 0;
        for (bool ok = loaded.First(rec, page); ok; ok = loaded.Next(page, slot, rec))
            back.emplace(Kind::KeyOf(rec), Kind::DataOf(rec));
        ASSERT_EQ(back, model_);
    }

    std::mt19937 rng_;
    SIndexV_t<Record> tree_;
    std::map<Key, std::string> model_;
    std::vector<Key> keys_;
    int deepest_ = 0;
};

TEST(VarIndexKinds, U32KeyToDataMatchesStdMapAndItsImage) {
    Driver<IVKind>(1).Run(8000);
}

TEST(VarIndexKinds, VariableKeyToDataMatchesStdMapAndItsImage) {
    for (const std::uint32_t seed : {1u, 2u}) {
        SCOPED_TRACE(seed);
        Driver<VVKind>(seed).Run(3000);
    }
}

} // namespace
} // namespace varnoth
