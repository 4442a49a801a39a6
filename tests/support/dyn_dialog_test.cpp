// tests/support/dyn_dialog_test.cpp: dialogs built in memory without a display: dialog units,
// the margin, default rows, ids, the table of control kinds and the rules of data exchange.
#include "support/dialog_controls.h"
#include "support/dialog_exchange.h"
#include "support/dialog_units.h"
#include "support/dyn_dialog_template.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

// For base unit heights 16, 20, 13, 8 and 0 the margin is 18, 22, 14, 8 and 0. It is never below
// the height and equals it at 8 and 0.
TEST(DialogUnits, MarginBaseUnitsAndPixelsFollowTheIntegerFormulas) {
    struct Margin {
        int height, margin;
    };
    for (const Margin& c :
         {Margin{16, 18}, Margin{20, 22}, Margin{13, 14}, Margin{8, 8}, Margin{0, 0}}) {
        EXPECT_EQ(DialogMargin(c.height), c.margin) << "base unit height " << c.height;
    }
    // The average letter width is rounded to the nearer pixel.
    EXPECT_EQ(BaseUnitsOfFont(312, 13), (DialogBaseUnits{6, 13}));
    // Only the width is computed; in each case the height passed in comes back unchanged as the
    // base unit height.
    EXPECT_EQ(BaseUnitsOfFont(338, 16), (DialogBaseUnits{7, 16}));
    EXPECT_EQ(BaseUnitsOfFont(324, 15), (DialogBaseUnits{6, 15}));

    // Halves round away from zero, in both directions.
    EXPECT_EQ(MapDialogRect({9, 13, 102, 28}, {6, 13}), (DialogRect{14, 21, 153, 46}));
    // Horizontal values scale by width/4 and vertical ones by height/8. Above, 9·6/4 = 13.5
    // becomes 14 and 28·13/8 = 45.5 becomes 46. Here −3·6/4 = −4.5 becomes −5 and −4·13/8 = −6.5
    // becomes −7.
    EXPECT_EQ(MapDialogRect({-3, -4, 0, 0}, {6, 13}), (DialogRect{-5, -7, 0, 0}));
    // 2^30·8/4 = 2^31 does not fit an int, and the result is clamped to the largest int. A zero
    // divisor gives −1 rather than failing.
    EXPECT_EQ(MulDiv(1 << 30, 8, 4), 2147483647);
    EXPECT_EQ(MulDiv(5, 5, 0), -1);
}

TEST(DialogUnits, UnionIgnoresRectanglesWithoutArea) {
    // A rectangle with zero width or height contributes nothing. {50,50,50,80} leaves the first
    // rectangle as it is, and the empty {5,5,5,5} yields the other rectangle alone instead of
    // stretching it to (5,5).
    EXPECT_EQ(UnionRect({0, 0, 9, 9}, {9, 13, 102, 28}), (DialogRect{0, 0, 102, 28}));
    EXPECT_EQ(UnionRect({0, 0, 9, 9}, {50, 50, 50, 80}), (DialogRect{0, 0, 9, 9}));
    EXPECT_EQ(UnionRect({5, 5, 5, 5}, {-2, 3, 4, 8}), (DialogRect{-2, 3, 4, 8}));
    EXPECT_EQ(UnionRect({}, {}), DialogRect{});
}

