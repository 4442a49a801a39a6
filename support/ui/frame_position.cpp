// support/ui/frame_position.cpp: the toolkit takes a top-level window's position from each
// configure event, which tells where the window manager put the window's inside (in screen
// coordinates, whether the window manager sent it or the display server did), less the frame
// thickness that it keeps once for all windows of the same decoration. That thickness is the
// last one told for any such window: a dialog with a thinner frame, or a window being closed,
// for which the window manager reports the frame of none as it lets go of it. The main window,
// activated again after the engine window closed, was then put at its inside's corner, 22 pixels
// lower and one to the right of its frame's, and stored there for the next start. Before the
// toolkit reads a configure event of a window kept here, the shared thickness is made the
// window's own, which the window manager tells for that window alone. And the place a window
// manager sends is not always where the inside stands: icewm, as it maps a window, sends a place
// short by its border on both axes, after the display server's own event with the right one, so
// that each window opened at a stored place stood five pixels up and left of it for the toolkit,
// and was stored there. The event is given the inside's place as the display server has it. And
// icewm moves a window it maximises, makes full screen or restores before it says so: the place of
// the maximised window came while the toolkit still had it at its normal size, and was kept as the
// window's normal place (the window restored at the next start stood at the screen's corner). Such
// a place is passed over, and the place is taken from the display server once the window manager
// has said which state the window is in: icewm sends nothing after that.
#include "support/ui/frame_position.h"

#include <wx/toplevel.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
// Xlib's macros (None, Bool) come after the headers they would break.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#endif

namespace varnoth {

#ifdef __WXGTK__

namespace {

// Marks a window whose events are watched already.
constexpr char kKeptKey[] = "varnoth-frame-position-kept";

// The states the window manager tells in a window's _NET_WM_STATE that the toolkit keeps too:
// maximised (both ways, as GDK counts a window maximised) and full screen, as GDK's state flags.
GdkWindowState StateOnServer(GdkWindow* window) {
    Display* display = GDK_WINDOW_XDISPLAY(window);
    const Atom horizontal = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    const Atom vertical = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, GDK_WINDOW_XID(window),
                                          XInternAtom(display, "_NET_WM_STATE", False), 0, 64,
                                          False, XA_ATOM, &type, &format, &count, &after, &data);
    bool horizontally = false;
    bool vertically = false;
    bool whole = false;
    if (status == Success && data != nullptr && format == 32) {
        // Xlib gives 32-bit items as longs.
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            horizontally = horizontally || atoms[i] == horizontal;
            vertically = vertically || atoms[i] == vertical;
            whole = whole || atoms[i] == fullScreen;
        }
    }
    if (data != nullptr)
        XFree(data);
    int state = 0;
    if (horizontally && vertically)
        state |= GDK_WINDOW_STATE_MAXIMIZED;
    if (whole)
        state |= GDK_WINDOW_STATE_FULLSCREEN;
    return static_cast<GdkWindowState>(state);
}

// The states that decide where a window stands and how large it is.
constexpr int kPlacingStates = GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN;

// Whether the window manager has maximised, made full screen or restored the window without the
// toolkit having been told yet.
bool StateUntold(GtkWidget* widget) {
    GdkWindow* window = gtk_widget_get_window(widget);
    if (window == nullptr || !GDK_IS_X11_WINDOW(window))
        return false;
    const int told = gdk_window_get_state(window) & kPlacingStates;
    return told != StateOnServer(window);
}

