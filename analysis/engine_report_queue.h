// analysis/engine_report_queue.h: SEngineReportQueue, a bounded first-in first-out report sink
// that the window side drains: the tests read it directly, the analysis window drains it when
// told by its notify function.
//
// Threading: Post runs on the engine thread; Pop, TryPop, Cancel and maxDepth on any thread.
#pragma once

#include "analysis/engine_reports.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace varnoth {

class SEngineReportQueue : public SEngineReportSink {
  public:
    /// A queue of at most capacity reports (at least 1). notify, when given, is called on the
    /// posting thread whenever a report arrives at an empty queue (the window uses it to wake
    /// its own thread); it must not call back into the queue.
    explicit SEngineReportQueue(std::size_t capacity = 1024, std::function<void()> notify = {});

    /// Waits while the queue is full and not cancelled, then appends report. A full queue lets
    /// the poster go on once the reader has taken half of it, so that a reader that drains the
    /// queue is not woken for every single report.
    void Post(SEngineReport report) override;
    void Cancel() override;

    /// The oldest report, waiting up to timeout for one.
    std::optional<SEngineReport> Pop(std::chrono::milliseconds timeout);
    /// The oldest report, without waiting.
    std::optional<SEngineReport> TryPop() { return Pop(std::chrono::milliseconds(0)); }
    /// Every report queued, oldest first, waiting up to timeout for the first.
    std::deque<SEngineReport> TakeAll(std::chrono::milliseconds timeout);
    /// The most reports the queue has held at once.
    std::size_t maxDepth() const;

  private:
    // After reports were taken (lock held on entry, released on return): wakes a waiting
    // poster once half the queue is free.
    void Taken(std::unique_lock<std::mutex>& lock);

    const std::size_t capacity_;
    const std::function<void()> notify_;
    mutable std::mutex mutex_;
    std::condition_variable notEmpty_;
    std::condition_variable notFull_;
    bool posterWaiting_ = false;
    std::deque<SEngineReport> reports_;
    std::size_t maxDepth_ = 0;
    bool cancelled_ = false;
};

} // namespace varnoth
