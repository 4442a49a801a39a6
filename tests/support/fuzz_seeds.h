// tests/support/fuzz_seeds.h: the fixed-seed mutation loop that the picture reader fuzz drivers
// run when they are not built for libFuzzer.
#pragma once

#include "tests/fuzz_support.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace varnoth::testing {

/// Reads each seed and rounds mutations of a random seed (one to four changes each) with read,
/// which returns a fault as text (empty when the input was handled well).
inline void RunMutations(const std::vector<std::vector<std::uint8_t>>& seeds, int rounds,
                         const std::function<std::string(const std::vector<std::uint8_t>&)>& read) {
    std::mt19937 rng(20261213);
    for (const auto& seed : seeds)
        ASSERT_EQ(read(seed), "");
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::uint8_t> input = seeds[rng() % seeds.size()];
        for (unsigned changes = 1 + rng() % 4; changes > 0; --changes)
            Mutate(input, rng, 64);
        const std::string fault = read(input);
        ASSERT_EQ(fault, "") << "round " << round;
    }
}

} // namespace varnoth::testing
