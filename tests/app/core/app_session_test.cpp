// tests/app/core/app_session_test.cpp: start-up and exit without windows: the settings file
// written in full, read back the same, damaged files, missing fonts and a failed save.
#include "app/core/app_session.h"
#include "support/str_format.h"
#include "support/ui_services_recorder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace varnoth {
namespace {

class AppSessionTest : public testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/varnoth-session-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home_ = pattern;
        folders_ = ResolveProgramFolders("/opt/varnoth/varnoth", false,
                                         [this](const char* name) -> std::optional<std::string> {
                                             if (std::string(name) == "VARNOTH_HOME") {
                                                 return home_.string();
                                             }
                                             return std::nullopt;
                                         });
    }
    void TearDown() override { std::filesystem::remove_all(home_); }

    std::string SettingsText() const {
        std::ifstream in(folders_.settingsFile, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteSettings(const std::string& text) const {
        std::ofstream(folders_.settingsFile, std::ios::binary) << text;
    }

    std::filesystem::path home_;
    ProgramFolders folders_;
    UiServicesRecorder ui_;
    AppSession::FontInstaller acceptAll_ = [](const std::filesystem::path&) { return true; };
};

TEST_F(AppSessionTest, AFreshHomeIsWrittenInFullAndASecondStartReadsTheSame) {
    AppSession first(ui_);
    first.Start(folders_, acceptAll_);
    EXPECT_TRUE(std::filesystem::is_directory(folders_.tempFolder));
    first.Recent().Add("/games/a.pgn");
    first.Settings().dialogFontSize = 10;
    ASSERT_TRUE(first.Save());
    const std::string written = SettingsText();
    EXPECT_EQ(written.rfind("[FileList]\r\nFile1=/games/a.pgn\r\n[Settings]\r\n", 0), 0u);

    AppSession second(ui_);
    second.Start(folders_, acceptAll_);
    EXPECT_EQ(second.Settings().dialogFontSize, 10);
    ASSERT_TRUE(second.Save());
    EXPECT_EQ(SettingsText(), written);
}

TEST_F(AppSessionTest, ADamagedFileStartsWithDefaultsWhereDamagedAndKeepsTheRest) {
    std::filesystem::create_directories(home_);
    WriteSettings("[Settings]\r\nDlgBM Dimensions=AAAA\r\nBackup Files=lots\r\n"
                  "DoModal_FontSize=11\r\nUnknown Key=kept\r\n\x01\x02\xff binary\r\n");
    AppSession session(ui_);
    session.Start(folders_, acceptAll_);
    EXPECT_EQ(session.Settings().bookmarksWindow.valid, 0);
    EXPECT_EQ(session.Settings().backupFiles, 1);
    EXPECT_EQ(session.Settings().dialogFontSize, 11);
    ASSERT_TRUE(session.Save());
    const std::string text = SettingsText();
    EXPECT_NE(text.find("Unknown Key=kept\r\n"), std::string::npos);
    EXPECT_NE(text.find("\x01\x02\xff binary\r\n"), std::string::npos);
    // An unplaced window writes no placement: the damaged line stays as it was.
    EXPECT_NE(text.find("DlgBM Dimensions=AAAA\r\n"), std::string::npos);

    // A file of random bytes is no settings file at all: every default applies.
    std::string binary(4096, '\0');
    for (std::size_t i = 0; i < binary.size(); ++i) {
        binary[i] = static_cast<char>((i * 131 + 7) % 256);
    }
    WriteSettings(binary);
    AppSession fromBinary(ui_);
    fromBinary.Start(folders_, acceptAll_);
    EXPECT_EQ(fromBinary.Settings().dialogFontSize, 8);
}

TEST_F(AppSessionTest, EachMissingFontIsReportedOnceInOrderAndStartUpGoesOn) {
    AppSession session(ui_);
    session.Start(folders_, [](const std::filesystem::path&) { return true; });
    // No font file exists in a fresh home: five messages, in the installation order.
    ASSERT_EQ(ui_.boxes.size(), 5u);
    const char* names[] = {"Merida", "Kelvadour", "Alpha", "Maya", "Motif"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(ui_.boxes[i].caption, "App::InitInstance");
        EXPECT_EQ(ui_.boxes[i].text,
                  strformat("'%s'\n\nUnable to load the %s chess font",
                            (folders_.fontsFolder / kChessFontFiles[i].fileName).c_str(),
                            names[i]));
    }
    EXPECT_TRUE(session.Save());
}

TEST_F(AppSessionTest, AFailedSaveIsReportedAndLeavesWhatWasThere) {
    AppSession session(ui_);
    session.Start(folders_, acceptAll_);
    // Something that is no file stands where the settings file goes: the save must fail
    // (for every user) and leave it alone.
    std::filesystem::create_directories(folders_.settingsFile / "inside");
    const std::size_t before = ui_.boxes.size();
    EXPECT_FALSE(session.Save());
    EXPECT_TRUE(std::filesystem::is_directory(folders_.settingsFile / "inside"));
    ASSERT_EQ(ui_.boxes.size(), before + 1);
    EXPECT_EQ(ui_.boxes.back().caption, "WriteToINI()");
    EXPECT_EQ(ui_.boxes.back().text.rfind(strformat("'%s'\n", folders_.settingsFile.c_str()), 0),
              0u);
    for (const auto& entry : std::filesystem::directory_iterator(home_)) {
        EXPECT_TRUE(entry.path().filename() == "varnoth.ini" || entry.path().filename() == "Temp")
            << entry.path();
    }
}

} // namespace
} // namespace varnoth
