// tests/dialogs/ui/board_selection_dialog_test.cpp: the board selection chooser in its four modes
// and the prompts' chooser, shown in the dialog font and ended from code.
#include "dialog_test_support.h"
#include "dialogs/core/board_selection.h"
#include "dialogs/ui/board_selection_dialog.h"
#include "dialogs/ui/dialog_ui_services.h"
#include "dialogs/ui/modal_dialog.h"
#include "support/ui/dialog_font_units.h"

#include <wx/listbox.h>

namespace varnoth {
namespace {

using testing::Click;
using testing::RunModal;
using testing::Send;

// Each case opens the chooser modally, checks its title, fonts, row count and Accept placement,
// then picks a row and accepts. The dialog's Result is the code checked after the loop. A select
// of -1 keeps the first row, which the chooser selects on opening. Mode 5 is outside the four
// modes: it has no rows and gives code 0.
TEST(BoardSelectionDialog, EachModeShowsItsTitleRowsAndFontAndGivesTheRowsCode) {
    struct Case {
        int mode;
        int fontSize;
        const char* title;
        unsigned rows;
        int select; // -1: Accept at once
        int code;
        const char* shot;
    };
    const Case cases[] = {
        {kSelectPromotion, 8, " Promotion Piece", 4, -1, 1, "board_selection_promotion_8"},
        {kSelectResult, 7, " Game Result", 4, 2, 2, "board_selection_result_7"},
        {kSelectMoveRating, 12, " Rate the Game Move", 7, 6, 6, "board_selection_rating_12"},
        {kSelectPosition, 12, " Positional Advantage", 6, 3, 3, "board_selection_position_12"},
        {kSelectPosition, 7, " Positional Advantage", 6, 5, 5, "board_selection_position_7"},
        {5, 8, " Promotion To", 0, -1, 0, "board_selection_other_8"},
    };
    for (const Case& c : cases) {
        SDlgBoardSelection dialog(nullptr, c.mode, c.fontSize);
        const int code = RunModal<SDlgBoardSelection>(dialog, [&](SDlgBoardSelection& open) {
            EXPECT_EQ(open.GetTitle(), c.title);
            EXPECT_EQ(open.GetFont().GetPointSize(), c.fontSize);
            EXPECT_EQ(open.GetFont().GetFaceName(), wxString::FromUTF8(ModalDialogFace()));
            wxListBox* list = open.List();
            ASSERT_EQ(list->GetCount(), c.rows);
            EXPECT_EQ(list->GetFont().GetPointSize(), c.fontSize);
            if (c.rows > 0) {
                EXPECT_EQ(list->GetSelection(), 0);
            }
            // Accept sits at the top right, one layout margin from the client's right edge and
            // from its top. GetRight is the last pixel inside the button, hence the +1.
            const int m = DialogLayoutMargin();
            const wxRect accept = open.Control(IDOK)->GetRect();
            EXPECT_EQ(open.GetClientSize().x - (accept.GetRight() + 1), m);
            EXPECT_EQ(accept.GetTop(), m);
            // The clipping check runs before the screenshot, so the saved image shows the layout
            // that passed.
            testing::ExpectNothingClipped(open, c.shot);
            testing::Screenshot(open, c.shot);
            if (c.select >= 0) {
                list->SetSelection(c.select);
            }
            Click(open.Control(IDOK));
        });
        EXPECT_EQ(code, IDOK) << c.shot;
        EXPECT_EQ(dialog.Result(), c.code) << c.shot;
    }
}

// A double-click accepts the clicked row. Cancel and the close box both end with IDCANCEL and
// leave Result at 0, even with a row selected.
TEST(BoardSelectionDialog, DoubleClickAcceptsAndCancelOrCloseLeaveTheResult) {
    {
        SDlgBoardSelection dialog(nullptr, kSelectPromotion, 8);
        EXPECT_EQ(RunModal<SDlgBoardSelection>(dialog,
                                               [](SDlgBoardSelection& open) {
                                                   open.List()->SetSelection(2);
                                                   // The event carries the list's id and row 2 as its
                                                   // int, as the list itself would send on a
                                                   // double-click.
                                                   wxCommandEvent twice(wxEVT_LISTBOX_DCLICK,
                                                                        kBoardSelectionListId);
                                                   twice.SetInt(2);
                                                   Send(open.List(), twice);
                                               }),
                  IDOK);
        EXPECT_EQ(dialog.Result(), 2); // ROOK
    }
    {
        SDlgBoardSelection dialog(nullptr, kSelectMoveRating, 8);
        EXPECT_EQ(RunModal<SDlgBoardSelection>(dialog,
                                               [](SDlgBoardSelection& open) {
                                                   open.List()->SetSelection(2);
                                                   Click(open.Control(IDCANCEL));
                                               }),
                  IDCANCEL);
        EXPECT_EQ(dialog.Result(), 0);
    }
    {
        SDlgBoardSelection dialog(nullptr, kSelectResult, 8);
        EXPECT_EQ(RunModal<SDlgBoardSelection>(dialog,
                                               [](SDlgBoardSelection& open) {
                                                   open.List()->SetSelection(1);
                                                   // The close event goes to the dialog, not to a
                                                   // button, so this covers the window's close box.
                                                   wxCloseEvent close(wxEVT_CLOSE_WINDOW,
                                                                      open.GetId());
                                                   Send(&open, close);
                                               }),
                  IDCANCEL);
        EXPECT_EQ(dialog.Result(), 0);
    }
}

// Mode 0 goes through ChoosePromotion and the other modes through ChooseSelection. Each case
// checks whether the prompt was accepted and which value it wrote.
TEST(BoardSelectionDialog, ThePromptsAskThroughTheChooser) {
    struct Case {
        int mode;
        int row;
        bool accept;
        int result;
    };
    for (const Case& c :
         {Case{0, 1, true, 3}, Case{1, 3, true, 3}, Case{3, 4, true, 4}, Case{2, 1, false, -7}}) {
        // CallAfter queues the answer before the prompt starts its modal loop. The lambda
        // therefore runs inside that loop, where OpenDialog finds the chooser that is showing.
        wxTheApp->CallAfter([c] {
            auto* open = testing::OpenDialog<SDlgBoardSelection>();
            ASSERT_NE(open, nullptr);
            EXPECT_EQ(open->Mode(), c.mode);
            EXPECT_EQ(open->GetFont().GetPointSize(), 11);
            open->List()->SetSelection(c.row);
            Click(open->Control(c.accept ? IDOK : IDCANCEL));
        });
        // The second argument supplies the dialog font size, and the queued lambda expects the
        // chooser to use that size (11).
        DialogUiServices ui(nullptr, [] { return 11; });
        // Starting at -7 shows that the cancelled case leaves result untouched.
        int result = -7;
        const bool accepted =
            c.mode == 0 ? ui.ChoosePromotion(result) : ui.ChooseSelection(c.mode, result);
        EXPECT_EQ(accepted, c.accept) << c.mode;
        EXPECT_EQ(result, c.result) << c.mode;
    }
}

} // namespace
} // namespace varnoth
