// support/ui/first_show_placement.cpp: the outer size of a window as the toolkit keeps it is its
// own part plus the window manager's frame, which the toolkit takes from the last window of the
// same kind of decoration until the window manager tells this window's own (a dialog with no
// sizing border has a thinner frame than a window with one, and the next window with one opened
// would grow by the difference on every opening). And the toolkit holds the first showing of a
// window with no such frame learnt yet back until it is told: meanwhile the window is realised at
// 2 x 1 pixels, and when it is shown at last the toolkit neither moves it to the position it was
// given (the window manager places it itself) nor gives its widgets more than those pixels at
// first (a tool bar complains of a negative width). Shown at once instead, the window opens where
// it was put, with its widgets laid out in its own size; when the window manager tells its frame,
// the outer size goes back to the one given.
#include "support/ui/first_show_placement.h"

#include "support/ui/frame_position.h"

#include <memory>
#include <wx/toplevel.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace varnoth {

#ifdef __WXGTK__

namespace {

// The toolkit's flag for holding the first showing back, reached through a class of its own.
struct HeldShowing : wxTopLevelWindow {
    static void Off(wxTopLevelWindow& window) { window.*(&HeldShowing::m_deferShow) = false; }
};

// The outer size given to a window, put back once the window manager has told its frame.
struct GivenSize {
    wxTopLevelWindow* window;
    wxSize given;
    bool frameTold = false;
    bool done = false;

    // A maximised or minimised window waits until it is restored.
    void PutBack() {
        if (done || !frameTold || window->IsMaximized() || window->IsIconized())
            return;
        done = true;
        if (window->GetSize() != given) {
            wxTopLevelWindow* const shown = window;
            const wxSize size = given;
            shown->CallAfter([shown, size] { shown->SetSize(size); });
        }
    }
};

using GivenSizeRef = std::shared_ptr<GivenSize>;

// The window manager's frame told: the toolkit's own handler, connected before this one, has
// counted it into the outer size by now.
gboolean OnPropertyNotify(GtkWidget*, GdkEventProperty* event, gpointer data) {
    static const GdkAtom extents = gdk_atom_intern_static_string("_NET_FRAME_EXTENTS");
    const GivenSizeRef& kept = *static_cast<GivenSizeRef*>(data);
    if (event->atom == extents && event->state == GDK_PROPERTY_NEW_VALUE) {
        kept->frameTold = true;
        kept->PutBack();
    }
    return FALSE;
}

void Release(gpointer data, GClosure*) {
    delete static_cast<GivenSizeRef*>(data);
}

} // namespace

void KeepPlacementWhenShown(wxTopLevelWindow& window) {
    KeepFramePosition(window);
    GtkWidget* widget = window.GetHandle();
    if (window.IsShown() || widget == nullptr)
        return;
    HeldShowing::Off(window);
    auto kept = std::make_shared<GivenSize>(GivenSize{&window, window.GetSize()});
    g_signal_connect_data(widget, "property-notify-event", G_CALLBACK(OnPropertyNotify),
                          new GivenSizeRef(kept), Release, G_CONNECT_AFTER);
    window.Bind(wxEVT_SIZE, [kept](wxSizeEvent& event) {
        event.Skip();
        kept->PutBack();
    });
}

#else

void KeepPlacementWhenShown(wxTopLevelWindow&) {}

#endif

} // namespace varnoth