TEST(DynDialogTemplate, ControlsWithoutRectangleTakeRowsAndTheDialogGrowsAroundThem) {
    DynDialogTemplate dialog(DialogMargin(16));
    EXPECT_EQ(dialog.Bounding(), (DialogRect{0, 0, 9, 9}));
    dialog.AddControl(kCtlEdit, "", WS_CHILD | WS_VISIBLE, 0, std::nullopt, 2001);
    dialog.AddControl(kCtlButton, "OK", WS_CHILD | WS_VISIBLE, 0, std::nullopt, 2002);
    ASSERT_EQ(dialog.Items().size(), 2u);
    // Rows are 15 units tall and span x 9 to 102. The second row starts 4 below the first, at 28 +
    // 4 = 32.
    EXPECT_EQ(dialog.Items()[0].rect, (DialogRect{9, 13, 102, 28}));
    EXPECT_EQ(dialog.Items()[1].rect, (DialogRect{9, 32, 102, 47}));

    // PrepareRun sizes the header from the bounding box plus 9 each way: 102 + 9 = 111 and 47 + 9
    // = 56. The header's x stays 0.
    dialog.PrepareRun();
    EXPECT_EQ(dialog.Header().cx, 111);
    EXPECT_EQ(dialog.Header().cy, 56);
    EXPECT_EQ(dialog.Header().x, 0);
    // Each run grows the dialog again.
    dialog.PrepareRun();
    // The second call adds 9 to the previous header again, 111 to 120 and 56 to 65. Calling it
    // twice with no new controls therefore still enlarges the dialog.
    EXPECT_EQ(dialog.Header().cx, 120);
    EXPECT_EQ(dialog.Header().cy, 65);

    // A given rectangle is kept and widens the dialog; a later row goes below it.
    dialog.AddControl(kCtlStatic, "far", 0, 0, DialogRect{150, 60, 200, 70}, 2003);
    dialog.AddControl(kCtlStatic, "next", 0, 0, std::nullopt, 2004);
    // The unplaced control goes below the lowest edge so far, 70 + 4 = 74, back at x 9. The
    // bounding box widens to the placed control's right edge of 200.
    EXPECT_EQ(dialog.Items()[3].rect, (DialogRect{9, 74, 102, 89}));
    EXPECT_EQ(dialog.Bounding(), (DialogRect{0, 0, 200, 89}));
}

TEST(DynDialogTemplate, HeaderStartsAsAVisibleModalFrameWithOnlyTemplateControlsCounted) {
    // The argument is the margin; 18 is what DialogMargin(16) gives.
    DynDialogTemplate dialog(18);
    EXPECT_EQ(dialog.Header().style, 0x10C80040u);
    EXPECT_EQ(dialog.Header().exStyle, 1u);
    EXPECT_EQ(dialog.fontFace, "Microsoft Sans Serif");
    EXPECT_EQ(dialog.fontHeight, 9);
    EXPECT_FALSE(dialog.modeless);
    EXPECT_FALSE(dialog.centre);

    // Only controls added with the trailing true flag count in itemCount. This edit, added without
    // it, leaves the count at 0; the next two raise it to 2.
    dialog.AddControl(kCtlEdit, "", 0, 0, std::nullopt, 5);
    EXPECT_EQ(dialog.Header().itemCount, 0);
    dialog.AddControlOfClass("BUTTON", "Close", 0x50010000, 0, DialogRect{240, 160, 290, 174}, 1,
                             true);
    dialog.AddControl(kCtlListBox, "", 0, 0, std::nullopt, 0x12345, true);
    EXPECT_EQ(dialog.Header().itemCount, 2);
    // A template keeps 16 bits of an id; a child window the whole id.
    EXPECT_EQ(dialog.Items()[2].WindowId(), 0x2345u);
    EXPECT_EQ(dialog.Items()[0].WindowId(), 5u);

    // AddStyle ORs bits in: 0x10C80040 | 0x50000 = 0x10CD0040. RemoveStyle clears only the bits it
    // is given, so 0x10000 from the added pair stays set.
    dialog.AddStyle(0x50000);
    EXPECT_EQ(dialog.Header().style, 0x10CD0040u);
    dialog.RemoveStyle(0x40000);
    EXPECT_EQ(dialog.Header().style, 0x10C90040u);
}

// Id 0 asks for an automatic id. The counter is shared across dialog objects, so the second
// dialog's automatic id follows the first's. The fixed id 7, added in between, neither takes nor
// advances it.
TEST(DynDialogTemplate, ControlsWithoutIdTakeConsecutiveIdsAcrossDialogs) {
    DynDialogTemplate first(18);
    DynDialogTemplate second(18);
    const std::uint32_t a = first.AddControl(kCtlEdit, "", 0, 0, std::nullopt, 0);
    const std::uint32_t fixed = second.AddControl(kCtlEdit, "", 0, 0, std::nullopt, 7);
    const std::uint32_t b = second.AddControl(kCtlEdit, "", 0, 0, std::nullopt, 0);
    EXPECT_GE(a, kFirstAutoControlId);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(fixed, 7u);
    // AddControl returns the same id it stores in the item.
    EXPECT_EQ(second.Items()[1].id, b);
}

