// support/ui/display_areas.cpp: the displays' work areas from the toolkit.
#include "support/ui/display_areas.h"

#include <wx/display.h>

namespace varnoth {

std::vector<Rect32> DisplayAreas() {
    std::vector<Rect32> areas;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
        const wxRect area = wxDisplay(i).GetClientArea();
        areas.push_back({area.x, area.y, area.GetRight() + 1, area.GetBottom() + 1});
    }
    return areas;
}

} // namespace varnoth
