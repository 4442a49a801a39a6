// bench/display_bench_main.h: the entry of a benchmark program that shows windows: the toolkit
// started on the display (a virtual one under xvfb-run), its messages on the error stream.
#pragma once

#include "bench/paired_rounds.h"

#include <cstdio>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

namespace varnoth::bench {

/// Starts the toolkit, runs the paired benchmarks and ends the toolkit; 2 when there is no
/// display to start it on.
inline int DisplayBenchMain(int argc, char** argv) {
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "the toolkit could not start: is there a display (xvfb-run -a)?\n");
        return 2;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr);
    const int status = PairedBenchMain(argc, argv);
    wxEntryCleanup();
    return status;
}

} // namespace varnoth::bench
