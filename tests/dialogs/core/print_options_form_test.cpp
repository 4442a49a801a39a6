// tests/dialogs/core/print_options_form_test.cpp: the "Print Options" block as the RTF options
// dialog edits it: each control's byte offset and default, the enable rules and the sizes' ranges.
#include "dialogs/core/print_options_form.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace varnoth {
namespace {

/// The little-endian 32-bit field at offset of the block's stored bytes.
std::uint32_t FieldAt(const PrintOptions& options, std::size_t offset) {
    // Reading the object's bytes and assembling them low byte first gives the block's
    // little-endian stored value at that offset.
    unsigned char bytes[sizeof options];
    std::memcpy(bytes, &options, sizeof options);
    // The top byte is widened to unsigned before its shift by 24, so a high bit cannot land in a
    // signed int's sign bit.
    return static_cast<std::uint32_t>(bytes[offset]) | bytes[offset + 1] << 8 |
           bytes[offset + 2] << 16 | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

TEST(PrintOptionsForm, EachCheckBoxEditsTheFieldAtItsOffsetWithItsDefault) {
    struct Row {
        int control;
        std::size_t offset;
        std::uint32_t fallback;
    };
    // control, byte offset and default of every edited flag of the stored block
    const Row rows[] = {
        {3204, 4, 1},  {3206, 8, 1},  {3202, 12, 0}, {3236, 16, 0},  {3240, 28, 1},  {3210, 32, 1},
        {3215, 36, 0}, {3208, 40, 1}, {3218, 44, 1}, {3220, 48, 1},  {3222, 52, 1},  {3224, 56, 1},
        {3226, 60, 1}, {3232, 64, 1}, {3230, 68, 1}, {3238, 72, 1},  {3235, 80, 1},  {3242, 84, 1},
        {3244, 88, 0}, {3216, 92, 1}, {3228, 96, 1}, {3229, 100, 1}, {3280, 104, 1},
    };
    // Indexes the checks by control, and a false result from emplace flags two checks with the
    // same control.
    std::map<int, const PrintOptionCheck*> byControl;
    for (const PrintOptionCheck& check : PrintOptionChecks()) {
        EXPECT_TRUE(byControl.emplace(check.control, &check).second) << check.control;
    }
    // With equal counts and every row found below, each check box has exactly one row.
    ASSERT_EQ(byControl.size(), std::size(rows));
    const PrintOptions defaults;
    for (const Row& row : rows) {
        ASSERT_TRUE(byControl.contains(row.control)) << row.control;
        EXPECT_EQ(FieldAt(defaults, row.offset), row.fallback) << row.control;
        PrintOptions marked;
        // A marker with four different bytes shows both a wrong offset and a wrong byte order at
        // the expected field.
        marked.*(byControl[row.control]->flag) = 0x01020304;
        EXPECT_EQ(FieldAt(marked, row.offset), 0x01020304u) << row.control;
    }
    // The fields no check box edits.
    EXPECT_EQ(FieldAt(defaults, 0), 6u);
    EXPECT_EQ(FieldAt(defaults, 20), 10u);
    EXPECT_EQ(FieldAt(defaults, 24), 18u);
    EXPECT_EQ(FieldAt(defaults, 76), 1u);
    EXPECT_EQ(FieldAt(defaults, 108), 0x8C0000u);
    EXPECT_EQ(byControl[3244]->caption,
              "Do not prompt for a file name.  Use temporary file and display after creating it.");
}

TEST(PrintOptionsForm, DependentControlsFollowTheirBoxes) {
    struct Case {
        const char* name;
        std::int32_t PrintOptions::*box;
        std::int32_t value;
        std::vector<int> disabled;
    };
    const Case cases[] = {
        {"header off", &PrintOptions::header, 0, {kPrintHeaderTextId}},
        {"footer off", &PrintOptions::footer, 0, {kPrintFooterTextId}},
        {"indent main line on", &PrintOptions::indentMainLine, 1, {3280}},
        {"indent main line off", &PrintOptions::indentMainLine, 0, {}},
        {"current line only", &PrintOptions::allLines, 0, {3216}},
        {"no game information",
         &PrintOptions::gameInformation,
         0,
         {3220, 3222, 3224, 3226, 3229, 3228}},
    };
    // Every control whose enabled state is checked: the two text fields, both sizes, the
    // variations button and each check box.
    std::vector<int> controls = {kPrintHeaderTextId, kPrintFooterTextId, kPrintTextSizeId,
                                 kPrintSquareSizeId, kPrintVariationsButtonId};
    for (const PrintOptionCheck& check : PrintOptionChecks()) {
        controls.push_back(check.control);
    }
    for (const Case& c : cases) {
        PrintOptions options;
        // Clearing the indent flag first keeps control 3280 enabled in every case except "indent
        // main line on".
        options.indentMainLine = 0;
        options.*c.box = c.value;
        for (const int control : controls) {
            // Only the listed controls may be disabled, and every other control must stay enabled.
            const bool disabled =
                std::find(c.disabled.begin(), c.disabled.end(), control) != c.disabled.end();
            EXPECT_EQ(PrintOptionEnabled(options, control), !disabled)
                << c.name << ", control " << control;
        }
    }
}

// The cases show that the text size is accepted from 4 to 72 and the square size from 8 to 100,
// with surrounding spaces allowed.
TEST(PrintOptionsForm, SizesAreTakenOnlyInsideTheirRanges) {
    struct Case {
        const char* text;
        const char* square;
        int errorControl; // 0: accepted
    };
    const Case cases[] = {
        {"12", "24", 0},
        {" 4", "8 ", 0},
        {"72", "100", 0},
        {"0", "18", kPrintTextSizeId},
        {"73", "18", kPrintTextSizeId},
        {"10", "7", kPrintSquareSizeId},
        {"10", "101", kPrintSquareSizeId},
        {"", "18", kPrintTextSizeId},
        {"1x", "18", kPrintTextSizeId},
        {"-5", "18", kPrintTextSizeId},
        {"99999999999999999999", "18", kPrintTextSizeId},
    };
    for (const Case& c : cases) {
        // From fills the size fields from the block's defaults, 10 and 18.
        PrintOptionsForm form = PrintOptionsForm::From(PrintOptions(), "head", "foot");
        EXPECT_EQ(form.textSize, "10");
        EXPECT_EQ(form.squareSize, "18");
        form.textSize = c.text;
        form.squareSize = c.square;
        const auto error = form.Accept();
        if (c.errorControl == 0) {
            EXPECT_FALSE(error) << c.text << " " << c.square;
            EXPECT_EQ(form.options.textSize, std::stoi(c.text));
            EXPECT_EQ(form.options.boardSquareSize, std::stoi(c.square));
        } else {
            ASSERT_TRUE(error) << c.text << " " << c.square;
            EXPECT_EQ(error->control, c.errorControl);
            // A rejected Accept leaves the stored sizes at their defaults.
            EXPECT_EQ(form.options.textSize, 10);
            EXPECT_EQ(form.options.boardSquareSize, 18);
        }
    }
    PrintOptionsForm form = PrintOptionsForm::From(PrintOptions(), "", "");
    form.textSize = "100";
    // The text size's range message, which names 4 and 72.
    EXPECT_EQ(form.Accept()->message, "Please enter an integer between 4 and 72.");
}

} // namespace
} // namespace varnoth
