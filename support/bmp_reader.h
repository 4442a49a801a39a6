// support/bmp_reader.h: SBGDib, the reader of Windows bitmap (.bmp) files: uncompressed 1-, 4-,
// 8-, 16- (5-5-5), 24- and 32-bit pictures, rows stored bottom-up or top-down.
#pragma once

#include "support/memory_dc.h"
#include "support/ui_services.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace varnoth {

class SBGDib {
  public:
    /// Reads the file at path; on any failure a message is shown (a plain box without caption)
    /// and memoryDC() is null.
    SBGDib(UiServices& ui, const std::filesystem::path& path);
    /// Reads a .bmp file's bytes; name is the file name for the messages.
    SBGDib(UiServices& ui, std::span<const std::uint8_t> bytes, const std::string& name);

    int width() const { return width_; }
    int height() const { return height_; }
    int headerSize() const { return headerSize_; }
    int bitsPerPixel() const { return bits_; }
    /// Entries of the colour table: the header's count, or 2^bits for 1, 4 and 8 bits when that
    /// is 0.
    int colourCount() const { return colours_; }
    /// Bytes of the body (everything after the 14-byte file header).
    std::size_t byteCount() const { return bodySize_; }
    /// The picture, or null when the file could not be read.
    SMemoryDC* memoryDC() const { return image_.get(); }
    /// The picture, taken from the reader.
    std::unique_ptr<SMemoryDC> TakeImage() { return std::move(image_); }

  private:
    bool ReadDib(UiServices& ui, std::span<const std::uint8_t> bytes, const std::string& name);
    bool Convert(UiServices& ui, std::span<const std::uint8_t> body);

    int width_ = 0;
    int height_ = 0; // below zero: rows stored from the top down
    int headerSize_ = 0;
    int bits_ = 0;
    int colours_ = 0;
    std::uint32_t compression_ = 0;
    std::size_t bodySize_ = 0;
    std::unique_ptr<SMemoryDC> image_;
};

} // namespace varnoth
