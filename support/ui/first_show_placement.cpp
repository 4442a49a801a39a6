// support/ui/first_show_placement.cpp: the outer size of a window as the toolkit keeps it is its
// own part plus the window manager's frame, which the toolkit takes from the last window of the
// same kind of decoration, or takes as nothing for the program's first window, until the window
// manager tells this window's own. Shown with a frame of nothing, a window given a rectangle near
// the screen's bottom was moved up by the window manager to keep it on the screen (its inside
// given the whole rectangle), and one given its least height took that height as the least of its
// inside. So the window manager is asked for the frame before the first showing, and the inside
// is given the rectangle less that frame. And the toolkit holds the first showing of a window
// with no such frame learnt yet back until it is told: meanwhile the window is realised at 2 x 1
// pixels, and when it is shown at last the toolkit neither moves it to the position it was given
// (the window manager places it itself) nor gives its widgets more than those pixels at first (a
// tool bar complains of a negative width). Shown at once instead, the window opens where it was
// put, with its widgets laid out in its own size; should the frame the window manager puts around
// it differ from the one it told, the outer size goes back to the one given when it is told.
#include "support/ui/first_show_placement.h"

#include "support/ui/frame_extents_request.h"
#include "support/ui/frame_position.h"

#include <memory>
#include <optional>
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

// The outer size of the same inside as size, an outer size over the frame from, over the frame
// to; a side left unset (wxDefaultCoord) stays so.
wxSize OverFrame(wxSize size, const wxTopLevelWindow::DecorSize& from,
                 const wxTopLevelWindow::DecorSize& to) {
    if (size.x != wxDefaultCoord)
        size.x += to.left + to.right - from.left - from.right;
    if (size.y != wxDefaultCoord)
        size.y += to.top + to.bottom - from.top - from.bottom;
    return size;
}

// Makes extents the frame the toolkit counts around window, not shown yet and resizable, and gives
// its inside its outer size less that frame, as the toolkit does for a size set once the frame is
// known; or, to keep the inside, makes the outer size the inside plus that frame. The inside of a
// window sized by it was counted from the frame the toolkit had then, which is the last one told
// for any window: a dialog that cannot be resized has a thinner one.
void TakeFrame(wxTopLevelWindow& window, const FrameExtents& extents, KeptSize kept) {
    int insideWidth = 0;
    int insideHeight = 0;
    window.GTKDoGetSize(&insideWidth, &insideHeight);
    if (kept == KeptSize::Inside) {
        window.m_width = insideWidth + extents.left + extents.right;
        window.m_height = insideHeight + extents.top + extents.bottom;
    }
    wxTopLevelWindow::DecorSize decor;
    decor.left = extents.left;
    decor.right = extents.right;
    decor.top = extents.top;
    decor.bottom = extents.bottom;
    // The least and greatest sizes were set as insides (SetMinClientSize) and kept as outer sizes
    // over the frame the toolkit counted then; over this frame they keep those insides. Kept as
    // outer sizes, a least size counted over the thinner frame of a dialog that cannot be resized
    // came out smaller inside by the difference: the window could be made smaller than its
    // controls need, and one whose least size is more than the size it was given opened smaller.
    const wxSize least = OverFrame(window.GetMinSize(), window.m_decorSize, decor);
    const wxSize greatest = OverFrame(window.GetMaxSize(), window.m_decorSize, decor);
    // Set before the toolkit is told it, which then only keeps it for the next window of the same
    // decoration: told a frame that differs from the one it counts, it would grow the outer size
    // by the difference, and a least size equal to the outer size with it.
    window.m_decorSize = decor;
    window.GTKUpdateDecorSize(decor);
    window.m_useCachedClientSize = false;
    // The window manager's size hints are the least and greatest sizes less the frame.
    if (least != wxDefaultSize || greatest != wxDefaultSize)
        window.SetSizeHints(least, greatest);
    int width = 0;
    int height = 0;
    window.GTKDoGetSize(&width, &height);
    gtk_window_resize(GTK_WINDOW(window.GetHandle()), width, height);
}

// Maximises the window the first time it is mapped, and no more.
gboolean MaximiseOnce(GtkWidget* widget, GdkEvent*, gpointer data) {
    g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(MaximiseOnce), data);
    static_cast<wxTopLevelWindow*>(data)->Maximize();
    return FALSE;
}

} // namespace

void MaximiseWhenShown(wxTopLevelWindow& window) {
    GtkWidget* widget = window.GetHandle();
    if (window.IsShown() || widget == nullptr) {
        window.Maximize();
        return;
    }
    g_signal_connect_after(widget, "map-event", G_CALLBACK(MaximiseOnce), &window);
}

void KeepPlacementWhenShown(wxTopLevelWindow& window, KeptSize kept) {
    KeepFramePosition(window);
    GtkWidget* widget = window.GetHandle();
    if (window.IsShown() || widget == nullptr)
        return;
    HeldShowing::Off(window);
    // A window that cannot be resized is as large as the inside the toolkit asks for it, its
    // controls' room, whatever frame is put around it; and the frame the window manager tells
    // for it before it is shown is the one of a window that can be resized, as the toolkit
    // tells the window manager that it cannot only as it shows it (icewm then draws a thinner
    // one).
    if (!gtk_window_get_resizable(GTK_WINDOW(widget)))
        return;
    if (const std::optional<FrameExtents> extents = RequestFrameExtents(window))
        TakeFrame(window, *extents, kept);
    auto given = std::make_shared<GivenSize>(GivenSize{&window, window.GetSize()});
    g_signal_connect_data(widget, "property-notify-event", G_CALLBACK(OnPropertyNotify),
                          new GivenSizeRef(given), Release, G_CONNECT_AFTER);
    window.Bind(wxEVT_SIZE, [given](wxSizeEvent& event) {
        event.Skip();
        given->PutBack();
    });
}

#else

void MaximiseWhenShown(wxTopLevelWindow& window) {
    window.Maximize();
}

void KeepPlacementWhenShown(wxTopLevelWindow&, KeptSize) {}

#endif

} // namespace varnoth
