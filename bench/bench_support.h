// bench/bench_support.h: what the benchmarks share: running a peer program (or the benchmark
// itself as a driver of one operation) as a child process and timing it from start to exit,
// finding Debian's pgn-extract, the master-games collection unpacked once, the spread of paired
// ratios, and a main that refuses to run when the collection or the peer is missing.
#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <malloc.h>
#include <map>
#include <sched.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace varnoth::bench {

/// What one run of a child process cost, as its parent sees it.
struct ProcessCost {
    int status = -1;         ///< exit status; -1 when it did not start or did not exit normally
    double wallSeconds = 0;  ///< from just before it was started to its exit
    double cpuSeconds = 0;   ///< user and system processor time of the child
    double peakRssBytes = 0; ///< its peak resident memory (ru_maxrss of wait4)
};

/// Runs argv (argv[0] a full path; never through a shell) with standard output to outPath and
/// standard error dropped, and waits for it. The wall time covers starting, running and exiting.
/// The peak resident memory counts what the child had before it executed argv[0], a copy of the
/// caller's memory: it is the child's own only when the caller is small (see RunMeasured).
inline ProcessCost RunTimed(const std::vector<std::string>& argv,
                            const char* outPath = "/dev/null") {
    ProcessCost cost;
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outPath, O_WRONLY | O_TRUNC | O_CREAT, 0600);
        const int null = open("/dev/null", O_WRONLY);
        dup2(out, 1);
        dup2(null, 2);
        if (out > 2)
            close(out);
        if (null > 2)
            close(null);
        execv(args[0], args.data());
        _exit(127);
    }
    if (pid < 0)
        return cost;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return cost;
    cost.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cost.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    cost.peakRssBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    cost.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return cost;
}

/// Runs argv as RunTimed does. Returns the exit status (-1 when it did not exit normally) and
/// the child's processor time (user and system) in *cpuSeconds.
inline int RunProgram(const std::vector<std::string>& argv, const char* outPath = "/dev/null",
                      double* cpuSeconds = nullptr) {
    const ProcessCost cost = RunTimed(argv, outPath);
    if (cpuSeconds)
        *cpuSeconds = cost.cpuSeconds;
    return cost.status;
}

/// Debian's pgn-extract, which lives outside PATH (/usr/games): the package's file list says
/// where. Empty when it is not installed. Looked up once.
inline std::string LookUpPgnExtract() {
    char listing[] = "/tmp/varnoth-dpkg-list-XXXXXX";
    const int fd = mkstemp(listing);
    if (fd < 0)
        return {};
    close(fd);
    std::string found;
    if (RunProgram({"/usr/bin/dpkg", "-L", "pgn-extract"}, listing) == 0) {
        std::ifstream files(listing);
        for (std::string line; std::getline(files, line);)
            if (struct stat info{}; found.empty() && line.size() >= 12 &&
                                    line.compare(line.size() - 12, 12, "/pgn-extract") == 0 &&
                                    stat(line.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                                    access(line.c_str(), X_OK) == 0)
                found = line;
    }
    std::remove(listing);
    return found;
}

inline const std::string& FindPgnExtract() {
    static const std::string path = LookUpPgnExtract();
    return path;
}

/// Where the packed master-games collection is looked for: the file named by
/// VARNOTH_MASTER_GAMES_XZ, else master-games.pgn.xz in ../shared/data beside the repository.
inline std::string MasterGamesXzPath() {
    if (const char* env = std::getenv("VARNOTH_MASTER_GAMES_XZ"))
        return env;
    return VARNOTH_SHARED_DATA "master-games.pgn.xz";
}

/// The master-games collection, unpacked once into the temporary folder and removed at exit.
/// path and text are empty when it is missing.
struct MasterGames {
    std::string path;
    std::string text;

    MasterGames() {
        const std::string packed = MasterGamesXzPath();
        if (access(packed.c_str(), R_OK) != 0)
            return;
        char name[] = "/tmp/varnoth-master-games-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
            return;
        close(fd);
        path = name;
        if (RunProgram({"/usr/bin/xz", "-dc", packed}, path.c_str()) != 0) {
            std::remove(path.c_str());
            path.clear();
            return;
        }
        // Flushed to the disk before any benchmark runs: a benchmark that flushes a file of
        // its own would otherwise wait for these bytes too.
        if (const int fd = open(path.c_str(), O_RDONLY); fd >= 0) {
            fsync(fd);
            close(fd);
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        text = bytes.str();
    }
    ~MasterGames() {
        if (!path.empty())
            std::remove(path.c_str());
    }
    MasterGames(const MasterGames&) = delete;
    MasterGames& operator=(const MasterGames&) = delete;
};

inline MasterGames& TheMasterGames() {
    static MasterGames games;
    return games;
}

// ---- Drivers: the benchmark program run again as a child that does one operation and exits.

/// The first argument that makes a benchmark program a driver: "<program> --drive OPERATION ...".
inline constexpr std::string_view kDriveFlag = "--drive";

/// The running program's own path, for starting it again as a driver.
inline std::string SelfPath() {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

/// Processor time of the whole process so far, every thread of it counted (reading threads
/// included), in seconds.
inline double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

/// A monotonic clock, in seconds.
inline double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// Narrows the calling process to the first count processors of its affinity mask, as taskset
/// does; false when it has fewer or the mask cannot be set.
inline bool KeepCores(int count) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (count < 1 || sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return false;
    cpu_set_t kept;
    CPU_ZERO(&kept);
    int n = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && n < count; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &kept);
            ++n;
        }
    }
    return n == count && sched_setaffinity(0, sizeof kept, &kept) == 0;
}

