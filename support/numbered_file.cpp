// support/numbered_file.cpp: CreateNumberedFile.
#include "support/numbered_file.h"

#include "support/str_format.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace varnoth {
namespace {

// Every name tried is taken: only possible when the folder is full of our own files.
constexpr int kMaxNameTries = 100'000;

} // namespace

NumberedFile CreateNumberedFile(UiServices& ui, const std::filesystem::path& folder,
                                const std::function<std::string(long long)>& name,
                                std::time_t now) {
    NumberedFile file;
    // number begins at now and is raised before each try, so with now 1000 the names tried are
    // name(1001), name(1002) and so on.
    long long number = static_cast<long long>(now);
    for (int tries = 0;; ++tries) {
        ++number;
        file.path = folder / name(number);
        file.fd = ::open(file.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (file.fd >= 0)
            return file;
        const int code = errno;
        // Only a name already taken leads to the next number; any other error, or EEXIST once
        // tries reaches kMaxNameTries, goes to the message.
        if (code == EEXIST && tries < kMaxNameTries)
            continue;
        ui.MessageBox(
            strformat("'%s'\n%s\nError Code is %d", file.path.c_str(), std::strerror(code), code),
            "CreateFile()", MB_OK | MB_TASKMODAL);
        // Returns a default NumberedFile, fd -1 and an empty path, not the path that failed.
        return {};
    }
}

} // namespace varnoth
