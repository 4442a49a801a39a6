// tests/dialogs/core/preference_forms_test.cpp: the three preference pages without windows: what
// the board shows while the board page is open and after it is cancelled, the chess-font list of
// the installed fonts, the move list's font copies keeping their own styles, the dialog font size
// that a cancel keeps, the backup count's range, and font sizes between pixels and points.
#include "dialogs/core/board_display_form.h"
#include "dialogs/core/font_choice.h"
#include "dialogs/core/other_options_form.h"
#include "dialogs/core/tree_fonts_form.h"

#include <gtest/gtest.h>
#include <vector>

namespace varnoth {
namespace {

// Marks all five chess fonts as installed; the font-list rows show that each true entry adds one
// list entry, in order, and that a font's number is its index here.
constexpr std::array<bool, 5> kAllFonts = {true, true, true, true, true};

// Holds one callback's copy of what the board was told to show; the background is left out because
// changing it never reaches the callback.
struct Shown {
    Colour grid;
    Colour border;
    Colour arrow;
    int chessFont;
};

TEST(BoardDisplayForm, BoardColoursAndChessFontShowAtOnceAndCancelPutsThemBack) {
    BoardDisplayValues start;
    start.gridColour = 0x111111;
    start.borderColour = 0x222222;
    start.arrowColour = 0x333333;
    start.backgroundColour = 0x444444;
    start.chessFontType = 3;
    std::vector<Shown> shown;
    // The callback receives the whole value set on each change that the board must show, and the
    // test keeps a copy of each one.
    BoardDisplayForm form(start, kAllFonts, [&shown](const BoardDisplayValues& v) {
        shown.push_back({v.gridColour, v.borderColour, v.arrowColour, v.chessFontType});
    });

    // The background belongs to the page's sample only; the same colour again is no change.
    EXPECT_TRUE(form.SetColour(BoardColour::Background, 0x555555));
    EXPECT_FALSE(form.SetColour(BoardColour::Grid, 0x111111));
    // Neither call above reached the board: the background only changes the page's sample, and the
    // grid was set to the colour it already had.
    EXPECT_TRUE(shown.empty());

    // The grid, the arrow and the font pick each fire one callback, so three are recorded, and the
    // border keeps its starting colour in each.
    EXPECT_TRUE(form.SetColour(BoardColour::Grid, 0x00FF00));
    EXPECT_TRUE(form.SetColour(BoardColour::Arrow, 0x0000FF));
    form.SelectFont(4); // the fifth entry: Motif
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown.back().grid, 0x00FF00u);
    EXPECT_EQ(shown.back().arrow, 0x0000FFu);
    EXPECT_EQ(shown.back().border, 0x222222u);
    EXPECT_EQ(shown.back().chessFont, 4);

    // Accept reports what differs from the starting values, so the background counts even though
    // it never reached the board, and the untouched border does not.
    const BoardDisplayChanges changes = form.Accept();
    EXPECT_TRUE(changes.gridColour);
    EXPECT_FALSE(changes.borderColour);
    EXPECT_TRUE(changes.backgroundColour);
    EXPECT_TRUE(changes.chessFont);
    EXPECT_TRUE(changes.arrowColour);

    // Cancel sends one more callback with the starting board values, and also puts the background
    // back in Values(), without a callback for it.
    form.Cancel();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown.back().grid, 0x111111u);
    EXPECT_EQ(shown.back().arrow, 0x333333u);
    EXPECT_EQ(shown.back().chessFont, 3);
    EXPECT_EQ(form.Values().backgroundColour, 0x444444u);
}

// Changing the background and a switch never calls back, so with no board change Cancel has
// nothing to restore and makes no call.
TEST(BoardDisplayForm, CancelWithoutBoardChangesRepaintsNothing) {
    int calls = 0;
    BoardDisplayForm form({}, kAllFonts, [&calls](const BoardDisplayValues&) { ++calls; });
    form.SetColour(BoardColour::Background, 0x010203);
    form.SetSwitch(kShowPlayersId, false);
    form.Cancel();
    EXPECT_EQ(calls, 0);
}

TEST(BoardDisplayForm, TheFontListHoldsTheInstalledFontsWithTheirNumbers) {
    struct Row {
        std::array<bool, 5> installed;
        int current;
        std::vector<std::string> names;
        int selection;
        int pick;
        int picked;
    };
    // Each row gives the installed mask, the current font number, the expected entry names, the
    // selected row, the row picked, and the font number after the pick. For example, in the first
    // row Merida and Motif sit at numbers 3 and 4, so current 3 selects row 0 and picking row 1
    // gives 4.
    const Row rows[] = {
        // only Merida and Motif: two entries, the second is number 4
        {{false, false, false, true, true}, 3, {"Merida Chess Font", "Motif Chess Font"}, 0, 1, 4},
        {kAllFonts,
         0,
         {"Alpha Chess Font", "Kelvadour Chess Font", "Maya Chess Font", "Merida Chess Font",
          "Motif Chess Font"},
         0,
         2,
         2},
        // the current font is not installed: nothing is selected; a pick past the end is ignored
        {{true, false, false, false, false}, 3, {"Alpha Chess Font"}, -1, 1, 3},
    };
    for (const Row& row : rows) {
        BoardDisplayValues start;
        start.chessFontType = row.current;
        // No callback is given, so SelectFont must work without one.
        BoardDisplayForm form(start, row.installed, {});
        std::vector<std::string> names;
        for (const ChessFontEntry& entry : form.FontEntries())
            names.push_back(entry.name);
        EXPECT_EQ(names, row.names);
        EXPECT_EQ(form.FontSelection(), row.selection);
        form.SelectFont(row.pick);
        EXPECT_EQ(form.Values().chessFontType, row.picked);
    }
}

