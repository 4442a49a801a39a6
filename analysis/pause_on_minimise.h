// analysis/pause_on_minimise.h: SPauseOnMinimise, the rule by which minimising pauses a running
// analysis and restoring resumes it. One minimise may be reported more than once: a window manager
// minimises the analysis window together with the main window it belongs to, and each window says
// so. The analysis is paused by the first report and resumed by the restore that follows,
// whichever window reports them.
#pragma once

namespace varnoth {

class SPauseOnMinimise {
  public:
    /// A window was minimised; running: the engine runs and is not paused. True when the caller
    /// is to pause it now: only the first report of a minimise pauses.
    bool Minimised(bool running);
    /// A window was restored; paused: the engine is paused now. True when the caller is to
    /// resume it now: only for the first restore after a minimise that paused it.
    bool Restored(bool paused);
    /// The engine was stopped or started again: a later restore has nothing to resume.
    void Forget() { pausedByMinimise_ = false; }

  private:
    bool pausedByMinimise_ = false; // set by the minimise that paused, cleared by the restore
};

} // namespace varnoth
