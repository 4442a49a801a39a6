// tests/app/core/app_session_test.cpp: start-up and exit without windows: the settings file
// written in full, read back the same, damaged files, missing fonts and a failed save.
#include "app/core/app_session.h"
#include "app/core/frame_settings.h"
#include "support/str_format.h"
#include "support/ui_services_recorder.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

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
    EXPECT_EQ(session.Settings().backupFiles, 120);
    EXPECT_EQ(session.Settings().dialogFontSize, 11);
    ASSERT_TRUE(session.Save());
    const std::string text = SettingsText();
    EXPECT_NE(text.find("Unknown Key=kept\r\n"), std::string::npos);
    // Neither the line that is no setting nor the damaged placement is written back.
    EXPECT_EQ(text.find("binary"), std::string::npos);
    EXPECT_EQ(text.find("DlgBM Dimensions"), std::string::npos);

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

// A damaged settings file started the program with defaults without a word. One message now
// names the file and the first damaged line, whichever section or kind of damage it is, once the
// sections the program starts with have been read ("Application" is read by the main window).
TEST_F(AppSessionTest, ADamagedFileIsToldOfOnceByItsFirstDamagedLine) {
    const std::string settingsPath = folders_.settingsFile.string();
    struct Case {
        const char* text;
        const char* shown; // the first damaged line as the message shows it; "" for none
        int number;
    };
    const Case cases[] = {
        {"[Settings]\r\nChess Font Type=3\r\nDoModal_FontSize=40\r\n", "", 0},
        {"[Settings]\r\nGrid Colour=DFDFDF\r\n\x01\x02\xff\x7f binary\r\nChess Font "
         "Type=-7\r\n",
         "\\x01\\x02\xff\\x7F binary", 3},
        {"[Settings]\r\nBackup Files=12\r\nChess Font Type=-7\r\n[Application]\r\n"
         "Display Width=-99999999\r\n",
         "Chess Font Type=-7", 3},
        {"[Application]\r\nUCI_Hash=2147483647\r\n[Settings]\r\nChess Font Type=9\r\n",
         "UCI_Hash=2147483647", 2},
        {"[Settings]\r\nBackup Files=7\r\n[Application]\r\nDisplay Width=abc\r\n",
         "Display Width=abc", 4},
        {"[Settings]\r\nRTFEditor=/usr/bin/editor\r\n"
         "FileViewer=/a/very/long/path/to/a/viewer/that/goes/on/and/on/for/far/more/than/eighty/"
         "characters\r\n\x1b[0m\r\n",
         "\\x1B[0m", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteSettings(c.text);
        UiServicesRecorder ui;
        AppSession session(ui);
        session.Start(folders_, acceptAll_);
        // What the main window does as it is made.
        FrameSettings frame;
        session.NoteDamagedKeys("Application", ReadFrameSettings(session.Profile(), true, frame));
        const std::size_t before = ui.boxes.size();
        session.ReportDamage();
        session.ReportDamage();
        if (c.number == 0) {
            EXPECT_EQ(ui.boxes.size(), before);
            continue;
        }
        ASSERT_EQ(ui.boxes.size(), before + 1);
        EXPECT_EQ(ui.boxes.back().caption, "Settings file");
        EXPECT_EQ(ui.boxes.back().text,
                  strformat("'%s'\n\nThe settings file is damaged. The first line that cannot "
                            "be used is line %d:\n\n%s\n\nThe settings that were damaged start "
                            "at their defaults, and the damaged lines are not written back.",
                            settingsPath.c_str(), c.number, c.shown));
    }

    // A long line is cut for the message.
    WriteSettings("[Settings]\r\n" + std::string(200, 'x') + "\r\n");
    UiServicesRecorder ui;
    AppSession session(ui);
    session.Start(folders_, acceptAll_);
    const std::size_t before = ui.boxes.size();
    session.ReportDamage();
    ASSERT_EQ(ui.boxes.size(), before + 1);
    EXPECT_NE(ui.boxes.back().text.find("line 2:\n\n" + std::string(80, 'x') + "...\n\n"),
              std::string::npos);
}

/// The system's calls, except that opening the file at path for reading fails with openError,
/// or reading it with readError (where not 0).
class FailingSettingsRead : public FileSystemCalls {
  public:
    FailingSettingsRead(std::filesystem::path path, int openError, int readError)
        : path_(std::move(path)), openError_(openError), readError_(readError) {}
    int Open(const char* path, int flags, mode_t mode) override {
        const bool settings = path == path_.string() && (flags & O_ACCMODE) == O_RDONLY;
        if (settings && openError_ != 0) {
            errno = openError_;
            return -1;
        }
        const int fd = FileSystemCalls::Open(path, flags, mode);
        if (settings) {
            fd_ = fd;
        }
        return fd;
    }
    ssize_t Read(int fd, void* data, std::size_t size) override {
        if (fd == fd_ && readError_ != 0) {
            errno = readError_;
            return -1;
        }
        return FileSystemCalls::Read(fd, data, size);
    }

  private:
    std::filesystem::path path_;
    int openError_;
    int readError_;
    int fd_ = -1;
};

/// What stands at path, to tell whether anything changed it: a file's bytes, a folder's names.
std::string WhatIsAt(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    if (std::filesystem::is_regular_file(status)) {
        std::ifstream in(path, std::ios::binary);
        return "file:" +
               std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (std::filesystem::is_directory(status)) {
        std::string names = "folder:";
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            names += entry.path().filename().string() + ";";
        }
        return names;
    }
    return "other:" + std::to_string(static_cast<int>(status.type()));
}

// A settings file that was there but could not be read (another user's after a run under sudo,
// an I/O error, something that is no file) was taken for a missing one: the program started
// with the defaults without a word and wrote them over the file at exit, so a backup count of 7
// came back as 120. Now one message at start names the file and the reason, the defaults
// apply, and nothing is written to the file, whatever the run changed.
TEST_F(AppSessionTest, AFileThatCannotBeReadIsToldOfOnceAndNeverWrittenOver) {
    const std::string text = "[Settings]\r\nBackup Files=7\r\n";
    const auto writeText = [this, &text] { WriteSettings(text); };
    struct Case {
        std::string what;
        std::function<void()> make;
        int openError;
        int readError;
        std::string reason;
    };
    std::vector<Case> cases = {
        {"a read error", writeText, 0, EIO, "Input/output error"},
        {"no permission to read", writeText, EACCES, 0, "Permission denied"},
        {"a folder",
         [this] {
             std::filesystem::create_directories(folders_.settingsFile);
             std::ofstream(folders_.settingsFile / "inside.txt") << "kept";
         },
         0, 0, "it is a folder, not a regular file"},
        {"a named pipe", [this] { ASSERT_EQ(mkfifo(folders_.settingsFile.c_str(), 0600), 0); }, 0,
         0, "it is a named pipe, not a regular file"},
    };
    // Mode 0000 stops every user but the superuser, who reads it all the same.
    if (geteuid() != 0) {
        cases.push_back({"mode 0000",
                         [this, writeText] {
                             writeText();
                             std::filesystem::permissions(folders_.settingsFile,
                                                          std::filesystem::perms::none);
                         },
                         0, 0, "Permission denied"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_);
        c.make();
        const std::string before = WhatIsAt(folders_.settingsFile);
        FailingSettingsRead calls(folders_.settingsFile, c.openError, c.readError);
        UiServicesRecorder ui;
        AppSession session(ui, calls);
        session.Start(folders_, acceptAll_);
        EXPECT_EQ(session.Settings().backupFiles, 120);

        const std::size_t fontBoxes = ui.boxes.size();
        session.ReportDamage();
        session.ReportDamage();
        ASSERT_EQ(ui.boxes.size(), fontBoxes + 1);
        EXPECT_EQ(ui.boxes.back().caption, "Settings file");
        EXPECT_EQ(ui.boxes.back().text,
                  strformat("'%s'\n\nThe settings file cannot be read: %s.\n\nThe program "
                            "starts with the default settings and leaves the file as it is: "
                            "no setting of this run is saved.",
                            folders_.settingsFile.c_str(), c.reason.c_str()));

        // The run changes a setting and ends: nothing reaches the file, nor is anything told.
        session.Settings().backupFiles = 9;
        session.Recent().Add("/games/a.pgn");
        EXPECT_FALSE(session.Save());
        EXPECT_EQ(ui.boxes.size(), fontBoxes + 1);
        EXPECT_EQ(WhatIsAt(folders_.settingsFile), before);
        for (const auto& entry : std::filesystem::directory_iterator(home_)) {
            EXPECT_TRUE(entry.path().filename() == "varnoth.ini" ||
                        entry.path().filename() == "Temp")
                << entry.path();
        }
        std::error_code ignored;
        std::filesystem::permissions(folders_.settingsFile, std::filesystem::perms::owner_all,
                                     ignored);
    }
}

TEST_F(AppSessionTest, EachFontThatWillNotLoadIsToldInItsOwnMessage) {
    // No font file exists in a fresh home: one message per font, with its full path, in the
    // installation order; start-up goes on.
    AppSession session(ui_);
    session.Start(folders_, acceptAll_);
    ASSERT_EQ(ui_.boxes.size(), kChessFontFiles.size());
    const char* const names[] = {"Merida", "Kelvadour", "Alpha", "Maya", "Motif"};
    for (std::size_t i = 0; i < kChessFontFiles.size(); ++i) {
        EXPECT_EQ(ui_.boxes[i].caption, "App::InitInstance");
        EXPECT_EQ(ui_.boxes[i].text,
                  "'" + (folders_.fontsFolder / kChessFontFiles[i].fileName).string() +
                      "'\n\nUnable to load the " + names[i] + " chess font");
    }
    EXPECT_EQ(session.FontsInstalled(), (std::array<bool, 5>{}));
    EXPECT_TRUE(session.Save());

    // Present files that fail to install are told too; those that install are not.
    ProgramFolders withFonts = folders_;
    withFonts.fontsFolder = home_ / "Fonts";
    std::filesystem::create_directories(withFonts.fontsFolder);
    for (const ChessFontFile& font : kChessFontFiles) {
        std::ofstream(withFonts.fontsFolder / font.fileName) << "font";
    }
    UiServicesRecorder again;
    AppSession second(again);
    second.Start(withFonts, [](const std::filesystem::path& file) {
        return file.filename() != "alpha.ttf" && file.filename() != "motif.ttf";
    });
    ASSERT_EQ(again.boxes.size(), 2u);
    EXPECT_EQ(again.boxes[0].text, "'" + (withFonts.fontsFolder / "alpha.ttf").string() +
                                       "'\n\nUnable to load the Alpha chess font");
    EXPECT_EQ(again.boxes[1].text, "'" + (withFonts.fontsFolder / "motif.ttf").string() +
                                       "'\n\nUnable to load the Motif chess font");
    EXPECT_EQ(second.FontsInstalled(), (std::array<bool, 5>{true, true, false, true, false}));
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
