// support/ui/frame_extents_request.h: the frame a window manager on X11 will put around a
// top-level window, asked of it before the window is first shown.
#pragma once

#include <optional>

class wxTopLevelWindow;

namespace varnoth {

/// The thickness of a window manager's frame on each side of a window, in pixels.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

/// Realises window (not shown yet) and asks the window manager which frame it will put around it
/// (_NET_REQUEST_FRAME_EXTENTS), waiting a second at most for the answer. Nothing on a display
/// that is not X11, without a window manager that answers such a request, or when none came in
/// time.
std::optional<FrameExtents> RequestFrameExtents(wxTopLevelWindow& window);

/// The frame the window manager tells for window now (its _NET_FRAME_EXTENTS on X11); nothing
/// while it tells none, or before the window is realised.
std::optional<FrameExtents> FrameExtentsTold(const wxTopLevelWindow& window);

} // namespace varnoth
