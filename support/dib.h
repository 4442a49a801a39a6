// support/dib.h: CDib, a picture read from an image file and drawn into an off-screen picture,
// and the scaled, tiled and mirror-tiled drawing of one picture into another.
#pragma once

#include "support/image_raster.h"
#include "support/memory_dc.h"
#include "support/ui_services.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <utility>

namespace varnoth {

class CDib {
  public:
    /// Reads the picture file at path, its reader chosen by the file's first 4 bytes ("GIF" at
    /// the start GIF, "BM" BMP, "PNG" in bytes 1-3 PNG, anything else JPEG), and keeps it in
    /// place of any picture read before. The file's length in bytes, or 0 when the file is
    /// shorter than 4 bytes or its reader refused it (the reader shows why); no picture is
    /// kept then.
    std::int64_t Read(UiServices& ui, const std::filesystem::path& path);

    /// Draws the from rectangle of the picture onto the to rectangle of target: a plain copy
    /// when the sizes are equal, else scaled with area averaging (reducing) or the nearest
    /// pixel (enlarging). Both rectangles are clipped to their pictures. False without a
    /// picture.
    bool Draw(SMemoryDC& target, ImageRect to, ImageRect from) const;

    /// The picture's width and height; (0, 0) without one.
    std::pair<int, int> GetSize() const;

    const SMemoryDC* Image() const { return image_.get(); }
    const std::filesystem::path& Path() const { return path_; }
    std::int64_t Length() const { return length_; }

  private:
    std::filesystem::path path_;
    std::unique_ptr<SMemoryDC> image_;
    std::int64_t length_ = 1;
};

/// Draws the sourceWidth x sourceHeight picture at the top left of source into target at
/// (x, y): a plain copy at 100 percent, else scaled to percent x size / 100 (integer
/// arithmetic), each pixel taken from the source pixel its centre falls on. What falls outside
/// the width x height area at (x, y) or outside target is left alone.
void DrawScaled(SMemoryDC& target, int percent, int x, int y, int width, int height,
                const SMemoryDC& source, int sourceWidth, int sourceHeight);

/// Fills the band (0, top)-(width, top + height) of target with copies of the sourceWidth x
/// sourceHeight picture at the top left of source, scaled to percent x size / 100 unless
/// percent is 100: tile (i, j) at (i x tile width, top + j x tile height), as many as cover the
/// band, the last ones cut at its edge. A tile smaller than a pixel draws nothing.
void TileScaled(SMemoryDC& target, int percent, int top, int width, int height,
                const SMemoryDC& source, int sourceWidth, int sourceHeight);

/// As TileScaled, with neighbouring tiles mirror images of each other: the source itself in an
/// even column of an even row, mirrored left to right in an odd column, turned upside down in
/// an odd row, and both in an odd column of an odd row.
void TileMirrored(SMemoryDC& target, int percent, int top, int width, int height,
                  const SMemoryDC& source, int sourceWidth, int sourceHeight);

} // namespace varnoth
