// app/core/frame_placement.h: where the main window opens: its stored placement, or a default
// share of the screen when none was stored.
#pragma once

#include "app/core/frame_settings.h"
#include "app/core/pane_layout.h"

namespace varnoth {

/// The main window's rectangle and state when it opens.
struct FramePlacement {
    PaneRect rect;          ///< the window's outer rectangle, in screen pixels
    bool maximised = false; ///< opened maximised, over rect as its normal rectangle
};

/// The smallest stored rectangle that is used; a smaller one opens at the default place.
inline constexpr int kMinFrameWidth = 200;
inline constexpr int kMinFrameHeight = 150;

/// The default rectangle for a screen of width x height: from a tenth of the width and a twelfth
/// of the height to nine tenths and five sixths (W*80/800, H*50/600, W*720/800, H*500/600).
PaneRect DefaultFrameRect(int screenWidth, int screenHeight);

/// Where the window opens: the stored normal rectangle when the placement is valid and at least
/// kMinFrameWidth x kMinFrameHeight, else the default rectangle; maximised when the stored show
/// state is maximised. A stored minimised state opens the window restored.
FramePlacement StartPlacement(const FrameSettings& settings, int screenWidth, int screenHeight);

} // namespace varnoth
