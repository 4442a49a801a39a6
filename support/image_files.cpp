// support/image_files.cpp: picture files to off-screen pictures through the four readers.
#include "support/image_files.h"

#include "support/bmp_reader.h"
#include "support/gif_reader.h"
#include "support/image_file_read.h"
#include "support/jpeg_file.h"
#include "support/png_image.h"

#include <cstring>

namespace varnoth {

namespace {

// rgb holds width * 3 packed bytes per row, red first. Each pixel is written blue first, the order
// FillRect also uses, and only the first width * 3 bytes of each picture row are touched.
std::unique_ptr<SMemoryDC> FromRgb(const std::vector<std::uint8_t>& rgb, int width, int height) {
    auto image = std::make_unique<SMemoryDC>(width, height);
    for (int y = 0; y < image->height(); ++y) {
        const std::uint8_t* in = rgb.data() + static_cast<std::size_t>(y) * width * 3;
        std::uint8_t* to = image->Row(y);
        for (int x = 0; x < width; ++x, in += 3, to += 3) {
            to[0] = in[2];
            to[1] = in[1];
            to[2] = in[0];
        }
    }
    return image;
}

} // namespace

std::unique_ptr<SMemoryDC> LoadImageFile(UiServices& ui, ImageFileType type,
                                         const std::filesystem::path& path) {
    switch (type) {
    case kImageBmp:
        return SBGDib(ui, path).TakeImage();
    case kImageGif: {
        SBGGIF gif;
        int width = 0, height = 0;
        if (!gif.Load(ui, path, width, height) || gif.images().empty())
            return nullptr;
        // The first frame is copied into a new picture owned by the caller, so it outlives gif.
        return std::make_unique<SMemoryDC>(*gif.GetImageBitmap(0));
    }
    case kImageJpeg:
    // Both JPEG types are read as 24-bit RGB.
    case kImageJpeg32: {
        int width = 0, height = 0;
        const auto rgb = JpegFile::ReadRGB(ui, path, width, height);
        return rgb ? FromRgb(*rgb, width, height) : nullptr;
    }
    case kImagePng: {
        PngImage png;
        return png.Load(path) ? png.ToMemoryDC() : nullptr;
    }
    }
    // An ImageFileType value outside the listed ones gives null.
    return nullptr;
}

std::unique_ptr<SMemoryDC> ReadImageFile(UiServices& ui, const std::filesystem::path& path) {
    int error = 0;
    // The whole file is read only to look at its first bytes; the chosen reader then opens the
    // path again. The read error is not passed on.
    const auto bytes = ReadPictureFile(path, error);
    if (!bytes || bytes->size() < 4)
        return nullptr;
    const auto* b = bytes->data();
    if (std::memcmp(b, "GIF", 3) == 0)
        return LoadImageFile(ui, kImageGif, path);
    if (b[0] == 'B' && b[1] == 'M')
        return LoadImageFile(ui, kImageBmp, path);
    // Only bytes 1 to 3 are compared, so the first byte may be anything; the size check above
    // keeps b + 3 inside the file.
    if (std::memcmp(b + 1, "PNG", 3) == 0)
        return LoadImageFile(ui, kImagePng, path);
    // Any other start goes to the JPEG reader, which refuses what it cannot read.
    return LoadImageFile(ui, kImageJpeg, path);
}

} // namespace varnoth
