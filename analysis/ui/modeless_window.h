// analysis/ui/modeless_window.h: what the modeless analysis windows share: a saved rectangle
// brought onto a display that is there now, the rectangle kept as the window moves and the window
// laid out again as it is sized, and Escape and Enter kept from closing it.
#pragma once

#include "support/rect_trim.h"

#include <functional>

class wxTopLevelWindow;

namespace varnoth {

/// Moves and sizes window to saved (left, top, right, bottom) brought onto a display that is
/// there now.
void PlaceOnDisplays(wxTopLevelWindow& window, const Rect32& saved);

/// Stores window's rectangle (left, top, right, bottom) in rect; nothing while rect is null or
/// the window is hidden or not in its normal state (InNormalState).
void StoreWindowRect(const wxTopLevelWindow& window, Rect32* rect);

/// Keeps window's outer size and position at its first showing (KeepPlacementWhenShown: call it
/// once the window is placed, before it is shown) and binds its moves and sizes: each move stores
/// its rectangle, its frame's, in the one rect() gives at that time (see StoreWindowRect), each
/// size while it is shown calls layout. The window's own handlers of those events still run.
void FollowPlacement(wxTopLevelWindow& window, std::function<Rect32*()> rect,
                     std::function<void()> layout);

/// Binds window's keys and closing: Escape and Enter neither close it nor press a button or
/// choose a row, and a request to close it calls close (which ends the window).
void KeepOpenOnKeys(wxTopLevelWindow& window, std::function<void()> close);

} // namespace varnoth