// Runs before the toolkit's own handlers of each event of the window. Only a mapped window's
// frame is made its own: a window is framed once mapped, and one whose first showing the toolkit
// holds back is not mapped yet, which keeps this from showing it.
gboolean BeforeEvent(GtkWidget* widget, GdkEvent* event, gpointer data) {
    if (event->type == GDK_CONFIGURE) {
        auto* window = static_cast<wxTopLevelWindow*>(data);
        // The window's own thickness given again changes nothing of the window but what the
        // toolkit keeps for its decoration (it keeps nothing for a maximised one).
        if (gtk_widget_get_mapped(widget))
            window->GTKUpdateDecorSize(window->m_decorSize);
        if (StateUntold(widget)) {
            // The place the toolkit has, counted back as it counts a place from an event.
            event->configure.x = window->m_x + window->m_decorSize.left;
            event->configure.y = window->m_y + window->m_decorSize.top;
        } else {
            gdk_window_get_origin(event->configure.window, &event->configure.x,
                                  &event->configure.y);
        }
    }
    return FALSE;
}

// Gives the toolkit the window's position as its inside's corner on the display server less its
// own frame.
void TakePlaceFromServer(GtkWidget* widget, wxTopLevelWindow& window) {
    window.GTKUpdateDecorSize(window.m_decorSize);
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
    window.GTKConfigureEvent(x, y);
}

// Runs after the toolkit has taken a frame the window manager told for the window: the window's
// position is its inside's corner less its own frame, which a window manager may tell after the
// place it sent as it mapped the window (icewm draws a thinner frame around a window that cannot
// be resized than it told before, and the place counted with the frame told before stood off by
// the difference).
gboolean AfterPropertyNotify(GtkWidget* widget, GdkEventProperty* event, gpointer data) {
    static const GdkAtom extents = gdk_atom_intern_static_string("_NET_FRAME_EXTENTS");
    if (event->atom == extents && event->state == GDK_PROPERTY_NEW_VALUE &&
        gtk_widget_get_mapped(widget) && !StateUntold(widget))
        TakePlaceFromServer(widget, *static_cast<wxTopLevelWindow*>(data));
    return FALSE;
}

// Runs after the toolkit has taken a state the window manager told for the window: the place
// held back while the state was untold is taken now. icewm restoring a window moves it, tells its
// frame and only then its state, and sends nothing after: the restored window kept the place it
// had maximised, at the screen's corner, and was stored there.
gboolean AfterWindowState(GtkWidget* widget, GdkEventWindowState* event, gpointer data) {
    if ((event->changed_mask & kPlacingStates) != 0 && gtk_widget_get_mapped(widget) &&
        !StateUntold(widget))
        TakePlaceFromServer(widget, *static_cast<wxTopLevelWindow*>(data));
    return FALSE;
}

} // namespace

bool WindowStateTold(const wxTopLevelWindow& window) {
    GtkWidget* widget = window.GetHandle();
    return widget == nullptr || !StateUntold(widget);
}

bool InNormalState(const wxTopLevelWindow& window) {
    if (window.IsMaximized() || window.IsIconized() || !WindowStateTold(window))
        return false;
    GdkWindow* shown =
        window.GetHandle() != nullptr ? gtk_widget_get_window(window.GetHandle()) : nullptr;
    return shown == nullptr || (gdk_window_get_state(shown) & GDK_WINDOW_STATE_FULLSCREEN) == 0;
}

void KeepFramePosition(wxTopLevelWindow& window) {
    GtkWidget* widget = window.GetHandle();
    if (widget == nullptr || g_object_get_data(G_OBJECT(widget), kKeptKey) != nullptr)
        return;
    g_object_set_data(G_OBJECT(widget), kKeptKey, &window);
    g_signal_connect(widget, "event", G_CALLBACK(BeforeEvent), &window);
    g_signal_connect_after(widget, "property-notify-event", G_CALLBACK(AfterPropertyNotify),
                           &window);
    g_signal_connect_after(widget, "window-state-event", G_CALLBACK(AfterWindowState), &window);
}

#else

bool WindowStateTold(const wxTopLevelWindow&) {
    return true;
}

bool InNormalState(const wxTopLevelWindow& window) {
    return !window.IsMaximized() && !window.IsIconized() && !window.IsFullScreen();
}

void KeepFramePosition(wxTopLevelWindow&) {}

#endif

} // namespace varnoth
