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

/// Whether the toolkit has been told the state (maximised, full screen or neither) that the window
/// manager has window in: not between the window manager's maximising, making full screen or
/// restoring it and its saying so, when the place and size the toolkit has for window belong to
/// neither state.
bool WindowStateTold(const wxTopLevelWindow& window);

/// Whether window is in its normal state, as the window manager has told it: neither maximised,
/// minimised nor full screen. Only then are its place and size, while it is shown, the ones to
/// keep for its next opening.
bool InNormalState(const wxTopLevelWindow& window);

} // namespace varnoth
