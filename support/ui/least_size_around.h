// support/ui/least_size_around.h: the least size of a window filled by one list, edit or text the
// toolkit draws with scroll bars, above an optional row of controls.
#pragma once

#include <vector>
#include <wx/gdicmn.h>

class wxTopLevelWindow;
class wxWindow;

namespace varnoth {

/// Makes the least inside of window the room for fill at the least size the toolkit can draw it
/// in (ToolkitMinimumSize: given less, its scroll bars complain on the standard error), margin
/// pixels from the window's edges, above a row of controls of the sizes rowBelow (left to right,
/// margin pixels apart and from the edges and below fill; none for a window that fill fills), and
/// keeps the window at that least size (KeepLeastSize). Call it once fill and the row exist and
/// before the window is placed: a stored rectangle smaller than the least size then opens at it.
void SetLeastSizeAround(wxTopLevelWindow& window, const wxWindow& fill, int margin,
                        const std::vector<wxSize>& rowBelow = {});

} // namespace varnoth
