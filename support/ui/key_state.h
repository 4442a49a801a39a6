// support/ui/key_state.h: IsCtrlDown, IsShiftDown and IsAltDown, the modifier keys as they were
// when the event being handled was made (not the keyboard as it is now).
#pragma once

namespace varnoth {

/// True while the Ctrl key was down in the newest key or mouse event the application has
/// dispatched; false before any such event. GUI thread only.
bool IsCtrlDown();
/// As IsCtrlDown, for the Shift key.
bool IsShiftDown();
/// As IsCtrlDown, for the Alt key.
bool IsAltDown();

/// Starts following the modifiers of the key and mouse events the application dispatches. Call
/// once after the toolkit started; further calls do nothing. StopKeyStateTracking undoes it
/// (before the toolkit is cleaned up).
void StartKeyStateTracking();
void StopKeyStateTracking();

} // namespace varnoth
