// support/ui/shown_area.cpp: a window's shown area, taken from where GDK clips its drawing and its
// requests to repaint.
#include "support/ui/shown_area.h"

#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace varnoth {

wxRect ShownArea(const wxWindow& window) {
    const wxRect client(wxPoint(0, 0), window.GetClientSize());
#ifdef __WXGTK__
    GdkWindow* drawn = window.GTKGetDrawingWindow();
    if (drawn == nullptr)
        return client;
    // The region is the window's own rectangle cut at each enclosing window's, which GDK also cuts
    // every request to repaint the window at.
    cairo_region_t* clip = gdk_window_get_clip_region(drawn);
    cairo_rectangle_int_t box{0, 0, 0, 0};
    cairo_region_get_extents(clip, &box);
    cairo_region_destroy(clip);
    return client.Intersect(wxRect(box.x, box.y, box.width, box.height));
#else
    return client;
#endif
}

} // namespace varnoth
