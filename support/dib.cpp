// support/dib.cpp: CDib and the scaled, tiled and mirror-tiled drawing of pictures.
#include "support/dib.h"

#include "support/image_file_read.h"
#include "support/image_files.h"
#include "support/resample.h"

#include <algorithm>
#include <array>

namespace varnoth {

namespace {

// The width x height picture at (x, y) of source, cut to source; null when nothing is left.
std::unique_ptr<SMemoryDC> Cut(const SMemoryDC& source, ImageRect area) {
    const int right = std::min(area.x + area.width, source.width());
    const int bottom = std::min(area.y + area.height, source.height());
    const int left = std::max(area.x, 0), top = std::max(area.y, 0);
    if (right <= left || bottom <= top)
        return nullptr;
    auto part = std::make_unique<SMemoryDC>(right - left, bottom - top);
    CopyRect(*part, {0, 0, part->width(), part->height()}, source, left, top);
    return part;
}

// percent x length / 100, as the drawing functions scale a size.
int Scaled(int length, int percent) {
    return static_cast<int>(static_cast<long long>(length) * percent / 100);
}

// The sourceWidth x sourceHeight picture at the top left of source; null when it is empty.
std::unique_ptr<SMemoryDC> SourceOf(const SMemoryDC& source, int sourceWidth, int sourceHeight) {
    return Cut(source, {0, 0, sourceWidth, sourceHeight});
}

// The tile drawn for picture at percent: picture itself at 100 percent, else a copy scaled by
// its pixels' centres. Null when the tile is smaller than a pixel.
std::unique_ptr<SMemoryDC> Scale(std::unique_ptr<SMemoryDC> picture, int percent) {
    if (!picture || percent == 100)
        return picture;
    const int width = Scaled(picture->width(), percent);
    const int height = Scaled(picture->height(), percent);
    if (width < 1 || height < 1 ||
        static_cast<std::int64_t>(width) * height > SMemoryDC::kMaxPixels)
        return nullptr;
    auto scaled = std::make_unique<SMemoryDC>(width, height);
    StretchRect(*scaled, {0, 0, width, height}, *picture,
                {0, 0, picture->width(), picture->height()});
    return scaled;
}

// Copies picture into target at (x, y), only where it falls inside clip.
void CopyClipped(SMemoryDC& target, const SMemoryDC& picture, int x, int y, ImageRect clip) {
    const long long left = std::max<long long>(x, clip.x);
    const long long top = std::max<long long>(y, clip.y);
    const long long right = std::min<long long>(static_cast<long long>(x) + picture.width(),
                                                static_cast<long long>(clip.x) + clip.width);
    const long long bottom = std::min<long long>(static_cast<long long>(y) + picture.height(),
                                                 static_cast<long long>(clip.y) + clip.height);
    if (right <= left || bottom <= top)
        return;
    CopyRect(target,
             {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
              static_cast<int>(bottom - top)},
             picture, static_cast<int>(left - x), static_cast<int>(top - y));
}

// Fills the band with the tiles, tiles[(row % 2) * 2 + column % 2] at column and row. Rows and
// columns wholly outside the target are skipped.
void Tile(SMemoryDC& target, int top, int width, int height,
          const std::array<const SMemoryDC*, 4>& tiles) {
    const long long tileWidth = tiles[0]->width(), tileHeight = tiles[0]->height();
    const ImageRect band{0, top, std::min(width, target.width()), height};
    const long long bottom =
        std::min<long long>(static_cast<long long>(top) + height, target.height());
    const long long firstRow = top < 0 ? -static_cast<long long>(top) / tileHeight : 0;
    for (long long row = firstRow; top + row * tileHeight < bottom; ++row) {
        const auto y = static_cast<int>(top + row * tileHeight);
        for (long long column = 0; column * tileWidth < band.width; ++column)
            CopyClipped(target, *tiles[static_cast<std::size_t>((row % 2) * 2 + column % 2)],
                        static_cast<int>(column * tileWidth), y, band);
    }
}

} // namespace

std::int64_t CDib::Read(UiServices& ui, const std::filesystem::path& path) {
    image_.reset();
    path_ = path;
    length_ = 0;
    int error = 0;
    const auto bytes = ReadPictureFile(path, error);
    if (!bytes || bytes->size() < 4)
        return 0;
    image_ = ReadImageFile(ui, path);
    if (!image_ || image_->width() == 0)
        return image_.reset(), 0;
    length_ = static_cast<std::int64_t>(bytes->size());
    return length_;
}

bool CDib::Draw(SMemoryDC& target, ImageRect to, ImageRect from) const {
    if (!image_)
        return false;
    if (to.width == from.width && to.height == from.height) {
        CopyRect(target, to, *image_, from.x, from.y);
        return true;
    }
    const auto part = Cut(*image_, from);
    if (!part || to.width < 1 || to.height < 1 ||
        static_cast<std::int64_t>(to.width) * to.height > SMemoryDC::kMaxPixels)
        return true;
    SMemoryDC scaled(to.width, to.height);
    StretchImage(*part, scaled);
    CopyRect(target, to, scaled, 0, 0);
    return true;
}

std::pair<int, int> CDib::GetSize() const {
    return image_ ? std::pair{image_->width(), image_->height()} : std::pair{0, 0};
}

void DrawScaled(SMemoryDC& target, int percent, int x, int y, int width, int height,
                const SMemoryDC& source, int sourceWidth, int sourceHeight) {
    if (const auto tile = Scale(SourceOf(source, sourceWidth, sourceHeight), percent))
        CopyClipped(target, *tile, x, y, {x, y, width, height});
}

void TileScaled(SMemoryDC& target, int percent, int top, int width, int height,
                const SMemoryDC& source, int sourceWidth, int sourceHeight) {
    if (const auto tile = Scale(SourceOf(source, sourceWidth, sourceHeight), percent))
        Tile(target, top, width, height, {tile.get(), tile.get(), tile.get(), tile.get()});
}

void TileMirrored(SMemoryDC& target, int percent, int top, int width, int height,
                  const SMemoryDC& source, int sourceWidth, int sourceHeight) {
    auto plain = SourceOf(source, sourceWidth, sourceHeight);
    if (!plain)
        return;
    // The three turned variants are made at the source's size and then scaled as the source
    // is.
    auto mirrored = std::make_unique<SMemoryDC>(*plain);
    auto flipped = std::make_unique<SMemoryDC>(*plain);
    auto both = std::make_unique<SMemoryDC>(*plain);
    MirrorHorizontally(*mirrored);
    FlipVertically(*flipped);
    MirrorHorizontally(*both);
    FlipVertically(*both);
    const std::array tiles{Scale(std::move(plain), percent), Scale(std::move(mirrored), percent),
                           Scale(std::move(flipped), percent), Scale(std::move(both), percent)};
    if (tiles[0])
        Tile(target, top, width, height,
             {tiles[0].get(), tiles[1].get(), tiles[2].get(), tiles[3].get()});
}

} // namespace varnoth
