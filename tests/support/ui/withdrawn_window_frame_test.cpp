// Window tests of the frames kept when a window manager lets go of a window: the frame of
// nothing openbox tells for a window it no longer manages is not counted around the next window
// of the same decoration. The window manager's part is played here by the test, which sets the
// window's _NET_FRAME_EXTENTS itself, so no window manager is needed.
#include "support/ui/withdrawn_window_frame.h"
#include "tests/support/ui/event_pump.h"

#include <array>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/frame.h>

// Xlib's macros (None, Bool) come after the headers they would break.
#include "tests/support/ui/x_window.h"

namespace varnoth {
namespace {

using testing::PumpUntil;
using testing::TellFrame;

/// The frame the toolkit counts around a new window of the decoration of the windows here.
int TopOfTheFrameCountedForANewWindow() {
    auto* probe = new wxFrame(nullptr, wxID_ANY, "probe", wxPoint(50, 50), wxSize(200, 150));
    const int top = probe->m_decorSize.top;
    probe->Destroy();
    return top;
}

TEST(WithdrawnWindowFrames, TheFrameOfNothingToldForAHiddenWindowIsNotCountedAroundTheNext) {
    const WithdrawnWindowFrames kept;
    auto* window = new wxFrame(nullptr, wxID_ANY, "left", wxPoint(100, 100), wxSize(400, 300));
    window->Show();
    ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(window->GetHandle()); }));
    TellFrame(*window, {2, 3, 21, 4});
    ASSERT_EQ(TopOfTheFrameCountedForANewWindow(), 21);

    // A window on the screen whose frame is taken off (undecorated by the window manager) tells
    // nothing that is kept from the toolkit.
    TellFrame(*window, {0, 0, 0, 0});
    EXPECT_EQ(TopOfTheFrameCountedForANewWindow(), 0);
    TellFrame(*window, {2, 3, 21, 4});

    // Hidden, the window is let go of, and its frame told as nothing.
    window->Hide();
    ASSERT_TRUE(PumpUntil([&] { return !gtk_widget_get_mapped(window->GetHandle()); }));
    TellFrame(*window, {0, 0, 0, 0});
    EXPECT_EQ(TopOfTheFrameCountedForANewWindow(), 21);

    // Shown again, its frame is taken in as the window manager tells it.
    window->Show();
    ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(window->GetHandle()); }));
    TellFrame(*window, {1, 1, 18, 1});
    EXPECT_EQ(TopOfTheFrameCountedForANewWindow(), 18);

    window->Destroy();
    testing::Pump(20, testing::PumpRound{std::chrono::milliseconds(5), true});
}

} // namespace
} // namespace varnoth
