// support/temp_file.h: WriteNewTempFile, a new file of a given text with a unique name in a
// folder, for handing to another program (the viewer, the RTF program).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace varnoth {

/// Why WriteNewTempFile failed: the step (creating or writing the file) and the system's error
/// number.
struct TempFileFailure {
    enum Step { kCreate, kWrite } step = kCreate;
    int code = 0;
};

/// Creates folder/<prefix>XXXXXX<suffix> (six random letters and digits) by an exclusive create,
/// so that no existing file or link is ever written through, and writes bytes to it. Returns its
/// path; the file stays for the program it is handed to. On failure returns nothing and fills
/// *failure; a file that could not be written whole is removed.
std::optional<std::filesystem::path>
WriteNewTempFile(const std::filesystem::path& folder, std::string_view prefix,
                 std::string_view suffix, std::string_view bytes, TempFileFailure* failure);

} // namespace varnoth
