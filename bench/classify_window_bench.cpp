// Classifying every game of the real master-games collection as the program does it: the
// toolkit started on the display, the main window opened on the file as at start-up (the first
// game read, every other scanned), and "Set ECO Classifications for all Games" run through the
// window's command table, its question answered OK. Each run is a process of its own (this
// program started again as a driver); the figure is the process's peak resident memory (VmHWM)
// over the file's size, paired with a process that only opens the window on the file, so that
// what the command adds to the window shows beside it. Needs a display (scripts/bench.sh runs it
// under xvfb-run).
#include "app/core/app_session.h"
#include "app/core/classify_commands.h"
#include "app/ui/frame_win.h"
#include "app/ui/toolkit_open_gl.h"
#include "bench/bench_support.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "support/ui_services_recorder.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>
#include <thread>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

namespace varnoth {
namespace {

// The process's peak resident memory so far (VmHWM), in bytes; 0 when it cannot be read.
double PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) * 1024.0;
    return 0;
}

// One round of the toolkit's events, as its loop runs them.
void EventRound() {
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Runs rounds of events until done() holds or a minute has passed.
template <typename Done> bool PumpUntil(Done done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        EventRound();
    }
    return true;
}

// Drivers: "open PATH" starts the toolkit and opens the main window on PATH as the program
// does at start-up; "classify PATH" then runs the command. Each tells its peak resident memory
// (VmHWM), the number of games and the number classified.
int Drive(int argc, char** argv) {
    if (argc != 2)
        return 64;
    const bool classify = std::strcmp(argv[0], "classify") == 0;
    if (!classify && std::strcmp(argv[0], "open") != 0)
        return 64;
    const std::filesystem::path file = argv[1];
    int toolkitArgc = 1;
    char program[] = "classify_window_bench";
    char* toolkitArgv[] = {program, nullptr};
    // The toolkit starts as the program starts it.
    const bool held = HoldOffOpenGL();
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(toolkitArgc, toolkitArgv))
        return 2;
    EndOpenGLHold(held);
    delete wxLog::SetActiveTarget(new wxLogStderr);

    // The program's folders in a scratch folder of their own. Nothing below is freed: the
    // driver leaves at once, as the measured program would go on showing the collection.
    char name[] = "/tmp/varnoth-classify-window-XXXXXX";
    if (mkdtemp(name) == nullptr)
        return 1;
    const std::filesystem::path home = name;
    ProgramFolders folders;
    folders.programFolder = home;
    folders.settingsFile = home / "varnoth.ini";
    folders.tempFolder = home / "Temp";
    folders.backupFolder = home / "Backup";
    folders.fontsFolder = home / "Fonts";
    auto* ui = new UiServicesRecorder;
    auto* session = new AppSession(*ui);
    session->Start(folders, [](const std::filesystem::path&) { return true; });
    auto* model = new ModelContext(*ui);
    model->settings = session->Settings().model;
    auto* frame = new FrameWin(FrameServices{*session, *ui, *model, [] {}}, {file.string()});
    wxTheApp->SetTopWindow(frame);
    frame->Show();
    const bool opened = PumpUntil([&] { return frame->Collection().size() > 1; });
    int status = opened ? 0 : 1;
    if (opened && classify) {
        const std::size_t boxes = ui->boxes.size();
        if (!frame->Dispatch(kCmdClassifyAll) || ui->boxes.size() != boxes + 2)
            status = 1; // the question and the report are the command's only boxes
        for (int round = 0; round < 20; ++round)
            EventRound(); // the window shows the game again
    }
    // The collection has no Opening tags: each one is the command's.
    int classified = 0;
    for (std::size_t i = 0; i < frame->Collection().size(); ++i)
        classified += frame->Collection()[i].header[SSGFDetails::Opening].empty() ? 0 : 1;
    bench::Tell("peak_rss", PeakResidentBytes());
    bench::Tell("games", static_cast<double>(frame->Collection().size()));
    bench::Tell("classified", classified);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    bench::LeaveDriver(status);
}

void ClassifyAllInTheWindowPeakMemory(benchmark::State& state) {
    const std::string& path = bench::TheMasterGames().path;
    const double fileBytes = static_cast<double>(bench::TheMasterGames().text.size());
    bench::PairedRuns runs;
    if (!bench::RunPairs(state, {"classify", path},
                         {bench::SelfPath(), std::string(bench::kDriveFlag), "open", path}, runs))
        return;
    bench::ReportPeakMemory(state, "classify all in the window", runs, fileBytes,
                            {"command_vmhwm_to_file_size", "opened_window_peak_rss_to_file_size",
                             "command_seconds_whole_process", "opening_seconds_whole_process",
                             "command_process_cpu_seconds"});
    for (const auto& report : runs.reports)
        if (bench::Told(report, "games") < 2 || bench::Told(report, "classified") == 0)
            bench::Fail(state, "the command classified no game");
}

BENCHMARK(ClassifyAllInTheWindowPeakMemory)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::kPairs)
    ->UseManualTime();

} // namespace
} // namespace varnoth

int main(int argc, char** argv) {
    return varnoth::bench::CollectionBenchMain(argc, argv, varnoth::Drive);
}
