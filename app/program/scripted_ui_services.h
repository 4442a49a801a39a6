// app/program/scripted_ui_services.h: ScriptedUiServices, the prompts of the program answered from
// a script and logged, for driving the real program in tests without a person at the screen. Only
// the test program varnoth_scripted holds it.
#pragma once

#include "support/ui_services.h"

#include <deque>
#include <filesystem>
#include <string>

namespace varnoth {

/// Answers prompts in order from the lines of a script file ("OK", "YES", "NO", "CANCEL" for
/// message boxes; "1" to "4" for the promotion chooser, "CANCEL" to cancel it); when the script
/// runs out, a box answers IDOK (IDYES where there is no OK button) and the chooser is
/// cancelled. Every prompt is appended to the log file as one line: caption, a tab, and the text
/// with line breaks written as "\n".
class ScriptedUiServices final : public UiServices {
  public:
    ScriptedUiServices(const std::filesystem::path& script, std::filesystem::path log);

    int MessageBox(std::string_view text, std::string_view caption, unsigned style) override;
    bool ChoosePromotion(int& result) override;

  private:
    void Log(std::string_view caption, std::string_view text);
    std::string NextAnswer();

    std::deque<std::string> answers_;
    std::filesystem::path log_;
};

} // namespace varnoth
