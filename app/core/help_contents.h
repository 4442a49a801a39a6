// app/core/help_contents.h: the Help Contents command: the program's help page, beside the
// program or in its installed data folder, opened with the desktop's program for it.
#pragma once

#include "support/ui_services.h"

#include <filesystem>

namespace varnoth {

/// The command id of Help Contents (F1).
inline constexpr int kCmdHelpContents = 1278;

/// The file name of the help page.
inline constexpr const char* kHelpFileName = "varnoth.html";

/// Opens the help page (ProgramFolders::helpPage) with the program the desktop associates with it
/// (ShellOpenFile). When the page is not there, the desktop's answer for a missing file is shown
/// instead ("The specified file was not found.", the page's path as caption), and nothing is
/// started.
void OpenHelpContents(UiServices& ui, const std::filesystem::path& page);

} // namespace varnoth
