// app/core/help_contents.h: the Help Contents command: the program's help page, which lies beside
// the program, opened with the desktop's program for it.
#pragma once

#include "support/ui_services.h"

#include <filesystem>

namespace varnoth {

/// The command id of Help Contents (F1).
inline constexpr int kCmdHelpContents = 1278;

/// The name of the help page in the program's folder.
inline constexpr const char* kHelpFileName = "varnoth.html";

/// Opens the help page in programFolder with the program the desktop associates with it
/// (ShellOpenFile). When the page is not there, the desktop's answer for a missing file is shown
/// instead ("The specified file was not found.", the page's path as caption), and nothing is
/// started.
void OpenHelpContents(UiServices& ui, const std::filesystem::path& programFolder);

} // namespace varnoth
