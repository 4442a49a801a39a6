// support/image_raster.h: the pixel operations on whole rectangles of off-screen pictures: fill,
// copy, stretch, invert, channel swap, and the exchange of flipped or mirrored rectangles that
// turns a picture over.
#pragma once

#include "support/memory_dc.h"

namespace varnoth {

/// A rectangle of a picture: left and top edges, width and height in pixels.
struct ImageRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Sets every pixel of area (clipped to the picture) to colour.
void FillRect(SMemoryDC& image, ImageRect area, Colour colour);

/// Copies the width x height pixels of source at (sourceX, sourceY) to target at
/// (area.x, area.y), clipped to both pictures. source may be target itself; overlapping areas
/// are copied as if through a temporary picture.
void CopyRect(SMemoryDC& target, ImageRect area, const SMemoryDC& source, int sourceX, int sourceY);

/// Scales the from rectangle of source onto the to rectangle of target, each target pixel taking
/// the source pixel its centre falls on. Pixels outside either picture are left alone.
void StretchRect(SMemoryDC& target, ImageRect to, const SMemoryDC& source, ImageRect from);

/// Inverts every channel of the pixels of area (clipped to the picture).
void InvertRect(SMemoryDC& image, ImageRect area);

/// Exchanges the first and third byte (red and blue) of every pixel; row padding is left alone.
void SwapRedBlue(SMemoryDC& image);

/// Exchanges the width x height rectangles of a at (ax, ay) and of b at (bx, by), each turned
/// upside down on the way. a and b may be the same picture. False (and nothing changed) when
/// either rectangle does not lie wholly inside its picture; a zero size does nothing.
bool SwapFlippedRects(SMemoryDC& a, int ax, int ay, int width, int height, SMemoryDC& b, int bx,
                      int by);

/// As SwapFlippedRects, with each rectangle mirrored left to right instead.
bool SwapMirroredRects(SMemoryDC& a, int ax, int ay, int width, int height, SMemoryDC& b, int bx,
                       int by);

/// Turns the whole picture upside down (its top and bottom halves exchanged, flipped).
void FlipVertically(SMemoryDC& image);

/// Mirrors the whole picture left to right (its left and right halves exchanged, mirrored).
void MirrorHorizontally(SMemoryDC& image);

} // namespace varnoth
