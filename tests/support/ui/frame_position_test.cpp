// Window tests of KeepFramePosition under a window manager, openbox or icewm: a window moved by the
// window manager gives its frame's corner for its position after another window of the same
// decoration was let go of, for which the window manager reports the frame of none; and a place
// sent for the window that is not where its inside stands (icewm's, as it maps a window, is short
// by its border) is not taken. And a window the window manager has maximised, made full screen or
// restored is in no state told (WindowStateTold) until the toolkit has had the notice of it.
#include "support/ui/frame_position.h"
#include "tests/support/ui/event_pump.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>
#include <wx/frame.h>

// Xlib's macros (None, Bool) come after the headers they would break.
#include "tests/support/ui/x_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace varnoth {
namespace {

using testing::PumpUntil;
using testing::XDisplay;
using testing::XWindowOf;

/// The outer corner, on the screen, of the frame the window manager put window in: the window that
/// holds it among the root window's children (openbox puts the window straight into its frame,
/// icewm into a container inside its frame).
wxPoint FrameCorner(const wxTopLevelWindow& window) {
    ::Window frame = XWindowOf(window);
    for (;;) {
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        XQueryTree(XDisplay(), frame, &root, &parent, &children, &count);
        if (children != nullptr)
            XFree(children);
        if (parent == 0 || parent == root)
            break;
        frame = parent;
    }
    XWindowAttributes attributes{};
    XGetWindowAttributes(XDisplay(), frame, &attributes);
    return {attributes.x, attributes.y};
}

/// A point as a pair that a failure message shows.
std::pair<int, int> XY(const wxPoint& point) {
    return {point.x, point.y};
}

/// The top of the frame the window manager tells for window (its _NET_FRAME_EXTENTS), -1 while it
/// tells none.
long FrameTopTold(const wxTopLevelWindow& window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(
        XDisplay(), XWindowOf(window), XInternAtom(XDisplay(), "_NET_FRAME_EXTENTS", False), 0, 4,
        False, XA_CARDINAL, &type, &format, &count, &after, &data);
    // Four longs: left, right, top, bottom.
    const long top = status == Success && data != nullptr && count == 4
                         ? reinterpret_cast<const long*>(data)[2]
                         : -1;
    if (data != nullptr)
        XFree(data);
    return top;
}

/// Whether window is on the screen in a frame the window manager has told.
bool Framed(const wxTopLevelWindow& window) {
    return window.IsShown() && gtk_widget_get_mapped(window.GetHandle()) &&
           FrameTopTold(window) > 0;
}

TEST(FramePositionWindowManager, APlaceSentThatIsNotWhereTheInsideStandsIsNotTaken) {
    if (std::getenv("VARNOTH_WINDOW_MANAGER") == nullptr)
        GTEST_SKIP()
            << "no window manager: run by the window_manager tests under openbox and icewm";
    auto* window = new wxFrame(nullptr, wxID_ANY, "placed", wxPoint(100, 120), wxSize(400, 300));
    KeepFramePosition(*window);
    window->Show();
    ASSERT_TRUE(PumpUntil([&] { return Framed(*window); }));
    ASSERT_TRUE(PumpUntil([&] { return window->GetPosition() == FrameCorner(*window); }));
    testing::Pump();

    // A notice of the window's place five pixels short of where its inside stands on both axes,
    // as icewm sends one as it maps a window.
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gtk_widget_get_window(window->GetHandle()), &x, &y);
    XEvent notice{};
    notice.xconfigure.type = ConfigureNotify;
    notice.xconfigure.display = XDisplay();
    notice.xconfigure.event = XWindowOf(*window);
    notice.xconfigure.window = XWindowOf(*window);
    notice.xconfigure.x = x - 5;
    notice.xconfigure.y = y - 5;
    notice.xconfigure.width = window->GetClientSize().x;
    notice.xconfigure.height = window->GetClientSize().y;
    XSendEvent(XDisplay(), XWindowOf(*window), False, StructureNotifyMask, &notice);
    XSync(XDisplay(), False);
    testing::Pump();
    EXPECT_EQ(XY(window->GetPosition()), XY(FrameCorner(*window)));

    window->Destroy();
    testing::Pump(20, testing::PumpRound{std::chrono::milliseconds(5), true});
}

TEST(FramePositionWindowManager, AWindowMovedAfterAnotherIsLetGoStandsAtItsFramesCorner) {
    if (std::getenv("VARNOTH_WINDOW_MANAGER") == nullptr)
        GTEST_SKIP()
            << "no window manager: run by the window_manager tests under openbox and icewm";
    auto* kept = new wxFrame(nullptr, wxID_ANY, "kept", wxPoint(100, 100), wxSize(400, 300));
    KeepFramePosition(*kept);
    kept->Show();
    ASSERT_TRUE(PumpUntil([&] { return Framed(*kept); }));
    ASSERT_TRUE(PumpUntil([&] { return kept->GetPosition() == FrameCorner(*kept); }));

    // A window of the same decoration, shown and hidden: letting go of it, the window manager
    // reports a frame of nothing around it, which the toolkit takes in.
    auto* other = new wxFrame(nullptr, wxID_ANY, "other", wxPoint(300, 200), wxSize(300, 200));
    other->Show();
    ASSERT_TRUE(PumpUntil([&] { return Framed(*other); }));
    other->Hide();
    // openbox does; icewm keeps telling the frame it had.
    if (std::string_view(std::getenv("VARNOTH_WINDOW_MANAGER")) == "openbox") {
        ASSERT_TRUE(PumpUntil([&] { return other->m_decorSize.top == 0; }));
    }
    testing::Pump();

    // Moved by the window manager, as a user's drag would move it.
    const wxPoint before = kept->GetPosition();
    XMoveWindow(XDisplay(), XWindowOf(*kept), before.x + 80, before.y + 60);
    XFlush(XDisplay());
    ASSERT_TRUE(PumpUntil([&] { return FrameCorner(*kept) != before; }));
    ASSERT_TRUE(PumpUntil([&] { return kept->GetPosition() != before; }));
    testing::Pump();
    EXPECT_EQ(XY(kept->GetPosition()), XY(FrameCorner(*kept)));
    EXPECT_EQ(XY(kept->GetRect().GetTopLeft()), XY(FrameCorner(*kept)));

    other->Destroy();
    kept->Destroy();
    testing::Pump(20, testing::PumpRound{std::chrono::milliseconds(5), true});
}

