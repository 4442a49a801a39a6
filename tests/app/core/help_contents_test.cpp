// tests/app/core/help_contents_test.cpp: the help page is handed to the desktop's opener (a fake
// xdg-open here); a missing page is told and nothing is started. What the page says of the
// comment boxes and the engine's lines is what the window does.
#include "app/core/app_settings.h"
#include "app/core/help_contents.h"
#include "app/core/pane_layout.h"
#include "support/ui_services_recorder.h"
#include "tests/support/scratch_folder.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace varnoth {
namespace {

TEST(HelpContents, OpensThePageBesideTheProgramOrSaysItIsMissing) {
    testing::ScratchFolder folder;
    const std::filesystem::path opener = folder / "xdg-open";
    testing::WriteArgumentRecorder(opener);
    testing::ScopedEnvironment path("PATH", folder.path().string());
    UiServicesRecorder ui;

    const std::filesystem::path page = folder / "varnoth.html";
    OpenHelpContents(ui, page);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "The specified file was not found.");
    EXPECT_EQ(ui.boxes[0].caption, page.string());
    EXPECT_FALSE(std::filesystem::exists(opener.string() + ".argv"));

    std::ofstream(page) << "<html></html>";
    OpenHelpContents(ui, page);
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(testing::RecordedArguments(opener), std::vector<std::string>{page.string()});
}

TEST(HelpContents, ThePageSaysWhichCommentBoxIsWhichAsTheyStandOnScreen) {
    std::ifstream in(VARNOTH_TESTDATA "../../resources/help/varnoth.html");
    ASSERT_TRUE(in.is_open());
    std::string page(std::istreambuf_iterator<char>(in), {});
    // The page's sentences run over its lines.
    std::replace(page.begin(), page.end(), '\n', ' ');

    // The text before the move has the upper box, shown by default; the comment after the move
    // the lower one.
    const AppSettings defaults;
    ASSERT_TRUE(defaults.showPreCommentWindow);
    LayoutInput input;
    input.client = {0, 0, 1000, 700};
    input.thickness = 6;
    input.square = 40;
    const PaneLayout layout = ComputePaneLayout(input);
    ASSERT_LT(layout.movePane.top, layout.preCommentWindow.top);
    ASSERT_LT(layout.preCommentWindow.top, layout.commentWindow.top);
    for (const char* said :
         {"Two comment boxes stand below the move list. The upper one holds the text before the "
          "current move: a comment typed there is saved before that move. The lower one holds "
          "the comment after the move. The upper box is shown unless <b>Pre-Comment Window</b>",
          "When it shows several best lines, a double-click on one enters that line's first move "
          "in the game"})
        EXPECT_NE(page.find(said), std::string::npos) << said;
    for (const char* gone : {"when the preferences ask for it", "can be added to the game"})
        EXPECT_EQ(page.find(gone), std::string::npos) << gone;
}

} // namespace
} // namespace varnoth
