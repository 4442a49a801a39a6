// app/ui/varnoth_app.cpp: the application's start-up and exit on the toolkit.
#include "app/ui/varnoth_app.h"

#include "analysis/engine_reaper.h"
#include "app/core/command_line.h"
#include "app/core/program_folders.h"
#include "app/ui/frame_win.h"
#include "app/ui/help_box.h"
#include "dialogs/ui/dialog_ui_services.h"
#include "support/info_box_text.h"
#include "support/ui/gio_desktop_programs.h"

#include <string>
#include <unistd.h>
#include <vector>
#include <wx/font.h>
#include <wx/init.h>
#include <wx/stdpaths.h>

namespace varnoth {

std::unique_ptr<UiServices> Dravo5App::MakeUiServices() {
    // The choosers take the dialog font size that the settings hold when they open.
    auto ui = std::make_unique<DialogUiServices>(
        nullptr, [this] { return session_ ? session_->Settings().dialogFontSize : 8; });
    // Files and pages are handed to the desktop's programs, its chooser above the main window.
    desktop_ = std::make_unique<GioDesktopPrograms>([this] { return GetTopWindow(); });
    SetDesktopPrograms(desktop_.get());
    return ui;
}

namespace {

std::optional<std::vector<std::string>>& SystemArguments() {
    static std::optional<std::vector<std::string>> arguments;
    return arguments;
}

} // namespace

int RunProgram(int argc, char** argv) {
    const std::vector<std::string> all(argv, argv + argc);
    if (!all.empty())
        SystemArguments() = std::vector<std::string>(all.begin() + 1, all.end());
    std::vector<std::string> toolkit = ToolkitArguments(all);
    std::vector<char*> pointers;
    for (std::string& argument : toolkit)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    int count = static_cast<int>(toolkit.size());
    return wxEntry(count, pointers.data());
}

bool Dravo5App::OnInit() {
    EndOpenGLHold(openGLHeld_);
    withdrawnFrames_ = std::make_unique<WithdrawnWindowFrames>();
    ui_ = MakeUiServices();
    const std::filesystem::path executable =
        wxStandardPaths::Get().GetExecutablePath().utf8_string();
    const bool writable = access(executable.parent_path().c_str(), W_OK) == 0;
    session_ = std::make_unique<AppSession>(*ui_);
    session_->Start(
        ResolveProgramFolders(executable, writable, ProcessEnvironment),
        [](const std::filesystem::path& file) { return wxFont::AddPrivateFont(file.string()); });

    model_ = std::make_unique<ModelContext>(*ui_);
    model_->settings = session_->Settings().model;

    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.push_back(argv[i].utf8_string());
    }
    // The file names keep their bytes: the toolkit's copies leave out a name that is not UTF-8.
    if (SystemArguments()) {
        args = ProgramArguments(*SystemArguments(), args);
    }
    auto* frame =
        new FrameWin(FrameServices{*session_, *ui_, *model_, [this] { OnAbout(); }}, args);
    SetTopWindow(frame);
    frame->Show();
    // Once both sections the program starts with are read: a damaged settings file is told of.
    session_->ReportDamage();
    return true;
}

int Dravo5App::OnExit() {
    if (session_) {
        session_->Save();
    }
    SetDesktopPrograms(nullptr);
    // The engines of closed analysis windows end in the background: none outlives the program.
    WaitForEndedEngines();
    withdrawnFrames_.reset();
    return wxApp::OnExit();
}

void Dravo5App::OnAbout() {
    ShowHelpBox(GetTopWindow(), *session_, kTopicAbout, kTitleAbout, "SDynAbout3_Varnoth");
}

} // namespace varnoth
