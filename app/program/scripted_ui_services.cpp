// app/program/scripted_ui_services.cpp: script answers and the prompt log.
#include "app/program/scripted_ui_services.h"

#include <fstream>

namespace varnoth {

ScriptedUiServices::ScriptedUiServices(const std::filesystem::path& script,
                                       std::filesystem::path log)
    : log_(std::move(log)) {
    // A missing or unreadable script gives no answers, so every prompt takes its default.
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
        // The carriage return is dropped so that a script with CRLF line ends still matches "YES"
        // and the other answers.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Empty lines are kept as answers; they match nothing, so that prompt takes its default.
        answers_.push_back(line);
    }
}

void ScriptedUiServices::Log(std::string_view caption, std::string_view text) {
    std::string line(caption);
    line += '\t';
    for (const char c : text) {
        if (c == '\n') {
            line += "\\n";
        } else if (c != '\r') {
            line += c;
        }
    }
    // The log is opened in append mode for each prompt, so lines from earlier runs stay until the
    // file is removed.
    std::ofstream(log_, std::ios::app) << line << '\n';
}

std::string ScriptedUiServices::NextAnswer() {
    if (answers_.empty()) {
        return {};
    }
    std::string answer = answers_.front();
    answers_.pop_front();
    return answer;
}

int ScriptedUiServices::MessageBox(std::string_view text, std::string_view caption,
                                   unsigned style) {
    Log(caption, text);
    const std::string answer = NextAnswer();
    if (answer == "YES") {
        return IDYES;
    }
    if (answer == "NO") {
        return IDNO;
    }
    if (answer == "CANCEL") {
        return IDCANCEL;
    }
    if (answer == "OK") {
        return IDOK;
    }
    // Unmatched or missing answers fall back on the button set held in the low four bits of style:
    // IDYES for yes/no boxes, IDOK for the rest.
    const unsigned buttons = style & 0xF;
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
}

bool ScriptedUiServices::ChoosePromotion(int& result) {
    Log("Promotion", "");
    const std::string answer = NextAnswer();
    // Only a single digit from 1 to 4 is accepted; anything else, including "CANCEL" or an empty
    // line, cancels and leaves result as it was.
    if (answer.size() == 1 && answer[0] >= '1' && answer[0] <= '4') {
        result = answer[0] - '0';
        return true;
    }
    return false;
}

} // namespace varnoth
