// app/core/move_list_hover.cpp: MoveListHover.
#include "app/core/move_list_hover.h"

#include "app/core/move_list_pane.h"

namespace varnoth {

// The point is made pane-relative before hit testing. last_ changes only when a new node is
// returned, so leaving the list and coming back to the same move yields kNoNode.
NodeRef MoveListHover::NodeToShow(const SWnd& pane, const PaneRect& rect, int x, int y) {
    if (x < rect.left || x >= rect.right || y < rect.top || y >= rect.bottom)
        return kNoNode;
    const int line = pane.FindLine(x - rect.left, y - rect.top);
    const NodeRef node = pane.NodeAtPoint(x - rect.left, line);
    if (node == kNoNode || node == last_)
        return kNoNode;
    last_ = node;
    return node;
}

} // namespace varnoth
