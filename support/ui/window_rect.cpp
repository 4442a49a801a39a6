// support/ui/window_rect.cpp: SetSize, and the place asked of the window manager again, which the
// toolkit leaves out when the position does not change from the one it holds.
#include "support/ui/window_rect.h"

#include <wx/toplevel.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace varnoth {

void SetWindowRect(wxTopLevelWindow& window, int left, int top, int width, int height) {
    window.SetSize(left, top, width, height);
#ifdef __WXGTK__
    // The position the toolkit took from SetSize, passed on as the toolkit passes a new one.
    if (GtkWidget* widget = window.GetHandle(); widget != nullptr)
        gtk_window_move(GTK_WINDOW(widget), window.m_x, window.m_y);
#endif
}

} // namespace varnoth
