// Tests of backup names, pruning of the backup folder and the save that keeps a backup.
#include "scratch_folder.h"
#include "support/backups.h"
#include "support/file_access.h"
#include "support/ui_services_recorder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace varnoth {
namespace {

using testing::ScratchFolder;

// Writes the bytes in binary and replaces any file already there. With an empty string it just
// creates the file.
void Put(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Reads the whole file in binary.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Lists every entry in the folder, directories included. The list is sorted so that comparisons
// don't depend on the order the directory returns.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// 08:03:46 on 8 December 2026, in the time zone the tests set.
constexpr std::time_t kSaveTime = 1796717026;

// The environment holds TZ=UTC from construction, before SetUp runs tzset, so time stamps are
// formatted in UTC.
class Backups : public ::testing::Test {
  protected:
    void SetUp() override { ::tzset(); }
    // zone_ is reset before tzset, so tzset runs only after the TZ setting's lifetime ends.
    void TearDown() override {
        zone_.reset();
        ::tzset();
    }
    std::optional<testing::ScopedEnvironment> zone_{std::in_place, "TZ", "UTC"};
    ScratchFolder folder_;
    // ui_ collects the message boxes the code under test raises. Several tests check that none
    // appeared.
    UiServicesRecorder ui_;
};

// A backup name is the file name, three blanks, the save time as date and time, an underscore, a
// count and the extension.
TEST_F(Backups, NamesCarryTheFileNameTheStampAndACountWithinTheSecond) {
    const BackupPlace place{"Varnoth", folder_ / "Backup", {}};
    const std::filesystem::path first =
        GetBackupName(ui_, place, "/games/games.pgn", "pgn", kSaveTime);
    EXPECT_EQ(first, folder_ / "Backup" / "games.pgn   20261208 080346_1.pgn");
    // Once the first name exists on disk, a second request within the same second gets count 2.
    Put(first, "");
    EXPECT_EQ(GetBackupName(ui_, place, "/games/games.pgn", "pgn", kSaveTime).filename(),
              "games.pgn   20261208 080346_2.pgn");

    // Without a root the folder is <product>_Backup beside the program; trailing slashes go.
    EXPECT_EQ(BackupPlace({"Varnoth", {}, "/opt/varnoth"}).Folder(), "/opt/varnoth/Varnoth_Backup");
    // Repeated trailing slashes are removed from a root.
    EXPECT_EQ(BackupPlace({"Varnoth", "/b//", {}}).Folder(), "/b");
    EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(Backups, LongNamesAreCutOnCharacters) {
    const BackupPlace place{"Varnoth", folder_.path(), {}};
    // A name of 136 characters is kept whole. One of 137 characters is cut to 121 followed by
    // three dots.
    const std::string kept(136, 'k');
    EXPECT_EQ(GetBackupName(ui_, place, kept, "pgn", kSaveTime).filename(),
              kept + "   20261208 080346_1.pgn");
    const std::string cut(137, 'c');
    EXPECT_EQ(GetBackupName(ui_, place, cut, "pgn", kSaveTime).filename(),
              std::string(121, 'c') + "...   20261208 080346_1.pgn");

    // 120 two-byte letters fit in characters but not in the system's 255 bytes per name.
    std::string wide;
    for (int i = 0; i < 120; ++i)
        wide += "\xC3\xA9";
    const std::string name = GetBackupName(ui_, place, wide, "pgn", kSaveTime).filename().string();
    EXPECT_LE(name.size(), 255u);
    EXPECT_EQ(name.substr(name.size() - 27), "...   20261208 080346_1.pgn");
    // An even number of bytes before the dots means no two-byte letter was split.
    EXPECT_EQ((name.size() - 27) % 2, 0u); // never half a letter
    Put(folder_ / name, "");
    // Creating the file shows that the file system accepts the name.
    EXPECT_TRUE(std::filesystem::exists(folder_ / name));
}

TEST_F(Backups, AFolderThatCannotBeMadeGivesNoName) {
    Put(folder_ / "file", "");
    // The backup folder would sit beneath a regular file, so it can't be created.
    const BackupPlace place{"Varnoth", folder_ / "file" / "Backup", {}};
    // GetBackupName returns an empty path and shows exactly one box that names the folder.
    EXPECT_TRUE(GetBackupName(ui_, place, "a.pgn", "pgn", kSaveTime).empty());
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].caption, "GetBackupName()");
    EXPECT_EQ(ui_.boxes[0].text,
              "Unable to create directory\n'" + (folder_ / "file" / "Backup").string() + "'");
}

// A name parses only with all of these: exactly three blanks before the stamp, a six-digit time,
// at least one count digit, an extension and a non-empty file name. Blanks inside the file name
// are allowed, and so is a cut name ending in dots.
TEST(ParseBackupName, RecognisesOnlyTheProgramsOwnNames) {
    struct Case {
        const char* name;
        bool backup;
        const char* stamp;
        unsigned long number;
    };
    const Case cases[] = {
        {"games.pgn   20261208 080346_1.pgn", true, "20261208 080346", 1},
        {"a   b.pgn   20261208 080346_12.ech", true, "20261208 080346", 12},
        {"x...   20261208 080346_3.pgn", true, "20261208 080346", 3},
        {"notes.txt", false, "", 0},
        {"games.pgn  20261208 080346_1.pgn", false, "", 0}, // two blanks
        {"games.pgn   20261208 08034_1.pgn", false, "", 0}, // short time
        {"games.pgn   20261208 080346_.pgn", false, "", 0}, // no count
        {"games.pgn   20261208 080346_1", false, "", 0},    // no extension
        {"   20261208 080346_1.pgn", false, "", 0},         // no file name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<BackupNameParts> parts = ParseBackupName(c.name);
        ASSERT_EQ(parts.has_value(), c.backup);
        if (parts) {
            EXPECT_EQ(parts->stamp, c.stamp);
            EXPECT_EQ(parts->number, c.number);
        }
    }
}

TEST_F(Backups, PruningDeletesTheOldestBackupsOnlyAndLeavesForeignFiles) {
    const BackupPlace place{"Varnoth", folder_.path(), {}};
    Put(folder_ / "a.pgn   20261208 080346_2.pgn", "");
    Put(folder_ / "a.pgn   20261208 080346_1.pgn", "");
    // Backups are ordered by stamp, then count, then file name. So a_1 sorts before b_1, and both
    // sort before a_2.
    Put(folder_ / "b.pgn   20261208 080346_1.pgn", ""); // equal stamp and count: by name
    Put(folder_ / "a.pgn   20250101 000000_1.pgn", "");
    Put(folder_ / "z.pgn   20270101 000000_1.pgn", "");
    Put(folder_ / "notes.txt", "mine");
    Put(folder_ / "old.pgn", "mine too");
    std::filesystem::create_directory(folder_ / "x.pgn   20000101 000000_1.pgn");

    // Keeping 3 of the five backups deletes the one with the earliest stamp and a_1, yet the call
    // returns 1. The foreign files stay, and so does a directory that carries a backup's name.
    EXPECT_EQ(BackupDelete(ui_, place, 3), 1);
    EXPECT_EQ(Names(folder_.path()), (std::vector<std::string>{
                                         "a.pgn   20261208 080346_2.pgn",
                                         "b.pgn   20261208 080346_1.pgn",
                                         "notes.txt",
                                         "old.pgn",
                                         "x.pgn   20000101 000000_1.pgn",
                                         "z.pgn   20270101 000000_1.pgn",
                                     }));
    // A keep count of 0 removes every backup and leaves everything else.
    EXPECT_EQ(BackupDelete(ui_, place, 0), 1);
    EXPECT_EQ(Names(folder_.path()),
              (std::vector<std::string>{"notes.txt", "old.pgn", "x.pgn   20000101 000000_1.pgn"}));
    EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(Backups, KeepCountOfOneHundredAndTwentyDeletesExactlyTheOldestOfOneHundredAndTwentyOne) {
    const BackupPlace place{"Varnoth", folder_.path(), {}};
    for (int i = 0; i < 121; ++i)
        Put(folder_ / ("g.pgn   " + FormatTimeStamp(kSaveTime + i * 61) + "_1.pgn"), "");
    BackupDelete(ui_, place, 120);
    EXPECT_EQ(Names(folder_.path()).size(), 120u);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "g.pgn   20261208 080346_1.pgn"));
}

