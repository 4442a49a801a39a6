// support/ui/first_show_placement.h: a top-level window's first showing kept at the rectangle it
// was given before it, frame included, under a window manager on X11, and maximised after it.
#pragma once

class wxTopLevelWindow;

namespace varnoth {

/// Which of a window's sizes its first showing keeps: the outer one, frame included, as SetSize
/// gives it, or the inside, as SetClientSize gives it (a dialog sized from its template).
enum class KeptSize { Outer, Inside };

/// Makes window's first showing keep the position and the size it has now (the outer size, frame
/// included, as SetSize gave it, or the inside as SetClientSize gave it) and the insides of its
/// least and greatest sizes, however thick the window manager's frame turns out to be, and keeps
/// its position its frame's from then on (KeepFramePosition). Call it after placing the window
/// and before showing it; the first showing of a window shown already is left as it was.
void KeepPlacementWhenShown(wxTopLevelWindow& window, KeptSize kept = KeptSize::Outer);

/// Maximises window as soon as it is on the screen (at once when it is shown already). A window
/// mapped maximised is restored by icewm to the rectangle it is maximised to, having kept no
/// other; shown at its rectangle first, it is restored to that.
void MaximiseWhenShown(wxTopLevelWindow& window);

} // namespace varnoth
