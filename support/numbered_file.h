// support/numbered_file.h: CreateNumberedFile, a new file under the first free numbered name in a
// folder (the reading-error lists and the RTF documents shown from the temporary folder).
#pragma once

#include "support/ui_services.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

namespace varnoth {

/// A file made by CreateNumberedFile: its descriptor (open for writing; -1 when none was made)
/// and its path.
struct NumberedFile {
    int fd = -1;
    std::filesystem::path path;
};

/// Makes a new file in folder under name(now + 1), or name(now + 2), ... the first that is free,
/// with an exclusive create (owner read and write only): testing for a name first and creating
/// it afterwards would let another process put a file or a link there in between. On any other
/// failure, or when 100,000 names in a row are taken, shows "'%s'\n%s\nError Code is %d" (the
/// path tried, the system's text, errno) with caption "CreateFile()", task-modal, and gives no
/// file.
NumberedFile CreateNumberedFile(UiServices& ui, const std::filesystem::path& folder,
                                const std::function<std::string(long long)>& name, std::time_t now);

} // namespace varnoth
