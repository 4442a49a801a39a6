// tests/app/core/context_menus_test.cpp: the entries of the node, square and keyboard menus for
// the state they open in: comments, diagram marks, bookmarks, the primary position, arrows, side
// lines, the squares pressed and released on a board shown either way.
#include "app/core/context_menus.h"
#include "app/core/main_menu.h"
#include "game/game_record.h"
#include "game/preview_lines.h"
#include "tests/app/core/collection_fixture.h"
#include "tests/game/game_builder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

class ContextMenusTest : public ::testing::Test, protected testing::ShownCollection {
  protected:
    void SetUp() override { Load("[Event \"Menus\"]\r\n\r\n1. e4 (1. d4 d5) e5 2. Nf3 *\r\n\r\n"); }

    /// A menu as one text: labels joined by "|", separators as "-".
    static std::string Text(const ContextMenu& menu) {
        std::string out;
        for (const ContextMenuItem& item : menu)
            out += (out.empty() ? "" : "|") + (item.id == 0 ? std::string("-") : item.label);
        return out;
    }
    static bool HasId(const ContextMenu& menu, int id) {
        for (const ContextMenuItem& item : menu)
            if (item.id == id)
                return true;
        return false;
    }
};

TEST_F(ContextMenusTest, NodeMenuFollowsTheNodesMarks) {
    Load("[Event \"Menus\"]\r\n\r\n1. e4 e5 2. Nf3 (2. Nc3 d6) Nc6 *\r\n\r\n");
    const NodeRef e5 = Node("1... e5");
    EXPECT_EQ(Text(NodeMenu(Game(), e5, kLineMoveRow)),
              "Add a &Diagram|Set the &Game Result|&Rate the Game Move|Positional &Advantage|-|"
              "Make &Primary|Set &Bookmark|&Truncate");

    std::string text = "a comment";
    Game().SetComment(SGridFrame::kCommentText, 1, e5, &text);
    Game().Node(e5).setDiagram(true);
    Game().SetBookmark(e5, 0);
    Game().SetPrimary(e5);
    EXPECT_EQ(Text(NodeMenu(Game(), e5, kLineComment)),
              "&Remove Comment|Remove &Diagram|Set the &Game Result|&Rate the Game Move|"
              "Positional &Advantage|-|Remove &Bookmark|&Truncate");

    // The codes that open it.
    for (const char code : {kLineResult, kLineMarks, kLineMoveRow, kLineComment, kLineSideLine})
        EXPECT_TRUE(OpensNodeMenu(code));
    EXPECT_FALSE(OpensNodeMenu('\x85'));
    EXPECT_FALSE(OpensNodeMenu('\r'));
}

TEST_F(ContextMenusTest, NodeMenuOffersTheBranchBelowAJunction) {
    // 1... e5 is the junction: every move after it, on the line played on or in the side line,
    // has a junction above it and its branch can go; the moves before it have none.
    Load("[Event \"Menus\"]\r\n\r\n1. e4 e5 2. Nf3 (2. Nc3 d6) Nc6 *\r\n\r\n");
    const struct {
        const char* move;
        bool offered;
    } cases[] = {
        {"1. e4", false},   {"1... e5", false}, {"2. Nf3", true},
        {"2... Nc6", true}, {"2. Nc3", true},   {"2... d6", true},
    };
    for (const auto& c : cases) {
        const ContextMenu menu = NodeMenu(Game(), Node(c.move), kLineMoveRow);
        EXPECT_EQ(HasId(menu, kCmdRemoveBranch), c.offered) << c.move;
        if (c.offered) {
            EXPECT_EQ(menu.back(), (ContextMenuItem{kCmdRemoveBranch, "&Remove Branch"}));
        }
    }
    // A side line's own row offers only that.
    EXPECT_EQ(Text(NodeMenu(Game(), Node("2. Nc3"), kLineSideLine)), "&Remove Branch");
}

