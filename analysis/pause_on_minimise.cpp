// analysis/pause_on_minimise.cpp: SPauseOnMinimise.
#include "analysis/pause_on_minimise.h"

namespace varnoth {

bool SPauseOnMinimise::Minimised(bool running) {
    // A second report of the same minimise finds the engine paused: it must not forget that
    // the engine ran before.
    if (pausedByMinimise_ || !running)
        return false;
    pausedByMinimise_ = true;
    return true;
}

bool SPauseOnMinimise::Restored(bool paused) {
    if (!pausedByMinimise_)
        return false;
    pausedByMinimise_ = false;
    return paused;
}

} // namespace varnoth
