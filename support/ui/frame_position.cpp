// support/ui/frame_position.cpp: the toolkit takes a top-level window's position from each
// configure event, which tells where the window manager put the window's inside (in screen
// coordinates, whether the window manager sent it or the display server did), less the frame
// thickness that it keeps once for all windows of the same decoration. That thickness is the
// last one told for any such window: a dialog with a thinner frame, or a window being closed,
// for which the window manager reports the frame of none as it lets go of it. The main window,
// activated again after the engine window closed, was then put at its inside's corner, 22 pixels
// lower and one to the right of its frame's, and stored there for the next start. Before the
// toolkit reads a configure event of a window kept here, the shared thickness is made the
// window's own, which the window manager tells for that window alone.
#include "support/ui/frame_position.h"

#include <wx/toplevel.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace varnoth {

#ifdef __WXGTK__

namespace {

// Marks a window whose events are watched already.
constexpr char kKeptKey[] = "varnoth-frame-position-kept";

// Runs before the toolkit's own handlers of each event of the window. Only a mapped window is
// framed; and a window whose first showing the toolkit holds back is not mapped yet, which
// keeps this from showing it.
gboolean BeforeEvent(GtkWidget* widget, GdkEvent* event, gpointer data) {
    if (event->type == GDK_CONFIGURE && gtk_widget_get_mapped(widget)) {
        auto* window = static_cast<wxTopLevelWindow*>(data);
        // The window's own thickness given again changes nothing of the window but what the
        // toolkit keeps for its decoration (it keeps nothing for a maximised one).
        window->GTKUpdateDecorSize(window->m_decorSize);
    }
    return FALSE;
}

} // namespace

void KeepFramePosition(wxTopLevelWindow& window) {
    GtkWidget* widget = window.GetHandle();
    if (widget == nullptr || g_object_get_data(G_OBJECT(widget), kKeptKey) != nullptr)
        return;
    g_object_set_data(G_OBJECT(widget), kKeptKey, &window);
    g_signal_connect(widget, "event", G_CALLBACK(BeforeEvent), &window);
}

#else

void KeepFramePosition(wxTopLevelWindow&) {}

#endif

} // namespace varnoth
