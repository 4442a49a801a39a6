// app/ui/frame_pane_hooks.cpp: what showing a game asks of the move-list pane, the comment
// windows and the preview. Until those windows exist the requests have nothing to do.
#include "app/ui/frame_win.h"

namespace varnoth {

void FrameWin::RefreshMovePane() {}

void FrameWin::RepaintMovePane() {}

void FrameWin::ShowMovePane() {}

void FrameWin::ResetMovePaneScroll() {}

int FrameWin::MovePaneFirstLine() const {
    return 0;
}

void FrameWin::SetMovePaneFirstLine(int) {}

void FrameWin::ShowNodeComments() {}

void FrameWin::ShowPreviewNode() {}

} // namespace varnoth
