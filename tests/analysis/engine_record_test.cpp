// Tests of SEngine's folder rules and of the "UCI_Engines" setting value.
#include "analysis/engine_record.h"
#include "tests/support/scratch_folder.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varnoth {
namespace {

using testing::ScratchFolder;

constexpr const char* kProgramFolder = "/opt/varnoth";

TEST(SEngine, SplitsThePathAndKeepsFoldersBelowTheProgramRelative) {
    struct Case {
        const char* name;
        const char* path;
        const char* fileName;
        const char* folder;
        const char* fullPath;
    };
    const Case cases[] = {
        {"absolute folder", "/usr/games/stockfish", "stockfish", "/usr/games/",
         "/usr/games/stockfish"},
        {"below the program folder", "/opt/varnoth/engines/sf", "sf", "engines/",
         "/opt/varnoth/engines/sf"},
        {"deeper below", "/opt/varnoth/a/b/sf", "sf", "a/b/", "/opt/varnoth/a/b/sf"},
        {"directly in the program folder", "/opt/varnoth/sf", "sf", "", "/opt/varnoth/sf"},
        {"sibling folder extending the program folder's name", "/opt/varnoth2/sf", "sf",
         "/opt/varnoth2/", "/opt/varnoth2/sf"},
        {"other capitals are another folder", "/opt/Varnoth/engines/sf", "sf",
         "/opt/Varnoth/engines/", "/opt/Varnoth/engines/sf"},
        {"no separator at all", "stockfish", "stockfish", "", "/opt/varnoth/stockfish"},
        {"relative as stored", "engines/sf", "sf", "engines/", "/opt/varnoth/engines/sf"},
        {"older stored form with backslashes", "\\Engines\\sf.exe", "sf.exe", "Engines/",
         "/opt/varnoth/Engines/sf.exe"},
        {"older stored form in the program folder", "\\sf.exe", "sf.exe", "",
         "/opt/varnoth/sf.exe"},
        {"doubled separator after the program folder", "/opt/varnoth//engines/sf", "sf", "engines/",
         "/opt/varnoth/engines/sf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SEngine engine(c.path, kProgramFolder);
        EXPECT_EQ(engine.fileName, c.fileName);
        EXPECT_EQ(engine.folder, c.folder);
        EXPECT_EQ(engine.FullPath(kProgramFolder), c.fullPath);
        // A program folder given with a trailing separator means the same folder.
        EXPECT_EQ(SEngine(c.path, "/opt/varnoth/").StoredPath(), engine.StoredPath());
    }
}

// After the whole program folder has moved, a relative engine is found in the new place and an
// absolute one where it was.
TEST(SEngine, RelativeFoldersMoveWithTheProgram) {
    const SEngine inside("/opt/varnoth/engines/sf", kProgramFolder);
    const SEngine outside("/usr/games/stockfish", kProgramFolder);
    EXPECT_EQ(inside.FullPath("/home/me/varnoth"), "/home/me/varnoth/engines/sf");
    EXPECT_EQ(outside.FullPath("/home/me/varnoth"), "/usr/games/stockfish");
    // A program in the root folder: every absolute folder is below it, and still found.
    const SEngine underRoot("/usr/games/stockfish", "/");
    EXPECT_EQ(underRoot.folder, "usr/games/");
    EXPECT_EQ(underRoot.FullPath("/"), "/usr/games/stockfish");
}

std::vector<std::string> Stored(const std::vector<SEngine>& engines) {
    std::vector<std::string> out;
    for (const SEngine& engine : engines)
        out.push_back(engine.StoredPath());
    return out;
}

TEST(EngineList, ReadsEachEngineOnceAndSkipsEmptyPieces) {
    struct Case {
        const char* name;
        const char* value;
        std::vector<std::string> stored;
    };
    const Case cases[] = {
        {"missing key", "NULL", {}},
        {"empty", "", {}},
        {"one engine", "/usr/games/stockfish", {"/usr/games/stockfish"}},
        {"two engines in order", "engines/b;/usr/games/a", {"engines/b", "/usr/games/a"}},
        {"doubled separator", "engines/b;;/usr/games/a", {"engines/b", "/usr/games/a"}},
        {"trailing separator", "engines/b;", {"engines/b"}},
        {"leading and only separators", ";;;", {}},
        {"repeated path", "/usr/games/a;engines/b;/usr/games/a", {"/usr/games/a", "engines/b"}},
        {"repeated as absolute and relative", "engines/b;/opt/varnoth/engines/b", {"engines/b"}},
        {"older and new form of one engine", "\\engines\\b;engines/b", {"engines/b"}},
        {"other capitals are another engine",
         "/usr/games/a;/usr/Games/a",
         {"/usr/games/a", "/usr/Games/a"}},
        {"absolute path below the program folder", "/opt/varnoth/engines/c", {"engines/c"}},
        // A piece that names no file at all (the program folder itself, or the older form's
        // bare backslash) is no engine: kept, it was written as an empty piece, which the next
        // reading skipped, so the list read changed from one run to the next.
        {"the older form's bare backslash", "\\;engines/b", {"engines/b"}},
        {"the program folder itself",
         "/opt/varnoth/;/usr/games/a;/opt/varnoth//",
         {"/usr/games/a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Stored(ReadEngineList(c.value, kProgramFolder)), c.stored);
    }
}

TEST(EngineList, WritesStoredPathsWithoutATrailingSeparator) {
    EXPECT_EQ(WriteEngineList({}), "");
    const std::vector<SEngine> engines =
        ReadEngineList("/opt/varnoth/engines/b;;\\;/usr/games/a;", kProgramFolder);
    const std::string value = WriteEngineList(engines);
    EXPECT_EQ(value, "engines/b;/usr/games/a");
    // Reading the written value gives the same list back.
    EXPECT_EQ(Stored(ReadEngineList(value, kProgramFolder)), Stored(engines));
}

// Only a regular file that may be run, with no list separator in its path, can be added.
TEST(EngineList, AddsOnlyRunnableFilesWithoutTheSeparator) {
    ScratchFolder folder;
    const std::string runnable = (folder.path() / "engine").string();
    const std::string plain = (folder.path() / "notes.txt").string();
    const std::string withSeparator = (folder.path() / "a;b").string();
    for (const std::string& path : {runnable, plain, withSeparator})
        std::ofstream(path) << "#!/bin/sh\n";
    namespace fs = std::filesystem;
    fs::permissions(runnable, fs::perms::owner_all);
    fs::permissions(withSeparator, fs::perms::owner_all);
    fs::permissions(plain, fs::perms::owner_read | fs::perms::owner_write);

    EXPECT_EQ(CheckEngineToAdd(runnable), 0);
    EXPECT_EQ(CheckEngineToAdd(withSeparator), EINVAL);
    EXPECT_EQ(CheckEngineToAdd(folder.path().string()), EISDIR);
    EXPECT_EQ(CheckEngineToAdd((folder.path() / "missing").string()), ENOENT);
    // Even root may run a file only when some execute bit is set.
    EXPECT_EQ(CheckEngineToAdd(plain), EACCES);
}

} // namespace
} // namespace varnoth
