// analysis/engine_thread.h: SEngineThread, the engine thread of one analysis window: it runs
// SDolphin::Run and is ended cooperatively, with a bounded wait and never by killing the thread.
//
// Threading: the window's thread creates, stops and destroys the object; only the thread it
// starts calls Run.
#pragma once

#include "analysis/engine_driver.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace varnoth {

/// How long Stop waits for Run to answer a stop request before it kills the engine process.
/// Longer than any single wait of Run that the stop channel cannot cut short (a write).
inline constexpr std::chrono::milliseconds kEngineJoinTimeout{3000};

class SEngineThread {
  public:
    /// Starts driver.Run() on a new thread. driver must outlive this object. When no thread can
    /// be made, the object is finished at once with the result -1.
    explicit SEngineThread(SDolphin& driver);
    /// Stop, when it has not been called.
    ~SEngineThread();
    SEngineThread(const SEngineThread&) = delete;
    SEngineThread& operator=(const SEngineThread&) = delete;

    /// Run's result once it has returned, waiting up to timeout for that.
    std::optional<int> WaitFor(std::chrono::milliseconds timeout);
    /// Asks the driver to stop and waits up to joinTimeout for Run to return; when it has not,
    /// kills the engine process, which ends every wait of Run, and then joins. Returns Run's
    /// result. Later calls return the same.
    int Stop(std::chrono::milliseconds joinTimeout = kEngineJoinTimeout);

  private:
    SDolphin& driver_;
    std::mutex mutex_;
    std::condition_variable finished_;
    std::optional<int> result_;
    std::thread thread_;
};

} // namespace varnoth
