// support/clipboard_recorder.h: ClipboardRecorder, the Clipboard of tests: it keeps what was
// placed on it and never touches the system clipboard.
#pragma once

#include "support/clipboard.h"

#include <string>
#include <vector>

namespace varnoth {

class ClipboardRecorder final : public Clipboard {
  public:
    enum class Kind { None, Text, Bitmap, RichText };

    bool SetText(std::string_view value) override {
        kind = Kind::Text;
        text = value;
        return true;
    }
    bool SetBitmap(const ClipboardImage& image) override {
        if (!image.IsWhole())
            return false;
        kind = Kind::Bitmap;
        width = image.width;
        height = image.height;
        pixels.clear();
        for (int row = 0; row < image.height; ++row) {
            const auto line = image.bytes.subspan(static_cast<std::size_t>(row) * image.stride,
                                                  static_cast<std::size_t>(image.width) * 3);
            pixels.insert(pixels.end(), line.begin(), line.end());
        }
        return true;
    }
    bool SetRichText(std::string_view value, std::string_view plainText) override {
        kind = Kind::RichText;
        rtf = value;
        text = plainText;
        return true;
    }

    Kind kind = Kind::None;
    std::string text;
    std::string rtf;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // rows packed without padding, blue, green, red
};

} // namespace varnoth
