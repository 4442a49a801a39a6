// Tests of the log: numbering and order of records, the echo file's lines and permissions, many
// threads logging at once, links and other things planted where the echo file goes, a write that
// fails, printing to new files, the folder logs go into, and the log window's texts and layout.
#include "scratch_folder.h"
#include "support/log_folder.h"
#include "support/log_rows.h"
#include "support/message_log.h"
#include "support/ui_services_recorder.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace varnoth {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

// Binary mode keeps every CR LF as written. A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Splits on CR LF. Text after the last CR LF fails the check and is dropped: for "a\r\nb", lines
// is {"a"} and start stops at 3, not 4.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
    return lines;
}

// lstat describes a link itself, not what it points to. The 07777 mask keeps the permission,
// setuid, setgid and sticky bits and drops the file-type bits.
unsigned ModeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0);
    return status.st_mode & 07777;
}

// While recording is off, a message is dropped without using a number, so the three kept records
// are numbered 1 to 3 with no gap, and Records lists them newest first.
TEST(SLog, RecordsAreNumberedNewestFirstWhileRecording) {
    ScratchFolder folder;
    SLog log("", false, folder.path());
    log.AddText("first");
    log.AddText("second");
    log.SetRecording(false);
    log.AddText("not kept");
    log.SetRecording(true);
    log.AddText("third");
    std::vector<SLogData> records = log.Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].text, "third");
    EXPECT_EQ(records[0].number, 3);
    EXPECT_EQ(records[2].text, "first");
    EXPECT_EQ(records[2].number, 1);
    EXPECT_GE(records[0].elapsed, records[2].elapsed);
    EXPECT_FALSE(log.Echoing());

    // A second Remove of the same id finds nothing and returns false.
    EXPECT_TRUE(log.Remove(records[1].id));
    EXPECT_FALSE(log.Remove(records[1].id));
    EXPECT_EQ(log.Size(), 2u);
    // Clear restarts numbering at 1. ClearWithNotice leaves one notice numbered 0, so the next
    // message is again 1, while ids keep growing across both.
    log.Clear();
    EXPECT_EQ(log.Size(), 0u);
    log.AddText("again");
    EXPECT_EQ(log.Records()[0].number, 1);
    log.ClearWithNotice("No messages have been logged");
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Records()[0].number, 0);
    log.AddText("after the notice");
    EXPECT_EQ(log.Records()[0].number, 1);
    EXPECT_NE(log.Records()[0].id, records[0].id) << "ids are never reused";
}

TEST(SLog, EchoFileLinesAndPermissions) {
    ScratchFolder folder;
    const fs::path echo = folder / "echo.log";
    {
        std::ofstream old(echo);
        old << "left from an earlier run\n";
    }
    fs::permissions(echo, fs::perms(0644));
    {
        SLog log(echo, true, folder.path());
        EXPECT_TRUE(log.Echoing());
        log.AddText("engine started");
        log.AddText("");
    }
    EXPECT_EQ(ModeOf(echo), 0600u);
    const std::vector<std::string> lines = Lines(ReadFile(echo));
    ASSERT_EQ(lines.size(), 2u);
    // Each line is an optional blank, the elapsed seconds with two decimals, a blank, then the
    // text. An empty message still leaves that trailing blank.
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"( {0,1}\d\.\d\d engine started)")))
        << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"( {0,1}\d\.\d\d )"))) << lines[1];

    // A new echo file is made owner-only.
    const fs::path fresh = folder / "fresh.log";
    SLog log(fresh, true, folder.path());
    EXPECT_EQ(ModeOf(fresh), 0600u);
}

