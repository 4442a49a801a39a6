// tests/support/picture_samples.h: picture files made by the real libraries (giflib, libpng)
// and by hand (BMP), for the reader tests and as seeds of the reader fuzz drivers.
#pragma once

#include "support/memory_dc.h"

#include <cstdint>
#include <cstring>
#include <gif_lib.h>
#include <png.h>
#include <string>
#include <utility>
#include <vector>

namespace varnoth::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

/// One image of a GIF made with giflib.
struct GifFrame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> indices; // width x height palette indices, rows from the top
    std::vector<Colour> localPalette;  // empty: none
    int transparentIndex = -1;
    int delay = 0;
    bool interlaced = false;
};

/// A frame of width x height pixels at (left, top) with the given palette indices.
inline GifFrame Frame(int left, int top, int width, int height, std::vector<std::uint8_t> indices) {
    GifFrame f;
    f.left = left;
    f.top = top;
    f.width = width;
    f.height = height;
    f.indices = std::move(indices);
    return f;
}

/// A GIF written by giflib (only the last frame may have a local palette: giflib 5.2 loses
/// the copy of one that is followed by another image): a screen of the given size and global
/// palette (empty: none), a looping extension when loop is set, then the frames.
inline Bytes GifWithGiflib(int width, int height, const std::vector<Colour>& palette,
                           const std::vector<GifFrame>& frames, bool loop = false) {
    std::string out;
    const OutputFunc write = [](GifFileType* gif, const GifByteType* data, int n) {
        static_cast<std::string*>(gif->UserData)
            ->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(n));
        return n;
    };
    const auto makeMap = [](const std::vector<Colour>& colours) -> ColorMapObject* {
        if (colours.empty())
            return nullptr;
        std::vector<GifColorType> entries;
        for (Colour c : colours)
            entries.push_back({RedOf(c), GreenOf(c), BlueOf(c)});
        return GifMakeMapObject(static_cast<int>(entries.size()), entries.data());
    };
    int error = 0;
    GifFileType* gif = EGifOpen(&out, write, &error);
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = makeMap(palette);
    EGifPutScreenDesc(gif, width, height, 8, 0, global);
    if (loop) {
        EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
        EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
        const unsigned char loops[3] = {1, 0, 0};
        EGifPutExtensionBlock(gif, 3, loops);
        EGifPutExtensionTrailer(gif);
    }
    for (const GifFrame& f : frames) {
        GraphicsControlBlock control{};
        control.DelayTime = f.delay;
        control.TransparentColor = f.transparentIndex;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
        ColorMapObject* local = makeMap(f.localPalette);
        EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, local);
        std::vector<GifPixelType> row(static_cast<std::size_t>(f.width));
        const auto putRow = [&](int y) {
            std::memcpy(row.data(), f.indices.data() + static_cast<std::size_t>(y) * f.width,
                        row.size());
            EGifPutLine(gif, row.data(), f.width);
        };
        if (f.interlaced) {
            static constexpr int kFirst[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = kFirst[pass]; y < f.height; y += kStep[pass])
                    putRow(y);
        } else {
            for (int y = 0; y < f.height; ++y)
                putRow(y);
        }
        GifFreeMapObject(local);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(global);
    return ToBytes(out);
}

/// A PNG written by libpng's simplified interface: format is PNG_FORMAT_RGB, _RGBA, _GRAY or
/// _GA; pixels are packed rows in that format.
inline Bytes PngWithLibpng(int width, int height, png_uint_32 format,
                           const std::vector<std::uint8_t>& pixels, bool sixteenBit = false) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    std::vector<std::uint16_t> wide;
    const void* data = pixels.data();
    if (sixteenBit) {
        image.format |= PNG_FORMAT_FLAG_LINEAR;
        for (std::uint8_t v : pixels)
            wide.push_back(static_cast<std::uint16_t>(v * 257));
        data = wide.data();
    }
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, data, 0, nullptr);
    Bytes out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, data, 0, nullptr);
    out.resize(size);
    return out;
}

/// A .bmp file made by hand: the headers, a colour table of tableEntries entries (palette,
/// padded with black), and rows (already padded, in file order).
inline Bytes BmpByHand(int width, int height, int bits, std::uint32_t coloursUsed,
                       const std::vector<Colour>& palette, int tableEntries,
                       const std::vector<std::uint8_t>& rows) {
    Bytes out;
    const auto u16 = [&](std::uint32_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    const std::uint32_t offset = 54 + 4 * static_cast<std::uint32_t>(tableEntries);
    out.push_back('B');
    out.push_back('M');
    u32(offset + static_cast<std::uint32_t>(rows.size()));
    u32(0);
    u32(offset);
    u32(40);
    u32(static_cast<std::uint32_t>(width));
    u32(static_cast<std::uint32_t>(height));
    u16(1);
    u16(static_cast<std::uint32_t>(bits));
    u32(0);
    u32(static_cast<std::uint32_t>(rows.size()));
    u32(0);
    u32(0);
    u32(coloursUsed);
    u32(0);
    for (int i = 0; i < tableEntries; ++i) {
        const Colour c =
            i < static_cast<int>(palette.size()) ? palette[static_cast<std::size_t>(i)] : 0;
        out.push_back(BlueOf(c));
        out.push_back(GreenOf(c));
        out.push_back(RedOf(c));
        out.push_back(0);
    }
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

} // namespace varnoth::testing
