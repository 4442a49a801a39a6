// dialogs/core/placement_clamp.h: a window rectangle saved in the settings brought back onto the
// screen, so that a window placed on a display that has gone can still be reached.
#pragma once

#include "support/dialog_units.h"

namespace varnoth {

/// saved moved (and, when larger, shrunk) so that it lies inside display. An empty saved
/// rectangle is kept as it is: it means no placement.
DialogRect ClampToDisplay(const DialogRect& saved, const DialogRect& display);

} // namespace varnoth