TEST(SLog, ManyThreadsLogWholeLines) {
    ScratchFolder folder;
    const fs::path echo = folder / "threads.log";
    // 8 threads of 400 messages give 3200 records. The listener must be called once per record,
    // and numbers must be unique and top out at 3200.
    constexpr int kThreads = 8, kEach = 400;
    std::atomic<int> notified = 0;
    {
        SLog log(echo, true, folder.path());
        log.SetListener([&] { ++notified; });
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&log, t] {
                for (int i = 0; i < kEach; ++i)
                    log.AddText("thread " + std::to_string(t) + " message " + std::to_string(i) +
                                std::string(static_cast<std::size_t>(i % 50), '.'));
            });
        for (std::thread& thread : threads)
            thread.join();
        log.SetListener({});

        const std::vector<SLogData> records = log.Records();
        ASSERT_EQ(records.size(), std::size_t{kThreads * kEach});
        std::set<int> numbers;
        for (const SLogData& record : records)
            numbers.insert(record.number);
        EXPECT_EQ(numbers.size(), records.size());
        EXPECT_EQ(*numbers.rbegin(), kThreads * kEach);
        EXPECT_EQ(records.front().number, kThreads * kEach) << "newest first";
    }
    EXPECT_EQ(notified, kThreads * kEach);

    // Each line whole, each message once, each thread's messages in its own order.
    const std::regex line(R"( {0,1}\d+\.\d\d thread (\d) message (\d+)\.*)");
    // next[thread] starts at 0, and each message number must equal the count already seen for its
    // thread, which proves no loss, no duplicates and per-thread order.
    std::map<int, int> next;
    for (const std::string& text : Lines(ReadFile(echo))) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(text, match, line)) << text;
        const int thread = std::stoi(match[1]), message = std::stoi(match[2]);
        EXPECT_EQ(message, next[thread]++) << text;
    }
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(next[t], kEach) << t;
}

TEST(SLog, NothingPlantedWhereTheEchoFileGoesIsWrittenThrough) {
    ScratchFolder folder;
    const fs::path victim = folder / "victim.txt";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> plant;
    };
    // A hard link shares the victim's inode, so writing through it would change "precious". The
    // dangling link's target must never be created by the log.
    const Case cases[] = {
        {"symbolic link", [&](const fs::path& at) { fs::create_symlink(victim, at); }},
        {"dangling symbolic link",
         [&](const fs::path& at) { fs::create_symlink(folder / "made-by-the-log", at); }},
        {"hard link", [&](const fs::path& at) { fs::create_hard_link(victim, at); }},
        {"named pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"folder", [](const fs::path& at) { fs::create_directory(at); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::ofstream out(victim, std::ios::trunc);
            out << "precious";
        }
        const fs::path at = folder / (std::string("echo-") + c.name);
        c.plant(at);
        // In every case the log must decline to echo but still keep the record.
        SLog log(at, true, folder.path());
        EXPECT_FALSE(log.Echoing());
        log.AddText("goes on without echo");
        EXPECT_EQ(log.Size(), 1u);
        EXPECT_EQ(ReadFile(victim), "precious");
        EXPECT_FALSE(fs::exists(folder / "made-by-the-log"));
    }
}

TEST(SLog, AFailingWriteNeverStopsTheProgram) {
    ScratchFolder folder;
    const fs::path echo = folder / "small.log";
    // Files of this process may not grow beyond 64 bytes: the write fails (and the signal the
    // system sends for it is ignored, as the program ignores it).
    struct rlimit old {};
    // The old limit and SIGXFSZ handler are saved so both can be restored after the log's scope,
    // and later tests run with normal limits.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process when a write passes RLIMIT_FSIZE. With it ignored, the
    // write fails with an error instead.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool echoing = true;
    std::size_t kept = 0;
    UiServicesRecorder ui;
    fs::path printed;
    {
        // Each echoed line is over 30 bytes, so an early write crosses 64 bytes. The log must then
        // stop echoing, yet keep all 20 records.
        SLog log(echo, true, folder.path());
        for (int i = 0; i < 20; ++i)
            log.AddText("a line that soon no longer fits");
        echoing = log.Echoing();
        kept = log.Size();
        // A print that cannot be written whole is reported, never announced as created.
        printed = log.Print(ui, false);
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(echoing);
    EXPECT_EQ(kept, 20u);
    EXPECT_LE(fs::file_size(echo), 64u);
    EXPECT_TRUE(printed.empty());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "WriteFile()");
}

TEST(SLog, PrintWritesNewFilesInEitherOrder) {
    ScratchFolder folder;
    SLog log("", false, folder.path());
    log.AddText("one");
    log.AddText("two");
    UiServicesRecorder ui;
    // Printing newest first writes "two" then "one" into LOG_.LST in the log's folder, mode 0600.
    // It then logs a "File created:" record, which the next print includes.
    const fs::path first = log.Print(ui, false);
    EXPECT_EQ(first, folder / "LOG_.LST");
    EXPECT_EQ(ReadFile(first), "two\r\none\r\n");
    EXPECT_EQ(ModeOf(first), 0600u);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "File created\n\n" + first.string());
    EXPECT_EQ(ui.boxes[0].caption, "SLog::mPrint()");
    EXPECT_EQ(log.Records()[0].text, "File created:    " + first.string());

    // Since LOG_.LST exists, the oldest-first print takes the next free name, LOG__0001.LST, and
    // lists the "File created" record last.
    const fs::path second = log.Print(ui, true);
    EXPECT_EQ(second, folder / "LOG__0001.LST");
    EXPECT_EQ(ReadFile(second), "one\r\ntwo\r\nFile created:    " + first.string() + "\r\n");

    // A folder that is not there: reported, nothing added.
    SLog lost("", false, folder / "missing");
    lost.AddText("x");
    UiServicesRecorder failed;
    EXPECT_TRUE(lost.Print(failed, false).empty());
    ASSERT_EQ(failed.boxes.size(), 1u);
    EXPECT_EQ(failed.boxes[0].caption, "CreateFile()");
    EXPECT_EQ(failed.boxes[0].text.rfind("'" + (folder / "missing" / "LOG_.LST").string() +
                                             "'\nNo such file or directory\nError Code is  2",
                                         0),
              0u)
        << failed.boxes[0].text;
    EXPECT_EQ(lost.Size(), 1u);
}

