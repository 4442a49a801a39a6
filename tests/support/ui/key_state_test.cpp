// Window tests of the toolkit start-up and of the modifier keys seen by event handlers.
#include "support/ui/key_state.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/window.h>

namespace varnoth {
namespace {

TEST(GuiStartup, FrameIsShownAndDestroyed) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Varnoth test");
    frame->Show();
    // Yield runs the pending events so that Show has taken effect before it is checked.
    wxTheApp->Yield(true);
    EXPECT_TRUE(frame->IsShown());
    // Only this frame is expected, so no top-level window may be left over from an earlier test.
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 1u);
    frame->Destroy();
    // Destroy only schedules the deletion, and the yield and idle processing carry it out before
    // the list is counted.
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 0u);
}

TEST(GuiStartup, ToolkitAssertionFailsTheTestInsteadOfShowingABox) {
    // A toolkit assertion has to become exactly one nonfatal test failure whose message holds
    // "deliberate".
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("deliberate"), "deliberate");
}

TEST(KeyState, ModifiersAreThoseOfTheEventBeingDispatched) {
    // Tracking is started before any event is dispatched, since the modifier queries report the
    // event last dispatched.
    StartKeyStateTracking();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "keys");
    bool seenCtrl = false, seenShift = false, seenAlt = false;
    frame->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent&) {
        seenCtrl = IsCtrlDown();
        seenShift = IsShiftDown();
        seenAlt = IsAltDown();
    });

    wxKeyEvent ctrlShift(wxEVT_KEY_DOWN);
    ctrlShift.SetControlDown(true);
    ctrlShift.SetShiftDown(true);
    frame->GetEventHandler()->ProcessEvent(ctrlShift);
    EXPECT_TRUE(seenCtrl);
    EXPECT_TRUE(seenShift);
    EXPECT_FALSE(seenAlt);

    // A mouse event without modifiers replaces the state of the key event before it.
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetAltDown(true);
    frame->GetEventHandler()->ProcessEvent(click);
    EXPECT_FALSE(IsCtrlDown());
    EXPECT_FALSE(IsShiftDown());
    EXPECT_TRUE(IsAltDown());

    frame->Destroy();
    wxTheApp->ProcessIdle();
    StopKeyStateTracking();
    // After tracking stops, the Alt key of the last click is no longer reported.
    EXPECT_FALSE(IsAltDown());
}

} // namespace
} // namespace varnoth
