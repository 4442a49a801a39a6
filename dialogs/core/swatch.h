// dialogs/core/swatch.h: the colour samples that dialogs show beside their colour buttons: what a
// sample of each control id paints and where, and the graded background sample's picture.
#pragma once

#include "support/background_texture.h"
#include "support/dialog_units.h"
#include "support/memory_dc.h"

#include <memory>

namespace varnoth {

/// Control ids of the samples.
inline constexpr int kSideToMoveSwatchId = 320;
inline constexpr int kThumbnailSwatchId = 1916;
inline constexpr int kBackgroundSwatchId = 722;

/// What a sample shows.
enum class SwatchKind {
    None,       ///< an id no sample has: nothing is painted
    SideToMove, ///< two overlapping squares, the side to move's in front
    Thumbnail,  ///< the owner's board picture at the top-left corner
    Plain,      ///< a rectangle in the owner's colour with a black frame
    Graded,     ///< the background texture in a black frame
};

/// The kind of sample of control id; the background sample is graded unless gradedOption is 0.
SwatchKind SwatchKindOf(int id, int gradedOption);

/// The plain sample's rectangle in a client area: 5 pixels in at the left, top and bottom, 15
/// at the right.
DialogRect PlainSwatchRect(const DialogRect& client);

/// The side-to-move sample's squares in painting order (the second lies in front).
struct SideSquares {
    DialogRect first;
    bool firstIsWhite = true;
    DialogRect second;
};
/// For side 1 the white square (lower right) is painted first and the dark one over it;
/// otherwise the dark one first and the white one in front.
SideSquares SideToMoveSquares(const DialogRect& client, int sideToMove);

/// The side to move after a click on its sample: 1 becomes 2, anything else 1.
int ToggledSide(int sideToMove);

/// The graded sample: a picture (client width - 20) x (client height - 10) of the background
/// texture of style gradedOption from background to white (blend 75, noise 5), framed by a
/// 1-pixel black line; it is shown at (5, 5). Null when the client area leaves no room.
std::unique_ptr<SMemoryDC> GradedSwatch(const DialogRect& client, Colour background,
                                        int gradedOption, TextureRandom& random);

} // namespace varnoth
