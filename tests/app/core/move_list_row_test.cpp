// Tests of one move-list row: where the shown move stands, tab stops, the high-move run and the
// decoding of stored bytes.
#include "app/core/move_list_row.h"
#include "move_list_test_text.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace varnoth {
namespace {

using testing::RecordingText;

TEST(ShownMoveSpan, PicksTheColumnOfTheShownMove) {
    struct Case {
        const char* content;
        bool rowNodeIsShown;
        std::optional<MoveSpan> span;
    };
    const std::vector<Case> cases = {
        // White's move of the row: from the start to the tab before Black's move.
        {"\t  1.   e2-e4\t e7-e5", true, MoveSpan{0, 13}},
        // Black's move: after the second tab to the end.
        {"\t  1.   e2-e4\t e7-e5", false, MoveSpan{14, 20}},
        // A row that holds White's move only has no second column.
        {"\t  3.  Bf1-b5", false, std::nullopt},
        // A row opened by Black's move (after a comment) shows it in the second column, also
        // when the row's own node is the shown one.
        {"\t\t e7-e5", true, MoveSpan{2, 8}},
        {"\t\t e7-e5", false, MoveSpan{2, 8}},
        {"", true, MoveSpan{0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownMoveSpan(c.content, c.rowNodeIsShown), c.span) << c.content;
    }
}

TEST(TabStops, TwoStopsThenBlanksAndAnIntervalForIndentedText) {
    TabStops two{2, {20, 210}};
    EXPECT_EQ(two.Next(0, 7), 20);
    EXPECT_EQ(two.Next(20, 7), 210); // a stop must lie beyond the offset
    EXPECT_EQ(two.Next(150, 7), 210);
    EXPECT_EQ(two.Next(210, 7), 217);
    TabStops every{1, {40, 0}};
    EXPECT_EQ(every.Next(0, 7), 40);
    EXPECT_EQ(every.Next(79, 7), 80);
    EXPECT_EQ(TabStops{}.Next(5, 7), 12);
    EXPECT_EQ((TabStops{1, {0, 0}}.Next(5, 7)), 12); // no division by a zero interval
}

TEST(DrawRowText, ColumnsFollowTheStopsAndTheShownMoveIsInTheHighRole) {
    RecordingText text;
    SMemoryDC image(400, 40);
    const std::string_view content = "\t  1.   e2-e4\t e7-e5";
    const RowPiece pieces[] = {{14, MoveListRole::Moves, 1},
                               {20, MoveListRole::HighMove, 2},
                               {20, MoveListRole::Moves, 1}};
    const TabStops tabs{2, {20, 210}};
    const int end = DrawRowText(text, &image, 5, 3, content, pieces, tabs);
    ASSERT_EQ(text.drawn.size(), 2u);
    EXPECT_EQ(text.drawn[0].x, 25);
    EXPECT_EQ(text.drawn[0].text, "  1.   e2-e4");
    EXPECT_EQ(text.drawn[0].role, MoveListRole::Moves);
    EXPECT_EQ(text.drawn[1].x, 215);
    EXPECT_EQ(text.drawn[1].text, " e7-e5");
    EXPECT_EQ(text.drawn[1].role, MoveListRole::HighMove);
    EXPECT_EQ(text.drawn[1].colour, 2u);
    EXPECT_EQ(end, 275);
    // Measuring alone draws nothing and gives the same end.
    EXPECT_EQ(DrawRowText(text, nullptr, 5, 3, content, pieces, tabs), 275);
    EXPECT_EQ(text.drawn.size(), 2u);
}

TEST(DrawRowText, StoredBytesAreDecodedForTheScreenAndCutAtCharacters) {
    struct Case {
        const char* content;
        int maxChars;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"caf\xc3\xa9 ok", -1, "caf\xc3\xa9 ok"}, // valid UTF-8 stays
        {"caf\xe9 ok", -1, "caf\xc3\xa9 ok"},     // else read as Windows-1252
        {"\x93quoted\x94", -1, "\xe2\x80\x9cquoted\xe2\x80\x9d"},
        {"caf\xc3\xa9 ok", 4, "caf\xc3\xa9"}, // a character is never split
        {"caf\xe9 ok", 4, "caf\xc3\xa9"},
    };
    for (const Case& c : cases) {
        RecordingText text;
        SMemoryDC image(400, 40);
        const RowPiece piece{std::string_view(c.content).size(), MoveListRole::Main, 0};
        DrawRowText(text, &image, 0, 0, c.content, {&piece, 1}, TabStops{}, c.maxChars);
        ASSERT_EQ(text.drawn.size(), 1u) << c.content;
        EXPECT_EQ(text.drawn[0].text, c.shown);
    }
}

} // namespace
} // namespace varnoth
