// The engine driver under a flood of output: a fake engine prints 100,000 info lines as fast as
// it can, and the driver hands each on as a report through the bounded queue to a reader thread
// standing in for the window. The peer is a plain pipe reader that reads the same engine's same
// stream in the same run and only counts lines. Also the processor time the driver takes while
// the engine searches in silence, against a plain reader blocked on a silent pipe (cat).
#include "analysis/engine_driver.h"
#include "analysis/engine_process.h"
#include "analysis/engine_report_queue.h"
#include "analysis/engine_thread.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace varnoth {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLines = 100'000;
constexpr const char* kDone = "info string flood done";
constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

const std::string kFlood = VARNOTH_DATA "engines/flood.sh";
const std::string kRecorder = VARNOTH_DATA "engines/recording.sh";

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Both readers time the flood from its first info line to its last, so that the start of the
// engine and the handshake (several round trips for the driver, none for the peer) stay out.

// The peer: the flood engine on pipes, read with poll and read, lines counted until the last.
// Returns the info lines seen (0 on a failure) and their time in *seconds.
int PlainReader(double* seconds) {
    SEngineProcess engine;
    if (engine.Start(kFlood) != 0 || engine.Write("uci\nisready\ngo infinite\n") != 0)
        return 0;
    std::string tail;
    int lines = 0;
    Clock::time_point first;
    char block[kEngineReadBlock];
    const auto giveUp = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < giveUp) {
        pollfd wait{engine.outputFd(), POLLIN, 0};
        ::poll(&wait, 1, 1000);
        const ssize_t got = engine.Read(block, sizeof block);
        if (got <= 0) {
            if (got == 0)
                return 0;
            continue;
        }
        tail.append(block, static_cast<std::size_t>(got));
        std::size_t start = 0;
        for (std::size_t end; (end = tail.find('\n', start)) != std::string::npos;
             start = end + 1) {
            const std::string_view line(tail.data() + start, end - start);
            if (line.starts_with("info") && ++lines == 1)
                first = Clock::now();
            if (line == kDone) {
                *seconds = Seconds(Clock::now() - first);
                return lines;
            }
        }
        tail.erase(0, start);
    }
    return 0;
}

// The driver: the same engine analysing a fixed position; a reader thread takes the reports.
int ThroughTheDriver(double* seconds, std::size_t* maxDepth) {
    SEngineReportQueue queue(1024);
    SDolphinSetup setup;
    setup.commandLine = kFlood;
    setup.fixedPosition = true;
    setup.fixedFen = kStart;
    SDolphin driver(setup, queue);
    SEngineThread thread(driver);
    // The window takes everything queued each time it is woken.
    int lines = 0;
    bool done = false;
    Clock::time_point first;
    const auto giveUp = Clock::now() + std::chrono::seconds(60);
    while (!done && Clock::now() < giveUp) {
        for (const SEngineReport& report : queue.TakeAll(std::chrono::milliseconds(100))) {
            if (report.message != kMsgCopyData || report.kind != kCopyInfo)
                continue;
            if (++lines == 1)
                first = Clock::now();
            done = report.text == kDone;
        }
    }
    *seconds = Seconds(Clock::now() - first);
    thread.Stop();
    *maxDepth = queue.maxDepth();
    return lines;
}

void InfoLinesAgainstAPlainPipeReader(benchmark::State& state) {
    double ours = 0;
    double peer = 0;
    std::size_t maxDepth = 0;
    for (auto _ : state) {
        double peerSeconds = 0;
        const int peerLines = PlainReader(&peerSeconds);
        peer += peerSeconds;
        double ourSeconds = 0;
        std::size_t depth = 0;
        const int ourLines = ThroughTheDriver(&ourSeconds, &depth);
        ours += ourSeconds;
        maxDepth = std::max(maxDepth, depth);
        if (peerLines != kLines + 1 || ourLines != kLines + 1) {
            state.SkipWithError("a line was lost");
            return;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ratio_to_peer"] = ours / peer;
    state.counters["lines_per_s"] = runs * (kLines + 1) / ours;
    state.counters["peer_lines_per_s"] = runs * (kLines + 1) / peer;
    state.counters["max_queue_depth"] = static_cast<double>(maxDepth);
}
BENCHMARK(InfoLinesAgainstAPlainPipeReader)->Unit(benchmark::kMillisecond)->Iterations(5);

double ProcessCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// User and system time of another process so far, from /proc (clock ticks).
double OtherProcessCpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; fields >> field && i <= 15; ++i)
        if (i == 14 || i == 15)
            ticks += std::stod(field);
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The engine has answered "go" with one line and then searches in silence; the driver looks at
// the stop channel, the mailbox and the process at each of its waits.
void ProcessorTimeWhileTheEngineIsSilent(benchmark::State& state) {
    constexpr auto kWatch = std::chrono::seconds(2);
    double ours = 0;
    double peer = 0;
    double wall = 0;
    for (auto _ : state) {
        SEngineReportQueue queue(1024);
        SDolphinSetup setup;
        setup.commandLine = kRecorder;
        setup.fixedPosition = true;
        setup.fixedFen = kStart;
        SDolphin driver(setup, queue);
        SEngineThread thread(driver);
        for (auto report = queue.Pop(std::chrono::seconds(10));
             report && !(report->message == kMsgCopyData && report->kind == kCopyInfo);
             report = queue.Pop(std::chrono::seconds(10))) {
        }
        SEngineProcess cat;
        cat.Start("/bin/cat");
        const double catBefore = OtherProcessCpuSeconds(cat.pid());
        const double before = ProcessCpuSeconds();
        const auto start = Clock::now();
        std::this_thread::sleep_for(kWatch);
        ours += ProcessCpuSeconds() - before;
        peer += OtherProcessCpuSeconds(cat.pid()) - catBefore;
        wall += Seconds(Clock::now() - start);
        thread.Stop();
    }
    state.counters["cpu_ms_per_s"] = ours / wall * 1000;
    state.counters["peer_cpu_ms_per_s"] = peer / wall * 1000;
}
BENCHMARK(ProcessorTimeWhileTheEngineIsSilent)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace varnoth

BENCHMARK_MAIN();