TEST(BoardDisplayForm, SwitchesFontsAndCaptions) {
    BoardDisplayForm form({}, kAllFonts, {});
    for (const int id : {kShowBoardMoveId, kShowPlayersId, kShowFileNameId, kDoubleArrowsId})
        form.SetSwitch(id, false);
    // An unknown control id must leave the four switches off.
    form.SetSwitch(999, true);
    EXPECT_FALSE(form.Values().showText);
    EXPECT_FALSE(form.Values().showPlayers);
    EXPECT_FALSE(form.Values().showFile);
    EXPECT_FALSE(form.Values().doubleArrow);
    LOGFONT font;
    font.SetFaceName("Serif");
    // SetFont writes only the font tied to that button, and the text font keeps an empty face.
    form.SetFont(kCoordinatesFontButtonId, font);
    EXPECT_EQ(form.Values().coordinatesFont.FaceName(), "Serif");
    EXPECT_EQ(form.Values().textFont.FaceName(), "");
    // The border's chooser is captioned as the foreground.
    EXPECT_EQ(BoardDisplayForm::ChooserCaption(BoardColour::Border), "Foreground Colour");
    EXPECT_EQ(BoardDisplayForm::ChooserCaption(BoardColour::Grid), "Grid Colour");
}

// Builds a font with face, height, weight and italic flag; lfItalic becomes 1 or 0, and every
// other field keeps what a default LOGFONT holds.
LOGFONT Font(const char* face, int height, int weight, bool italic) {
    LOGFONT font;
    font.SetFaceName(face);
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic ? 1 : 0;
    return font;
}

TEST(TreeFontsForm, ANewMoveListFontKeepsEachCopysOwnBoldAndItalic) {
    TreeFontsValues start;
    start.main = Font("Courier New", -12, 400, false);
    start.moves = Font("Courier New", -12, 400, false);
    start.highMove = Font("Courier New", -12, 700, false);
    start.branch = Font("Courier New", -12, 400, false);
    TreeFontsForm form(start);
    EXPECT_TRUE(form.Bold(MoveFont::HighMove));
    form.SetItalic(MoveFont::Branch, true);
    // Turning bold on and then off leaves the moves copy at its starting weight of 400.
    form.SetBold(MoveFont::Moves, true);
    form.SetBold(MoveFont::Moves, false);

    // The main font takes all of the new font, weight 700 included. The moves, high-move and
    // branch copies take only its face and height of -16 and keep their own weight and italic:
    // 400, 700 with italic 0, and 400 with italic 1.
    form.TakeMoveListFont(Font("DejaVu Sans Mono", -16, 700, true));
    const TreeFontsValues& v = form.Values();
    EXPECT_EQ(v.main.FaceName(), "DejaVu Sans Mono");
    EXPECT_EQ(v.main.lfWeight, 700);
    struct Expect {
        const LOGFONT& font;
        int weight;
        int italic;
    };
    for (const Expect& e :
         {Expect{v.moves, 400, 0}, Expect{v.highMove, 700, 0}, Expect{v.branch, 400, 1}}) {
        EXPECT_EQ(e.font.FaceName(), "DejaVu Sans Mono");
        EXPECT_EQ(e.font.lfHeight, -16);
        EXPECT_EQ(e.font.lfWeight, e.weight);
        EXPECT_EQ(e.font.lfItalic, e.italic);
    }
}

TEST(TreeFontsForm, ColoursAndTheirCaptions) {
    TreeFontsForm form({});
    const std::pair<TreeColour, std::string_view> captions[] = {
        {TreeColour::Text, "Font Colour"},
        {TreeColour::Moves, "Font Colour Moves"},
        {TreeColour::HighMove, "Font Colour High Move"},
        {TreeColour::Branch, "Font Colour Branch Move"},
        {TreeColour::Box, "Side Box Colour"},
    };
    // The colours step by 0x10 over the five entries, so the text colour, first in the list, ends
    // at 0x10 and the box colour, last, at 0x50. SetColour returns true only when the colour
    // changes, so the repeat returns false.
    Colour next = 0x10;
    for (const auto& [which, caption] : captions) {
        EXPECT_EQ(TreeFontsForm::ChooserCaption(which), caption);
        EXPECT_TRUE(form.SetColour(which, next));
        EXPECT_FALSE(form.SetColour(which, next));
        EXPECT_EQ(form.ColourOf(which), next);
        next += 0x10;
    }
    EXPECT_EQ(form.Values().boxColour, 0x50u);
    EXPECT_EQ(form.Values().textColour, 0x10u);
}

