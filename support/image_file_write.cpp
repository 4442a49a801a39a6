// support/image_file_write.cpp: a picture file written through the program's save-and-replace.
#include "support/image_file_write.h"

#include "support/replacing_file.h"

#include <string>

namespace varnoth {

ImageWriteResult WriteImageFile(const std::filesystem::path& path, std::string_view bytes) {
    const auto failure = ReplaceFileContents(path, bytes);
    if (!failure)
        return ImageWriteResult::Written;
    // The temporary file beside the target is made first; failing that, nothing could be opened.
    return failure->caption == "CreateFile()" ? ImageWriteResult::CannotOpen
                                              : ImageWriteResult::CannotWrite;
}

} // namespace varnoth
