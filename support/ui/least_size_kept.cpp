// support/ui/least_size_kept.cpp: a window's least size is a hint to the window manager on X11,
// which enforces it on what the user does; another program's size reaches the window unchecked
// without a window manager, and through icewm, and a tiling window manager gives a window the size
// of its tile whatever it hints. GTK lays the widgets out in the size the display server tells,
// less than they need ("gtk_distribute_natural_allocation: assertion 'extra_space >= 0' failed"),
// and again in that size whenever a widget asks for more room later. So each notice of a size
// below the least is read by GTK as the least size: the widgets keep their least size, and what
// the window lacks of it is cut off at its right and bottom. And the window asks once to be sized
// back to its least size, which is granted without a window manager; a window manager that refuses
// answers with the size it insists on (as ICCCM says), and that size is taken as it stands: asked
// again, a tiling window manager refuses again at once, without end.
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

// Marks a window whose size notices are watched already; holds its LeastSizeWatch.
constexpr char kKeptKey[] = "varnoth-least-size-kept";

// What a watched window remembers between the display server's notices of its size.
struct LeastSizeWatch {
    // The size below the least last given to the window, for which it has asked to be sized back
    // already; 0 x 0 when the window has its least size or more.
    int askedWidth = 0;
    int askedHeight = 0;
};

// Runs on each event the display server sends the window, before GDK reads it.
GdkFilterReturn BeforeGdk(GdkXEvent* native, GdkEvent*, gpointer data) {
    auto* xevent = static_cast<XEvent*>(native);
    // A notice of the window's own size (not of a window inside it).
    if (xevent->type != ConfigureNotify || xevent->xconfigure.event != xevent->xconfigure.window)
        return GDK_FILTER_CONTINUE;
    XConfigureEvent& configure = xevent->xconfigure;
    auto& watch = *static_cast<LeastSizeWatch*>(data);
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(configure.display, configure.window, &hints, &supplied) == 0 ||
        (hints.flags & PMinSize) == 0)
        return GDK_FILTER_CONTINUE;
    const int width = std::max(configure.width, hints.min_width);
    const int height = std::max(configure.height, hints.min_height);
    if (width == configure.width && height == configure.height) {
        watch = {};
        return GDK_FILTER_CONTINUE;
    }
    if (configure.width != watch.askedWidth || configure.height != watch.askedHeight) {
        watch.askedWidth = configure.width;
        watch.askedHeight = configure.height;
        XResizeWindow(configure.display, configure.window, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
    }
    configure.width = width;
    configure.height = height;
    return GDK_FILTER_CONTINUE;
}

void Watch(GtkWidget* widget, gpointer data) {
    if (GDK_IS_X11_WINDOW(gtk_widget_get_window(widget)))
        gdk_window_add_filter(gtk_widget_get_window(widget), BeforeGdk, data);
}

void Unwatch(GtkWidget* widget, gpointer data) {
    gdk_window_remove_filter(gtk_widget_get_window(widget), BeforeGdk, data);
}

void Release(gpointer data) {
    delete static_cast<LeastSizeWatch*>(data);
}

} // namespace

void KeepLeastSize(wxTopLevelWindow& window) {
    GtkWidget* widget = window.GetHandle();
    if (widget == nullptr || g_object_get_data(G_OBJECT(widget), kKeptKey) != nullptr)
        return;
    auto* watch = new LeastSizeWatch;
    g_object_set_data_full(G_OBJECT(widget), kKeptKey, watch, Release);
    g_signal_connect(widget, "realize", G_CALLBACK(Watch), watch);
    g_signal_connect(widget, "unrealize", G_CALLBACK(Unwatch), watch);
    if (gtk_widget_get_realized(widget))
        Watch(widget, watch);
}

#else

void KeepLeastSize(wxTopLevelWindow&) {}

#endif

} // namespace varnoth
