// analysis/engine_reaper.cpp: the background threads that end the engines handed over, and the
// wait for all of them.
#include "analysis/engine_reaper.h"

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace varnoth {

namespace {

void End(SEngineRun& run) {
    if (run.thread)
        run.thread->Stop();
    run.thread.reset();
    run.driver.reset();
    run.queue.reset();
}

class Reaper {
  public:
    ~Reaper() { WaitAll(); }

    void Take(SEngineRun run) {
        auto done = std::make_shared<std::atomic<bool>>(false);
        std::thread worker;
        try {
            worker = std::thread([run = std::move(run), done]() mutable {
                End(run);
                *done = true;
            });
        } catch (const std::system_error&) {
            // No thread: the parts, moved into the lambda, were destroyed with it, thread first
            // (whose destructor stops it), so the engine has already been ended here.
            return;
        }
        std::vector<Worker> finished;
        {
            std::lock_guard lock(mutex_);
            // The workers that are done are joined now, so that they do not pile up.
            for (auto it = workers_.begin(); it != workers_.end();) {
                if (*it->done) {
                    finished.push_back(std::move(*it));
                    it = workers_.erase(it);
                } else {
                    ++it;
                }
            }
            workers_.push_back({std::move(worker), std::move(done)});
        }
        for (Worker& w : finished)
            w.thread.join();
    }

    void WaitAll() {
        for (;;) {
            std::vector<Worker> all;
            {
                std::lock_guard lock(mutex_);
                all.swap(workers_);
            }
            if (all.empty())
                return;
            for (Worker& w : all)
                w.thread.join();
        }
    }

  private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex mutex_;
    std::vector<Worker> workers_;
};

Reaper& TheReaper() {
    static Reaper reaper;
    return reaper;
}

} // namespace

void EndEngineInBackground(SEngineRun run) {
    TheReaper().Take(std::move(run));
}

void WaitForEndedEngines() {
    TheReaper().WaitAll();
}

} // namespace varnoth
