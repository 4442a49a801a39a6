// The engine options without a window: the list sorted by file name, the chosen engine found
// again by its path after an engine that sorts earlier was added, the rows of engines that keep
// a selection, adding (twice, missing, not
// runnable, below the program folder) and removing engines, the checks of "Accept", and the
// clamped line count and hash size.
#include "analysis/engine_options.h"
#include "tests/support/scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace varnoth {
namespace {

namespace fs = std::filesystem;

std::string MakeProgram(const fs::path& path, bool executable = true) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read);
    return path.string();
}

std::vector<std::string> Names(const std::vector<SEngine>& engines) {
    std::vector<std::string> names;
    for (std::size_t i : EngineRowOrder(engines))
        names.push_back(engines[i].fileName);
    return names;
}

TEST(EngineOptions, ListsEnginesByFileNameWhateverTheirOrderInTheSetting) {
    const auto engines = ReadEngineList("/e/zeta;/e/Alpha;/f/beta;;/e/alpha2;/e/zeta;", "/prog");
    EXPECT_EQ(Names(engines), (std::vector<std::string>{"Alpha", "alpha2", "beta", "zeta"}));
}

TEST(EngineOptions, TheChosenEngineIsFoundAgainByItsPath) {
    testing::ScratchFolder folder;
    const std::string program = (folder.path() / "prog").string();
    std::vector<SEngine> engines = ReadEngineList("/e/zeta;/e/omega", program);
    // "omega" is row 0, "zeta" row 1.
    EXPECT_EQ(EngineRowToSelect(engines, program, "/e/zeta", 0), 1);
    const std::string alpha = MakeProgram(folder.path() / "alpha");
    ASSERT_TRUE(AddEngine(engines, alpha, program).added);
    // "alpha" now sorts first: the stored row would name "omega", the path still finds "zeta".
    EXPECT_EQ(EngineRowToSelect(engines, program, "/e/zeta", 1), 2);
    // Without a path, or with a path no longer listed, the row counts; a row off the list is 0.
    EXPECT_EQ(EngineRowToSelect(engines, program, "", 1), 1);
    EXPECT_EQ(EngineRowToSelect(engines, program, "/gone/engine", 2), 2);
    EXPECT_EQ(EngineRowToSelect(engines, program, "", 7), 0);
    EXPECT_EQ(EngineRowToSelect({}, program, "/e/zeta", 0), -1);
}

TEST(EngineOptions, AddsRunnableProgramsOnce) {
    testing::ScratchFolder folder;
    const std::string program = (folder.path() / "prog").string();
    const std::string below = MakeProgram(folder.path() / "prog" / "engines" / "fish");
    const std::string outside = MakeProgram(folder.path() / "other" / "fish");
    const std::string plain = MakeProgram(folder.path() / "plain", false);
    std::vector<SEngine> engines;

    AddEngineResult result = AddEngine(engines, below, program);
    EXPECT_TRUE(result.added);
    EXPECT_EQ(result.message, "'" + below + "'\r\n\r\nProgram added to the list");
    // Kept relative to the program folder, started from the full path.
    EXPECT_EQ(engines.back().StoredPath(), "engines/fish");
    EXPECT_EQ(engines.back().FullPath(program), below);

    result = AddEngine(engines, below, program);
    EXPECT_FALSE(result.added);
    EXPECT_EQ(result.message, "'" + below + "'\r\n\r\nis already in the list");

    // The same file name in another folder is another engine.
    EXPECT_TRUE(AddEngine(engines, outside, program).added);

    struct Refused {
        std::string path;
        std::string says;
    };
    const Refused refused[] = {
        {"", "No EXE filename"},
        {plain, "Permission denied"},
        {(folder.path() / "missing").string(), "No such file"},
        {folder.path().string(), "Is a directory"},
        {(folder.path() / "a;b").string(), "';'"},
    };
    for (const Refused& r : refused) {
        result = AddEngine(engines, r.path, program);
        EXPECT_FALSE(result.added) << r.path;
        EXPECT_NE(result.message.find(r.says), std::string::npos) << result.message;
    }
    EXPECT_EQ(engines.size(), 2u);
}

