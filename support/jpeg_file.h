// support/jpeg_file.h: JpegFile, JPEG files read and written through libjpeg, and the small
// conversions of 24-bit pixel buffers (three bytes a pixel, rows from the top) around them.
#pragma once

#include "support/memory_dc.h"
#include "support/ui_services.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace varnoth {

class JpegFile {
  public:
    /// The pixels of the JPEG file at path as red, green, blue bytes (a grey picture gives three
    /// equal bytes a pixel), with its size in width and height. Failures show "JPEG :\nCan't
    /// open %s\n" or, after the library's "JPEG Fatal Error" box, "JPEG :\nsetjmp error.\n\n%s\n"
    /// (boxes captioned "Varnoth"); a picture of more than 4,096 x 4,096 pixels is refused the
    /// same way.
    static std::optional<std::vector<std::uint8_t>>
    ReadRGB(UiServices& ui, const std::filesystem::path& path, int& width, int& height);
    /// The same over a file's bytes; name is the file name for the messages.
    static std::optional<std::vector<std::uint8_t>> ReadRGB(UiServices& ui,
                                                            std::span<const std::uint8_t> bytes,
                                                            const std::string& name, int& width,
                                                            int& height);
    /// The size of the JPEG file at path from its header alone; false when it cannot be read.
    static bool ReadSize(const std::filesystem::path& path, int& width, int& height);

    /// The JPEG file of rgb (width x height pixels, red, green, blue): in colour, or in grey
    /// when colour is false; quality 0-100 with baseline-compatible tables. Nothing when the
    /// buffer is too small for the size or the library fails.
    static std::optional<std::string> EncodeRGB(std::span<const std::uint8_t> rgb, int width,
                                                int height, bool colour, int quality);
    /// EncodeRGB written to path (the old file kept until the new one is complete). False when
    /// it could not be; a file that cannot be made shows "JpegFile :\nCan't open %s\n".
    static bool WriteRGB(UiServices& ui, const std::filesystem::path& path,
                         std::span<const std::uint8_t> rgb, int width, int height, bool colour,
                         int quality);

    /// A copy whose rows are padded to a multiple of 4 bytes; stride receives the row length
    /// ((width x 24 + 31) / 32) x 4. Nothing when buffer is too small.
    static std::optional<std::vector<std::uint8_t>>
    PadRows(std::span<const std::uint8_t> buffer, int width, int height, std::size_t& stride);
    /// A copy of a padded buffer with rows of exactly width x 3 bytes.
    static std::optional<std::vector<std::uint8_t>>
    UnpadRows(std::span<const std::uint8_t> buffer, int width, std::size_t stride, int height);
    /// Turns rows rows of rowBytes bytes upside down in place; false when buffer is too small.
    static bool FlipRows(std::span<std::uint8_t> buffer, std::size_t rowBytes, int rows);
    /// Exchanges the first and third byte of every pixel; false when buffer is too small.
    static bool SwapRedBlue(std::span<std::uint8_t> buffer, int width, int height);
    /// Sets the three bytes of every pixel (b0, b1, b2) to b0 x 0.299 + b1 x 0.587 + b2 x 0.114,
    /// truncated; false when buffer is too small.
    static bool ToGrey(std::span<std::uint8_t> buffer, int width, int height);
};

/// Writes image as a JPEG file at path through JpegFile::WriteRGB; a failure shows "Write
/// Error" (caption "SaveAsJPEG()"). True when written.
bool SaveAsJPEG(UiServices& ui, const SMemoryDC& image, const std::filesystem::path& path,
                bool colour, int quality);

} // namespace varnoth
