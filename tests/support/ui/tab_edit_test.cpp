// Window tests of the tab-accepting edit and the colour brush.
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
