// app/ui/app_events.cpp: the event type of the private messages.
#include "app/ui/app_events.h"

namespace varnoth {

wxDEFINE_EVENT(EVT_APP_MESSAGE, AppMessageEvent);

AppMessageEvent::AppMessageEvent(AppMessage message, std::intptr_t wParam, std::intptr_t lParam)
    : wxEvent(0, EVT_APP_MESSAGE), message_(message), wParam_(wParam), lParam_(lParam) {}

} // namespace varnoth
