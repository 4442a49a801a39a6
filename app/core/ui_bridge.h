// app/core/ui_bridge.h: UiBridge, how a worker thread has a task run on the window thread and
// waits for it, and how the window thread, when it closes, releases every waiting worker so that
// closing never deadlocks.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace varnoth {

class UiBridge {
  public:
    /// Queues a task to run later on the window thread (for the toolkit: the application's
    /// CallAfter). It may be called from any thread.
    using Poster = std::function<void(std::function<void()>)>;

    explicit UiBridge(Poster post);
    /// Closes the bridge.
    ~UiBridge();
    UiBridge(const UiBridge&) = delete;
    UiBridge& operator=(const UiBridge&) = delete;

    /// From a worker thread: runs task on the window thread and waits until it has run. Returns
    /// true when it ran; false, at once or as soon as the window thread closes the bridge, when
    /// it did not and never will. The task should own copies of the data it hands over. Never
    /// call it from the window thread itself (it would wait for itself).
    bool Call(std::function<void()> task);

    /// From the window thread, before what the tasks use goes away: tasks not yet run are
    /// dropped, every waiting Call returns false, later Calls fail at once.
    void Close();

    bool IsClosed() const;

  private:
    struct Shared {
        mutable std::mutex mutex;
        std::condition_variable changed;
        bool closed = false;
    };
    Poster post_;
    std::shared_ptr<Shared> shared_;
};

} // namespace varnoth
