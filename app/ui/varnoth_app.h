// app/ui/varnoth_app.h: Dravo5App, the one application object: start-up, the shared settings
// and folders, what every game shares, the main window, the About box, and exit.
#pragma once

#include "app/core/app_session.h"
#include "app/ui/toolkit_open_gl.h"
#include "game/model_context.h"
#include "support/desktop_programs.h"
#include "support/ui/withdrawn_window_frame.h"
#include "support/ui_services.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <wx/app.h>

namespace varnoth {

class Dravo5App : public wxApp {
  public:
    /// Start-up: folders, settings file, recent files, chess fonts, temporary folder; then the
    /// main window is made with the command line and shown.
    bool OnInit() override;
    /// Exit: the settings file written back.
    int OnExit() override;

    /// The About box: the information box with the program's version, modal.
    void OnAbout();

    AppSession& Session() { return *session_; }
    UiServices& Ui() { return *ui_; }

  protected:
    /// The prompts of the program: real dialogs, with files and pages handed to the desktop's
    /// programs (SetDesktopPrograms).
    virtual std::unique_ptr<UiServices> MakeUiServices();

  private:
    /// Made before the toolkit starts, the application holds off OpenGL for its start.
    bool openGLHeld_ = HoldOffOpenGL();
    /// Every window keeps its frame when the window manager lets go of it.
    std::unique_ptr<WithdrawnWindowFrames> withdrawnFrames_;
    std::unique_ptr<DesktopPrograms> desktop_;
    std::unique_ptr<UiServices> ui_;
    std::unique_ptr<AppSession> session_;
    std::unique_ptr<ModelContext> model_;
};

/// Runs the application made by wxIMPLEMENT_APP_NO_MAIN with the program's argc and argv: its
/// arguments are kept with the bytes the system gave them, for start-up to take file names from,
/// and the toolkit is started with only those it can take (ToolkitArguments). Returns the exit
/// code.
int RunProgram(int argc, char** argv);

/// The program's version and build as the About box shows them.
inline constexpr const char* kProgramVersion = "16.3 Portable";
inline constexpr const char* kBuildDate = "Jun 13 2020";
inline constexpr const char* kBuildTime = "18:11:18";

} // namespace varnoth
