// app/ui/board_canvas.cpp: the back buffer and its copy to the screen. Painting only copies;
// everything else draws into the buffer first.
#include "app/ui/board_canvas.h"

#include "support/ui/image_bitmap.h"

#include <algorithm>
#include <wx/dcclient.h>
#include <wx/display.h>

namespace varnoth {

BoardCanvas::BoardCanvas(wxWindow* parent, std::function<void()> sized)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_NONE),
      sized_(std::move(sized)) {
    // With the paint background style there is no erase step; OnPaint covers the area with the
    // picture, which avoids flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    EnsureBuffer();
    Bind(wxEVT_PAINT, &BoardCanvas::OnPaint, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // Skip lets the default size handling run. sized_ may be empty, so it is checked before
        // the call.
        event.Skip();
        if (sized_) {
            sized_();
        }
    });
}

void BoardCanvas::EnsureBuffer() {
    const wxSize screen = wxGetDisplaySize();
    const wxSize client = GetClientSize();
    // The buffer takes the larger of screen and client in each direction, at least 1×1. For
    // example, a 1920×1080 screen with a 2500×900 client gives a 2500×1080 buffer.
    const int width = std::max({screen.x, client.x, 1});
    const int height = std::max({screen.y, client.y, 1});
    // A new buffer is made only when none exists or it is smaller than the client, so resizes
    // within the screen keep the current buffer.
    if (!buffer_ || buffer_->width() < client.x || buffer_->height() < client.y) {
        buffer_ = std::make_unique<SMemoryDC>(width, height);
    }
}

void BoardCanvas::Present() {
    const wxSize client = GetClientSize();
    // The copy is clipped to both the client and the buffer. A zero-sized client, as when
    // minimized, keeps the previous picture.
    const int width = std::min(client.x, buffer_->width());
    const int height = std::min(client.y, buffer_->height());
    if (width > 0 && height > 0) {
        shown_ = ToWxBitmap(ImageBytes{width, height, buffer_->stride(), buffer_->pixels()});
    }
    Refresh(false);
}

void BoardCanvas::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (shown_.IsOk()) {
        dc.DrawBitmap(shown_, 0, 0);
        // Only paints that actually drew a picture are counted.
        ++picturesPainted_;
    }
}

} // namespace varnoth
