// app/ui/app_events.cpp: the event types of the private messages and data copies.
#include "app/ui/app_events.h"

namespace varnoth {

wxDEFINE_EVENT(EVT_APP_MESSAGE, AppMessageEvent);
wxDEFINE_EVENT(EVT_COPY_DATA, CopyDataEvent);

AppMessageEvent::AppMessageEvent(AppMessage message, std::intptr_t wParam, std::intptr_t lParam)
    : wxEvent(0, EVT_APP_MESSAGE), message_(message), wParam_(wParam), lParam_(lParam) {}

CopyDataEvent::CopyDataEvent(CopyData data) : wxEvent(0, EVT_COPY_DATA), data_(std::move(data)) {}

} // namespace varnoth
