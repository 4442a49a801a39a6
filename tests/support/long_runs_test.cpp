// Tests of the line breaks put into runs of text too wide for a message box.
#include "support/long_runs.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

// Every character one unit wide, but a two-byte one ("é") two units, and "W" three.
int Width(std::string_view character) {
    if (character == "W")
        return 3;
    return character.size() > 1 ? 2 : 1;
}

TEST(BreakLongRuns, RunsWiderThanTheBoxAreBrokenAfterASlashOrWhereTheyFill) {
    const struct {
        const char* text;
        int maxWidth;
        const char* broken;
    } cases[] = {
        // Text that fits, or that the box can wrap at its blanks, stays as it is.
        {"Unable to swap files\r\n\r\n'/tmp/g.pgn'", 20,
         "Unable to swap files\r\n\r\n'/tmp/g.pgn'"},
        {"abcdefghij", 10, "abcdefghij"},
        {"", 5, ""},
        // A path breaks after the last '/' that fits.
        {"'/home/anna/games/2026/all.pgn'", 12, "'/home/anna/\ngames/2026/\nall.pgn'"},
        {"x /home/anna/games/all.pgn y", 13, "x /home/anna/\ngames/all.pgn y"},
        // A run without a '/' that fits, or only one that would leave less than half a piece,
        // breaks where it fills.
        {"abcdefghijklmnopqrstuvwxyz", 10, "abcdefghij\nklmnopqrst\nuvwxyz"},
        {"/aaaaaaaaaaaaaaa", 6, "/aaaaa\naaaaaa\naaaa"},
        {"ab/cdefghijkl/m", 8, "ab/cdefg\nhijkl/m"},
        {"abc/defghijkl/m", 8, "abc/\ndefghijk\nl/m"},
        // Each run by itself; blanks, tabs and line ends stay.
        {"aaaaaaa\tbbbbbbb\r\nccccccc", 4, "aaaa\naaa\tbbbb\nbbb\r\ncccc\nccc"},
        // Widths are those of the characters, and a character is never split.
        {"WWWWW", 7, "WW\nWW\nW"},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 5, "\xc3\xa9\xc3\xa9\n\xc3\xa9\xc3\xa9"},
        {"a\xc3\xa9\xc3\xa9", 2, "a\n\xc3\xa9\n\xc3\xa9"},
        // A character wider than the box is a piece of its own.
        {"aWa", 2, "a\nW\na"},
        // No width: nothing to break to.
        {"abcdef", 0, "abcdef"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BreakLongRuns(c.text, c.maxWidth, Width), c.broken);
    }
}

} // namespace
} // namespace varnoth