/// Heap bytes in use, over every arena (reading threads allocate from arenas of their own).
inline double HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

/// A driver's report to its parent: one "name value" line on standard output.
inline void Tell(const char* name, double value) {
    std::printf("%s %.9g\n", name, value);
}

/// Ends a driver at once, its report flushed: the operation is what is timed, not freeing
/// what it built (the program would go on to show the collection, not free it).
[[noreturn]] inline void LeaveDriver(int status = 0) {
    std::fflush(stdout);
    _exit(status);
}

/// The first argument that makes a benchmark program a launcher: "<program> --launch OUTPATH
/// PROGRAM ARGS..." runs PROGRAM as RunTimed does and prints what it cost. Being small itself, a
/// launcher lets its child's peak resident memory be the child's own, which a child of the
/// benchmark (holding the collection) would not have.
inline constexpr std::string_view kLaunchFlag = "--launch";

/// The launcher's part: args are OUTPATH PROGRAM ARGS...
inline int Launch(int argc, char** argv) {
    if (argc < 2)
        return 64;
    const ProcessCost cost = RunTimed(std::vector<std::string>(argv + 1, argv + argc), argv[0]);
    std::printf("%d %.9g %.9g %.9g\n", cost.status, cost.wallSeconds, cost.cpuSeconds,
                cost.peakRssBytes);
    return 0;
}

/// Runs argv as RunTimed does, through a launcher (this program started again), so that the
/// peak resident memory is the child's own. Only for programs whose main is
/// CollectionBenchMain.
inline ProcessCost RunMeasured(const std::vector<std::string>& argv,
                               const char* outPath = "/dev/null") {
    char name[] = "/tmp/varnoth-launch-report-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        return {};
    close(fd);
    std::vector<std::string> launch{SelfPath(), std::string(kLaunchFlag), outPath};
    launch.insert(launch.end(), argv.begin(), argv.end());
    ProcessCost cost;
    if (RunTimed(launch, name).status == 0) {
        std::ifstream in(name);
        if (!(in >> cost.status >> cost.wallSeconds >> cost.cpuSeconds >> cost.peakRssBytes))
            cost = ProcessCost{};
    }
    std::remove(name);
    return cost;
}

/// Runs this program as a driver ("--drive" followed by args) through RunMeasured, with its
/// report going to a temporary file; returns what the run cost and the report's values by name
/// (empty when the driver failed).
inline ProcessCost RunDriver(const std::vector<std::string>& args,
                             std::map<std::string, double>& report) {
    char name[] = "/tmp/varnoth-driver-report-XXXXXX";
    const int fd = mkstemp(name);
    report.clear();
    if (fd < 0)
        return {};
    close(fd);
    std::vector<std::string> argv{SelfPath(), std::string(kDriveFlag)};
    argv.insert(argv.end(), args.begin(), args.end());
    const ProcessCost cost = RunMeasured(argv, name);
    if (cost.status == 0) {
        std::ifstream in(name);
        std::string key;
        double value = 0;
        while (in >> key >> value)
            report[key] = value;
    }
    std::remove(name);
    return cost;
}

// ---- Spreads of paired runs and the summary printed after the benchmarks.

/// Every benchmark pairs this many runs of ours with as many of the peer, alternating which
/// goes first, and reports the spread of the per-pair ratios.
inline constexpr int kPairs = 5;

struct Spread {
    double min = 0, median = 0, max = 0;
};

inline Spread SpreadOf(std::vector<double> values) {
    Spread s;
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    s.min = values.front();
    s.max = values.back();
    s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return s;
}

/// The lines printed after all benchmarks have run.
inline std::vector<std::string>& SummaryLines() {
    static std::vector<std::string> lines;
    return lines;
}

/// Adds a line to the summary (printf-style).
template <typename... Args> inline void Say(const char* format, Args... args) {
    char line[512];
    std::snprintf(line, sizeof line, format, args...);
    SummaryLines().emplace_back(line);
}

