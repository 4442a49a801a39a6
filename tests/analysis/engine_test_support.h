// tests/analysis/engine_test_support.h: what the engine tests share: the fake engines of
// tests/data/engines, Debian's stockfish, launchers that start a fake engine with arguments,
// reading a fake engine's command log, the processes an engine runs
// (from /proc), and bounded waits for the driver's reports.
#pragma once

#include "analysis/engine_driver.h"
#include "analysis/engine_report_queue.h"
#include "analysis/engine_thread.h"
#include "tests/support/scratch_folder.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace varnoth::testing {

/// Every wait of the engine tests ends after this long at most, so that no test can hang; long
/// enough for a heavily loaded machine, as a wait that holds ends as soon as it holds.
inline constexpr std::chrono::seconds kTestWait{60};

/// The path of a fake engine in tests/data/engines.
inline std::string FakeEngine(const std::string& name) {
    return VARNOTH_TESTDATA "engines/" + name;
}

/// Writes an executable launcher at path that starts the fake engine name with the given
/// arguments (the driver starts an engine with no argument at all).
inline std::string WriteLauncher(const std::filesystem::path& path, const std::string& name,
                                 const std::vector<std::string>& arguments) {
    std::ofstream script(path);
    script << "#!/bin/sh\nexec '" << FakeEngine(name) << "'";
    for (const std::string& argument : arguments)
        script << " '" << argument << "'";
    script << "\n";
    script.close();
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path.string();
}

/// The lines of a text file (none when it is missing).
inline std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

/// Polls until done() holds, for up to kTestWait. Returns whether it held.
inline bool WaitUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + kTestWait;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

/// Reads reports off queue into *seen until one satisfies wanted (returned), or kTestWait ends.
inline std::optional<SEngineReport>
WaitForReport(SEngineReportQueue& queue, const std::function<bool(const SEngineReport&)>& wanted,
              std::vector<SEngineReport>* seen = nullptr) {
    const auto giveUp = std::chrono::steady_clock::now() + kTestWait;
    while (std::chrono::steady_clock::now() < giveUp) {
        auto report = queue.Pop(std::chrono::milliseconds(50));
        if (!report)
            continue;
        if (seen)
            seen->push_back(*report);
        if (wanted(*report))
            return report;
    }
    return std::nullopt;
}

/// Whether process pid has gone completely: not running and not left as a zombie child.
inline bool ProcessGone(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) != -1 || errno != ECHILD)
        return false;
    return !std::filesystem::exists("/proc/" + std::to_string(pid));
}

/// What /proc/PID/stat says of a process past its command name.
struct ProcStat {
    char state = 0; ///< 'T' when stopped, 'Z' when ended and not yet reaped
    pid_t parent = 0;
    pid_t group = 0; ///< its process group
};

/// The state, parent and process group of process pid; nothing when it is gone. A process that
/// ends between the opening of its stat file and the reading of it fails the read (ESRCH), which
/// counts as gone too.
inline std::optional<ProcStat> ReadProcStat(pid_t pid) {
    const int fd = ::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    char buffer[512];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    if (got < 0)
        return std::nullopt;
    // The command name, in parentheses, may hold anything: the fields follow the last ')'.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream fields(text.substr(close + 1));
    ProcStat stat;
    if (!(fields >> stat.state >> stat.parent >> stat.group))
        return std::nullopt;
    return stat;
}

/// The one-letter state of process pid in /proc ('T' when stopped), or 0 when it is gone.
inline char ProcessState(pid_t pid) {
    const std::optional<ProcStat> stat = ReadProcStat(pid);
    return stat ? stat->state : 0;
}

/// The id and stat of every process in /proc.
inline std::vector<std::pair<pid_t, ProcStat>> AllProcesses() {
    std::vector<std::pair<pid_t, ProcStat>> all;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(name));
        if (const std::optional<ProcStat> stat = ReadProcStat(pid))
            all.emplace_back(pid, *stat);
    }
    return all;
}

/// pid and every live process below it (children, their children, ...), pid first.
inline std::vector<pid_t> ProcessTree(pid_t pid) {
    const std::vector<std::pair<pid_t, ProcStat>> all = AllProcesses();
    std::vector<pid_t> tree{pid};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (const auto& [child, stat] : all)
            if (stat.parent == tree[i] && stat.state != 'Z')
                tree.push_back(child);
    return tree;
}

/// Whether every process of processes is stopped ('T') or has ended.
inline bool AllStopped(const std::vector<pid_t>& processes) {
    for (pid_t pid : processes)
        if (const char state = ProcessState(pid); state != 'T' && state != 'Z' && state != 0)
            return false;
    return true;
}