TEST(OtherOptionsForm, TheFontSizeIsAppliedAtOnceAndHeldToTheList) {
    std::vector<int> applied;
    OtherOptionsValues start;
    start.dialogFontSize = 12; // stored sizes outside the list select nothing
    // The callback receives each size as soon as it is picked.
    OtherOptionsForm form(start, [&applied](int size) { applied.push_back(size); });
    EXPECT_EQ(form.FontSizeSelection(), -1);
    form.SelectFontSize(3);
    EXPECT_EQ(form.FontSizeSelection(), 3);
    form.SelectFontSize(-1);
    form.SelectFontSize(9);
    // Row 3 gives 11, while the out-of-range rows -1 and 9 still apply a listed size, 8 and 11.
    // Values() holds the last size applied.
    EXPECT_EQ(applied, (std::vector<int>{11, 8, 11}));
    EXPECT_EQ(form.Values().dialogFontSize, 11);
}

TEST(OtherOptionsForm, TheBackupCountMustLieFromZeroToAThousand) {
    // Each row gives the typed text and the count it must give, with -1 meaning rejected.
    // Surrounding spaces are accepted, while an empty entry, a sign, a trailing letter or a number
    // too large for int is rejected.
    const std::pair<const char*, int> rows[] = {
        {"0", 0}, {"1000", 1000}, {" 25 ", 25}, {"1001", -1},
        {"", -1}, {"-1", -1},     {"12a", -1},  {"99999999999999999999", -1},
    };
    for (const auto& [typed, expected] : rows) {
        OtherOptionsValues values;
        values.backupFiles = typed;
        // The value 77 shows that a rejected entry leaves the output untouched.
        int count = 77;
        const std::optional<FieldError> error = OtherOptionsForm(values, {}).Accept(count);
        if (expected >= 0) {
            EXPECT_FALSE(error) << typed;
            EXPECT_EQ(count, expected) << typed;
        } else {
            ASSERT_TRUE(error) << typed;
            EXPECT_EQ(error->control, kBackupFilesId);
            EXPECT_EQ(error->message, "Please enter a value between 0 and 1000");
            EXPECT_EQ(count, 77) << typed;
        }
    }
}

TEST(OtherOptionsForm, EachCheckBoxEditsItsOwnValue) {
    std::vector<int> ids;
    for (const OtherOptionCheck& check : OtherOptionChecks()) {
        OtherOptionsValues values;
        // Each check's member pointer is flipped alone, and exactly one flag among all the checks
        // must then differ from the defaults, so no two check boxes share a field.
        const bool before = values.*check.flag;
        values.*check.flag = !before;
        int differing = 0;
        const OtherOptionsValues defaults;
        for (const OtherOptionCheck& other : OtherOptionChecks())
            differing += values.*other.flag != defaults.*other.flag;
        EXPECT_EQ(differing, 1) << check.caption;
        ids.push_back(check.control);
    }
    // The control ids in the order OtherOptionChecks lists them.
    EXPECT_EQ(ids, (std::vector<int>{444, 420, 452, 422, 424, 426, 448}));
}

TEST(FontChoice, SizesGoBetweenPixelsAndPoints) {
    // pixels per inch, stored height, points offered, height taken back
    const struct {
        int ppi;
        int height;
        int points;
        int back;
    } rows[] = {
        {96, -12, 9, -12},  {96, -16, 12, -16}, {96, 15, 11, -15},
        {72, -10, 10, -10}, {96, 0, 1, -1},     {0, -12, 9, -12},
    };
    for (const auto& row : rows) {
        LOGFONT stored = Font("Arial", row.height, 700, true);
        // A character set outside the chooser's details shows whether the other stored fields are
        // carried through.
        stored.lfCharSet = 2;
        const SFontDetails offered = ChooserFontOf(stored, row.ppi);
        EXPECT_EQ(offered.size, row.points) << row.height;
        EXPECT_EQ(offered.face, "Arial");
        EXPECT_TRUE(offered.bold);
        EXPECT_TRUE(offered.italic);
        const LOGFONT back = LogFontOfChoice(offered, stored, row.ppi);
        EXPECT_EQ(back.lfHeight, row.back) << row.height;
        EXPECT_EQ(back.lfCharSet, 2) << "the other fields are kept";
    }
    SFontDetails plain;
    plain.face = "Serif";
    plain.size = 10;
    // A choice with neither bold nor italic clears the stored 700 and italic to 400 and 0, and 10
    // points at 96 pixels per inch is 13.33 pixels, stored as -13.
    const LOGFONT taken = LogFontOfChoice(plain, Font("Arial", -12, 700, true), 96);
    EXPECT_EQ(taken.FaceName(), "Serif");
    EXPECT_EQ(taken.lfWeight, 400);
    EXPECT_EQ(taken.lfItalic, 0);
    EXPECT_EQ(taken.lfHeight, -13);
}

} // namespace
} // namespace varnoth
