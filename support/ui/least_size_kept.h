// support/ui/least_size_kept.h: a top-level window held at its least size on X11 when another
// program sizes it smaller, with or without a window manager, and laid out in its least size when
// a window manager insists on less.
#pragma once

class wxTopLevelWindow;

namespace varnoth {

/// Makes window, whenever it is given less than the least size it tells the window manager (its
/// size hints' minimum, the toolkit's least size of its widgets or the one set for it), lay its
/// widgets out in its least size, cut off where the window is smaller, and ask once for each such
/// size to be sized back to its least size. Without a window manager, or under one that lets
/// another program's size through, the window took that size (the toolkit complaining on the
/// standard error that its widgets had less room than they need) and, from the second time on,
/// kept it; a size that the window manager insists on (a tiling one's tile) is kept, and asked
/// about no more. Call it once the window is created; a second call changes nothing.
void KeepLeastSize(wxTopLevelWindow& window);

} // namespace varnoth
