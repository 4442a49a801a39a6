// Tests of the texts of a node: SGridFrame::SetComment, SGridFrame::SetCommentFromECH and
// SGridFrame::StoreBadPGNText.
#include "game/game_record.h"
#include "game_builder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::Play;
using testing::TestModel;

// The members are built in their declared order, so game exists before the e4 initializer plays
// e2-e4 from its root.
struct OneMove {
    TestModel model;
    SGridFrame game{model.app};
    NodeRef e4 = Play(game, "e2", "e4");

    ModelContext& app() { return model.app; }
    const SMoveNode& node() { return game.Node(e4); }
    // "(none)" tells a missing entry apart from a stored empty text.
    std::string Comment() {
        const std::string* text = app().comments.FindFirst(e4);
        return text ? *text : "(none)";
    }
    // The text is passed as a copy because SetComment trims its argument in place.
    void Set(int kind, int replace, std::string text) { game.SetComment(kind, replace, e4, &text); }
};

// Appending joins old and new text with an empty line inside the one entry, a replace overwrites
// it, and pre-move text lives in its own store beside the comment.
TEST(SetComment, AppendsAfterAnEmptyLineAndReplaces) {
    OneMove t;
    std::string first = "first \t\r\n";
    t.game.SetComment(SGridFrame::kCommentText, 0, t.e4, &first);
    EXPECT_EQ(first, "first"); // trimmed in place
    t.Set(SGridFrame::kCommentText, 0, "second");
    EXPECT_EQ(t.Comment(), "first\r\n\r\nsecond");
    EXPECT_TRUE(t.node().hasComment());
    EXPECT_EQ(t.app().comments.FindAll(t.e4).size(), 1u);

    t.Set(SGridFrame::kCommentText, 1, "new");
    EXPECT_EQ(t.Comment(), "new");
    EXPECT_EQ(t.app().comments.FindAll(t.e4).size(), 1u);

    t.Set(SGridFrame::kPreMoveText, 0, "before");
    EXPECT_TRUE(t.node().hasPreText());
    EXPECT_EQ(*t.app().preTexts.FindFirst(t.e4), "before");
    EXPECT_EQ(t.Comment(), "new");
}

// Each blank form, the empty string included, clears hasPreText and leaves the store empty.
TEST(SetComment, ReplacingWithWhiteSpaceRemovesTheText) {
    for (const char* blank : {"", " ", "\t", "\r\n", " \t\r\n "}) {
        SCOPED_TRACE(::testing::PrintToString(blank));
        OneMove t;
        t.Set(SGridFrame::kPreMoveText, 1, "text");
        t.Set(SGridFrame::kPreMoveText, 1, blank);
        EXPECT_FALSE(t.node().hasPreText());
        EXPECT_EQ(t.app().preTexts.size(), 0u);
    }
}

// "{good} { }" in PGN appends an empty comment to a real one: the first must survive, with its
// bit (a cleared bit would hide the text and leak it).
TEST(SetComment, AppendingAnEmptyTextKeepsTheOldOne) {
    OneMove t;
    t.Set(SGridFrame::kCommentText, 0, "good");
    t.Set(SGridFrame::kCommentText, 0, "  ");
    EXPECT_TRUE(t.node().hasComment());
    EXPECT_EQ(t.Comment(), "good");
}

// Every store clears commentNodes and its cursor, even a call that stores nothing.
TEST(SetComment, EveryStoreEmptiesTheCommentNodeList) {
    OneMove t;
    auto fill = [&] {
        t.app().commentNodes.nodes = {t.e4};
        t.app().commentNodes.cursor = 0;
    };
    fill();
    t.Set(SGridFrame::kCommentText, 0, "x");
    EXPECT_TRUE(t.app().commentNodes.nodes.empty());
    EXPECT_FALSE(t.app().commentNodes.cursor);
    fill();
    t.game.SetCommentFromECH(SGridFrame::kCommentText, 0, t.e4, "y]");
    EXPECT_TRUE(t.app().commentNodes.nodes.empty());
    fill();
    t.game.StoreBadPGNText(t.e4, "", 10); // nothing stored, the list still goes
    EXPECT_TRUE(t.app().commentNodes.nodes.empty());
}

