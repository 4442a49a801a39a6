// support/colour_index_map.h: ColourIndexMap, a hash map from 24-bit colours to small numbers
// (open addressing over a power-of-two table that doubles when half full), for encoders that
// look up the colour of every pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace varnoth {

class ColourIndexMap {
  public:
    /// An empty map.
    ColourIndexMap() : keys_(kFirstSize, kEmpty), values_(kFirstSize) {}

    /// The value of colour (blue in bits 0-7, green 8-15, red 16-23), or -1 when it has none.
    int Find(std::uint32_t colour) const {
        for (std::size_t i = Slot(colour);; i = (i + 1) & (keys_.size() - 1)) {
            if (keys_[i] == colour)
                return values_[i];
            if (keys_[i] == kEmpty)
                return -1;
        }
    }

    /// Gives colour (24 bits) the value value (0 or more), replacing any value it had.
    void Set(std::uint32_t colour, int value) {
        if (2 * (count_ + 1) > keys_.size())
            Grow();
        std::size_t i = Slot(colour);
        while (keys_[i] != kEmpty && keys_[i] != colour)
            i = (i + 1) & (keys_.size() - 1);
        count_ += keys_[i] == kEmpty;
        keys_[i] = colour;
        values_[i] = value;
    }

    /// Removes every colour and releases the memory of a grown table.
    void Clear() {
        keys_.assign(kFirstSize, kEmpty);
        keys_.shrink_to_fit();
        values_.assign(kFirstSize, 0);
        values_.shrink_to_fit();
        count_ = 0;
    }

  private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFF; // no 24-bit colour has it
    static constexpr std::size_t kFirstSize = 512;

    std::size_t Slot(std::uint32_t colour) const {
        return (colour * 0x9E3779B1u >> 7) & (keys_.size() - 1);
    }

    void Grow() {
        std::vector<std::uint32_t> keys(keys_.size() * 2, kEmpty);
        std::vector<int> values(keys.size());
        std::swap(keys, keys_);
        std::swap(values, values_);
        count_ = 0;
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] != kEmpty)
                Set(keys[i], values[i]);
    }

    std::vector<std::uint32_t> keys_;
    std::vector<int> values_;
    std::size_t count_ = 0;
};

} // namespace varnoth