// A class name matches a type when it begins with that type's name, letter case included. BUTTONX
// is a button, BUT and Edit match nothing, and the empty name gives 0.
TEST(DialogControls, ClassNamesMatchTheirLeadingCharactersWithLetterCase) {
    struct Case {
        const char* name;
        std::uint32_t type;
    };
    for (const Case& c :
         {Case{"BUTTON", kCtlButton}, Case{"BUTTONX", kCtlButton}, Case{"BUT", 0}, Case{"Edit", 0},
          Case{"EDIT", kCtlEdit}, Case{"COMBOBOX", kCtlComboBox},
          Case{"ComboBoxEx32", kCtlComboBoxEx}, Case{"RICHEDIT20A", kCtlRichEdit},
          Case{"msctls_updown32", kCtlUpDown}, Case{"SysTabControl32", kCtlTab}, Case{"", 0}}) {
        EXPECT_EQ(ControlTypeOfClass(c.name), c.type) << c.name;
    }
    EXPECT_EQ(ControlClassName(kCtlButton), "BUTTON");
    EXPECT_EQ(ControlClassName(kCtlComboBoxEx), "ComboBoxEx32");
    // 127 and 144 name no class and give empty text.
    EXPECT_EQ(ControlClassName(127), "");
    EXPECT_EQ(ControlClassName(144), "");
    // Every type from kCtlButton to kCtlComboBoxEx maps to a name that maps back to the same type.
    for (std::uint32_t type = kCtlButton; type <= kCtlComboBoxEx; ++type) {
        EXPECT_EQ(ControlTypeOfClass(ControlClassName(type)), type);
    }

    DynDialogTemplate dialog(18);
    // An unknown class keeps the name it was given with type 0. The unknown type 200 keeps its
    // type with an empty class name.
    dialog.AddControlOfClass("Edit", "", 0, 0, std::nullopt, 9);
    dialog.AddControl(200, "", 0, 0, std::nullopt, 10);
    EXPECT_EQ(dialog.Items()[0].type, 0u);
    EXPECT_EQ(dialog.Items()[0].className, "Edit");
    EXPECT_EQ(dialog.Items()[1].type, 200u);
    EXPECT_EQ(dialog.Items()[1].className, "");
}

// Push buttons, plain check boxes, list boxes, combo boxes and list views are bound as window
// objects and subclassed. Auto radio buttons, auto check boxes, edits, statics and scroll bars
// bind to a variable with the matching exchange. An unknown type is a window object with no
// exchange.
TEST(DialogControls, DataLinksAreVariablesOrWindowObjectsByKindAndStyle) {
    struct Case {
        std::uint32_t type, style;
        DataLinkKind link;
        ExchangeKind exchange;
    };
    const Case cases[] = {
        {kCtlButton, BS_PUSHBUTTON, DataLinkKind::WindowObject, ExchangeKind::Subclass},
        {kCtlButton, BS_DEFPUSHBUTTON, DataLinkKind::WindowObject, ExchangeKind::Subclass},
        {kCtlButton, BS_AUTORADIOBUTTON | WS_GROUP, DataLinkKind::Variable,
         ExchangeKind::RadioIndex},
        {kCtlButton, BS_AUTOCHECKBOX, DataLinkKind::Variable, ExchangeKind::CheckState},
        {kCtlButton, BS_CHECKBOX, DataLinkKind::WindowObject, ExchangeKind::Subclass},
        {kCtlEdit, ES_NUMBER, DataLinkKind::Variable, ExchangeKind::Text},
        {kCtlStatic, 0, DataLinkKind::Variable, ExchangeKind::Text},
        {kCtlScrollBar, SBS_VERT, DataLinkKind::Variable, ExchangeKind::ScrollPosition},
        {kCtlListBox, 0, DataLinkKind::WindowObject, ExchangeKind::Subclass},
        {kCtlComboBox, 0, DataLinkKind::WindowObject, ExchangeKind::Subclass},
        {kCtlListView, LVS_REPORT, DataLinkKind::WindowObject, ExchangeKind::Subclass},
        {kCtlComboBoxEx, 0, DataLinkKind::WindowObject, ExchangeKind::Subclass},
        {0, 0, DataLinkKind::WindowObject, ExchangeKind::None},
        {200, 0, DataLinkKind::WindowObject, ExchangeKind::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataLinkOf(c.type, c.style), c.link) << c.type << " style " << c.style;
        EXPECT_EQ(ExchangeOf(c.type, c.style), c.exchange) << c.type << " style " << c.style;
    }
}

