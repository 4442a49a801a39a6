// support/bg_colour.h: SBGColour, the colours of the board background and the graded picture
// drawn from them.
#pragma once

#include "support/memory_dc.h"

#include <array>
#include <cstdint>
#include <memory>

namespace varnoth {

/// The colours of the board background, one record owned by the application and filled from the
/// settings "Background Colour", "User Colours" and "Graded Option". Colour values are kept as
/// the settings write them ("%06X").
struct SBGColour {
    std::uint32_t backgroundColour = 0xB3D7DF;
    /// The custom colours of the colour chooser; all white while none are stored.
    std::array<std::uint32_t, 16> userColours = {
        0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
        0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    /// 0 one colour, 1 graded by luminescence, 2 linear grade (low), 3 linear grade (high).
    std::int32_t gradedOption = 3;
    /// The drawn graded background, owned; null until it is drawn.
    std::unique_ptr<SMemoryDC> gradedBackground;
};

} // namespace varnoth
