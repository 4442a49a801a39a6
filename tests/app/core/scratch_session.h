// tests/app/core/scratch_session.h: the program's folders laid out in a test's scratch folder, as
// a portable installation there has them, and a session started on them.
#pragma once

#include "app/core/app_session.h"
#include "app/core/program_folders.h"

#include <filesystem>

namespace varnoth::testing {

/// The folders of a portable installation in folder: the settings file varnoth.ini and the
/// folders Temp, Backup and Fonts, all inside it, and no games database folder.
inline ProgramFolders ScratchProgramFolders(const std::filesystem::path& folder) {
    return {.programFolder = folder,
            .settingsFile = folder / "varnoth.ini",
            .tempFolder = folder / "Temp",
            .backupFolder = folder / "Backup",
            .dataFolders = {folder},
            .fontsFolder = folder / "Fonts",
            .explorerFolder = {},
            .helpPage = folder / "varnoth.html"};
}

/// Starts session on folders with a font installer that takes every chess font.
inline void StartSession(AppSession& session, const ProgramFolders& folders) {
    session.Start(folders, [](const std::filesystem::path&) { return true; });
}

} // namespace varnoth::testing
