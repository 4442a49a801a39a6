// analysis/engine_timeouts.h: how long the engine driver waits for the engine's replies before it
// gives the engine up.
#pragma once

#include <chrono>

namespace varnoth {

/// Without any output for this long while awaiting "uciok" or "readyok" the engine is given up.
inline constexpr std::chrono::milliseconds kUciReplyTimeout{4000};
/// Without "bestmove" this long after the first "stop" that it has not answered, the engine is
/// given up, however much else it says meanwhile.
inline constexpr std::chrono::milliseconds kBestmoveTimeout{3000};

/// The time-outs of the engine's replies. The program keeps the defaults; tests lengthen those
/// that are not their subject, so that a slow start on a busy machine is not taken for a fault.
struct SEngineTimeouts {
    std::chrono::milliseconds uciok = kUciReplyTimeout;
    std::chrono::milliseconds readyok = kUciReplyTimeout;
    std::chrono::milliseconds bestmove = kBestmoveTimeout;
};

} // namespace varnoth
