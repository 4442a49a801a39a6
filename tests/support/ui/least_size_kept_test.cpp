// Window tests of KeepLeastSize. On a display without a window manager, where nothing else holds
// a window at its least size: sized below it by another program, again and again, the window
// returns to it each time, and the toolkit has nothing to complain of. On a display of its own,
// whose window manager's part the test plays as a tiling one does: a tile smaller than the least
// size is kept, asked about once, and the widgets keep their least size.
#include "support/ui/least_size_kept.h"
#include "tests/support/ui/event_pump.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <utility>
#include <vector>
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

/// The least size window hints to a window manager, as a pair.
std::pair<int, int> HintedLeastSize(const wxTopLevelWindow& window) {
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(XDisplay(), XWindowOf(window), &hints, &supplied) == 0 ||
        (hints.flags & PMinSize) == 0)
        return {0, 0};
    return {hints.min_width, hints.min_height};
}

/// A frame with a tool bar in the toolkit's box above the inside, as the main window has: given
/// less room than it needs, the box complains. Its inside is at least 420 x 260.
wxFrame* FrameWithToolBar(wxSize size) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "least", wxPoint(60, 60), size);
    wxToolBar* bar = frame->CreateToolBar(wxTB_HORIZONTAL | wxTB_TEXT | wxTB_NOICONS);
    for (const char* label : {"First", "Second", "Third", "Fourth", "Fifth"})
        bar->AddTool(wxID_ANY, label, wxNullBitmap);
    bar->Realize();
    frame->SetMinClientSize(wxSize(420, 260));
    return frame;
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
    wxFrame* frame = FrameWithToolBar(wxSize(700, 500));
    KeepLeastSize(*frame);
    frame->Show();
    ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(frame->GetHandle()) != 0; },
                          testing::kPatientWait));
    ASSERT_TRUE(PumpUntil([&] { return ServerSize(*frame) == std::pair(700, 500); },
                          testing::kPatientWait));
    // The least size the window hints, as a window manager would hold it to.
    const std::pair<int, int> least = HintedLeastSize(*frame);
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

/// The part of a tiling window manager, played on a second connection to a display that has no
/// window manager: each window is put in a tile whose size the window cannot change. A window's
/// request for another size is refused, answered as ICCCM says with a notice of the size it has,
/// and counted.
class TilingWindowManager {
  public:
    TilingWindowManager() : display_(XOpenDisplay(nullptr)) {
        if (display_ == nullptr)
            return;
        // Another window manager's redirection makes the display server refuse this one.
        const XErrorHandler toolkits = XSetErrorHandler(&TilingWindowManager::OnError);
        refused_ = false;
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureRedirectMask);
        XSync(display_, False);
        XSetErrorHandler(toolkits);
        managing_ = !refused_;
    }
    ~TilingWindowManager() {
        if (display_ != nullptr)
            XCloseDisplay(display_);
    }
    TilingWindowManager(const TilingWindowManager&) = delete;
    TilingWindowManager& operator=(const TilingWindowManager&) = delete;

    /// Whether it manages the display (no other window manager did).
    bool Managing() const { return managing_; }

    /// The tile's size, given to the windows from their mapping on.
    void SetTile(int width, int height) {
        tile_ = {width, height};
        for (::Window window : windows_)
            XResizeWindow(display_, window, static_cast<unsigned>(width),
                          static_cast<unsigned>(height));
        XFlush(display_);
    }

    /// Answers what the windows have asked so far.
    void Serve() {
        while (XPending(display_) > 0) {
            XEvent event{};
            XNextEvent(display_, &event);
            if (event.type == MapRequest) {
                const ::Window window = event.xmaprequest.window;
                windows_.push_back(window);
                XMoveResizeWindow(display_, window, 0, 0, static_cast<unsigned>(tile_.first),
                                  static_cast<unsigned>(tile_.second));
                XMapWindow(display_, window);
            } else if (event.type == ConfigureRequest) {
                ++requests;
                XEvent notice{};
                notice.xconfigure.type = ConfigureNotify;
                notice.xconfigure.display = display_;
                notice.xconfigure.event = event.xconfigurerequest.window;
                notice.xconfigure.window = event.xconfigurerequest.window;
                notice.xconfigure.width = tile_.first;
                notice.xconfigure.height = tile_.second;
                XSendEvent(display_, event.xconfigurerequest.window, False, StructureNotifyMask,
                           &notice);
            }
        }
        XFlush(display_);
    }

    /// The requests of the windows to be placed or sized otherwise.
    int requests = 0;

  private:
    static int OnError(Display*, XErrorEvent*) {
        refused_ = true;
        return 0;
    }

    static inline bool refused_ = false;
    Display* display_;
    bool managing_ = false;
    std::pair<int, int> tile_{300, 200};
    std::vector<::Window> windows_;
};

TEST(LeastSizeKeptOwnDisplay, ATileBelowTheLeastSizeIsAskedAboutOnceAndTheWidgetsKeepTheirs) {
    TilingWindowManager manager;
    ASSERT_TRUE(manager.Managing()) << "another window manager runs on the display";
    manager.SetTile(300, 200);
    wxFrame* frame = FrameWithToolBar(wxSize(700, 500));
    KeepLeastSize(*frame);
    ComplaintCount complaints;
    frame->Show();
    const auto served = [&](auto done) {
        return [&manager, done] {
            manager.Serve();
            return done();
        };
    };
    ASSERT_TRUE(PumpUntil(served([&] { return gtk_widget_get_mapped(frame->GetHandle()) != 0; }),
                          testing::kPatientWait));
    const std::pair<int, int> least = HintedLeastSize(*frame);
    ASSERT_GT(least.first, 300);
    ASSERT_GT(least.second, 200);

    // Each tile below the least size: the window asks once to be sized back (the toolkit may ask
    // once more as the window is first shown), is refused, and rests.
    for (const auto& [width, height] : {std::pair(300, 200), std::pair(250, 400)}) {
        const int before = manager.requests;
        manager.SetTile(width, height);
        PumpUntil(served([] { return false; }), 100);
        EXPECT_EQ(ServerSize(*frame), std::pair(width, height));
        EXPECT_LE(manager.requests - before, 2) << "in a tile of " << width << " x " << height;
        // The widgets keep the least size, cut off where the tile ends.
        const wxSize inside = frame->GetClientSize();
        EXPECT_GE(inside.x, 420) << "in a tile of " << width << " x " << height;
        EXPECT_GE(inside.y, 260) << "in a tile of " << width << " x " << height;
    }
    // A tile as large as the least size or larger is taken without a word.
    const int before = manager.requests;
    manager.SetTile(800, 600);
    PumpUntil(served([] { return false; }), 100);
    EXPECT_EQ(ServerSize(*frame), std::pair(800, 600));
    EXPECT_EQ(manager.requests, before);
    EXPECT_EQ(frame->GetSize(), wxSize(800, 600));
    EXPECT_EQ(complaints.count, 0);

    frame->Destroy();
    testing::Pump(20, testing::PumpRound{std::chrono::milliseconds(5), true});
}

} // namespace
} // namespace varnoth
