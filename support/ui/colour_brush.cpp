// support/ui/colour_brush.cpp: SColourBrush.
#include "support/ui/colour_brush.h"

namespace varnoth {

// The colour kept as initial_ stays available through InitialColour while later SetColour calls
// change only the current one.
void SColourBrush::SetColours(Colour colour) {
    initial_ = colour;
    SetColour(colour);
}

void SColourBrush::SetColour(Colour colour) {
    current_ = colour;
    // The low byte gives red, the next green and the third blue; 0x0000FF is pure red. Bits above
    // 23 are dropped by the casts.
    brush_ = wxBrush(wxColour(static_cast<unsigned char>(colour),
                              static_cast<unsigned char>(colour >> 8),
                              static_cast<unsigned char>(colour >> 16)),
                     wxBRUSHSTYLE_SOLID);
}

} // namespace varnoth