/// Records the spread of values as counters name_min, name_median and name_max and as a
/// summary line.
inline void Report(benchmark::State& state, const std::string& benchmarkName,
                   const std::string& name, const std::vector<double>& values) {
    const Spread s = SpreadOf(values);
    state.counters[name + "_min"] = s.min;
    state.counters[name + "_median"] = s.median;
    state.counters[name + "_max"] = s.max;
    Say("%-34s %-36s %8.3f %8.3f %8.3f", benchmarkName.c_str(), name.c_str(), s.min, s.median,
        s.max);
}

/// Set when a benchmark could not measure what it should; the program then exits non-zero.
inline bool& Failed() {
    static bool failed = false;
    return failed;
}

/// Marks the benchmark failed with message (printed to standard error as well).
inline void Fail(benchmark::State& state, const std::string& message) {
    std::fprintf(stderr, "benchmark failed: %s\n", message.c_str());
    Failed() = true;
    state.SkipWithError(message.c_str());
}

/// Runs of ours and of a peer, paired: the i-th of each were made one right after the other.
struct PairedRuns {
    std::vector<ProcessCost> ours, peer;
    std::vector<ProcessCost> peerThen; ///< a second peer command run right after the peer's
    std::vector<std::map<std::string, double>> reports; ///< what each of our drivers told
};

/// One pair per benchmark iteration (run the benchmark for kPairs iterations): the peer first in
/// even pairs and ours first in odd ones, so that a machine growing busier or quieter weighs on
/// both alike. ours runs a driver with driverArgs; peer runs peerArgv with its output to
/// peerOut, and then peerThenArgv when it is not empty. The iteration's time is our
/// whole-process time. False, with the benchmark failed, when a run fails.
inline bool RunPairs(benchmark::State& state, const std::vector<std::string>& driverArgs,
                     const std::vector<std::string>& peerArgv, PairedRuns& runs,
                     const char* peerOut = "/dev/null",
                     const std::vector<std::string>& peerThenArgv = {}) {
    for (auto _ : state) {
        const bool peerFirst = runs.ours.size() % 2 == 0;
        ProcessCost peer, peerThen;
        const auto runPeer = [&] {
            peer = RunMeasured(peerArgv, peerOut);
            if (!peerThenArgv.empty())
                peerThen = RunMeasured(peerThenArgv);
        };
        if (peerFirst)
            runPeer();
        std::map<std::string, double> report;
        const ProcessCost ours = RunDriver(driverArgs, report);
        if (!peerFirst)
            runPeer();
        if (ours.status != 0 || report.empty()) {
            Fail(state, "the driver failed: " + driverArgs.front());
            return false;
        }
        if (peer.status != 0 || (!peerThenArgv.empty() && peerThen.status != 0)) {
            Fail(state, peerArgv.front() + " failed (status " + std::to_string(peer.status) + ")");
            return false;
        }
        runs.ours.push_back(ours);
        runs.peer.push_back(peer);
        runs.peerThen.push_back(peerThen);
        runs.reports.push_back(std::move(report));
        state.SetIterationTime(ours.wallSeconds);
    }
    return true;
}

/// For each pair, f(our cost, the peer's cost, our driver's report).
template <typename F> std::vector<double> PerPair(const PairedRuns& runs, F f) {
    std::vector<double> values;
    for (std::size_t i = 0; i < runs.ours.size(); ++i)
        values.push_back(f(runs.ours[i], runs.peer[i], runs.reports[i]));
    return values;
}

/// A value from a driver's report (0 when it did not tell it).
inline double Told(const std::map<std::string, double>& report, const std::string& name) {
    const auto it = report.find(name);
    return it == report.end() ? 0 : it->second;
}

/// The names of the figures ReportPeakMemory reports.
struct PeakMemoryFigures {
    std::string ourPeak, peerPeak, ourSeconds, peerSeconds, ourCpu;
};

/// Reports, for a driver that tells its own peak resident memory ("peak_rss") against a peer
/// process: our peak and the peer's over fileBytes, both processes' seconds and our processor
/// seconds, under the names given.
inline void ReportPeakMemory(benchmark::State& state, const std::string& benchmarkName,
                             const PairedRuns& runs, double fileBytes,
                             const PeakMemoryFigures& names) {
    using Report_t = const std::map<std::string, double>&;
    Report(state, benchmarkName, names.ourPeak,
           PerPair(runs, [fileBytes](const ProcessCost&, const ProcessCost&, Report_t r) {
               return Told(r, "peak_rss") / fileBytes;
           }));
    Report(state, benchmarkName, names.peerPeak,
           PerPair(runs, [fileBytes](const ProcessCost&, const ProcessCost& p, Report_t) {
               return p.peakRssBytes / fileBytes;
           }));
    Report(state, benchmarkName, names.ourSeconds,
           PerPair(runs, [](const ProcessCost& o, const ProcessCost&, Report_t) {
               return o.wallSeconds;
           }));
    Report(state, benchmarkName, names.peerSeconds,
           PerPair(runs, [](const ProcessCost&, const ProcessCost& p, Report_t) {
               return p.wallSeconds;
           }));
    Report(state, benchmarkName, names.ourCpu,
           PerPair(runs, [](const ProcessCost& o, const ProcessCost&, Report_t) {
               return o.cpuSeconds;
           }));
}

