// app/core/ui_bridge.cpp: the synchronous hand-over from worker threads to the window thread.
// The queued task and the waiting worker share only a reference-counted record, so neither
// outlives what the other frees.
#include "app/core/ui_bridge.h"

namespace varnoth {

UiBridge::UiBridge(Poster post) : post_(std::move(post)), shared_(std::make_shared<Shared>()) {}

UiBridge::~UiBridge() {
    Close();
}

bool UiBridge::Call(std::function<void()> task) {
    struct Pending {
        std::function<void()> task;
        bool done = false;
    };
    auto pending = std::make_shared<Pending>();
    pending->task = std::move(task);
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->closed) {
            return false;
        }
    }
    post_([shared = shared_, pending] {
        // Runs on the window thread, as Close does, so the bridge cannot close while the task
        // runs; a task queued before Close is dropped.
        {
            std::lock_guard lock(shared->mutex);
            if (shared->closed) {
                return;
            }
        }
        pending->task();
        pending->task = nullptr;
        {
            std::lock_guard lock(shared->mutex);
            pending->done = true;
        }
        shared->changed.notify_all();
    });
    std::unique_lock lock(shared_->mutex);
    shared_->changed.wait(lock, [&] { return pending->done || shared_->closed; });
    return pending->done;
}

void UiBridge::Close() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->closed = true;
    }
    shared_->changed.notify_all();
}

bool UiBridge::IsClosed() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->closed;
}

} // namespace varnoth
