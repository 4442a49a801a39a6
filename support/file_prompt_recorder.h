// support/file_prompt_recorder.h: FilePromptRecorder, the FilePrompt of tests: it keeps every
// request with the name it was seeded with and answers from a script.
#pragma once

#include "support/file_prompt.h"

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace varnoth {

class FilePromptRecorder final : public FilePrompt {
  public:
    /// Answers of later prompts in order: a chosen path with the filter entry shown (0 for the
    /// first), or nothing for Cancel. When they run out every prompt is cancelled.
    void Answer(std::optional<std::string> answer, int filterIndex = 0) {
        answers_.push_back({std::move(answer), filterIndex});
    }

    bool Ask(const FilePromptRequest& request, std::string& fileName, int& filterIndex) override {
        requests.push_back(request);
        seeds.push_back(fileName);
        if (answers_.empty())
            return false;
        std::pair<std::optional<std::string>, int> answer = std::move(answers_.front());
        answers_.pop_front();
        if (!answer.first)
            return false;
        fileName = *answer.first;
        filterIndex = answer.second;
        return true;
    }

    /// Answers of later questions whether to replace an existing file, in order. When they run
    /// out the file is not replaced.
    void AnswerOverwrite(bool replace) { overwriteAnswers_.push_back(replace); }

    bool ConfirmOverwrite(const std::string& path) override {
        overwriteQuestions.push_back(path);
        if (overwriteAnswers_.empty())
            return false;
        const bool replace = overwriteAnswers_.front();
        overwriteAnswers_.pop_front();
        return replace;
    }

    std::vector<FilePromptRequest> requests;
    std::vector<std::string> seeds;
    std::vector<std::string> overwriteQuestions; // the paths asked about

  private:
    std::deque<std::pair<std::optional<std::string>, int>> answers_;
    std::deque<bool> overwriteAnswers_;
};

} // namespace varnoth
