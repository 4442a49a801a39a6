// analysis/ui/modeless_window.cpp: the move and size handlers that keep a window's placement, and
// the key and close handlers.
#include "analysis/ui/modeless_window.h"

#include "support/ui/display_areas.h"
#include "support/ui/first_show_placement.h"
#include "support/ui/frame_position.h"
#include "support/ui/window_rect.h"

#include <wx/toplevel.h>

namespace varnoth {

void PlaceOnDisplays(wxTopLevelWindow& window, const Rect32& saved) {
    const Rect32 rect = KeepOnDisplays(saved, DisplayAreas());
    SetWindowRect(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void StoreWindowRect(const wxTopLevelWindow& window, Rect32* rect) {
    if (rect == nullptr || !window.IsShown() || !InNormalState(window))
        return;
    const wxRect r = window.GetRect();
    *rect = {r.x, r.y, r.GetRight() + 1, r.GetBottom() + 1};
}

void FollowPlacement(wxTopLevelWindow& window, std::function<Rect32*()> rect,
                     std::function<void()> layout) {
    // Placed or at a size of its own, the window opens at its outer size whatever frame the
    // window manager puts around it.
    KeepPlacementWhenShown(window);
    window.Bind(wxEVT_MOVE, [&window, rect = std::move(rect)](wxMoveEvent& event) {
        event.Skip();
        StoreWindowRect(window, rect());
    });
    window.Bind(wxEVT_SIZE, [&window, layout = std::move(layout)](wxSizeEvent& event) {
        event.Skip();
        if (window.IsShown())
            layout();
    });
}

void KeepOpenOnKeys(wxTopLevelWindow& window, std::function<void()> close) {
    window.Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        if (key == WXK_ESCAPE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
            return;
        event.Skip();
    });
    window.Bind(wxEVT_CLOSE_WINDOW, [close = std::move(close)](wxCloseEvent&) { close(); });
}

} // namespace varnoth
