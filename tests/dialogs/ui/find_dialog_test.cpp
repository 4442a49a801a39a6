// tests/dialogs/ui/find_dialog_test.cpp: the comment find dialog on the display: scaled to the
// dialog font size and staying so once shown, its starting state, and its find and close events
// handed to the callbacks.
#include "dialog_test_support.h"
#include "dialogs/ui/find_dialog.h"
#include "tests/support/ui/event_pump.h"

#include <optional>
#include <vector>
#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/weakref.h>

namespace varnoth {
namespace {

using testing::Pump;

std::vector<wxRect> ControlRects(wxWindow& dialog) {
    std::vector<wxRect> rects;
    for (wxWindow* child : dialog.GetChildren()) {
        rects.push_back(child->GetRect());
    }
    return rects;
}

template <typename T> std::vector<T*> Children(wxWindow& dialog) {
    std::vector<T*> found;
    for (wxWindow* child : dialog.GetChildren()) {
        if (auto* control = dynamic_cast<T*>(child)) {
            found.push_back(control);
        }
    }
    return found;
}

void ClickButton(wxWindow& dialog, int id) {
    wxWindow* button = dialog.FindWindow(id);
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, id);
    testing::Send(button, click);
}

TEST(FindDialog, ScaledByTheFontSizeAndStillSoOnceShown) {
    // The layout at size 8 is the toolkit's own; other sizes scale each control's rectangle by
    // size / 8 toward zero and grow or shrink the window by (size - 8) / 8. Showing the dialog
    // and resizing it must not lay the controls out again.
    auto* eight = OpenCommentFind(nullptr, "knight", false, 8, {});
    Pump();
    const std::vector<wxRect> base = ControlRects(*eight);
    const wxSize baseSize = eight->GetSize();
    ASSERT_FALSE(base.empty());
    testing::Screenshot(*eight, "find_8");
    for (const int size : {7, 10, 12}) {
        SCOPED_TRACE(size);
        auto* scaled = OpenCommentFind(nullptr, "knight", false, size, {});
        Pump();
        scaled->SetSize(scaled->GetSize()); // a resize of its own
        Pump();
        const std::vector<wxRect> rects = ControlRects(*scaled);
        ASSERT_EQ(rects.size(), base.size());
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_EQ(rects[i].x, base[i].x * size / 8) << i;
            EXPECT_EQ(rects[i].y, base[i].y * size / 8) << i;
            EXPECT_EQ(rects[i].GetRight() + 1, (base[i].GetRight() + 1) * size / 8) << i;
            EXPECT_EQ(rects[i].GetBottom() + 1, (base[i].GetBottom() + 1) * size / 8) << i;
        }
        EXPECT_EQ(scaled->GetSize().x, baseSize.x + baseSize.x * (size - 8) / 8);
        EXPECT_EQ(scaled->GetSize().y, baseSize.y + baseSize.y * (size - 8) / 8);
        if (size == 12) {
            testing::Screenshot(*scaled, "find_12");
        }
        scaled->Destroy();
    }
    eight->Destroy();
    Pump();
}

TEST(FindDialog, FindAndCloseReachTheCallbacksWithTheDialogsState) {
    std::vector<CommentFindRequest> finds;
    std::optional<CommentFindRequest> closed;
    wxWeakRef<SFindReplaceDialog> dialog =
        OpenCommentFind(nullptr, "Rook lift", true, 8,
                        {[&](const CommentFindRequest& request) { finds.push_back(request); },
                         [&](const CommentFindRequest& request) { closed = request; }});
    Pump();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(dialog->IsModal());

    // Starting state: the text, match case as given, searching down, no whole-word box.
    const std::vector<wxTextCtrl*> edits = Children<wxTextCtrl>(*dialog);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0]->GetValue(), "Rook lift");
    std::vector<wxCheckBox*> shown;
    for (wxCheckBox* box : Children<wxCheckBox>(*dialog)) {
        if (box->IsShown()) {
            shown.push_back(box);
        }
    }
    ASSERT_EQ(shown.size(), 1u) << "only the match-case box";
    EXPECT_TRUE(shown[0]->GetValue());
    const std::vector<wxRadioBox*> direction = Children<wxRadioBox>(*dialog);
    ASSERT_EQ(direction.size(), 1u);
    EXPECT_EQ(direction[0]->GetSelection(), 1) << "down";
    EXPECT_EQ(dialog->FindWindow(wxID_REPLACE), nullptr) << "find only";
    testing::Screenshot(*dialog, "find_comment");

    // Find with the text as typed; again upward and ignoring case.
    edits[0]->ChangeValue(wxString::FromUTF8("Knight \xc3\xa9"));
    ClickButton(*dialog, wxID_FIND);
    shown[0]->SetValue(false);
    direction[0]->SetSelection(0);
    ClickButton(*dialog, wxID_FIND);
    ASSERT_EQ(finds.size(), 2u);
    EXPECT_EQ(finds[0].text, "Knight \xc3\xa9");
    EXPECT_TRUE(finds[0].matchCase);
    EXPECT_TRUE(finds[0].down);
    EXPECT_EQ(finds[1].text, "Knight \xc3\xa9");
    EXPECT_FALSE(finds[1].matchCase);
    EXPECT_FALSE(finds[1].down);
    EXPECT_FALSE(closed);

    // Closing reports the last state, and the dialog goes away by itself.
    ClickButton(*dialog, wxID_CANCEL);
    ASSERT_TRUE(closed);
    EXPECT_FALSE(closed->matchCase);
    EXPECT_EQ(finds.size(), 2u);
    Pump();
    EXPECT_FALSE(dialog);
}

} // namespace
} // namespace varnoth