TEST_F(ContextMenusTest, SquareMenuNamesTheSquaresPressedAndReleased) {
    Game().SetCurrent(Node("1. e4"));
    const FileRow e2{4, 6}, e4{4, 4};
    EXPECT_EQ(Text(SquareMenu(Game(), e2, e4, false)),
              "&Help\tF1|Display &Bookmarks\tF2|&Collection Details\tF6|-|"
              "User &Preferences\tCtrl+Alt+O|-|Launch &UCI Interface\tCtrl+U|"
              "Fetch the &Opening Classification\tCtrl+W|Launch &Explorer Interface\tCtrl+Y|"
              "Copy &FEN String to Clipboard\tShift+Ctrl+F|"
              "Copy &PGN Text to Clipboard\tShift+Ctrl+P|-|Set &Bookmark\tAlt+F2|-|"
              "Arrow &Next Played Moves|Arrow &Last Played Moves|Arrow from 'e2' to 'e4'|-|"
              "Mark Current Position as &Primary\tAlt+F3");

    const ContextMenu same = SquareMenu(Game(), e2, e2, false);
    EXPECT_TRUE(HasId(same, kCmdBookmarkPlayedFrom));
    EXPECT_EQ(Text(ContextMenu(same.begin() + 13, same.begin() + 15)),
              "Bookmark all Moves from 'e2'|Bookmark all 'e2' Moves");
    EXPECT_FALSE(HasId(same, kCmdArrowBetween));

    // The same screen squares on a board shown from Black's side.
    const ContextMenu reversed = SquareMenu(Game(), e2, e4, true);
    EXPECT_EQ(reversed[reversed.size() - 3].label, "Arrow from 'd7' to 'd5'");
    EXPECT_EQ(SquareMenu(Game(), e2, e2, true)[13].label, "Bookmark all Moves from 'd7'");
}

TEST_F(ContextMenusTest, SquareMenuSeparatorAndArrowEntriesFollowTheCurrentNode) {
    // A lone root on the same square: no separator before the arrow entries.
    Load("[Event \"Alone\"]\r\n\r\n*\r\n\r\n");
    Game().SetPrimary(Game().root());
    const ContextMenu alone = SquareMenu(Game(), {0, 0}, {0, 0}, false);
    EXPECT_EQ(Text(ContextMenu(alone.begin() + 12, alone.end())),
              "Set &Bookmark\tAlt+F2|Bookmark all Moves from 'a8'|Bookmark all 'a8' Moves|"
              "Arrow &Next Played Moves|Arrow &Last Played Moves");

    // Arrows at the node: the separator, and the entry that deletes them.
    testing::AttachText(model.arrows, model, Game().root(), "e2e4");
    Game().SetBookmark(Game().root(), 0);
    const ContextMenu arrows = SquareMenu(Game(), {0, 0}, {0, 0}, false);
    EXPECT_EQ(Text(ContextMenu(arrows.begin() + 12, arrows.end())),
              "Remove &Bookmark\tAlt+F2|Bookmark all Moves from 'a8'|Bookmark all 'a8' Moves|-|"
              "Arrow &Next Played Moves|Arrow &Last Played Moves|Delete &Arrows");
}

TEST_F(ContextMenusTest, KeyboardMenuEntries) {
    Game().SetCurrent(Node("1. e4"));
    EXPECT_EQ(Text(KeyboardMenu(Game())),
              "About &Varnoth|&Help\tF1|Display &Bookmarks\tF2|Go to &Primary Position\tF3|"
              "&Collection Details\tF6|-|User &Preferences\tCtrl+Alt+O|-|"
              "Copy &Image to Clipboard\tCtrl+G|Export as &RTF\tCtrl+R|&Save\tCtrl+S|"
              "Launch &UCI Interface\tCtrl+U|Launch &Explorer Interface\tCtrl+Y|"
              "Copy &FEN String to Clipboard\tShift+Ctrl+F|"
              "Copy &PGN Text to Clipboard\tShift+Ctrl+P|-|Set &Bookmark\tAlt+F2|"
              "Mark Current Position as &Primary\tAlt+F3");

    Game().SetPrimary(Game().current());
    testing::AttachText(model.arrows, model, Game().current(), "e2e4");
    const ContextMenu menu = KeyboardMenu(Game());
    EXPECT_EQ(Text(ContextMenu(menu.end() - 3, menu.end())),
              "Set &Bookmark\tAlt+F2|-|Delete &Arrows");
    // Every entry but the separators names a command of the menu bar or a menu's own one.
    for (const ContextMenuItem& item : menu) {
        if (item.id != 0 && item.id != kCmdDeleteArrows) {
            EXPECT_FALSE(MenuLabel(item.id).empty()) << item.label;
        }
    }
}

} // namespace
} // namespace varnoth
