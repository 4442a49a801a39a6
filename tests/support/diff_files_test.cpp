// Tests of DiffFiles, of program settings split into arguments, and of the desktop's open-failure
// texts: file names reach the program whole whatever they hold.
#include "support/external_programs.h"
#include "support/program_setting.h"
#include "support/ui_services_recorder.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::RecordedArguments;
using testing::ScratchFolder;
using testing::WriteArgumentRecorder;

using Arguments = std::vector<std::string>;

constexpr const char* kAwkwardName = "-rf \"My\" Games 'x' $(id) `id` ; & | *.pgn";

// Each case pins one rule of the split. Runs of blanks and tabs separate words. Single quotes keep
// everything literally. Inside double quotes a backslash escapes a quote or a backslash. Outside
// quotes a backslash joins a blank to its word. $, backticks and globs stay as typed. Adjacent
// quotes join their neighbours (x''y is xy), an empty pair of quotes still yields an empty word,
// and a setting with an unclosed quote comes back as one unchanged word.
TEST(SplitProgramSetting, SplitsTheSettingOnlyAndExpandsNothing) {
    const struct {
        const char* setting;
        Arguments words;
    } cases[] = {
        {"meld", {"meld"}},
        {"  diff   -u\t-p ", {"diff", "-u", "-p"}},
        {"'/opt/my viewer/view' --new", {"/opt/my viewer/view", "--new"}},
        {"\"a \\\"b\\\" c\\\\\" d", {"a \"b\" c\\", "d"}},
        {"a\\ b c", {"a b", "c"}},
        {"view $HOME `id` *.pgn", {"view", "$HOME", "`id`", "*.pgn"}},
        {"x''y \"\"", {"xy", ""}},
        {"'unclosed quote", {"'unclosed quote"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        EXPECT_EQ(SplitProgramSetting(c.setting), c.words);
    }
    // A setting naming an existing program whose path has blanks stays whole.
    ScratchFolder folder;
    // WriteArgumentRecorder creates the file here. The check depends on it existing, since by the
    // rules above the same unquoted text would otherwise be split at its blank.
    WriteArgumentRecorder(folder / "my viewer");
    const std::string whole = (folder / "my viewer").string();
    EXPECT_EQ(SplitProgramSetting(whole), Arguments{whole});
}

// The setting quotes its program path and adds an option of its own. The recorder must see that
// option first, then each file name as exactly one argument. The awkward name arrives unchanged
// because it is already absolute.
TEST(DiffFiles, PassesBothFilesAsOneArgumentEachAfterTheSettingsOwnArguments) {
    ScratchFolder folder;
    WriteArgumentRecorder(folder / "compare");
    UiServicesRecorder ui;
    DiffFiles(ui, "'" + (folder / "compare").string() + "' --side-by-side", folder / kAwkwardName,
              "/tmp/b c.pgn");
    EXPECT_EQ(RecordedArguments(folder / "compare"),
              (Arguments{"--side-by-side", (folder / kAwkwardName).string(), "/tmp/b c.pgn"}));
    EXPECT_TRUE(ui.boxes.empty());
}

// Two failures share one recorder: an empty setting gives the "not specified" box, and a program
// path that names no file gives the CreateProcess box.
TEST(DiffFiles, MissingOrBrokenProgramIsReported) {
    UiServicesRecorder ui;
    DiffFiles(ui, "", "/tmp/a.pgn", "/tmp/b.pgn");
    ScratchFolder folder;
    const std::string program = (folder / "nothing").string();
    DiffFiles(ui, program, "/tmp/a.pgn", "/tmp/b b.pgn");
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].caption, "DiffFiles()");
    EXPECT_EQ(ui.boxes[0].text,
              "A program for the files has not been specified.\r\n\r\nGo to the Others dialog ( "
              "Shift+Ctrl+O ) and set the program of your choice ( e.g. ExamDiff )");
    // The text repeats the command line with each file in double quotes, then the system's text
    // for the error and its number, 2 for a missing file.
    EXPECT_EQ(ui.boxes[1].text, "CreateProcess( '" + program +
                                    " \"/tmp/a.pgn\" \"/tmp/b b.pgn\"' )\n\nNo such file or "
                                    "directory\nError Code is 2");
    // Unlike the boxes of ShowShellExecuteError below, these carry no stop icon.
    EXPECT_EQ(ui.boxes[1].style, MB_OK | MB_TASKMODAL);
}

// The setting is not quoted, so it splits at the blank before --read-only. The file argument still
// follows the setting's own arguments.
TEST(ViewFile, TheSettingMayCarryArgumentsOfItsOwn) {
    ScratchFolder folder;
    WriteArgumentRecorder(folder / "viewer");
    UiServicesRecorder ui;
    ViewFile(ui, 0, (folder / "viewer").string() + " --read-only", folder / "a b.pgn");
    EXPECT_EQ(RecordedArguments(folder / "viewer"),
              (Arguments{"--read-only", (folder / "a b.pgn").string()}));
}

// Codes 0, 2, 11, 31 and 32 each have a text of their own. Any other code, here 33 and -1, gets
// the unknown-code text with the number in it. The file name becomes the caption of every box.
TEST(ShowShellExecuteError, ShowsTheTextOfEachCode) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, "The system is out of memory or resources."},
        {2, "The specified file was not found."},
        {11, "The .EXE file is invalid ( non-Win32 .EXE or error in .EXE image )."},
        {31, "This file does not have a program associated with it for performing this action.  "
             "Create an association in My Computer by clicking View and then clicking Options."},
        {32, "The specified dynamic-link library (DLL) was not found."},
        {33, "ShellExecute().  Unkown error return code 33"},
        {-1, "ShellExecute().  Unkown error return code -1"},
    };
    for (const auto& c : cases) {
        UiServicesRecorder ui;
        ShowShellExecuteError(ui, c.code, "/tmp/a.pgn");
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, c.text);
        EXPECT_EQ(ui.boxes[0].caption, "/tmp/a.pgn");
        EXPECT_EQ(ui.boxes[0].style, MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    }
}

} // namespace
} // namespace varnoth
