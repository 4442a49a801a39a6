// support/ui/least_size_around.cpp: the least inside of a window around its filling control and
// the row below it, set and kept.
#include "support/ui/least_size_around.h"

#include "support/ui/least_size_kept.h"
#include "support/ui/toolkit_minimum_size.h"

#include <algorithm>
#include <wx/toplevel.h>

namespace varnoth {

void SetLeastSizeAround(wxTopLevelWindow& window, const wxWindow& fill, int margin,
                        const std::vector<wxSize>& rowBelow) {
    const wxSize least = ToolkitMinimumSize(fill);
    int rowWidth = margin;
    int rowHeight = 0;
    for (const wxSize& size : rowBelow) {
        rowWidth += size.x + margin;
        rowHeight = std::max(rowHeight, size.y);
    }
    const int below = rowBelow.empty() ? 0 : rowHeight + margin;
    window.SetMinClientSize(
        wxSize(std::max(least.x + 2 * margin, rowWidth), least.y + 2 * margin + below));
    KeepLeastSize(window);
}

} // namespace varnoth
