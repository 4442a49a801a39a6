// support/chooser_services.h: ChooserServices, the library's folder chooser, font chooser and
// comment editor as code below the windows sees them. The windows implement it with the dialogs
// built in memory (support/ui/wx_ui_services.h); tests answer it with ChooserServicesRecorder.
#pragma once

#include "support/font_details.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace varnoth {

class ChooserServices {
  public:
    virtual ~ChooserServices() = default;
    /// Asks for a folder, starting at path: true and the chosen folder in path when accepted.
    virtual bool ChooseFolder(std::string& path) = 0;
    /// Asks for a face, size and styles (the styles not offered with hideStyles): true and the
    /// choice in font when accepted.
    virtual bool ChooseFont(SFontDetails& font, bool hideStyles) = 0;
    /// Lets the user edit text on one line or several (the several-line editor keeping its
    /// placement under placementKey): true and the edited text in text when accepted.
    virtual bool EditComment(std::string& text, bool multiLine, std::string_view placementKey) = 0;
};

/// The ChooserServices of tests: answers from queues (a value, or nothing for Cancel; an empty
/// queue cancels) and counts the questions.
class ChooserServicesRecorder final : public ChooserServices {
  public:
    std::deque<std::optional<std::string>> folderAnswers;
    std::deque<std::optional<SFontDetails>> fontAnswers;
    std::deque<std::optional<std::string>> commentAnswers;
    int asked = 0;

    bool ChooseFolder(std::string& path) override { return Answer(folderAnswers, path); }
    bool ChooseFont(SFontDetails& font, bool) override { return Answer(fontAnswers, font); }
    bool EditComment(std::string& text, bool, std::string_view) override {
        return Answer(commentAnswers, text);
    }

  private:
    template <typename T> bool Answer(std::deque<std::optional<T>>& answers, T& value) {
        ++asked;
        if (answers.empty())
            return false;
        std::optional<T> answer = std::move(answers.front());
        answers.pop_front();
        if (answer)
            value = std::move(*answer);
        return answer.has_value();
    }
};

} // namespace varnoth
