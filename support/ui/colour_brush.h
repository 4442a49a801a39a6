// support/ui/colour_brush.h: SColourBrush, a solid brush that follows a current colour and
// remembers the colour it started with.
#pragma once

#include <cstdint>
#include <wx/brush.h>
#include <wx/colour.h>

namespace varnoth {

class SColourBrush {
  public:
    /// colour values: red in bits 0-7, green 8-15, blue 16-23.
    using Colour = std::uint32_t;

    /// Sets the current and the initial colour and remakes the brush.
    void SetColours(Colour colour);
    /// Sets the current colour only and remakes the brush.
    void SetColour(Colour colour);

    Colour CurrentColour() const { return current_; }
    Colour InitialColour() const { return initial_; }
    const wxBrush& Brush() const { return brush_; }

  private:
    Colour current_ = 0;
    Colour initial_ = 0;
    wxBrush brush_;
};

} // namespace varnoth
