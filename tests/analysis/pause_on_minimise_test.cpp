// Minimising pauses a running analysis once, however many windows report it, and the restore
// that follows resumes it; an analysis the user paused stays paused.
#include "analysis/pause_on_minimise.h"

#include <gtest/gtest.h>
#include <string>

namespace varnoth {
namespace {

// Plays reports on an engine as the analysis window does: 'm' a window was minimised, 'r' one
// was restored, 'p' the user pressed Pause/Resume, 's' the user stopped and restarted it. The
// result is the engine's state after each report: 'R' running, 'P' paused.
std::string Play(const std::string& reports) {
    SPauseOnMinimise rule;
    bool paused = false;
    std::string states;
    for (const char report : reports) {
        switch (report) {
        case 'm':
            if (rule.Minimised(!paused))
                paused = true;
            break;
        case 'r':
            if (rule.Restored(paused))
                paused = false;
            break;
        case 'p':
            paused = !paused;
            break;
        case 's':
            paused = false;
            rule.Forget();
            break;
        }
        states += paused ? 'P' : 'R';
    }
    return states;
}

TEST(SPauseOnMinimise, PausesOnceAndTheRestoreThatFollowsResumes) {
    struct Case {
        const char* reports;
        const char* states;
    };
    const Case cases[] = {
        {"mr", "PR"},
        // The analysis window is minimised with the main window: both report it, and both
        // report the restore.
        {"mmrr", "PPRR"},
        {"mmr", "PPR"},
        {"mrmr", "PRPR"},
        // Paused by the user: minimising and restoring leave it paused.
        {"pmr", "PPP"},
        {"pmmrr", "PPPPP"},
        // Resumed by the user while minimised: the restore has nothing to do.
        {"mprr", "PRRR"},
        // Stopped and started anew while minimised, then paused by the user: it stays paused.
        {"mspr", "PRPP"},
        // A restore without a minimise before it does nothing.
        {"r", "R"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Play(c.reports), c.states) << c.reports;
}

} // namespace
} // namespace varnoth
