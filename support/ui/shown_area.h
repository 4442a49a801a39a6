// support/ui/shown_area.h: the part of a window's client area that can be seen, and so painted:
// what of it the windows it lies in leave inside their own bounds.
#pragma once

#include <wx/gdicmn.h>

class wxWindow;

namespace varnoth {

/// The part of window's client area, in its client coordinates, that the toolkit can paint: the
/// client area cut at the edges of each window it lies in, its top-level window's included. A
/// list wider than the dialog it stands in is cut at the dialog's edge, and the toolkit drops a
/// request to repaint what lies beyond: no painting ever comes of it. The whole client area with
/// a toolkit other than GTK, and before the window is realised.
wxRect ShownArea(const wxWindow& window);

} // namespace varnoth
