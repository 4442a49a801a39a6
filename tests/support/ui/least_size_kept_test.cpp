// Window tests of KeepLeastSize on a display without a window manager, where nothing else holds a
// window at its least size: sized below it by another program, again and again, the window
// returns to it each time, and the toolkit has nothing to complain of.
#include "support/ui/least_size_kept.h"
#include "tests/support/ui/event_pump.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <utility>
#include <wx/frame.h>
#include <wx/toolbar.h>

// Xlib's macros (None, Bool) come after the headers they would break.
#include "tests/support/ui/x_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

namespace varnoth {
namespace {

using testing::PumpUntil;
using testing::XDisplay;
using testing::XWindowOf;

/// The size the display server has for window, as a pair that a failure message shows.
std::pair<int, int> ServerSize(const wxTopLevelWindow& window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(XDisplay(), XWindowOf(window), &attributes);
    return {attributes.width, attributes.height};
}

/// Counts the toolkit's complaints (its critical messages) while it lives.
class ComplaintCount {
  public:
    ComplaintCount()
        : handler_(g_log_set_handler("Gtk", G_LOG_LEVEL_CRITICAL, &ComplaintCount::Count, this)) {}
    ~ComplaintCount() { g_log_remove_handler("Gtk", handler_); }
    ComplaintCount(const ComplaintCount&) = delete;
    ComplaintCount& operator=(const ComplaintCount&) = delete;

    int count = 0;

  private:
    static void Count(const gchar*, GLogLevelFlags, const gchar*, gpointer data) {
        ++static_cast<ComplaintCount*>(data)->count;
    }
    guint handler_;
};

TEST(LeastSizeKept, AWindowSizedBelowItsLeastSizeByAnotherProgramReturnsToItEachTime) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "least", wxPoint(60, 60), wxSize(700, 500));
    // A tool bar in the toolkit's box above the inside, as the main window has: given less
    // room than it needs, the box complains.
    wxToolBar* bar = frame->CreateToolBar(wxTB_HORIZONTAL | wxTB_TEXT | wxTB_NOICONS);
    for (const char* label : {"First", "Second", "Third", "Fourth", "Fifth"})
        bar->AddTool(wxID_ANY, label, wxNullBitmap);
    bar->Realize();
    frame->SetMinClientSize(wxSize(420, 260));
    KeepLeastSize(*frame);
    frame->Show();
    ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(frame->GetHandle()) != 0; },
                          testing::kPatientWait));
    ASSERT_TRUE(PumpUntil([&] { return ServerSize(*frame) == std::pair(700, 500); },
                          testing::kPatientWait));
    // The least size the window hints, as a window manager would hold it to.
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_NE(XGetWMNormalHints(XDisplay(), XWindowOf(*frame), &hints, &supplied), 0);
    ASSERT_NE(hints.flags & PMinSize, 0);
    const std::pair<int, int> least{hints.min_width, hints.min_height};
    ASSERT_GT(least.first, 300);
    ASSERT_GT(least.second, 200);

    ComplaintCount complaints;
    for (const auto& [width, height] :
         {std::pair(150, 80), std::pair(150, 80), std::pair(300, 200), std::pair(300, 200)}) {
        XResizeWindow(XDisplay(), XWindowOf(*frame), width, height);
        XFlush(XDisplay());
        // The size given reaches the window first, then the one it asks back.
        PumpUntil([&] { return ServerSize(*frame) != std::pair(width, height); },
                  std::chrono::seconds(5));
        testing::Pump();
        EXPECT_EQ(ServerSize(*frame), least) << "sized to " << width << " x " << height;
    }
    EXPECT_EQ(complaints.count, 0);

    frame->Destroy();
    testing::Pump(20, testing::PumpRound{std::chrono::milliseconds(5), true});
}

} // namespace
} // namespace varnoth
