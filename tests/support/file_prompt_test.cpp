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

// Only the name that will be written is asked about, once its extension is settled, and only
// when a file of that name exists: the chooser asks nothing, since the name typed may not be
// the one written. "games" must not silently replace games.pgn; "bare.v2" with the ECH entry
// chosen writes bare.v2.ech and must not ask about bare.v2, which it leaves alone.
TEST(PromptFileName, AsksOnlyAboutTheNameThatWillBeWritten) {
    testing::ScratchFolder folder;
    const auto at = [&folder](const std::string& name) { return (folder.path() / name).string(); };
    for (const char* name : {"a.pgn", "bare.v2", "both.v2", "both.v2.ech"})
        std::ofstream(at(name)) << "[Event \"kept\"]\n";
    constexpr int kPgn = 0;
    constexpr int kEch = 1;

    // Names are those in the folder; nothing stands for Cancel.
    struct Case {
        const char* what;
        std::vector<std::optional<std::string>> answers;
        int filter;
        const char* defaultExtension;
        bool ask; // OFN_OVERWRITEPROMPT
        std::vector<bool> replace;
        std::string name;     // empty: nothing was chosen
        std::string question; // the file asked about; empty: none
    };
    const Case cases[] = {
        {"Yes replaces", {"a"}, kPgn, "pgn", true, {true}, "a.pgn", "a.pgn"},
        {"No: the chooser again", {"a", "new"}, kPgn, "pgn", true, {false}, "new.pgn", "a.pgn"},
        {"No, then Cancel", {"a", std::nullopt}, kPgn, "pgn", true, {false}, "", "a.pgn"},
        {"a name typed whole", {"a.pgn"}, kPgn, "pgn", true, {true}, "a.pgn", "a.pgn"},
        {"typed is not written", {"bare.v2"}, kEch, "pgn", true, {}, "bare.v2.ech", ""},
        {"both exist", {"both.v2"}, kEch, "pgn", true, {true}, "both.v2.ech", "both.v2.ech"},
        {"no extension added", {"bare.v2"}, kEch, "", true, {true}, "bare.v2", "bare.v2"},
        {"a new name", {"new"}, kPgn, "pgn", true, {}, "new.pgn", ""},
        {"without the flag", {"a"}, kPgn, "pgn", false, {}, "a.pgn", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FilePromptRecorder prompt;
        for (const auto& answer : c.answers)
            prompt.Answer(answer ? std::optional(at(*answer)) : std::nullopt, c.filter);
        for (const bool replace : c.replace)
            prompt.AnswerOverwrite(replace);
        std::string name = "seed";
        EXPECT_EQ(PromptFileName(prompt, false, "PGN (*.pgn)|*.pgn|ECH (*.ech)|*.ech||", "",
                                 "Save File", c.defaultExtension, name,
                                 c.ask ? OFN_OVERWRITEPROMPT : 0),
                  c.name.empty() ? 0 : 1);
        EXPECT_EQ(name, c.name.empty() ? "seed" : at(c.name));
        EXPECT_EQ(prompt.overwriteQuestions, c.question.empty()
                                                 ? std::vector<std::string>{}
                                                 : std::vector<std::string>{at(c.question)});
        // Each No brings the chooser back, seeded with the name asked about.
        ASSERT_EQ(prompt.requests.size(), c.answers.size());
        if (c.answers.size() > 1) {
            EXPECT_EQ(prompt.seeds[1], at(c.question));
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
