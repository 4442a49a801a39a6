// tests/dialogs/core/field_checks_test.cpp: number fields read without overflow, and saved window
// rectangles brought back onto the display.
#include "dialogs/core/field_error.h"
#include "dialogs/core/placement_clamp.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

TEST(FieldChecks, NumberFieldsTakeDigitsInRangeOnly) {
    struct Case {
        const char* text;
        std::uint32_t low, high;
        std::optional<std::uint32_t> value;
    };
    const Case cases[] = {
        {"30", 8, 200, 30},
        {"\t8 ", 8, 200, 8},
        {"007", 0, 10, 7},
        {"200", 8, 200, 200},
        {"201", 8, 200, std::nullopt},
        {"7", 8, 200, std::nullopt},
        {"", 0, 10, std::nullopt},
        {"   ", 0, 10, std::nullopt},
        {"1 2", 0, 100, std::nullopt},
        {"-1", 0, 10, std::nullopt},
        {"0x10", 0, 100, std::nullopt},
        {"4294967295", 0, 4294967295u, 4294967295u},
        {"4294967296", 0, 4294967295u, std::nullopt},
        {"184467440737095516160", 0, 4294967295u, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseNumberField(c.text, c.low, c.high), c.value) << '"' << c.text << '"';
    }
    std::optional<FieldError> error;
    EXPECT_EQ(CheckNumberField("5", 11, 0, 9, error), 5u);
    EXPECT_FALSE(error);
    EXPECT_EQ(CheckNumberField("50", 11, 0, 9, error), std::nullopt);
    EXPECT_EQ(CheckNumberField("x", 12, 0, 9, error), std::nullopt);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->control, 11); // the first field in error is reported
    EXPECT_EQ(error->message, "Please enter an integer between 0 and 9.");
}

TEST(FieldChecks, SavedRectanglesAreKeptOnTheDisplay) {
    const DialogRect display{0, 0, 1280, 1024};
    struct Case {
        DialogRect saved, shown;
    };
    const Case cases[] = {
        {{100, 100, 500, 400}, {100, 100, 500, 400}},    // inside: unchanged
        {{3000, 100, 3400, 400}, {880, 100, 1280, 400}}, // on a display that has gone
        {{-900, -50, -500, 250}, {0, 0, 400, 300}},      // left of and above it
        {{-10, 10, 2990, 2010}, {0, 0, 1280, 1024}},     // larger than it
        {{10, 10, 10, 10}, {10, 10, 10, 10}},            // no placement
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClampToDisplay(c.saved, display), c.shown) << c.saved.left << "," << c.saved.top;
    }
}

} // namespace
} // namespace varnoth
