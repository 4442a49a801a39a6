// tests/support/giflib_decode.h: GIF files decoded by giflib, the independent decoder against
// which the tests check our encoder and our reader.
#pragma once

#include "support/memory_dc.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <string>
#include <vector>

namespace varnoth::testing {

struct GiflibPicture {
    bool ok = false;
    int width = 0, height = 0;
    bool interlaced = false;
    int paletteSize = 0;
    std::vector<Colour> palette;
    std::vector<int> indices;  // one per pixel, rows from the top
    std::vector<Colour> rgb;   // the colour of each pixel
    int transparentIndex = -1; // from the graphic control extension
    int delay = 0;
    std::string comment;
};

/// The first image of the GIF file bytes as giflib reads it.
inline GiflibPicture DecodeWithGiflib(const std::string& bytes) {
    struct Source {
        const std::string* bytes;
        std::size_t at;
    } source{&bytes, 0};
    const InputFunc read = [](GifFileType* gif, GifByteType* to, int n) {
        auto* s = static_cast<Source*>(gif->UserData);
        const std::size_t take =
            std::min<std::size_t>(static_cast<std::size_t>(n), s->bytes->size() - s->at);
        std::memcpy(to, s->bytes->data() + s->at, take);
        s->at += take;
        return static_cast<int>(take);
    };
    GiflibPicture out;
    int error = 0;
    GifFileType* gif = DGifOpen(&source, read, &error);
    if (gif == nullptr)
        return out;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0 && gif->SColorMap != nullptr) {
        const SavedImage& image = gif->SavedImages[0];
        out.ok = true;
        out.width = image.ImageDesc.Width;
        out.height = image.ImageDesc.Height;
        out.interlaced = image.ImageDesc.Interlace;
        out.paletteSize = gif->SColorMap->ColorCount;
        for (int i = 0; i < out.paletteSize; ++i) {
            const GifColorType& c = gif->SColorMap->Colors[i];
            out.palette.push_back(MakeColour(c.Red, c.Green, c.Blue));
        }
        const std::size_t count = static_cast<std::size_t>(out.width) * out.height;
        for (std::size_t i = 0; i < count; ++i) {
            out.indices.push_back(image.RasterBits[i]);
            out.rgb.push_back(out.palette[image.RasterBits[i]]);
        }
        GraphicsControlBlock control;
        if (DGifSavedExtensionToGCB(gif, 0, &control) == GIF_OK) {
            out.transparentIndex = control.TransparentColor;
            out.delay = control.DelayTime;
        }
        // giflib keeps each further sub-block of an extension as a block of its own.
        bool inComment = false;
        for (int i = 0; i < gif->ExtensionBlockCount; ++i) {
            const ExtensionBlock& block = gif->ExtensionBlocks[i];
            if (block.Function != CONTINUE_EXT_FUNC_CODE)
                inComment = block.Function == COMMENT_EXT_FUNC_CODE;
            if (inComment)
                out.comment.append(reinterpret_cast<const char*>(block.Bytes),
                                   static_cast<std::size_t>(block.ByteCount));
        }
    }
    DGifCloseFile(gif, &error);
    return out;
}

} // namespace varnoth::testing
