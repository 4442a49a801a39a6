// support/ui/least_size_kept.cpp: a window's least size is a hint to the window manager on X11,
// which enforces it on what the user does; another program's size reaches the window unchecked
// without a window manager, and through icewm. GTK then lays the widgets out in less than they
// need ("gtk_distribute_natural_allocation: assertion 'extra_space >= 0' failed") and asks to be
// sized back to its least size only while that request is new to it: sized down a second time the
// window stayed small. A configure event that gives the window less than the least size it hints
// is kept from GTK, and the window is sized back to its least size.
#include "support/ui/least_size_kept.h"

#include <algorithm>
#include <wx/toplevel.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
// Xlib's macros (None, Bool) come after the headers they would break.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#endif

namespace varnoth {

#ifdef __WXGTK__

namespace {

// Marks a window whose events are watched already.
constexpr char kKeptKey[] = "varnoth-least-size-kept";

// Runs before GTK's own handlers of each event of the window.
gboolean BeforeEvent(GtkWidget*, GdkEvent* event, gpointer) {
    if (event->type != GDK_CONFIGURE || !GDK_IS_X11_WINDOW(event->configure.window))
        return FALSE;
    GdkWindow* window = event->configure.window;
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), &hints, &supplied) ==
            0 ||
        (hints.flags & PMinSize) == 0)
        return FALSE;
    const int width = std::max(event->configure.width, hints.min_width);
    const int height = std::max(event->configure.height, hints.min_height);
    if (width == event->configure.width && height == event->configure.height)
        return FALSE;
    // GTK never sees the size: it would lay the widgets out in it (or, told the least size
    // instead, in the size the display server has, when it lays them out again before the window
    // is sized back). The window is sized back, and the event of that size is GTK's.
    gdk_window_resize(window, width, height);
    return TRUE;
}

} // namespace

void KeepLeastSize(wxTopLevelWindow& window) {
    GtkWidget* widget = window.GetHandle();
    if (widget == nullptr || g_object_get_data(G_OBJECT(widget), kKeptKey) != nullptr)
        return;
    g_object_set_data(G_OBJECT(widget), kKeptKey, &window);
    g_signal_connect(widget, "event", G_CALLBACK(BeforeEvent), nullptr);
}

#else

void KeepLeastSize(wxTopLevelWindow&) {}

#endif

} // namespace varnoth
