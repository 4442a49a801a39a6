// app/ui/drag_bar.cpp: dragging a splitter bar. The toolkit cannot draw an exclusive-or ghost on
// every desktop, so the bar itself follows the pointer along its axis while it is dragged.
#include "app/ui/drag_bar.h"

#include <wx/settings.h>

namespace varnoth {

// The bar starts at 1×1 pixels with a cursor that shows its axis. Its four mouse handlers carry
// out the drag: press begins it, motion moves it, release reports it, and losing the capture ends
// it.
SDragBar::SDragBar(wxWindow* parent, wxWindowID id, DraggedBar bar, Released released)
    : wxWindow(parent, id, wxDefaultPosition, wxSize(1, 1), wxBORDER_NONE), bar_(bar),
      released_(std::move(released)) {
    SetCursor(wxCursor(IsVertical() ? wxCURSOR_SIZEWE : wxCURSOR_SIZENS));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    Bind(wxEVT_LEFT_DOWN, &SDragBar::OnLeftDown, this);
    Bind(wxEVT_MOTION, &SDragBar::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &SDragBar::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &SDragBar::OnCaptureLost, this);
}

// The pointer is turned into parent coordinates and the grab offset is taken off, so the bar keeps
// the spot where it was grabbed. For example, a bar at x=200 grabbed 3 pixels in, with the pointer
// at x=10 in bar coordinates, gives 210−3=207.
int SDragBar::EdgeFor(const wxPoint& point) const {
    const wxPoint inParent = point + GetPosition();
    return (IsVertical() ? inParent.x : inParent.y) - grab_;
}

// Capturing the mouse keeps motion and release coming to the bar while the pointer is off it.
void SDragBar::OnLeftDown(wxMouseEvent& event) {
    const wxPoint point = event.GetPosition();
    if (!wxRect(GetClientSize()).Contains(point)) {
        event.Skip();
        return;
    }
    CaptureMouse();
    dragging_ = true;
    grab_ = IsVertical() ? point.x : point.y;
}

void SDragBar::OnMotion(wxMouseEvent& event) {
    // Motion with the button no longer down is passed on and never moves the bar.
    if (!dragging_ || !event.LeftIsDown()) {
        event.Skip();
        return;
    }
    const int edge = EdgeFor(event.GetPosition());
    const wxPoint at = GetPosition();
    Move(IsVertical() ? wxPoint(edge, at.y) : wxPoint(at.x, edge));
}

void SDragBar::OnLeftUp(wxMouseEvent& event) {
    if (!dragging_) {
        event.Skip();
        return;
    }
    // The edge is taken before the capture is released, and the callback runs last, so it may lay
    // the windows out again freely.
    const int edge = EdgeFor(event.GetPosition());
    dragging_ = false;
    if (HasCapture()) {
        ReleaseMouse();
    }
    if (released_) {
        released_(bar_, edge);
    }
}

// A lost capture ends the drag without calling the callback, and the bar stays where it was last
// moved.
void SDragBar::OnCaptureLost(wxMouseCaptureLostEvent&) {
    dragging_ = false;
}

} // namespace varnoth
