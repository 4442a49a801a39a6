// app/program/scripted_main.cpp: the entry point of varnoth_scripted, the program as interface
// tests drive it: when VARNOTH_TEST_UI names a script, its prompts are answered from that script
// and logged beside it (ScriptedUiServices) instead of shown, and files go to the desktop's opener
// command rather than to a chooser. Built with the tests only; the
// program users run has no such entry.
#include "app/core/program_folders.h"
#include "app/program/scripted_ui_services.h"
#include "app/ui/varnoth_app.h"

namespace varnoth {

/// The application with its prompts answered from a script when VARNOTH_TEST_UI names one.
class ScriptedApp final : public Dravo5App {
  protected:
    std::unique_ptr<UiServices> MakeUiServices() override {
        if (const auto script = ProcessEnvironment("VARNOTH_TEST_UI")) {
            return std::make_unique<ScriptedUiServices>(*script, *script + ".log");
        }
        return Dravo5App::MakeUiServices();
    }
};

} // namespace varnoth

wxIMPLEMENT_APP_NO_MAIN(varnoth::ScriptedApp);

int main(int argc, char** argv) {
    return varnoth::RunProgram(argc, argv);
}
