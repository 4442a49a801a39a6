// app/ui/app_events.h: the program's private messages as a toolkit event, so that windows
// receive them through their event tables like any other event.
#pragma once

#include "app/core/app_messages.h"

#include <cstdint>
#include <wx/event.h>

namespace varnoth {

/// A private message: its value and its two parameters. Sent with ProcessEvent (the receiver
/// has handled it when the call returns) or posted with QueueEvent.
class AppMessageEvent final : public wxEvent {
  public:
    AppMessageEvent(AppMessage message = AppMessage::CollectionChanged, std::intptr_t wParam = 0,
                    std::intptr_t lParam = 0);
    wxEvent* Clone() const override { return new AppMessageEvent(*this); }

    AppMessage Message() const { return message_; }
    std::intptr_t WParam() const { return wParam_; }
    std::intptr_t LParam() const { return lParam_; }

  private:
    AppMessage message_;
    std::intptr_t wParam_;
    std::intptr_t lParam_;
};

wxDECLARE_EVENT(EVT_APP_MESSAGE, AppMessageEvent);

} // namespace varnoth