/// Asks the window manager, as a pager or wmctrl does, to add the states named (atoms such as
/// _NET_WM_STATE_FULLSCREEN, one or two) to window, or to take them off.
void AskState(const wxTopLevelWindow& window, bool add, const std::vector<const char*>& states) {
    Display* display = XDisplay();
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = XWindowOf(window);
    request.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = add ? 1 : 0;
    for (std::size_t i = 0; i < states.size() && i < 2; ++i)
        request.xclient.data.l[1 + i] = static_cast<long>(XInternAtom(display, states[i], False));
    // From a pager: a user's own request.
    request.xclient.data.l[3] = 2;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
}

/// Whether the display server holds every state named in window's _NET_WM_STATE.
bool StatesOnServer(const wxTopLevelWindow& window, const std::vector<const char*>& states) {
    Display* display = XDisplay();
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status =
        XGetWindowProperty(display, XWindowOf(window), XInternAtom(display, "_NET_WM_STATE", False),
                           0, 64, False, XA_ATOM, &type, &format, &count, &after, &data);
    std::size_t found = 0;
    if (status == Success && data != nullptr && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (const char* state : states) {
            const Atom wanted = XInternAtom(display, state, False);
            for (unsigned long i = 0; i < count; ++i) {
                if (atoms[i] == wanted) {
                    ++found;
                    break;
                }
            }
        }
    }
    if (data != nullptr)
        XFree(data);
    return found == states.size();
}

/// Waits, without letting the toolkit read a single event, until the display server has window
/// in the states named (held) or out of them; returns whether it came to that.
bool ServerComesTo(const wxTopLevelWindow& window, const std::vector<const char*>& states,
                   bool held) {
    const auto giveUp = std::chrono::steady_clock::now() + testing::kPatientWait;
    while (StatesOnServer(window, states) != held) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

/// The toolkit's own state flags for window.
GdkWindowState ToolkitState(const wxTopLevelWindow& window) {
    return gdk_window_get_state(gtk_widget_get_window(window.GetHandle()));
}

TEST(FramePositionWindowManager, AStateTheWindowManagerHasNotToldYetIsNoStateAtAll) {
    if (std::getenv("VARNOTH_WINDOW_MANAGER") == nullptr)
        GTEST_SKIP()
            << "no window manager: run by the window_manager tests under openbox and icewm";
    struct Case {
        const char* name;
        std::vector<const char*> states;
        GdkWindowState flag;
    };
    const Case cases[] = {
        {"maximised",
         {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"},
         GDK_WINDOW_STATE_MAXIMIZED},
        {"full screen", {"_NET_WM_STATE_FULLSCREEN"}, GDK_WINDOW_STATE_FULLSCREEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* window =
            new wxFrame(nullptr, wxID_ANY, "stated", wxPoint(150, 140), wxSize(500, 360));
        KeepFramePosition(*window);
        window->Show();
        ASSERT_TRUE(PumpUntil([&] { return Framed(*window); }));
        testing::Pump();
        EXPECT_TRUE(WindowStateTold(*window));
        EXPECT_TRUE(InNormalState(*window));

        // Between the window manager's putting the window in the state and the toolkit's notice
        // of it, the toolkit has it as it was (icewm moves and sizes a window first, and says so
        // after), and the place and size it holds then are no normal ones.
        AskState(*window, true, c.states);
        ASSERT_TRUE(ServerComesTo(*window, c.states, true));
        ASSERT_EQ(ToolkitState(*window) & c.flag, 0);
        EXPECT_FALSE(WindowStateTold(*window));
        EXPECT_FALSE(InNormalState(*window));
        ASSERT_TRUE(PumpUntil([&] { return (ToolkitState(*window) & c.flag) != 0; },
                              testing::kPatientWait));
        testing::Pump();
        EXPECT_TRUE(WindowStateTold(*window));
        EXPECT_FALSE(InNormalState(*window));

        // Restored: the same until the toolkit is told.
        AskState(*window, false, c.states);
        ASSERT_TRUE(ServerComesTo(*window, c.states, false));
        ASSERT_NE(ToolkitState(*window) & c.flag, 0);
        EXPECT_FALSE(WindowStateTold(*window));
        EXPECT_FALSE(InNormalState(*window));
        ASSERT_TRUE(PumpUntil([&] { return (ToolkitState(*window) & c.flag) == 0; },
                              testing::kPatientWait));
        testing::Pump();
        EXPECT_TRUE(WindowStateTold(*window));
        EXPECT_TRUE(InNormalState(*window));

        window->Destroy();
        testing::Pump(20, testing::PumpRound{std::chrono::milliseconds(5), true});
    }
}

} // namespace
} // namespace varnoth
