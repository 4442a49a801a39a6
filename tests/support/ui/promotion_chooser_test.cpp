// tests/support/ui/promotion_chooser_test.cpp: the promotion chooser as the prompts' real
// implementation shows it: its rows and layout, and each way of leaving it, ended from code.
#include "support/promotion_choice.h"
#include "support/ui/dialog_font_units.h"
#include "support/ui/promotion_chooser.h"
#include "support/ui/wx_ui_services.h"

#include <functional>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/toplevel.h>

namespace varnoth {
namespace {

/// The chooser that is up, found among the top-level windows.
PromotionChooser* OpenChooser() {
    // Every top-level window is scanned, but only a PromotionChooser that is in its modal loop
    // counts, so a chooser that has already ended is passed over.
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* chooser = dynamic_cast<PromotionChooser*>(window);
            chooser && chooser->IsModal()) {
            return chooser;
        }
    }
    return nullptr;
}

/// Asks through the prompts' implementation; act(chooser) runs while the chooser is up, and a
/// chooser still open afterwards is ended so that no test waits.
bool Ask(int& result, std::function<void(PromotionChooser&)> act) {
    // CallAfter queues the action; it runs only once ChoosePromotion below has entered the
    // chooser's modal loop, so it must be queued before that call, which blocks until the chooser
    // ends.
    wxTheApp->CallAfter([act] {
        PromotionChooser* chooser = OpenChooser();
        ASSERT_NE(chooser, nullptr);
        act(*chooser);
        // If act left the chooser open, it is ended with wxID_ABORT so that ChoosePromotion
        // returns and the test goes on.
        if (chooser->IsModal()) {
            chooser->EndModal(wxID_ABORT);
        }
    });
    WxUiServices ui;
    // The return value tells whether a piece was accepted; the answer is written into result.
    return ui.ChoosePromotion(result);
}

void Send(wxWindow* window, wxEvent& event) {
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

void Click(wxWindow* button) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    Send(button, click);
}

TEST(PromotionChooser, ShowsThePiecesWithTheFirstSelectedAndButtonsTopRight) {
    int result = 0;
    // Accept is clicked with the first row still selected, so Ask must report an accepted choice.
    EXPECT_TRUE(Ask(result, [](PromotionChooser& chooser) {
        EXPECT_EQ(chooser.GetTitle(), " Promotion Piece");
        wxListBox* list = chooser.List();
        ASSERT_EQ(list->GetCount(), 4u);
        EXPECT_EQ(list->GetString(0), "QUEEN");
        EXPECT_EQ(list->GetString(1), "KNIGHT");
        EXPECT_EQ(list->GetString(2), "ROOK");
        EXPECT_EQ(list->GetString(3), "BISHOP");
        EXPECT_EQ(list->GetSelection(), 0);
        EXPECT_EQ(list->GetId(), kChooserListId);

        const int m = DialogLayoutMargin();
        const wxSize client = chooser.GetClientSize();
        const wxRect accept = chooser.Control(IDOK)->GetRect();
        const wxRect cancel = chooser.Control(IDCANCEL)->GetRect();
        EXPECT_EQ(client.x - (accept.GetRight() + 1), m);
        EXPECT_EQ(accept.GetTop(), m);
        // Cancel sits under Accept with half a margin between them, and both buttons are the same
        // size.
        EXPECT_EQ(cancel.GetTop() - (accept.GetBottom() + 1), m / 2);
        EXPECT_EQ(cancel.GetLeft(), accept.GetLeft());
        EXPECT_EQ(cancel.GetSize(), accept.GetSize());
        // The list fills the space left of the buttons, a margin from every edge.
        EXPECT_EQ(list->GetRect(), wxRect(m, m, accept.GetLeft() - 2 * m, client.y - 2 * m));
        EXPECT_EQ(static_cast<wxButton*>(chooser.Control(IDOK))->GetLabel(), "Accept");

        Click(chooser.Control(IDOK));
    }));
    // QUEEN, the first row, answers 1.
    EXPECT_EQ(result, 1);
}

TEST(PromotionChooser, EachWayOfLeavingGivesItsAnswer) {
    struct Case {
        const char* name;
        std::function<void(PromotionChooser&)> act;
        bool accepted;
        int result;
    };
    auto select = [](PromotionChooser& chooser, int row) { chooser.List()->SetSelection(row); };
    // Answers don't follow row order: ROOK in row 2 gives 2, KNIGHT in row 1 gives 3, BISHOP in
    // row 3 gives 4.
    const Case cases[] = {
        {"double click on ROOK",
         [&](PromotionChooser& chooser) {
             select(chooser, 2);
             // The double click carries the list's id and the clicked row in its int, as a real
             // one would.
             wxCommandEvent twice(wxEVT_LISTBOX_DCLICK, kChooserListId);
             twice.SetInt(2);
             Send(chooser.List(), twice);
         },
         true, 2},
        {"Accept on KNIGHT",
         [&](PromotionChooser& chooser) {
             select(chooser, 1);
             Click(chooser.Control(IDOK));
         },
         true, 3},
        {"Accept on BISHOP",
         [&](PromotionChooser& chooser) {
             select(chooser, 3);
             Click(chooser.Control(IDOK));
         },
         true, 4},
        {"Cancel", [](PromotionChooser& chooser) { Click(chooser.Control(IDCANCEL)); }, false, -5},
        {"Escape",
         [](PromotionChooser& chooser) {
             // Escape goes to the list as a char-hook event, which reaches the dialog before any
             // key handling.
             wxKeyEvent key(wxEVT_CHAR_HOOK);
             key.m_keyCode = WXK_ESCAPE;
             Send(chooser.List(), key);
         },
         false, -5},
        {"close box",
         [](PromotionChooser& chooser) {
             wxCloseEvent close(wxEVT_CLOSE_WINDOW, chooser.GetId());
             Send(&chooser, close);
         },
         false, -5},
    };
    for (const Case& c : cases) {
        // The result starts at -5, and the three ways of leaving without a choice expect it still
        // to be -5, so a refusal must leave it unchanged.
        int result = -5;
        EXPECT_EQ(Ask(result, c.act), c.accepted) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
    }
}

} // namespace
} // namespace varnoth
