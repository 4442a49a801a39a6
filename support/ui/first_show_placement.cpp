// support/ui/first_show_placement.cpp: the toolkit holds the first showing of a top-level window
// back until the window manager has told the thickness of its frame, so that the outer size comes
// out as set. Meanwhile the window is realised at 2 x 1 pixels, and when it is shown at last the
// toolkit neither moves it to the position it was given (the window manager places it itself)
// nor gives its widgets more than those pixels at first (a tool bar complains of a negative
// width). Shown at once instead, the window opens where it was put, with its widgets laid out in
// its own size; the frame, learnt a moment later, is then taken off that size once.
#include "support/ui/first_show_placement.h"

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

// Whether the toolkit has learnt the frame: it counts it into the outer size from then on.
bool FrameKnown(wxTopLevelWindow& window) {
    int width = 0;
    int height = 0;
    gtk_window_get_size(GTK_WINDOW(window.GetHandle()), &width, &height);
    return window.GetSize() != wxSize(width, height);
}

} // namespace

void KeepPlacementWhenShown(wxTopLevelWindow& window) {
    if (window.IsShown() || window.GetHandle() == nullptr)
        return;
    HeldShowing::Off(window);
    // Shown at once, the window's own part has the whole outer size; once the frame is known the
    // toolkit adds it on top, and the outer size goes back to the one given. A maximised or
    // minimised window waits until it is restored.
    const wxSize given = window.GetSize();
    auto pending = std::make_shared<bool>(true);
    window.Bind(wxEVT_SIZE, [&window, given, pending](wxSizeEvent& event) {
        event.Skip();
        if (!*pending || window.IsMaximized() || window.IsIconized() || !FrameKnown(window))
            return;
        *pending = false;
        if (window.GetSize() != given)
            window.CallAfter([&window, given] { window.SetSize(given); });
    });
}

#else

void KeepPlacementWhenShown(wxTopLevelWindow&) {}

#endif

} // namespace varnoth
