// app/core/frame_background.h: the main window's background behind the board and the panes: one
// colour, or the graded texture the user chose on the preferences' board page.
#pragma once

#include "support/background_texture.h"
#include "support/memory_dc.h"

namespace varnoth {

/// Paints the width x height area at the top-left of buffer (clipped to it): with gradedOption 0
/// filled with colour; otherwise the texture of that style, from colour to white, drawn in strips
/// of 100 rows (straight into the area when it is less than 100 rows high).
void PaintFrameBackground(SMemoryDC& buffer, int width, int height, Colour colour, int gradedOption,
                          TextureRandom& random);

} // namespace varnoth
