// bench/load_average.cpp: linked into every benchmark program, it prints the machine's load
// average when the program starts and when it ends, so that a reader can tell a quiet run from
// a loaded one. Drivers and launchers (the program started again by itself) print nothing.
#include <cstdio>
#include <fstream>
#include <string>

namespace varnoth::bench {
namespace {

/// The first three fields of /proc/loadavg ("?" when it cannot be read).
std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    if (!(in >> one >> five >> fifteen))
        return "?";
    return one + " " + five + " " + fifteen;
}

/// True when the program runs as a driver or launcher: its first argument is "--drive" or
/// "--launch" (see bench_support.h), and its standard output is a report to its parent.
bool RunsForItsParent() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string program, first;
    std::getline(in, program, '\0');
    std::getline(in, first, '\0');
    return first == "--drive" || first == "--launch";
}

struct LoadAverageAtStartAndEnd {
    bool quiet = RunsForItsParent();
    LoadAverageAtStartAndEnd() {
        if (!quiet)
            std::printf("load average at start: %s\n", LoadAverage().c_str());
    }
    ~LoadAverageAtStartAndEnd() {
        if (!quiet)
            std::printf("load average at end: %s\n", LoadAverage().c_str());
    }
};

const LoadAverageAtStartAndEnd printer;

} // namespace
} // namespace varnoth::bench