/// Reports what every paired benchmark shows: our whole-process time over the peer's (start to
/// exit), our processor time over the peer's (whole processes, every thread), the processor time
/// of our operation alone (every thread of the driver, reported as "operation_cpu") over the
/// peer's process, both processes' seconds, and both peak resident sizes over fileBytes.
inline void ReportWholeProcess(benchmark::State& state, const std::string& benchmarkName,
                               const PairedRuns& runs, double fileBytes) {
    using Report_t = const std::map<std::string, double>&;
    Report(state, benchmarkName, "whole_process_ratio",
           PerPair(runs, [](const ProcessCost& o, const ProcessCost& p, Report_t) {
               return o.wallSeconds / p.wallSeconds;
           }));
    Report(state, benchmarkName, "process_cpu_ratio",
           PerPair(runs, [](const ProcessCost& o, const ProcessCost& p, Report_t) {
               return o.cpuSeconds / p.cpuSeconds;
           }));
    Report(state, benchmarkName, "operation_cpu_ratio",
           PerPair(runs, [](const ProcessCost&, const ProcessCost& p, Report_t r) {
               return Told(r, "operation_cpu") / p.cpuSeconds;
           }));
    Report(state, benchmarkName, "our_seconds_whole_process",
           PerPair(runs, [](const ProcessCost& o, const ProcessCost&, Report_t) {
               return o.wallSeconds;
           }));
    Report(state, benchmarkName, "peer_seconds_whole_process",
           PerPair(runs, [](const ProcessCost&, const ProcessCost& p, Report_t) {
               return p.wallSeconds;
           }));
    Report(state, benchmarkName, "our_peak_rss_to_file_size",
           PerPair(runs, [fileBytes](const ProcessCost& o, const ProcessCost&, Report_t) {
               return o.peakRssBytes / fileBytes;
           }));
    Report(state, benchmarkName, "peer_peak_rss_to_file_size",
           PerPair(runs, [fileBytes](const ProcessCost&, const ProcessCost& p, Report_t) {
               return p.peakRssBytes / fileBytes;
           }));
}

/// True when pgn-extract and the master-games collection are there (the collection then
/// unpacked); otherwise says what is missing and where it was looked for.
inline bool NeedPeerAndCollection() {
    bool ready = true;
    if (FindPgnExtract().empty()) {
        std::fprintf(stderr, "pgn-extract is missing: `dpkg -L pgn-extract` names no executable "
                             "(install the Debian package pgn-extract: scripts/setup.sh)\n");
        ready = false;
    }
    const std::string packed = MasterGamesXzPath();
    if (access(packed.c_str(), R_OK) != 0) {
        std::fprintf(stderr,
                     "the master-games collection is missing: looked for %s (the shared data "
                     "folder beside the repository; VARNOTH_MASTER_GAMES_XZ names another file)\n",
                     packed.c_str());
        ready = false;
    } else if (TheMasterGames().text.empty()) {
        std::fprintf(stderr, "the master-games collection %s could not be unpacked with xz\n",
                     packed.c_str());
        ready = false;
    }
    return ready;
}

/// The main of a benchmark program that measures against pgn-extract on the master-games
/// collection: as a launcher ("--launch ...") it runs Launch; as a driver ("--drive ...") it runs
/// drive with the arguments after the flag; otherwise it refuses to run (status 2) when the peer or
/// the collection is missing, runs the benchmarks, prints the summary of ratios, and exits 1 when
/// any benchmark failed.
inline int CollectionBenchMain(int argc, char** argv, int (*drive)(int, char**)) {
    if (argc >= 2 && argv[1] == kLaunchFlag)
        return Launch(argc - 2, argv + 2);
    if (argc >= 2 && argv[1] == kDriveFlag)
        return drive(argc - 2, argv + 2);
    if (!NeedPeerAndCollection())
        return 2;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nSpread over %d paired runs (a *_ratio or *_to_* figure is ours over the "
                "other's; whole_process: start to exit, as a user waits)\n",
                kPairs);
    std::printf("%-34s %-36s %8s %8s %8s\n", "benchmark", "figure", "min", "median", "max");
    for (const std::string& line : SummaryLines())
        std::printf("%s\n", line.c_str());
    return Failed() ? 1 : 0;
}

} // namespace varnoth::bench
