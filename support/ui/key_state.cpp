// support/ui/key_state.cpp: an event filter that keeps the modifier keys of every key and mouse
// event as it is dispatched, so that handlers anywhere can ask for "the keys of this message".
#include "support/ui/key_state.h"

#include <memory>
#include <wx/event.h>
#include <wx/eventfilter.h>

namespace varnoth {
namespace {

struct Modifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

Modifiers g_current;

class KeyStateFilter final : public wxEventFilter {
  public:
    int FilterEvent(wxEvent& event) override {
        // Both event kinds carry the keyboard state of the moment they were made.
        if (auto* key = dynamic_cast<wxKeyEvent*>(&event)) {
            Remember(*key);
        } else if (auto* mouse = dynamic_cast<wxMouseEvent*>(&event)) {
            Remember(*mouse);
        }
        return Event_Skip;
    }

  private:
    static void Remember(const wxKeyboardState& state) {
        g_current = {state.ControlDown(), state.ShiftDown(), state.AltDown()};
    }
};

std::unique_ptr<KeyStateFilter> g_filter;

} // namespace

bool IsCtrlDown() {
    return g_current.ctrl;
}
bool IsShiftDown() {
    return g_current.shift;
}
bool IsAltDown() {
    return g_current.alt;
}

void StartKeyStateTracking() {
    if (g_filter) {
        return;
    }
    g_filter = std::make_unique<KeyStateFilter>();
    wxEvtHandler::AddFilter(g_filter.get());
}

void StopKeyStateTracking() {
    if (!g_filter) {
        return;
    }
    wxEvtHandler::RemoveFilter(g_filter.get());
    g_filter.reset();
    g_current = {};
}

} // namespace varnoth
