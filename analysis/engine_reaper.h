// analysis/engine_reaper.h: ending engines in the background. The analysis window hands its engine
// (report queue, driver and engine thread) over when it closes, stops or gives the engine up; a
// thread of its own then asks the engine thread to stop, waits for it and ends the engine process,
// so that the window's thread never waits for an engine that does not answer.
//
// Threading: both functions may be called from any thread.
#pragma once

#include "analysis/engine_driver.h"
#include "analysis/engine_report_queue.h"
#include "analysis/engine_thread.h"

#include <memory>

namespace varnoth {

/// One engine as a window runs it. The queue outlives the driver, which outlives the thread.
struct SEngineRun {
    std::unique_ptr<SEngineReportQueue> queue;
    std::unique_ptr<SDolphin> driver;
    std::unique_ptr<SEngineThread> thread;
};

/// Returns at once; in the background the engine thread is stopped (SEngineThread::Stop), then
/// the driver destroyed (which ends and reaps the process and closes its pipes), then the queue.
/// Any part may be missing. Only when no thread can be started is the work done here and now.
void EndEngineInBackground(SEngineRun run);

/// Waits until every engine handed over so far has ended and been reaped. The program calls it
/// before it exits, so that no engine outlives it; it is called at the end of the process too.
void WaitForEndedEngines();

} // namespace varnoth
