// app/core/help_contents.cpp: OpenHelpContents.
#include "app/core/help_contents.h"

#include "support/external_programs.h"

#include <system_error>

namespace varnoth {

namespace {

// The desktop's code for a file that is not there.
constexpr int kFileNotFound = 2;

} // namespace

void OpenHelpContents(UiServices& ui, const std::filesystem::path& page) {
    // The opener is not waited for, so a missing page is told here rather than by it.
    std::error_code error;
    if (!std::filesystem::is_regular_file(page, error)) {
        ShowShellExecuteError(ui, kFileNotFound, page.string());
        return;
    }
    ShellOpenFile(ui, page);
}

} // namespace varnoth
