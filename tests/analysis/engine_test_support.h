// tests/analysis/engine_test_support.h: what the engine tests share: the fake engines of
// tests/data/engines, Debian's stockfish, launchers that start a fake engine with arguments,
// reading a fake engine's command log, and bounded waits for the driver's reports.
#pragma once

#include "analysis/engine_driver.h"
#include "analysis/engine_report_queue.h"
#include "analysis/engine_thread.h"
#include "tests/support/scratch_folder.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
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

/// The one-letter state of process pid in /proc ('T' when stopped), or 0 when it is gone.
inline char ProcessState(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() ? 0 : text[close + 2];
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
