// Tests of the bounded report queue between the engine thread and the window.
#include "analysis/engine_report_queue.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace varnoth {
namespace {

SEngineReport Numbered(int n) {
    SEngineReport report;
    report.message = kMsgCopyData;
    report.text = std::to_string(n);
    return report;
}

TEST(SEngineReportQueue, KeepsOrderAndNeverHoldsMoreThanItsCapacity) {
    std::atomic<int> notified{0};
    SEngineReportQueue queue(4, [&] { ++notified; });
    std::thread producer([&] {
        for (int n = 0; n < 1000; ++n)
            queue.Post(Numbered(n));
    });
    for (int n = 0; n < 1000; ++n) {
        const auto report = queue.Pop(std::chrono::seconds(30));
        ASSERT_TRUE(report);
        ASSERT_EQ(report->text, std::to_string(n));
    }
    producer.join();
    EXPECT_LE(queue.maxDepth(), 4u);
    EXPECT_GE(notified.load(), 1);
    EXPECT_FALSE(queue.TryPop());
}

TEST(SEngineReportQueue, CancelReleasesAPostWaitingOnAFullQueue) {
    SEngineReportQueue queue(1);
    queue.Post(Numbered(1));
    std::thread blocked([&] {
        queue.Post(Numbered(2)); // waits: the queue is full and nobody reads
        queue.Post(Numbered(3)); // returns at once after the cancel
    });
    queue.Cancel();
    blocked.join();
    // What was queued before the cancel can still be read; nothing after it arrived.
    EXPECT_EQ(queue.TryPop()->text, "1");
    EXPECT_FALSE(queue.TryPop());
}

} // namespace
} // namespace varnoth