// The chooser and the setting give a path as the bytes of its names, which need not be UTF-8:
// the engine is added, listed and stored by those bytes, and found again by them.
TEST(EngineOptions, AddsAnEngineWhosePathIsNotUtf8ByItsBytes) {
    testing::ScratchFolder folder;
    const std::string program = (folder.path() / "prog").string();
    const std::string cases[] = {
        MakeProgram(folder.path() / "latin1" / "\xE9ngine"), // the file name
        MakeProgram(folder.path() / "caf\xE9" / "fish"),     // the folder
        MakeProgram(folder.path() / "prog" / "\xFF" / "x"),  // below the program folder
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        std::vector<SEngine> engines;
        const AddEngineResult result = AddEngine(engines, path, program);
        EXPECT_TRUE(result.added);
        EXPECT_EQ(result.message, "'" + path + "'\r\n\r\nProgram added to the list");
        ASSERT_EQ(engines.size(), 1u);
        EXPECT_EQ(engines[0].FullPath(program), path);
        const std::vector<SEngine> read = ReadEngineList(WriteEngineList(engines), program);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].FullPath(program), path);
        EXPECT_EQ(EngineRowToSelect(read, program, path, 5), 0);
        EXPECT_FALSE(AddEngine(engines, path, program).added);
    }
}

TEST(EngineOptions, RowsOfEnginesFollowThemWhenAnEngineSortsBeforeThem) {
    std::vector<SEngine> engines = ReadEngineList("/e/zeta;/e/mid", "/prog");
    // Rows: mid, zeta. zeta is selected and mid focused.
    EXPECT_EQ(EngineRowsOf(engines, {"/e/zeta"}), std::vector<long>{1});
    engines.emplace_back("/e/aardvark", "/prog");
    // Rows: aardvark, mid, zeta: both marks move down one row; paths no longer listed give none.
    EXPECT_EQ(EngineRowsOf(engines, {"/e/zeta"}), std::vector<long>{2});
    EXPECT_EQ(EngineRowsOf(engines, {"/e/mid"}), std::vector<long>{1});
    EXPECT_EQ(EngineRowsOf(engines, {"/e/zeta", "/gone/x", "/e/aardvark"}),
              (std::vector<long>{0, 2}));
    EXPECT_EQ(EngineRowsOf(engines, {}), std::vector<long>{});
}

TEST(EngineOptions, RemovesTheEnginesOfTheSelectedRows) {
    std::vector<SEngine> engines = ReadEngineList("/e/zeta;/e/alpha;/e/mid;/e/beta", "/prog");
    // Rows: alpha, beta, mid, zeta. Remove beta and zeta; a repeat and a row off the list do
    // nothing.
    RemoveEngineRows(engines, {3, 1, 3, 9, -1});
    EXPECT_EQ(WriteEngineList(engines), "/e/alpha;/e/mid");
}

TEST(EngineOptions, AcceptNeedsOneEngineAndAValidFen) {
    const std::string start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    EXPECT_EQ(EngineAcceptError(0, false, ""),
              "A UCI chess engine needs to be selected from the list");
    EXPECT_EQ(EngineAcceptError(2, false, ""), "Multiple UCI chess engines cannot be selected");
    EXPECT_EQ(EngineAcceptError(1, true, start), std::nullopt);
    // Following the main window, the FEN box is not looked at.
    EXPECT_EQ(EngineAcceptError(1, false, "nonsense"), std::nullopt);
    const auto error = EngineAcceptError(1, true, "8/8/8/8/8/8/8/8 w - - 0 1");
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->starts_with("'8/8/8/8/8/8/8/8 w - - 0 1'\r\n\r\nInvalid FEN string.\r\n"))
        << *error;
    EXPECT_GT(error->size(),
              std::string("'8/8/8/8/8/8/8/8 w - - 0 1'\r\n\r\nInvalid FEN string.\r\n").size());
}

TEST(EngineOptions, LinesAndHashAreHeldToWhatAnAnalysisCanUse) {
    const std::pair<int, int> lines[] = {{0, 1}, {-5, 1}, {1, 1}, {32, 32}, {33, 32}, {1000, 32}};
    for (const auto& [typed, kept] : lines) {
        EngineChoice choice;
        choice.lines = typed;
        ClampEngineChoice(choice);
        EXPECT_EQ(choice.lines, kept) << typed;
    }
    const std::pair<int, int> hashes[] = {{0, 1}, {-1, 1}, {1, 1}, {4096, 4096}};
    for (const auto& [typed, kept] : hashes) {
        EngineChoice choice;
        choice.hash = typed;
        ClampEngineChoice(choice);
        EXPECT_EQ(choice.hash, kept) << typed;
    }
}

} // namespace
} // namespace varnoth
