// app/ui/drag_bar.h: SDragBar, one splitter bar of the main window: a thin child window that the
// user drags with the left mouse button; on release the frame takes its new place.
#pragma once

#include "app/core/pane_layout.h"

#include <functional>
#include <wx/window.h>

namespace varnoth {

class SDragBar final : public wxWindow {
  public:
    /// Called on release with the bar and its new left edge (vertical bar) or top edge
    /// (horizontal bar) in the parent's client coordinates.
    using Released = std::function<void(DraggedBar bar, int position)>;

    /// A bar of kind bar in parent (the board canvas), with window id id.
    SDragBar(wxWindow* parent, wxWindowID id, DraggedBar bar, Released released);

    DraggedBar Kind() const { return bar_; }
    bool IsVertical() const { return bar_ == DraggedBar::Vertical; }
    bool IsDragging() const { return dragging_; }

  private:
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    /// The bar's leading edge in parent coordinates for the pointer at point (bar coordinates).
    int EdgeFor(const wxPoint& point) const;

    DraggedBar bar_;
    Released released_;
    bool dragging_ = false;
    int grab_ = 0; ///< the pointer's distance from the bar's leading edge when the drag began
};

} // namespace varnoth
