// support/temp_file.cpp: WriteNewTempFile.
#include "support/temp_file.h"

#include "support/replacing_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace varnoth {

std::optional<std::filesystem::path>
WriteNewTempFile(const std::filesystem::path& folder, std::string_view prefix,
                 std::string_view suffix, std::string_view bytes, TempFileFailure* failure) {
    // The six X's must sit directly before the suffix. For prefix "view" and suffix ".txt" the
    // pattern ends "viewXXXXXX.txt", and mkostemps is told the 4 suffix characters so it replaces
    // only the X's.
    std::string name = (folder / (std::string(prefix) + "XXXXXX" + std::string(suffix))).string();
    // mkostemps creates the file exclusively; O_CLOEXEC keeps the descriptor from passing into
    // programs started later.
    const int fd = ::mkostemps(name.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd < 0) {
        *failure = {TempFileFailure::kCreate, errno};
        return std::nullopt;
    }
    const int written = WriteAllBytes(SystemFileCalls(), fd, bytes.data(), bytes.size());
    // A failing close counts as a failed write too, since the bytes may not all have reached the
    // file.
    const int closed = ::close(fd) == 0 ? 0 : errno;
    if (written != 0 || closed != 0) {
        *failure = {TempFileFailure::kWrite, written != 0 ? written : closed};
        std::error_code ignored;
        std::filesystem::remove(name, ignored);
        return std::nullopt;
    }
    return std::filesystem::path(name);
}

} // namespace varnoth
