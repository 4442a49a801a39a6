// tests/support/ui/x_window.h: the display server's side of a top-level window, for the window
// tests that play a window manager's part or look at what it did. Included after the toolkit's
// headers: Xlib's macros (None, Bool) would break them.
#pragma once

#include "tests/support/ui/event_pump.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <array>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace varnoth::testing {

/// The toolkit's connection to the display server.
inline Display* XDisplay() {
    return GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
}

/// window's own window on the display server (realised).
inline ::Window XWindowOf(const wxTopLevelWindow& window) {
    return GDK_WINDOW_XID(gtk_widget_get_window(window.GetHandle()));
}

/// Sets window's _NET_FRAME_EXTENTS (left, right, top, bottom) as a window manager would, and
/// waits until the program has had the notice of it.
inline void TellFrame(const wxTopLevelWindow& window, std::array<long, 4> extents) {
    Display* display = XDisplay();
    XChangeProperty(display, XWindowOf(window), XInternAtom(display, "_NET_FRAME_EXTENTS", False),
                    XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(extents.data()), 4);
    XSync(display, False);
    Pump();
}

} // namespace varnoth::testing
