// Tests of CClassA: each object made keeps the 32-bit value it was made with, whole.
#include "support/class_a.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <type_traits>
#include <vector>

namespace varnoth {
namespace {

TEST(CClassA, KeepsTheValueItWasMadeWithApartFromEveryOther) {
    static_assert(std::has_virtual_destructor_v<CClassA>);
    const std::int32_t values[] = {0,
                                   1,
                                   -1,
                                   10'004,
                                   std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max()};
    std::vector<std::unique_ptr<CClassA>> made;
    for (const std::int32_t value : values)
        made.push_back(CClassA::Create(value));
    for (std::size_t i = 0; i < made.size(); ++i) {
        ASSERT_NE(made[i], nullptr);
        EXPECT_EQ(made[i]->GetValue(), values[i]);
    }
}

} // namespace
} // namespace varnoth