TEST(DialogExchange, RadioGroupRunsToTheNextGroupStartAndCountsOnlyRadioButtons) {
    DynDialogTemplate dialog(18);
    const std::uint32_t radio = BS_AUTORADIOBUTTON;
    // The items are: radio a (group start), a static label, radios b and c, radio d (group start),
    // and radio e.
    dialog.AddControl(kCtlButton, "a", radio | WS_GROUP, 0, std::nullopt, 0);
    dialog.AddControl(kCtlStatic, "label", 0, 0, std::nullopt, 0);
    dialog.AddControl(kCtlButton, "b", radio, 0, std::nullopt, 0);
    dialog.AddControl(kCtlButton, "c", radio, 0, std::nullopt, 0);
    dialog.AddControl(kCtlButton, "d", radio | WS_GROUP, 0, std::nullopt, 0);
    dialog.AddControl(kCtlButton, "e", radio, 0, std::nullopt, 0);
    // From a group start the group runs up to the next WS_GROUP item and skips the static label.
    // Starting at a non-radio item, or past the end, yields nothing.
    EXPECT_EQ(RadioGroupOf(dialog.Items(), 0), (std::vector<std::size_t>{0, 2, 3}));
    EXPECT_EQ(RadioGroupOf(dialog.Items(), 4), (std::vector<std::size_t>{4, 5}));
    EXPECT_TRUE(RadioGroupOf(dialog.Items(), 1).empty());
    EXPECT_TRUE(RadioGroupOf(dialog.Items(), 99).empty());

    // RadioChecked compares the stored index with a button's position, so −1 checks none.
    // RadioValue gives the checked button's position, or −1 when none is checked.
    EXPECT_TRUE(RadioChecked(2, 2));
    EXPECT_FALSE(RadioChecked(2, 1));
    EXPECT_FALSE(RadioChecked(-1, 0));
    EXPECT_EQ(RadioValue({false, false, true}), 2);
    EXPECT_EQ(RadioValue({false, false}), -1);
    EXPECT_EQ(RadioValue({}), -1);
}

TEST(DialogExchange, CheckStatesScrollPositionsAndEditText) {
    struct Check {
        int value;
        bool threeState;
        int shown;
    };
    // Without three states any nonzero value shows as checked. With three states, 2 stays
    // indeterminate and any other nonzero value, even −7, shows as 1.
    for (const Check& c : {Check{0, false, 0}, Check{1, false, 1}, Check{2, false, 1},
                           Check{2, true, 2}, Check{-7, true, 1}, Check{0, true, 0}}) {
        EXPECT_EQ(CheckStateFor(c.value, c.threeState), c.shown) << c.value;
    }
    // Positions are clamped to the range. When min exceeds max, as with 10 and 0, min wins.
    EXPECT_EQ(ScrollPositionFor(50, 0, 100), 50);
    EXPECT_EQ(ScrollPositionFor(-5, 0, 100), 0);
    EXPECT_EQ(ScrollPositionFor(500, 0, 100), 100);
    EXPECT_EQ(ScrollPositionFor(5, 10, 0), 10);

    // ES_NUMBER accepts only ASCII digits. The empty text passes; a minus sign fails, and so do
    // bytes above 0x7F.
    EXPECT_TRUE(EditAccepts(ES_NUMBER, "0123456789"));
    EXPECT_TRUE(EditAccepts(ES_NUMBER, ""));
    EXPECT_FALSE(EditAccepts(ES_NUMBER, "12a"));
    EXPECT_FALSE(EditAccepts(ES_NUMBER, "-1"));
    EXPECT_FALSE(EditAccepts(ES_NUMBER, "\xd9\xa3"));
    EXPECT_TRUE(EditAccepts(0, "any text -1"));
    // Case changes touch ASCII letters only; bytes above 0x7F pass unchanged.
    EXPECT_EQ(EditText(ES_UPPERCASE, "Nf3 \xc3\xa9t\xc3\xa9"), "NF3 \xc3\xa9T\xc3\xa9");
    EXPECT_EQ(EditText(ES_LOWERCASE, "QUEEN e8=Q"), "queen e8=q");
    EXPECT_EQ(EditText(0, "Keep As Is"), "Keep As Is");
    // NUL bytes are dropped and the text after them is kept, so 7 bytes give 5 letters.
    EXPECT_EQ(EditText(ES_UPPERCASE, std::string("ev\0ent\0", 7)), "EVENT");
}

} // namespace
} // namespace varnoth
