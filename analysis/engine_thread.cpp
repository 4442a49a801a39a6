// analysis/engine_thread.cpp: SEngineThread.
#include "analysis/engine_thread.h"

#include <system_error>

namespace varnoth {

SEngineThread::SEngineThread(SDolphin& driver) : driver_(driver) {
    try {
        thread_ = std::thread([this] {
            const int result = driver_.Run();
            {
                // The result is stored under the mutex that WaitFor's predicate reads, so a waiter
                // cannot miss it between checking and sleeping.
                std::lock_guard lock(mutex_);
                result_ = result;
            }
            finished_.notify_all();
        });
    } catch (const std::system_error&) {
        // When no thread can be started, result_ is set directly, so Stop sees Run as finished,
        // skips both the stop request and the join, and returns -1.
        result_ = -1;
    }
}

SEngineThread::~SEngineThread() {
    Stop();
}

std::optional<int> SEngineThread::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    finished_.wait_for(lock, timeout, [this] { return result_.has_value(); });
    return result_;
}

int SEngineThread::Stop(std::chrono::milliseconds joinTimeout) {
    // A zero wait only tests whether Run has already returned; only then are the stop request and
    // the kill skipped.
    if (!WaitFor(std::chrono::milliseconds::zero())) {
        driver_.RequestStop();
        if (!WaitFor(joinTimeout))
            driver_.KillEngine();
    }
    // The thread stores result_ before it ends, so after this join result_ holds a value.
    if (thread_.joinable())
        thread_.join();
    return *result_;
}

} // namespace varnoth
