// Tests of the file prompt with a scripted chooser: what the chooser is asked and what the
// caller gets back.
#include "support/file_prompt.h"
#include "support/file_prompt_recorder.h"
#include "tests/support/scratch_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace varnoth {
namespace {

TEST(PromptFileName, PassesTheRequestAndReturnsTheChoice) {
    FilePromptRecorder prompt;
    prompt.Answer("/home/u/games/new");
    prompt.Answer(std::nullopt);
    std::string name = "old.pgn";
    EXPECT_EQ(PromptFileName(prompt, false, "PGN (*.pgn)|*.pgn||", "/home/u", "Save As", "pgn",
                             name, OFN_OVERWRITEPROMPT),
              1);
    EXPECT_EQ(name, "/home/u/games/new.pgn");
    ASSERT_EQ(prompt.requests.size(), 1u);
    EXPECT_FALSE(prompt.requests[0].open);
    EXPECT_EQ(prompt.requests[0].filter, "PGN (*.pgn)|*.pgn||");
    EXPECT_EQ(prompt.requests[0].initialFolder, "/home/u");
    EXPECT_EQ(prompt.requests[0].title, "Save As");
    EXPECT_EQ(prompt.requests[0].flags, OFN_OVERWRITEPROMPT);
    EXPECT_EQ(prompt.seeds[0], "old.pgn");

    EXPECT_EQ(PromptFileName(prompt, true, "x|*.x||", "", "Open", "pgn", name, 0), 0);
    EXPECT_EQ(name, "/home/u/games/new.pgn");
}

TEST(PromptFileName, OnlyANewNameGetsTheDefaultExtension) {
    FilePromptRecorder prompt;
    prompt.Answer("/usr/bin/meld");
    prompt.Answer("/tmp/games.ech");
    std::string name;
    PromptFileName(prompt, true, "", "", "Open", "pgn", name, 0);
    EXPECT_EQ(name, "/usr/bin/meld");
    PromptFileName(prompt, false, "", "", "Save", "pgn", name, 0);
    EXPECT_EQ(name, "/tmp/games.ech");
}

// The chooser asks about the name typed; a name that meets an existing file only once the
// default extension is added must be asked about too, or "games" silently replaces games.pgn.
TEST(PromptFileName, AsksBeforeTheDefaultExtensionMakesTheNameOfAnExistingFile) {
    testing::ScratchFolder folder;
    const std::string existing = (folder.path() / "games.pgn").string();
    std::ofstream(existing) << "[Event \"kept\"]\n";
    const std::string typed = (folder.path() / "games").string();
    const std::string fresh = (folder.path() / "fresh").string();
    const unsigned ask = OFN_OVERWRITEPROMPT;

    struct Case {
        const char* what;
        std::vector<std::optional<std::string>> answers;
        std::vector<bool> replace;
        unsigned flags;
        int result;
        std::string name;
        std::vector<std::string> questions;
        std::size_t choosers;
    };
    const Case cases[] = {
        {"replacing is confirmed", {typed}, {true}, ask, 1, existing, {existing}, 1},
        {"No brings the chooser back with the whole name",
         {typed, fresh},
         {false},
         ask,
         1,
         fresh + ".pgn",
         {existing},
         2},
        {"No, then Cancel", {typed, std::nullopt}, {false}, ask, 0, "seed", {existing}, 2},
        {"a new name is not asked about", {fresh}, {}, ask, 1, fresh + ".pgn", {}, 1},
        {"without the flag nothing is asked", {typed}, {}, 0, 1, existing, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FilePromptRecorder prompt;
        for (const auto& answer : c.answers)
            prompt.Answer(answer);
        for (const bool replace : c.replace)
            prompt.AnswerOverwrite(replace);
        std::string name = "seed";
        EXPECT_EQ(PromptFileName(prompt, false, "PGN (*.pgn)|*.pgn||", "", "Save File", "pgn", name,
                                 c.flags),
                  c.result);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(prompt.overwriteQuestions, c.questions);
        ASSERT_EQ(prompt.requests.size(), c.choosers);
        if (c.choosers > 1) {
            EXPECT_EQ(prompt.seeds[1], existing);
        }
    }
}

// The filter entry the user picked decides the extension of a name typed without one: with
// "ECH Files" shown, "games" must not become games.pgn.
TEST(PromptFileName, ANewNameGetsTheExtensionOfTheFilterEntryChosen) {
    constexpr const char* kFilter = "PGN Files  ( *.pgn )|*.pgn|ECH Files  ( *.ech )|*.ech|"
                                    "Both  ( *.pgn;*.ech )|*.pgn;*.ech|All Files  ( *.* )|*.*||";
    struct Case {
        int filter;
        const char* typed;
        const char* defaultExtension;
        const char* name;
    };
    const Case cases[] = {
        {0, "/tmp/games", "pgn", "/tmp/games.pgn"},
        {1, "/tmp/games", "pgn", "/tmp/games.ech"},
        {2, "/tmp/games", "pgn", "/tmp/games.pgn"},     // several extensions: the default
        {3, "/tmp/games", "pgn", "/tmp/games.pgn"},     // "*.*"
        {7, "/tmp/games", "pgn", "/tmp/games.pgn"},     // no such entry
        {1, "/tmp/games.pgn", "pgn", "/tmp/games.pgn"}, // an extension typed is kept
        {1, "/tmp/games", "", "/tmp/games"},            // no extension is added at all
        // A dot in a name makes no extension of the filter's: the entry's is added.
        {1, "/tmp/season.2024", "pgn", "/tmp/season.2024.ech"},
        {0, "/tmp/other.v2", "pgn", "/tmp/other.v2.pgn"},
        {0, "/tmp/games.ECH", "pgn", "/tmp/games.ECH"}, // the filter's, in any case
        {3, "/tmp/notes.txt", "pgn", "/tmp/notes.txt"}, // "*.*": named as typed
        {2, "/tmp/v1.2", "pgn", "/tmp/v1.2"},           // several extensions: as typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " with filter " + std::to_string(c.filter));
        FilePromptRecorder prompt;
        prompt.Answer(c.typed, c.filter);
        std::string name;
        int filter = -1;
        ASSERT_EQ(PromptFileName(prompt, false, kFilter, "", "Save File", c.defaultExtension, name,
                                 0, &filter),
                  1);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(filter, c.filter);
    }
}

TEST(SelectProgram, ClassicStartsFromThePathTheOtherFromItsFolder) {
    FilePromptRecorder prompt;
    prompt.Answer("/usr/bin/meld");
    std::string path = "/opt/diff/old-diff";
    EXPECT_EQ(SelectProgram(prompt, false, path, "Comparison program"), 1);
    EXPECT_EQ(path, "/usr/bin/meld");
    EXPECT_EQ(SelectProgram(prompt, true, path, "Viewer"), 0);
    EXPECT_EQ(path, "/usr/bin/meld");

    ASSERT_EQ(prompt.requests.size(), 2u);
    const unsigned flags =
        OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES;
    EXPECT_TRUE(prompt.requests[0].open);
    EXPECT_EQ(prompt.requests[0].filter, "EXE Files (*.exe)|*.exe|Oth7777er Files (*.*)|*.*||");
    // Programs here have no ".exe": the chooser shows every file first.
    EXPECT_EQ(prompt.requests[0].shownFilter, 1);
    EXPECT_EQ(prompt.requests[1].shownFilter, 1);
    EXPECT_EQ(ToolkitWildcard(prompt.requests[0].filter),
              "EXE Files (*.exe)|*.exe;*.EXE|Oth7777er Files (*.*)|*");
    EXPECT_EQ(prompt.requests[0].initialFolder, "/opt/diff");
    EXPECT_EQ(prompt.requests[0].defaultExtension, "exe");
    EXPECT_EQ(prompt.requests[0].flags, flags);
    EXPECT_EQ(prompt.requests[0].title, "Comparison program");
    EXPECT_EQ(prompt.seeds[0], "/opt/diff/old-diff");
    EXPECT_EQ(prompt.requests[1].initialFolder, "");
    EXPECT_EQ(prompt.requests[1].defaultExtension, "");
    EXPECT_EQ(prompt.seeds[1], "/usr/bin/meld");
}

TEST(ToolkitWildcard, DropsTheEndAndOffersPatternsInCapitals) {
    EXPECT_EQ(ToolkitWildcard("PGN Files (*.pgn)|*.pgn|All Files (*.*)|*.*||"),
              "PGN Files (*.pgn)|*.pgn;*.PGN|All Files (*.*)|*");
    EXPECT_EQ(ToolkitWildcard("Games|*.pgn;*.ech||"), "Games|*.pgn;*.PGN;*.ech;*.ECH");
    EXPECT_EQ(ToolkitWildcard(""), "");
}

} // namespace
} // namespace varnoth