TEST(LogFolder, ByTheProgramFolderAndTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> environment;
        bool besideProgram;
        const char* folder;
    };
    // The cases show the order of choice: VARNOTH_HOME wins outright. Next, besideProgram picks
    // the program folder. Then XDG_STATE_HOME/varnoth, then HOME/.local/state/varnoth. With
    // nothing set, the program folder is used.
    const Case cases[] = {
        {{{"VARNOTH_HOME", "/v"}, {"HOME", "/h"}}, false, "/v"},
        {{{"VARNOTH_HOME", "/v"}}, true, "/v"},
        {{{"HOME", "/h"}}, true, "/opt/varnoth"},
        {{{"HOME", "/h"}, {"XDG_STATE_HOME", "/s"}}, false, "/s/varnoth"},
        {{{"HOME", "/h"}}, false, "/h/.local/state/varnoth"},
        {{}, false, "/opt/varnoth"},
    };
    for (const Case& c : cases) {
        // Stands in for the process environment: a name missing from the case's map reads as
        // unset.
        const auto environment = [&c](const char* name) -> std::optional<std::string> {
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? std::nullopt : std::optional(it->second);
        };
        EXPECT_EQ(LogFolder("/opt/varnoth", c.besideProgram, environment), fs::path(c.folder));
    }
}

TEST(LogRows, CellTextsWidthsPlacementAndLayout) {
    const char* zone = std::getenv("TZ");
    const std::string saved = zone ? zone : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    SLogData record{"engine said: bestmove e2e4", 12, 3.456f, 1781352245, 1};
    // Elapsed 3.456 rounds to "3.46". The time shows as hours:minutes:seconds, two blanks, then
    // day/month/two-digit year, and the last column is empty.
    const char* texts[] = {"engine said: bestmove e2e4", "12", "3.46", "12:04:05  13/06/26", ""};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(LogCellText(record, column), texts[column]) << column;
    zone ? ::setenv("TZ", saved.c_str(), 1) : ::unsetenv("TZ");
    ::tzset();

    // Checked at a wide total and a very narrow one: the four widths sum to 600 of 640 and 26 of
    // 31.
    EXPECT_EQ(DefaultLogColumnWidths(640), (std::array<int, 4>{300, 60, 60, 180}));
    EXPECT_EQ(DefaultLogColumnWidths(31), (std::array<int, 4>{14, 2, 2, 8}));

    // The negative coordinate checks that signs survive packing. Cutting the packed bytes to 51
    // must make unpacking fail rather than give a half-read placement.
    const LogWindowPlacement placement{{10, -20, 610, 400}, {250, 50, 60, 200}};
    const auto bytes = PackLogPlacement(placement);
    const auto back = UnpackLogPlacement(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rect, placement.rect);
    EXPECT_EQ(back->widths, placement.widths);
    EXPECT_FALSE(UnpackLogPlacement(std::span(bytes).first(51)));

    // Worked numbers: in 600 by 400 with 80 by 24 buttons and a 10 margin, Cancel sits at 510..590
    // by 366..390. Erase sits 10 to its left at 420..500. The list runs down to 356, 10 above the
    // buttons.
    const LogWindowLayout layout = LayOutLogWindow(600, 400, 80, 24, 10);
    EXPECT_EQ(layout.cancel, (DialogRect{510, 366, 590, 390}));
    EXPECT_EQ(layout.erase, (DialogRect{420, 366, 500, 390}));
    EXPECT_EQ(layout.reverse, (DialogRect{150, 366, 230, 390}));
    EXPECT_EQ(layout.list, (DialogRect{10, 10, 590, 356}));
}

} // namespace
} // namespace varnoth
