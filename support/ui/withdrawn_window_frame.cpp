// support/ui/withdrawn_window_frame.cpp: openbox, letting go of a window that is hidden, sets its
// _NET_FRAME_EXTENTS to nothing. The toolkit takes every new value of that property in as the
// window's frame and as the frame of all windows of its decoration, unless the event is handled
// before the toolkit's own handler sees it, as here: a window that has been on the screen and is
// not now keeps the frame it had.
#include "support/ui/withdrawn_window_frame.h"

#include "support/ui/frame_extents_request.h"

#include <optional>
#include <wx/toplevel.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace varnoth {

#ifdef __WXGTK__

namespace {

// Marks a window whose events are watched already, and one that has been on the screen.
constexpr char kWatchedKey[] = "varnoth-withdrawn-frame-watched";
constexpr char kMappedKey[] = "varnoth-withdrawn-frame-mapped";

// Runs before the toolkit's handlers of each event of the window; true keeps the event from them.
gboolean BeforeEvent(GtkWidget* widget, GdkEvent* event, gpointer data) {
    if (event->type == GDK_MAP) {
        g_object_set_data(G_OBJECT(widget), kMappedKey, widget);
        return FALSE;
    }
    static const GdkAtom extents = gdk_atom_intern_static_string("_NET_FRAME_EXTENTS");
    if (event->type != GDK_PROPERTY_NOTIFY || event->property.atom != extents ||
        event->property.state != GDK_PROPERTY_NEW_VALUE || gtk_widget_get_mapped(widget) ||
        g_object_get_data(G_OBJECT(widget), kMappedKey) == nullptr)
        return FALSE;
    const std::optional<FrameExtents> told =
        FrameExtentsTold(*static_cast<wxTopLevelWindow*>(data));
    return told && told->left == 0 && told->right == 0 && told->top == 0 && told->bottom == 0;
}

} // namespace

void KeepFrameOnWithdrawal(wxTopLevelWindow& window) {
    GtkWidget* widget = window.GetHandle();
    if (widget == nullptr || g_object_get_data(G_OBJECT(widget), kWatchedKey) != nullptr)
        return;
    g_object_set_data(G_OBJECT(widget), kWatchedKey, &window);
    if (gtk_widget_get_mapped(widget))
        g_object_set_data(G_OBJECT(widget), kMappedKey, widget);
    g_signal_connect(widget, "event", G_CALLBACK(BeforeEvent), &window);
}

#else

void KeepFrameOnWithdrawal(wxTopLevelWindow&) {}

#endif

WithdrawnWindowFrames::WithdrawnWindowFrames() {
    wxEvtHandler::AddFilter(this);
}

WithdrawnWindowFrames::~WithdrawnWindowFrames() {
    wxEvtHandler::RemoveFilter(this);
}

int WithdrawnWindowFrames::FilterEvent(wxEvent& event) {
    if (event.GetEventType() == wxEVT_CREATE) {
        if (auto* window = dynamic_cast<wxTopLevelWindow*>(event.GetEventObject()))
            KeepFrameOnWithdrawal(*window);
    }
    return Event_Skip;
}

} // namespace varnoth
