// Tests of handing files and web pages to the desktop's programs: its default program first, its
// chooser when it has none, a message naming the file when the program does not start.
#include "support/desktop_programs.h"
#include "support/external_programs.h"
#include "support/ui_services_recorder.h"
#include "tests/support/scratch_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace varnoth {
namespace {

/// Programs of a desktop as a test sets them up, recording what was asked.
class FakeDesktop final : public DesktopPrograms {
  public:
    // What DefaultFor and Choose hand back. An empty optional means there is no default program or
    // the chooser was cancelled.
    std::optional<DesktopProgram> defaultProgram;
    std::optional<DesktopProgram> chosenProgram;
    // Returned by Start, where an empty text means the program started.
    std::string startFailure;

    std::vector<std::string> asked;   // "default TARGET", "choose TARGET"
    std::vector<std::string> started; // "PROGRAM TARGET"

    std::optional<DesktopProgram> DefaultFor(const std::string& target) override {
        asked.push_back("default " + target);
        return defaultProgram;
    }
    std::optional<DesktopProgram> Choose(const std::string& target) override {
        asked.push_back("choose " + target);
        return chosenProgram;
    }
    std::string Start(const DesktopProgram& program, const std::string& target) override {
        started.push_back(program.name + " " + target);
        return startFailure;
    }
};

DesktopProgram Program(const char* name) {
    // The fake looks only at the name, and the other member stays null.
    return DesktopProgram{name, nullptr};
}

TEST(OpenOnDesktop, DefaultProgramElseChooserElseNothingAndFailuresNameTheFile) {
    testing::ScratchFolder folder;
    const std::string page = (folder / "help page.html").string();
    std::ofstream(page) << "<html></html>";
    const std::string missing = (folder / "gone.rtf").string();
    const std::string address = "https://example.org/a b";
    struct Case {
        const char* what;
        std::string target;
        std::optional<DesktopProgram> byDefault;
        std::optional<DesktopProgram> chosen;
        std::string failure;
        std::vector<std::string> asked;
        std::vector<std::string> started;
        std::string box; // caption, a tab, the text; empty when none
    };
    // Each case fixes the desktop's answers and lists the calls and box expected. The chooser is
    // asked only after the default lookup finds nothing, and nothing starts when it is cancelled.
    // A failed start names the file, the program and its error under the caption CreateProcess().
    // A missing file gets a not-found box before any program is asked, while a web address skips
    // the file check and goes to the default program.
    const Case cases[] = {
        {"the default program",
         page,
         Program("Browser"),
         Program("Editor"),
         "",
         {"default " + page},
         {"Browser " + page},
         ""},
        {"no default: the chooser's pick",
         page,
         std::nullopt,
         Program("Editor"),
         "",
         {"default " + page, "choose " + page},
         {"Editor " + page},
         ""},
        {"no default, chooser cancelled",
         page,
         std::nullopt,
         std::nullopt,
         "",
         {"default " + page, "choose " + page},
         {},
         ""},
        {"the default does not start",
         page,
         Program("Browser"),
         std::nullopt,
         "Failed to execute child process",
         {"default " + page},
         {"Browser " + page},
         "CreateProcess()\t'" + page +
             "'\n\nUnable to start Browser to open it:\nFailed to execute child process"},
        {"the chosen program does not start",
         page,
         std::nullopt,
         Program("Editor"),
         "bad Exec",
         {"default " + page, "choose " + page},
         {"Editor " + page},
         "CreateProcess()\t'" + page + "'\n\nUnable to start Editor to open it:\nbad Exec"},
        {"a missing file asks nobody",
         missing,
         Program("Browser"),
         std::nullopt,
         "",
         {},
         {},
         missing + "\tThe specified file was not found."},
        {"an address is no file",
         address,
         Program("Browser"),
         std::nullopt,
         "",
         {"default " + address},
         {"Browser " + address},
         ""},
    };
    // A fresh desktop and recorder for each case keep calls and boxes from piling up across cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDesktop desktop;
        desktop.defaultProgram = c.byDefault;
        desktop.chosenProgram = c.chosen;
        desktop.startFailure = c.failure;
        UiServicesRecorder ui;
        OpenOnDesktop(ui, desktop, c.target);
        EXPECT_EQ(desktop.asked, c.asked);
        EXPECT_EQ(desktop.started, c.started);
        if (c.box.empty()) {
            EXPECT_TRUE(ui.boxes.empty());
        } else {
            ASSERT_EQ(ui.boxes.size(), 1u);
            // Caption and text are joined with a tab so that they match the box field of the case.
            EXPECT_EQ(ui.boxes[0].caption + "\t" + ui.boxes[0].text, c.box);
        }
    }
}

TEST(OpenOnDesktop, ShellOpenFileUsesTheDesktopsProgramsWithAnAbsoluteName) {
    testing::ScratchFolder folder;
    // The file's name begins with '-' and is given relative to the current folder. It must reach
    // the program as its full path.
    std::ofstream(folder / "-errors.txt") << "x";
    testing::ScopedEnvironment path("PATH", folder.path().string()); // no xdg-open in reach
    const std::filesystem::path before = std::filesystem::current_path();
    // The scratch folder becomes the current folder so the relative name resolves inside it. The
    // old folder is put back before the checks run.
    std::filesystem::current_path(folder.path());
    FakeDesktop desktop;
    desktop.defaultProgram = Program("Viewer");
    UiServicesRecorder ui;
    // ShellOpenFile uses the desktop programs set here. Setting them back to null afterwards keeps
    // the fake from reaching later tests.
    SetDesktopPrograms(&desktop);
    ShellOpenFile(ui, "-errors.txt");
    SetDesktopPrograms(nullptr);
    std::filesystem::current_path(before);
    EXPECT_EQ(desktop.started,
              std::vector<std::string>{"Viewer " + (folder / "-errors.txt").string()});
    // No box means the default program was found and started without error.
    EXPECT_TRUE(ui.boxes.empty());
}

} // namespace
} // namespace varnoth
