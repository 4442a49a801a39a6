// support/processors.cpp: AvailableProcessors, from the process's affinity mask (as taskset
// narrows it), else the machine's count.
#include "support/processors.h"

#include <sched.h>
#include <thread>

namespace varnoth {

unsigned AvailableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware > 0 ? hardware : 1;
}

} // namespace varnoth