// A backslash takes the next character as it is, the first unescaped bracket ends the value, a
// lone line feed becomes CR LF and a backslash with nothing after it is dropped: the value
// a\]b]rest stores a]b.
TEST(SetCommentFromECH, DecodesTheValueUpToItsClosingBracket) {
    struct Case {
        const char* name;
        std::string_view value;
        const char* stored;
    };
    const Case cases[] = {
        {"escaped bracket", "a\\]b]rest", "a]b"},
        {"escaped backslash", "a\\\\]b]", "a\\"},
        {"line ends", "x\ny\r\nz]", "x\r\ny\r\nz"},
        {"blanks only", "   ]", "   "},
        {"no closing bracket", "runs to the end", "runs to the end"},
        {"backslash at the end", "cut\\", "cut"},
        {"bracket first", "]", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneMove t;
        // The value is given as a view on a longer text: nothing past it may be read.
        const std::string text = std::string(c.value) + "]tail";
        // Only the value's own characters are passed; the bracket of the tail lies just past the
        // view.
        t.game.SetCommentFromECH(SGridFrame::kCommentText, 0, t.e4,
                                 std::string_view(text).substr(0, c.value.size()));
        // Even a value that starts with its bracket stores an entry, empty, with the bit set.
        EXPECT_TRUE(t.node().hasComment());
        EXPECT_EQ(t.Comment(), c.stored);
    }
}

TEST(SetCommentFromECH, JoinsOrReplacesTheOldText) {
    OneMove t;
    // Two appends without replace make one entry, joined by an empty line as SetComment joins
    // them.
    t.game.SetCommentFromECH(SGridFrame::kPreMoveText, 0, t.e4, "one]");
    t.game.SetCommentFromECH(SGridFrame::kPreMoveText, 0, t.e4, "two]");
    EXPECT_EQ(*t.app().preTexts.FindFirst(t.e4), "one\r\n\r\ntwo");
    EXPECT_EQ(t.app().preTexts.FindAll(t.e4).size(), 1u);
    t.game.SetCommentFromECH(SGridFrame::kPreMoveText, 1, t.e4, "three]");
    EXPECT_EQ(*t.app().preTexts.FindFirst(t.e4), "three");
    // An empty view has no characters to decode, and the replace leaves "three" as it was.
    t.game.SetCommentFromECH(SGridFrame::kPreMoveText, 1, t.e4, "");
    EXPECT_EQ(*t.app().preTexts.FindFirst(t.e4), "three"); // an empty value changes nothing
}

// The text is trimmed, each run of white space becomes one blank, a NUL ends it, and at most limit
// characters are read: with 6, "Nf9 e5 Nc6" keeps "Nf9 e5". An older comment stays above a "--"
// line in the same entry.
TEST(StoreBadPGNText, KeepsTheTextOnOneLineUnderItsHeading) {
    struct Case {
        const char* name;
        const char* old;
        std::string text;
        int limit;
        const char* stored;
    };
    const Case cases[] = {
        {"plain", nullptr, "Nf9 e5", 100, "Varnoth: bad PGN -\r\n\r\n[ Nf9 e5 ]"},
        {"after a comment", "good", "Qz7", 100, "good\r\n--\r\nVarnoth: bad PGN -\r\n\r\n[ Qz7 ]"},
        {"runs of white space", nullptr, "  \tNf9 \r\n\r\n  e5\t\t{x}  \n", 100,
         "Varnoth: bad PGN -\r\n\r\n[ Nf9 e5 {x} ]"},
        {"limited", nullptr, "Nf9 e5 Nc6", 6, "Varnoth: bad PGN -\r\n\r\n[ Nf9 e5 ]"},
        {"a NUL ends it", nullptr, std::string("Nf9\0 e5", 7), 100,
         "Varnoth: bad PGN -\r\n\r\n[ Nf9 ]"},
        {"blanks only", nullptr, "   ", 100, "Varnoth: bad PGN -\r\n\r\n[  ]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneMove t;
        if (c.old)
            t.Set(SGridFrame::kCommentText, 0, c.old);
        t.game.StoreBadPGNText(t.e4, c.text, c.limit);
        // Each case leaves a single entry with the bit set, whether or not a comment was there
        // before.
        EXPECT_TRUE(t.node().hasComment());
        EXPECT_EQ(t.Comment(), c.stored);
        EXPECT_EQ(t.app().comments.FindAll(t.e4).size(), 1u);
    }
}

// The unreadable text lies in the loaded file's text, from which unchanged games are saved:
// it must come out of the call byte for byte as it went in.
TEST(StoreBadPGNText, LeavesTheFileTextUntouched) {
    OneMove t;
    const std::string file = "[Event \"x\"]\r\n\r\n1. e4 Nf9\t\t e5\r\n  *\r\n";
    const std::string kept = file;
    // The view runs from Nf9 to the file's end, so the stored text shows its line ends and the
    // final * collapsed into single blanks.
    t.game.StoreBadPGNText(t.e4, std::string_view(file).substr(file.find("Nf9")), 1000);
    EXPECT_EQ(file, kept);
    EXPECT_EQ(t.Comment(), "Varnoth: bad PGN -\r\n\r\n[ Nf9 e5 * ]");
}

// With kNoNode none of the three calls stores anything.
TEST(NodeTexts, NothingHappensWithoutANode) {
    OneMove t;
    std::string text = "x ";
    t.game.SetComment(SGridFrame::kCommentText, 0, kNoNode, &text);
    t.game.SetCommentFromECH(SGridFrame::kCommentText, 0, kNoNode, "x]");
    t.game.StoreBadPGNText(kNoNode, "x", 1);
    EXPECT_EQ(t.app().comments.size(), 0u);
}

} // namespace
} // namespace varnoth
