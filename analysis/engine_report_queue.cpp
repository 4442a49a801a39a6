// analysis/engine_report_queue.cpp: SEngineReportQueue.
#include "analysis/engine_report_queue.h"

#include <algorithm>
#include <utility>

namespace varnoth {

// A capacity of 0 is raised to 1; otherwise Post's full test (size >= capacity) would hold even on
// an empty queue.
SEngineReportQueue::SEngineReportQueue(std::size_t capacity, std::function<void()> notify)
    : capacity_(std::max<std::size_t>(capacity, 1)), notify_(std::move(notify)) {}

void SEngineReportQueue::Post(SEngineReport report) {
    bool wasEmpty = false;
    {
        std::unique_lock lock(mutex_);
        if (!cancelled_ && reports_.size() >= capacity_) {
            posterWaiting_ = true;
            // The predicate also ends the wait on Cancel, which notifies notFull_ after setting
            // cancelled_.
            notFull_.wait(lock, [this] { return cancelled_ || reports_.size() < capacity_; });
            posterWaiting_ = false;
        }
        // Reached after a Cancel-ended wait, or at once once cancelled: the report is dropped.
        if (cancelled_)
            return;
        // Only a report that arrives at an empty queue wakes readers and calls notify_, so a
        // reader that drains in batches is woken once per batch.
        wasEmpty = reports_.empty();
        reports_.push_back(std::move(report));
        maxDepth_ = std::max(maxDepth_, reports_.size());
    }
    if (wasEmpty) {
        notEmpty_.notify_all();
        if (notify_)
            notify_();
    }
}

void SEngineReportQueue::Cancel() {
    {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
    }
    notFull_.notify_all();
}

void SEngineReportQueue::Taken(std::unique_lock<std::mutex>& lock) {
    // Example: with capacity 1024, a waiting poster is woken only once 512 or fewer remain; with
    // capacity 1, only when the queue is empty.
    const bool wake = posterWaiting_ && reports_.size() <= capacity_ / 2;
    lock.unlock();
    if (wake)
        notFull_.notify_all();
}

std::optional<SEngineReport> SEngineReportQueue::Pop(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (!notEmpty_.wait_for(lock, timeout, [this] { return !reports_.empty(); }))
        return std::nullopt;
    SEngineReport report = std::move(reports_.front());
    reports_.pop_front();
    Taken(lock);
    return report;
}

std::deque<SEngineReport> SEngineReportQueue::TakeAll(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    std::deque<SEngineReport> all;
    // The swap leaves reports_ empty, so Taken then wakes any waiting poster.
    if (notEmpty_.wait_for(lock, timeout, [this] { return !reports_.empty(); }))
        all.swap(reports_);
    Taken(lock);
    return all;
}

std::size_t SEngineReportQueue::maxDepth() const {
    std::lock_guard lock(mutex_);
    return maxDepth_;
}

} // namespace varnoth
