// tests/app/core/ui_bridge_test.cpp: workers hand tasks to a window thread and wait; closing
// the bridge while workers wait never deadlocks and runs nothing afterwards.
#include "app/core/ui_bridge.h"

#include <atomic>
#include <deque>
#include <future>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace varnoth {
namespace {

/// A stand-in for the toolkit's event loop: one thread running queued tasks in order.
class WindowThread {
  public:
    WindowThread() : thread_([this] { Run(); }) {}
    ~WindowThread() {
        Post([this] { stop_ = true; });
        thread_.join();
    }
    void Post(std::function<void()> task) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(task));
        }
        ready_.notify_one();
    }
    /// Runs task on the window thread and waits for it (for the test's own steps).
    void RunAndWait(std::function<void()> task) {
        std::promise<void> done;
        Post([&] {
            task();
            done.set_value();
        });
        done.get_future().wait();
    }
    std::thread::id Id() const { return thread_.get_id(); }

  private:
    void Run() {
        while (!stop_) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return !queue_.empty(); });
                task = std::move(queue_.front());
                queue_.pop_front();
            }
            task();
        }
    }
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> queue_;
    bool stop_ = false;
    std::thread thread_;
};

TEST(UiBridge, TasksRunOnTheWindowThreadInOrderBeforeCallReturns) {
    WindowThread window;
    UiBridge bridge([&](std::function<void()> task) { window.Post(std::move(task)); });
    std::vector<int> seen; // touched only on the window thread
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i) {
            std::string copy = "line " + std::to_string(i);
            ASSERT_TRUE(bridge.Call([&seen, &window, i, copy] {
                EXPECT_EQ(std::this_thread::get_id(), window.Id());
                EXPECT_EQ(copy, "line " + std::to_string(i));
                seen.push_back(i);
            }));
            // The task has run when Call returns.
            EXPECT_EQ(static_cast<int>(seen.size()), i + 1);
        }
    });
    worker.join();
    window.RunAndWait([&] { bridge.Close(); });
    EXPECT_EQ(seen.size(), 50u);
}

TEST(UiBridge, ClosingReleasesWaitingWorkersAndRunsNothingMore) {
    WindowThread window;
    std::atomic<int> posted{0};
    auto bridge = std::make_unique<UiBridge>([&](std::function<void()> task) {
        window.Post(std::move(task));
        ++posted;
    });
    std::atomic<int> ran{0};
    std::atomic<int> refused{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    std::atomic<bool> allStarted{false};
    // The window thread is busy until every worker waits in Call; then it closes the bridge (as
    // the window does before it goes away) and stops and joins the workers, none of which may
    // still be waiting.
    window.Post([&] {
        while (posted < 4 || !allStarted) {
            std::this_thread::yield();
        }
        bridge->Close();
        stop = true;
        for (std::thread& worker : workers) {
            worker.join();
        }
        bridge.reset(); // what the tasks would have used is gone now
    });
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            while (!stop) {
                if (!bridge->Call([&] { ++ran; })) {
                    ++refused;
                    return;
                }
            }
        });
    }
    allStarted = true;
    window.RunAndWait([] {}); // the four dropped tasks have been reached by now
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(refused, 4);
}

TEST(UiBridge, CallAfterCloseFailsAtOnce) {
    int posts = 0;
    UiBridge bridge([&](std::function<void()>) { ++posts; });
    bridge.Close();
    EXPECT_TRUE(bridge.IsClosed());
    EXPECT_FALSE(bridge.Call([] { FAIL(); }));
    EXPECT_EQ(posts, 0);
}

} // namespace
} // namespace varnoth
