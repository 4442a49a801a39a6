// support/ui/window_rect.h: a top-level window moved and sized to a rectangle before its first
// showing, wherever on the screen that rectangle stands.
#pragma once

class wxTopLevelWindow;

namespace varnoth {

/// Moves window's outer corner to left, top and sizes it to width x height, as SetSize does, and
/// asks the window manager for that place even when it is the screen's corner: the toolkit passes
/// a position on only when it differs from the one it holds, and it holds 0,0 for a window not
/// placed yet, so that a window put at 0,0 was left where the window manager chose.
void SetWindowRect(wxTopLevelWindow& window, int left, int top, int width, int height);

} // namespace varnoth
