// tests/support/ui/event_pump.h: runs the toolkit's event loop from a window test, for some
// rounds or until a condition holds, so that what the windows posted and drew gets handled.
#pragma once

#include <chrono>
#include <thread>
#include <wx/app.h>

namespace varnoth::testing {

/// One round of the event loop: the events the toolkit holds and those posted to the
/// application, the idle handlers too when idle is set, then pause, which gives the display
/// server and the program's other threads time to answer.
struct PumpRound {
    std::chrono::milliseconds pause{5};
    bool idle = false;

    void operator()() const {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        if (idle)
            wxTheApp->ProcessIdle();
        std::this_thread::sleep_for(pause);
    }
};

/// Pump's rounds unless told otherwise.
inline constexpr PumpRound kShortRound{std::chrono::milliseconds(5)};
/// PumpUntil's rounds; tests that drive windows by simulated input pump with them too.
inline constexpr PumpRound kLongRound{std::chrono::milliseconds(10)};

/// Runs rounds rounds of the event loop.
inline void Pump(int rounds = 20, PumpRound round = kShortRound) {
    for (int i = 0; i < rounds; ++i)
        round();
}

/// How long PumpUntil waits unless told otherwise: what it waits for may be another thread or
/// process, and on a heavily loaded machine that takes many times as long as on an idle one. A
/// wait that holds ends as soon as it holds.
inline constexpr std::chrono::seconds kPatientWait{60};

/// Runs rounds of the event loop until done() holds or rounds rounds ran. Returns whether done()
/// holds.
template <typename Done> bool PumpUntil(Done done, int rounds, PumpRound round = kLongRound) {
    for (int i = 0; i < rounds && !done(); ++i)
        round();
    return done();
}

/// Runs rounds of the event loop until done() holds or wait has passed. Returns whether done()
/// held.
template <typename Done>
bool PumpUntil(Done done, std::chrono::steady_clock::duration wait, PumpRound round = kShortRound) {
    const auto giveUp = std::chrono::steady_clock::now() + wait;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        round();
    }
    return true;
}

/// Runs PumpUntil's rounds until done() holds, for up to kPatientWait.
template <typename Done> bool PumpUntil(Done done) {
    return PumpUntil(done, kPatientWait, kLongRound);
}

} // namespace varnoth::testing
