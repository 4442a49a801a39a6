// support/ui/frame_extents_request.cpp: a window manager that supports _NET_REQUEST_FRAME_EXTENTS
// sets _NET_FRAME_EXTENTS on a window that it does not manage yet, telling the frame it would put
// around it as the window is now (its type, its decorations, whether it can be resized). The
// window has to exist on the display server for that, so it is realised first, in the way that
// leaves its widgets unallocated until it is shown.
#include "support/ui/frame_extents_request.h"

#include <algorithm>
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

// How long the answer is waited for, and how often the window is looked at meanwhile.
constexpr int kWaitMilliseconds = 1000;
constexpr int kPollMilliseconds = 2;

// The four numbers of _NET_FRAME_EXTENTS on window, when it holds them.
std::optional<FrameExtents> ReadExtents(Display* display, ::Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, property, 0, 4, False, XA_CARDINAL,
                                          &type, &format, &count, &after, &data);
    std::optional<FrameExtents> extents;
    if (status == Success && data != nullptr && format == 32 && count == 4) {
        // Xlib gives 32-bit items as longs.
        const long* p = reinterpret_cast<const long*>(data);
        extents = FrameExtents{static_cast<int>(p[0]), static_cast<int>(p[1]),
                               static_cast<int>(p[2]), static_cast<int>(p[3])};
    }
    if (data != nullptr)
        XFree(data);
    return extents;
}

// Realises widget, a window not realised yet, at width x height without the allocation GTK gives
// a window realised at its first size (1 x 1): the widgets are laid out when the window is shown,
// in the size it is shown at, and the window the display server makes for it has the size given
// (realised at 2 x 1, as the toolkit would, the window manager told a size of 2 x 1 back).
void RealiseUnallocated(GtkWidget* widget, int width, int height) {
    GtkAllocation first;
    gtk_widget_get_allocation(widget, &first);
    GtkAllocation sized = first;
    sized.width = std::max(width, 1);
    sized.height = std::max(height, 1);
    if (sized.width == 1 && sized.height == 1)
        sized.width = 2;
    gtk_widget_set_allocation(widget, &sized);
    gtk_widget_realize(widget);
    gtk_widget_set_allocation(widget, &first);
}

} // namespace

std::optional<FrameExtents> FrameExtentsTold(const wxTopLevelWindow& window) {
    GtkWidget* widget = window.GetHandle();
    GdkWindow* gdkWindow = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    if (gdkWindow == nullptr || !GDK_IS_X11_WINDOW(gdkWindow))
        return std::nullopt;
    Display* display = GDK_WINDOW_XDISPLAY(gdkWindow);
    return ReadExtents(display, GDK_WINDOW_XID(gdkWindow),
                       XInternAtom(display, "_NET_FRAME_EXTENTS", False));
}

std::optional<FrameExtents> RequestFrameExtents(wxTopLevelWindow& window) {
    GtkWidget* widget = window.GetHandle();
    if (widget == nullptr || window.IsShown() ||
        !GDK_IS_X11_DISPLAY(gtk_widget_get_display(widget)))
        return std::nullopt;
    GdkScreen* screen = gtk_widget_get_screen(widget);
    if (!gdk_x11_screen_supports_net_wm_hint(
            screen, gdk_atom_intern_static_string("_NET_REQUEST_FRAME_EXTENTS")))
        return std::nullopt;
    if (!gtk_widget_get_realized(widget)) {
        int width = 0;
        int height = 0;
        window.GTKDoGetSize(&width, &height);
        RealiseUnallocated(widget, width, height);
    }
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    if (gdkWindow == nullptr)
        return std::nullopt;
    Display* display = GDK_WINDOW_XDISPLAY(gdkWindow);
    const ::Window xWindow = GDK_WINDOW_XID(gdkWindow);
    const Atom property = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    // A value left from an earlier showing would be taken for the answer.
    XDeleteProperty(display, xWindow, property);

    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = xWindow;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureNotifyMask | SubstructureRedirectMask, &request);
    for (int waited = 0; waited < kWaitMilliseconds; waited += kPollMilliseconds) {
        XSync(display, False);
        if (const std::optional<FrameExtents> extents = ReadExtents(display, xWindow, property))
            return extents;
        g_usleep(kPollMilliseconds * 1000);
    }
    return std::nullopt;
}

#else

std::optional<FrameExtents> FrameExtentsTold(const wxTopLevelWindow&) {
    return std::nullopt;
}

std::optional<FrameExtents> RequestFrameExtents(wxTopLevelWindow&) {
    return std::nullopt;
}

#endif

} // namespace varnoth