/// Whether no process of processes is stopped.
inline bool NoneStopped(const std::vector<pid_t>& processes) {
    for (pid_t pid : processes)
        if (ProcessState(pid) == 'T')
            return false;
    return true;
}

/// Whether every process of processes has ended (a zombie left to its parent has ended too).
inline bool AllEnded(const std::vector<pid_t>& processes) {
    for (pid_t pid : processes)
        if (const char state = ProcessState(pid); state != 'Z' && state != 0)
            return false;
    return true;
}

/// Whether no process of process group group is left, not even one ended but not yet reaped.
inline bool ProcessGroupGone(pid_t group) {
    return ::kill(-group, 0) == -1 && errno == ESRCH;
}

/// Debian's stockfish, which lives outside PATH (/usr/games): the package's file list says
/// where. Empty when it is not installed.
inline std::string FindStockfish() {
    char listing[] = "/tmp/varnoth-dpkg-list-XXXXXX";
    const int fd = ::mkstemp(listing);
    if (fd < 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fd, 1);
        ::execl("/usr/bin/dpkg", "dpkg", "-L", "stockfish", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fd);
    int status = 0;
    if (pid > 0)
        ::waitpid(pid, &status, 0);
    std::string found;
    for (const std::string& line : ReadLines(listing)) {
        struct stat info {};
        if (found.empty() && line.size() >= 10 && line.ends_with("/stockfish") &&
            ::stat(line.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(line.c_str(), X_OK) == 0)
            found = line;
    }
    std::remove(listing);
    return found;
}

/// Reply time-outs for tests that do not test them: long enough for an engine started on a
/// heavily loaded machine.
inline constexpr std::chrono::seconds kPatientTimeout{60};
inline constexpr SEngineTimeouts kPatientTimeouts{kPatientTimeout, kPatientTimeout,
                                                  kPatientTimeout};

/// A setup that follows the main window with the engine at path, patient unless told otherwise.
inline SDolphinSetup Following(const std::string& path, bool patient = true) {
    SDolphinSetup setup;
    setup.commandLine = path;
    if (patient)
        setup.timeouts = kPatientTimeouts;
    return setup;
}

/// One engine as the analysis window runs it: a report queue, the driver and its thread.
struct EngineSession {
    explicit EngineSession(SDolphinSetup setup, const std::vector<SFollowedPosition>& first = {})
        : driver(std::move(setup), queue) {
        for (const SFollowedPosition& position : first)
            driver.Follow(position);
        thread = std::make_unique<SEngineThread>(driver);
    }
    ~EngineSession() { thread->Stop(); }

    /// Waits for a report satisfying wanted; every report read is kept in reports.
    std::optional<SEngineReport> Wait(const std::function<bool(const SEngineReport&)>& wanted) {
        return WaitForReport(queue, wanted, &reports);
    }
    /// Waits for an info line about the position identity.
    bool WaitForInfo(const SPositionIdentity& identity) {
        return Wait([&](const SEngineReport& r) {
                   return r.message == kMsgCopyData && r.kind == kCopyInfo &&
                          r.analysed == identity;
               })
            .has_value();
    }
    /// Run's result once it has ended by itself (nothing after kTestWait).
    std::optional<int> Result() { return thread->WaitFor(kTestWait); }
    /// Every report read so far and every one still queued.
    const std::vector<SEngineReport>& AllReports() {
        while (auto report = queue.TryPop())
            reports.push_back(*report);
        return reports;
    }
    bool Reported(unsigned message) {
        for (const SEngineReport& report : AllReports())
            if (report.message == message)
                return true;
        return false;
    }

    SEngineReportQueue queue;
    SDolphin driver;
    std::unique_ptr<SEngineThread> thread;
    std::vector<SEngineReport> reports;
};

/// The reports as text, for a failure message.
inline std::string Describe(const std::vector<SEngineReport>& reports) {
    std::ostringstream out;
    for (const SEngineReport& report : reports)
        out << std::hex << report.message << std::dec << " kind " << report.kind << " \""
            << report.text.substr(0, 80) << "\"\n";
    return out.str();
}

/// A followed position with the given identity and FEN, one move on from previous (none: 0).
inline SFollowedPosition Position(std::uint32_t serial, std::uint32_t node, std::uint32_t hash,
                                  std::string fen, std::uint32_t previousNode = 0,
                                  std::uint32_t previousHash = 0) {
    SFollowedPosition position;
    position.identity = {serial, node, hash};
    position.fen = std::move(fen);
    position.previousNode = previousNode;
    position.previousHash = previousHash;
    return position;
}

} // namespace varnoth::testing
