// Tests of ViewFile and ShellOpenFile with fake programs in place of viewers: a file name reaches
// the program as one argument whatever it holds, and every failure shows its message.
#include "support/external_programs.h"
#include "support/ui_services_recorder.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::RecordedArguments;
using testing::ScratchFolder;
using testing::WriteArgumentRecorder;

using Arguments = std::vector<std::string>;

// Blanks, both quotes, a leading '-' and shell syntax: each one would break a command line.
constexpr const char* kAwkwardName = "-rf \"My\" Games 'x' $(id) `id` ; & | *.pgn";

// Both the viewer's path, which has blanks, and the awkward file name must arrive intact: the
// recorder must see exactly one argument.
TEST(ViewFile, PassesAnAwkwardFileNameAsOneArgument) {
    ScratchFolder folder;
    const std::filesystem::path viewer = folder / "viewer with blanks";
    WriteArgumentRecorder(viewer);
    const std::filesystem::path file = folder / kAwkwardName;
    UiServicesRecorder ui;
    ViewFile(ui, 0, viewer.string(), file);
    EXPECT_EQ(RecordedArguments(viewer), Arguments{file.string()});
    EXPECT_TRUE(ui.boxes.empty());
}

// A relative name is made absolute against the current folder, so its leading '-' can no longer be
// read as an option.
TEST(ViewFile, ARelativeNameArrivesAbsoluteSoItIsNeverAnOption) {
    ScratchFolder folder;
    const std::filesystem::path viewer = folder / "viewer";
    WriteArgumentRecorder(viewer);
    UiServicesRecorder ui;
    ViewFile(ui, kViewRTF, viewer.string(), kAwkwardName);
    EXPECT_EQ(RecordedArguments(viewer),
              Arguments{(std::filesystem::current_path() / kAwkwardName).string()});
    EXPECT_TRUE(ui.boxes.empty());
}

// Kind 1 gets the RTF program's text, while kinds 0 and 2 share the viewer text. In every case the
// caption is ViewFile() and the box has no icon.
TEST(ViewFile, WithoutAProgramSaysWhichOneIsMissing) {
    struct Case {
        int kind;
        const char* text;
    };
    const char* viewerText =
        "A viewer for the game files has not been specified.\r\n\r\nGo to the Others dialog ( "
        "Shift+Ctrl+O ) and set the viewer of your choice ( e.g. Wordpad, Notepad )";
    const Case cases[] = {
        {1, "A program to display the RTF file has not been specified.\r\n\r\nGo to the Others "
            "dialog ( Shift+Ctrl+O ) and set the program of your choice ( e.g. WinWord )"},
        {0, viewerText},
        {2, viewerText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        UiServicesRecorder ui;
        ViewFile(ui, c.kind, "", "/tmp/x.pgn");
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].caption, "ViewFile()");
        EXPECT_EQ(ui.boxes[0].text, c.text);
        EXPECT_EQ(ui.boxes[0].style, MB_OK | MB_TASKMODAL);
    }
}

// The path names no file, so starting fails with code 2. The text repeats the command line with
// the file name in double quotes.
TEST(ViewFile, AProgramThatCannotStartIsReported) {
    ScratchFolder folder;
    const std::string program = (folder / "no viewer").string();
    UiServicesRecorder ui;
    ViewFile(ui, 0, program, "/tmp/a b.pgn");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "ViewFile()");
    EXPECT_EQ(ui.boxes[0].text, "CreateProcess( '" + program +
                                    " \"/tmp/a b.pgn\"' )\n\nNo such file or directory\nError "
                                    "Code is 2");
}

// PATH is narrowed to the scratch folder, so the recorder written under kSystemOpener's name is
// the program that is found and run.
TEST(ShellOpenFile, HandsTheFileToXdgOpen) {
    ScratchFolder folder;
    WriteArgumentRecorder(folder / kSystemOpener);
    testing::ScopedEnvironment path("PATH", folder.path().string());
    const std::filesystem::path file = folder / kAwkwardName;
    UiServicesRecorder ui;
    ShellOpenFile(ui, file);
    EXPECT_EQ(RecordedArguments(folder / kSystemOpener), Arguments{file.string()});
    EXPECT_TRUE(ui.boxes.empty());
}

// With PATH holding only an empty folder the opener cannot be found. The box names xdg-open with
// the system's error text and code 2.
TEST(ShellOpenFile, AMissingXdgOpenIsReported) {
    ScratchFolder folder;
    testing::ScopedEnvironment path("PATH", folder.path().string());
    UiServicesRecorder ui;
    ShellOpenFile(ui, "/tmp/x.txt");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "CreateProcess()");
    EXPECT_EQ(ui.boxes[0].text, "xdg-open: No such file or directory\nError Code is 2");
    EXPECT_EQ(ui.boxes[0].style, MB_OK | MB_TASKMODAL);
}

TEST(FileArgument, AbsolutePathsStayAsTheyAre) {
    // Only absolute paths stay as given. mailto:x has no leading slash, so it is treated as a
    // relative file name and prefixed with the current folder.
    EXPECT_EQ(FileArgument("/tmp/-a b"), "/tmp/-a b");
    EXPECT_EQ(FileArgument("mailto:x"), (std::filesystem::current_path() / "mailto:x").string());
}

} // namespace
} // namespace varnoth
