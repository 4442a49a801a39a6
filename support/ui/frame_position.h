// support/ui/frame_position.h: a top-level window's position kept at its frame's outer corner
// under a window manager on X11, whatever other windows of the program the window manager frames
// or lets go of.
#pragma once

class wxTopLevelWindow;

namespace varnoth {

/// Makes the position the toolkit gives window as the window manager moves it (GetPosition,
/// GetRect and its move events) the outer corner of window's own frame. The toolkit takes the
/// position from where the window manager puts the window's inside, less a frame thickness that
/// all windows of the same decoration share: the last one told for any of them, so that the
/// thinner frame of a dialog, or the frame of none that the window manager reports for a window
/// it lets go of, moved this window by the difference. Call it once the window is created; a
/// second call changes nothing.
void KeepFramePosition(wxTopLevelWindow& window);

/// Whether the toolkit has been told the state (maximised or not) that the window manager has
/// window in: not between the window manager's maximising or restoring it and its saying so, when
/// the place and size the toolkit has for window belong to neither state.
bool WindowStateTold(const wxTopLevelWindow& window);

} // namespace varnoth
