// support/bmp_writer.h: an off-screen picture written as an uncompressed 24-bit Windows bitmap
// (.bmp) file.
#pragma once

#include "support/byte_sink.h"
#include "support/memory_dc.h"
#include "support/ui_services.h"

#include <filesystem>

namespace varnoth {

/// Writes image as a .bmp file to sink: the 14-byte file header ("BM", file size = pixel bytes
/// + 54, pixel offset 54), the 40-byte information header (positive height, 24 bits, image size
/// = stride x height) and the rows from the bottom up, each padded to a multiple of 4 bytes.
void WriteBmp(const SMemoryDC& image, ByteSink& sink);

/// Saves image as a .bmp file at path (an old file there is kept until the new one is complete).
/// Failures show "'%s'\r\n\r\nUnable to open file for writing" or, when the bytes could not be
/// stored, "'%s'\r\n\r\nUnable to write the file"; unless quiet, success shows
/// "'%s'\r\n\r\nFile created.  Bytes = %d" (all with caption "SaveAsBMP()"). True when saved.
bool SaveAsBMP(UiServices& ui, const SMemoryDC& image, const std::filesystem::path& path,
               bool quiet);

} // namespace varnoth
