// support/processor_speed.cpp: GetProcessorMHz.
#include "support/processor_speed.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace varnoth {

int GetProcessorMHz(std::string& text, const std::filesystem::path& cpuinfo) {
    std::ifstream in(cpuinfo);
    if (!in) {
        // When opening fails without setting errno, the text is that of ENOENT, so text is never
        // left empty on failure.
        text = std::strerror(errno != 0 ? errno : ENOENT);
        return 0;
    }
    std::string line;
    while (std::getline(in, line)) {
        // rfind from position 0 only checks whether the line starts with "cpu MHz", as in "cpu
        // MHz\t\t: 2400.000"; "model name" and other lines are skipped.
        if (line.rfind("cpu MHz", 0) != 0)
            continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const char* start = line.c_str() + colon + 1;
        char* end = nullptr;
        const double mhz = std::strtod(start, &end);
        // A line with no number, or with an infinite, non-positive or above-a-million value, is
        // skipped, and the search goes on to the next "cpu MHz" line.
        if (end == start || !std::isfinite(mhz) || mhz <= 0 || mhz > 1e6)
            continue;
        text.clear();
        // lround rounds halves away from zero: 2399.5 gives 2400.
        return static_cast<int>(std::lround(mhz));
    }
    text = "No processor speed in '" + cpuinfo.string() + "'";
    return 0;
}

} // namespace varnoth
