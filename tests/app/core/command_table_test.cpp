// tests/app/core/command_table_test.cpp: dispatch runs enabled commands only.
#include "app/core/command_table.h"

#include <gtest/gtest.h>
#include <string>

namespace varnoth {
namespace {

TEST(CommandTable, DisabledAndUnknownCommandsAreRefused) {
    CommandTable table;
    int runs = 0;
    bool canSave = false;
    // The third argument decides whether the command is enabled; 1262 has none and is always
    // enabled.
    table.Add(
        1154, [&] { ++runs; }, [&] { return canSave; });
    table.Add(1262, [&] { runs += 10; });

    EXPECT_FALSE(table.Dispatch(1154));
    EXPECT_FALSE(table.IsEnabled(1154));
    // An id never added is both disabled and refused.
    EXPECT_FALSE(table.Dispatch(1146)); // no handler yet
    EXPECT_FALSE(table.IsEnabled(1146));
    EXPECT_EQ(runs, 0);

    canSave = true;
    EXPECT_TRUE(table.Dispatch(1154));
    EXPECT_TRUE(table.Dispatch(1262));
    // 1 from 1154 and 10 from 1262: each ran once.
    EXPECT_EQ(runs, 11);
}

TEST(CommandTable, CheckMarksOnlyWhereACommandHasOne) {
    CommandTable table;
    bool shown = true;
    table.Add(
        1174, [] {}, {}, [&] { return shown; });
    table.Add(1262, [] {});
    EXPECT_EQ(table.IsChecked(1174), true);
    shown = false;
    EXPECT_EQ(table.IsChecked(1174), false);
    EXPECT_EQ(table.IsChecked(1262), std::nullopt);
    EXPECT_EQ(table.IsChecked(9999), std::nullopt);
}

TEST(CommandTable, AChangingLabelFollowsItsStateAndNeedsARegisteredCommand) {
    CommandTable table;
    bool marked = false;
    // A label for an id that is not yet registered is dropped, so the command has no label after
    // it is added.
    table.SetLabel(1764, [] { return std::string("early"); }); // not registered yet: ignored
    table.Add(1764, [] {});
    EXPECT_EQ(table.Label(1764), std::nullopt);
    table.SetLabel(1764, [&] { return std::string(marked ? "Remove" : "Set"); });
    EXPECT_EQ(table.Label(1764), "Set");
    marked = true;
    EXPECT_EQ(table.Label(1764), "Remove");
    EXPECT_EQ(table.Label(1262), std::nullopt);
}

TEST(CommandTable, AHandlerMayReplaceItsOwnCommand) {
    CommandTable table;
    int second = 0;
    // Dispatching 1 runs the first handler, which replaces itself; only the second dispatch runs
    // the new handler, giving second == 1.
    table.Add(1, [&] { table.Add(1, [&] { ++second; }); });
    EXPECT_TRUE(table.Dispatch(1));
    EXPECT_TRUE(table.Dispatch(1));
    EXPECT_EQ(second, 1);
}

} // namespace
} // namespace varnoth
