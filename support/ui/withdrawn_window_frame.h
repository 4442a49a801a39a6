// support/ui/withdrawn_window_frame.h: the frame the toolkit counts around the program's windows
// kept from the empty one a window manager tells for a window as it lets go of it.
#pragma once

#include <wx/eventfilter.h>

class wxTopLevelWindow;

namespace varnoth {

/// Keeps the toolkit from taking in the frame of nothing that a window manager (openbox) tells
/// for window once window is hidden. The toolkit keeps the frame told last for each kind of
/// decoration and counts it around the next window of that kind it makes; counting none, it held
/// that window's first showing back until told its frame, and meanwhile laid its widgets out in
/// 2 x 1 pixels (GTK complained of a list's scroll bar given a negative size). Call it once
/// window is realised; a second call changes nothing.
void KeepFrameOnWithdrawal(wxTopLevelWindow& window);

/// Does KeepFrameOnWithdrawal for every top-level window of the program as it is realised, for as
/// long as it lives.
class WithdrawnWindowFrames : public wxEventFilter {
  public:
    WithdrawnWindowFrames();
    ~WithdrawnWindowFrames() override;
    WithdrawnWindowFrames(const WithdrawnWindowFrames&) = delete;
    WithdrawnWindowFrames& operator=(const WithdrawnWindowFrames&) = delete;

    int FilterEvent(wxEvent& event) override;
};

} // namespace varnoth