TEST_F(Backups, SavingKeepsTheOldFileAsTheNewestBackupAndPrunes) {
    const BackupPlace place{"Varnoth", folder_ / "Backup", {}};
    const std::filesystem::path collection = folder_ / "games.pgn";
    Put(collection, "version 1");
    for (int save = 2; save <= 4; ++save) {
        // Each save asks for a new name first. Because the previous backups are present, it gets
        // the next count: 1, then 2, then 3.
        const std::filesystem::path backup =
            GetBackupName(ui_, place, collection, "pgn", kSaveTime);
        ReplacingFile file(collection);
        const std::string text = "version " + std::to_string(save);
        file.Write(text.data(), text.size());
        // Keeping 2 after the third save prunes count 1. That leaves counts 2 and 3, which hold
        // versions 2 and 3.
        EXPECT_EQ(SwapBackupFiles(ui_, file, backup, place, 2), 1);
    }
    EXPECT_EQ(Read(collection), "version 4");
    // The backup made by the last save is the newest, though it shares the old file's times.
    EXPECT_EQ(Names(folder_ / "Backup"), (std::vector<std::string>{
                                             "games.pgn   20261208 080346_2.pgn",
                                             "games.pgn   20261208 080346_3.pgn",
                                         }));
    EXPECT_EQ(Read(folder_ / "Backup" / "games.pgn   20261208 080346_3.pgn"), "version 3");
    EXPECT_TRUE(ui_.boxes.empty());

    // A failed save says so and keeps the file.
    ReplacingFile file(folder_ / "missing" / "games.pgn");
    file.Write("x", 1);
    EXPECT_EQ(SwapBackupFiles(ui_, file, {}, place, 2), 0);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].caption, "CreateFile()");
}

} // namespace
} // namespace varnoth
