// support/file_queries.cpp: FileExists.
#include "support/file_queries.h"

#include <sys/stat.h>

namespace varnoth {

bool FileExists(const std::filesystem::path& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0;
}

} // namespace varnoth
