// analysis/engine_report_queue.cpp: SEngineReportQueue.
#include "analysis/engine_report_queue.h"

#include <algorithm>
#include <utility>

namespace varnoth {

SEngineReportQueue::SEngineReportQueue(std::size_t capacity, std::function<void()> notify)
    : capacity_(std::max<std::size_t>(capacity, 1)), notify_(std::move(notify)) {}

void SEngineReportQueue::Post(SEngineReport report) {
    bool wasEmpty = false;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return cancelled_ || reports_.size() < capacity_; });
        if (cancelled_)
            return;
        wasEmpty = reports_.empty();
        reports_.push_back(std::move(report));
        maxDepth_ = std::max(maxDepth_, reports_.size());
    }
    changed_.notify_all();
    if (wasEmpty && notify_)
        notify_();
}

void SEngineReportQueue::Cancel() {
    {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
    }
    changed_.notify_all();
}

std::optional<SEngineReport> SEngineReportQueue::Pop(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, timeout, [this] { return !reports_.empty(); }))
        return std::nullopt;
    SEngineReport report = std::move(reports_.front());
    reports_.pop_front();
    lock.unlock();
    changed_.notify_all();
    return report;
}

std::size_t SEngineReportQueue::maxDepth() const {
    std::lock_guard lock(mutex_);
    return maxDepth_;
}

} // namespace varnoth
