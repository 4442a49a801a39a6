// app/ui/board_canvas.h: BoardCanvas, the main window's client area below the tool bars: it
// holds the back buffer everything is painted into and copies it to the screen when painted.
#pragma once

#include "support/memory_dc.h"

#include <functional>
#include <memory>
#include <wx/bitmap.h>
#include <wx/window.h>

namespace varnoth {

class BoardCanvas final : public wxWindow {
  public:
    /// sized is called after every change of the canvas's size.
    BoardCanvas(wxWindow* parent, std::function<void()> sized);

    /// Makes sure the back buffer is at least as large as the screen and as the canvas, growing
    /// it (contents lost) when it is not.
    void EnsureBuffer();
    SMemoryDC& Buffer() { return *buffer_; }
    const SMemoryDC& Buffer() const { return *buffer_; }

    /// Takes the back buffer's picture of the visible area for the next paint and asks for one.
    void Present();
    /// How many times a picture was put on the screen.
    int PicturesPainted() const { return picturesPainted_; }

  private:
    void OnPaint(wxPaintEvent& event);

    std::function<void()> sized_;
    std::unique_ptr<SMemoryDC> buffer_;
    wxBitmap shown_;
    int picturesPainted_ = 0;
};

} // namespace varnoth
