// app/core/move_list_hover.h: MoveListHover, which move of the move list an open board preview
// shows while the pointer rests over the list: the move under the pointer, whenever it differs
// from the one last shown this way.
#pragma once

#include "app/core/pane_layout.h"
#include "game/move_node.h"

namespace varnoth {

class SWnd;

class MoveListHover {
  public:
    /// The node for the preview when the pointer is at (x, y) in the owner's client
    /// coordinates, over pane at rect: the node whose move is under the point (SWnd::FindLine,
    /// SWnd::NodeAtPoint), when there is one and it is not the node last returned; that node
    /// is then remembered. kNoNode otherwise (outside the pane, between moves, or the same
    /// move again).
    NodeRef NodeToShow(const SWnd& pane, const PaneRect& rect, int x, int y);

  private:
    NodeRef last_ = kNoNode;
};

} // namespace varnoth
