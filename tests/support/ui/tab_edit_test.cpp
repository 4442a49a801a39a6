// Window tests of the tab-accepting edit, its tab stops, and the colour brush.
#include "support/ui/colour_brush.h"
#include "support/ui/tab_edit.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>

namespace varnoth {
namespace {

class TabEdit : public ::testing::Test {
  protected:
    void SetUp() override {
        frame_ = new wxFrame(nullptr, wxID_ANY, "comment");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        edit_ = new SEdit2(frame_, wxID_ANY, "1. e4 e5");
        auto* next = new wxButton(frame_, wxID_OK, "OK");
        sizer->Add(edit_, 1, wxEXPAND);
        sizer->Add(next);
        frame_->SetSizer(sizer);
        frame_->Show();
        edit_->SetFocus();
        wxTheApp->Yield(true);
    }
    void TearDown() override {
        frame_->Destroy();
        wxTheApp->ProcessIdle();
    }
    void PressTab(bool shift = false, bool control = false) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_TAB;
        key.SetShiftDown(shift);
        key.SetControlDown(control);
        key.SetEventObject(edit_);
        edit_->GetEventHandler()->ProcessEvent(key);
    }

    wxFrame* frame_ = nullptr;
    SEdit2* edit_ = nullptr;
};

TEST_F(TabEdit, TabTypesATabAtTheCaret) {
    edit_->SetInsertionPoint(2);
    PressTab();
    EXPECT_EQ(edit_->GetValue(), "1.\t e4 e5");
    EXPECT_EQ(edit_->GetInsertionPoint(), 3);
    PressTab(true);
    PressTab(false, true);
    EXPECT_EQ(edit_->GetValue(), "1.\t\t\t e4 e5");
}

TEST_F(TabEdit, ASelectedRangeIsDeselectedNotReplaced) {
    edit_->SetSelection(3, 5); // "e4"; the caret stands at one end of it
    const long caret = edit_->GetInsertionPoint();
    ASSERT_TRUE(caret == 3 || caret == 5);
    PressTab();
    wxString expected = "1. e4 e5";
    expected.insert(static_cast<std::size_t>(caret), "\t");
    EXPECT_EQ(edit_->GetValue(), expected);
    long from = 0, to = 0;
    edit_->GetSelection(&from, &to);
    EXPECT_EQ(from, to);
}

TEST_F(TabEdit, OtherKeysAreLeftToTheControl) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'A';
    edit_->OnKeyDown(key);
    EXPECT_TRUE(key.GetSkipped());
    wxKeyEvent tab(wxEVT_KEY_DOWN);
    tab.m_keyCode = WXK_TAB;
    edit_->OnKeyDown(tab);
    EXPECT_FALSE(tab.GetSkipped());
}

TEST_F(TabEdit, TabStopsRepeatAtTheirDistanceForTextHeldSetAndTyped) {
    // Every tab of each line ends on a multiple of the distance, whether the text was there
    // when the stops were set, was set afterwards, or is typed at a new line's start. The
    // toolkit turns the distance into millimetres and back by the X server's idea of the
    // screen's size, which may differ a few per cent from the nominal one (the virtual server
    // of the tests says 100 dots an inch).
    const auto pump = [] {
        for (int i = 0; i < 10; ++i) {
            wxTheApp->Yield(true);
        }
    };
    frame_->SetClientSize(600, 300);
    const int x0 = [&] {
        edit_->ChangeValue("x");
        pump();
        return edit_->PositionToCoords(0).x;
    }();
    for (const int distance : {100, 37}) {
        SCOPED_TRACE(distance);
        edit_->ChangeValue("a\tb\tc");
        SetTabStopEvery(*edit_, distance);
        edit_->AppendText("\nq\tz");
        pump();
        const wxString text = edit_->GetValue();
        for (const wxChar after : {'b', 'c', 'z'}) {
            const long at = static_cast<long>(text.find(after));
            ASSERT_NE(at, -1);
            const int x = edit_->PositionToCoords(at).x - x0;
            const int stop = after == 'c' ? 2 * distance : distance;
            EXPECT_NEAR(x, stop, stop / 20 + 1) << static_cast<char>(after);
        }
        edit_->ChangeValue("later\tset");
        pump();
        EXPECT_NEAR(edit_->PositionToCoords(6).x - x0, distance, distance / 20 + 1);
    }
}

TEST(SColourBrush, FollowsTheCurrentColourAndKeepsTheInitialOne) {
    SColourBrush brush;
    brush.SetColours(0x00336699);
    brush.SetColour(0x000000FF);
    EXPECT_EQ(brush.InitialColour(), 0x00336699u);
    EXPECT_EQ(brush.CurrentColour(), 0x000000FFu);
    EXPECT_EQ(brush.Brush().GetColour(), wxColour(255, 0, 0));
    EXPECT_EQ(brush.Brush().GetStyle(), wxBRUSHSTYLE_SOLID);
}

} // namespace
} // namespace varnoth
