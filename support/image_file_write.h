// support/image_file_write.h: writes a finished picture file so that an old file of the same
// name survives any failure: the bytes go to a temporary file in the same folder, which is
// flushed and then renamed over the target.
#pragma once

#include <filesystem>
#include <string_view>

namespace varnoth {

enum class ImageWriteResult {
    Written,
    CannotOpen,  // no temporary file could be made in the target's folder
    CannotWrite, // writing, flushing or renaming failed; the temporary file is gone
};

/// Writes bytes as the whole file at path, replacing it only once every byte is safely stored.
ImageWriteResult WriteImageFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace varnoth
