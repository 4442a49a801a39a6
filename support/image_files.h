// support/image_files.h: an off-screen picture made from a picture file: by the type the caller
// names, or by the file's first bytes.
#pragma once

#include "support/memory_dc.h"
#include "support/ui_services.h"

#include <filesystem>
#include <memory>

namespace varnoth {

/// Picture file types of LoadImageFile.
enum ImageFileType {
    kImageBmp = 0,
    kImageGif = 1,
    kImageJpeg = 2,
    kImageJpeg32 = 3,
    kImagePng = 4
};

/// The picture of the file at path read as type (a GIF gives its first image; JPEG types 2 and 3
/// both give 24-bit pixels; a PNG's alpha is dropped), or null after the reader showed why.
std::unique_ptr<SMemoryDC> LoadImageFile(UiServices& ui, ImageFileType type,
                                         const std::filesystem::path& path);

/// The picture of the file at path, its reader chosen by the first 4 bytes: "GIF" at the start
/// GIF, "BM" BMP, "PNG" in bytes 1-3 PNG, anything else JPEG. Null for a file shorter than 4
/// bytes or one its reader refuses.
std::unique_ptr<SMemoryDC> ReadImageFile(UiServices& ui, const std::filesystem::path& path);

} // namespace varnoth
