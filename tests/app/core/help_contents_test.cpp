// tests/app/core/help_contents_test.cpp: the help page is handed to the desktop's opener (a fake
// xdg-open here); a missing page is told and nothing is started.
#include "app/core/help_contents.h"
#include "support/ui_services_recorder.h"
#include "tests/support/scratch_folder.h"

#include <fstream>
#include <gtest/gtest.h>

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

} // namespace
} // namespace varnoth
