// support/ui_services_recorder.h: UiServicesRecorder, the UiServices of tests. It keeps every
// message box (caption, text, style), every promotion prompt, the modes of the other board
// selection choosers and the captions of the colour choosers, and answers from a script.
#pragma once

#include "support/ui_services.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace varnoth {

class UiServicesRecorder final : public UiServices {
  public:
    struct Box {
        std::string caption;
        std::string text;
        unsigned style = 0;
    };

    /// Answers of later message boxes, in order; when they run out a box answers IDOK for a
    /// box without YES/NO buttons and IDYES for one with them.
    void AnswerBoxes(std::initializer_list<int> answers) {
        boxAnswers_.insert(boxAnswers_.end(), answers);
    }

    /// Answers of later promotion prompts: {accepted, result}. When they run out the chooser is
    /// cancelled.
    void AnswerPromotions(std::initializer_list<std::pair<bool, int>> answers) {
        promotionAnswers_.insert(promotionAnswers_.end(), answers);
    }

    /// Answers of later board selection choosers other than the promotion's (which asks
    /// ChoosePromotion): a code accepts, nothing cancels. When they run out the chooser is
    /// cancelled.
    void AnswerSelections(std::initializer_list<std::optional<int>> answers) {
        selectionAnswers_.insert(selectionAnswers_.end(), answers);
    }

    /// Answers of later colour choosers: a colour accepts, nothing cancels. When they run out
    /// the chooser is cancelled.
    void AnswerColours(std::initializer_list<std::optional<std::uint32_t>> answers) {
        colourAnswers_.insert(colourAnswers_.end(), answers);
    }

    int MessageBox(std::string_view text, std::string_view caption, unsigned style) override {
        boxes.push_back(Box{std::string(caption), std::string(text), style});
        if (onBox)
            onBox(boxes.back());
        if (!boxAnswers_.empty()) {
            const int answer = boxAnswers_.front();
            boxAnswers_.pop_front();
            return answer;
        }
        return (style & 0xF) == MB_YESNO || (style & 0xF) == MB_YESNOCANCEL ? IDYES : IDOK;
    }

    bool ChoosePromotion(int& result) override {
        ++promotionPrompts;
        if (promotionAnswers_.empty())
            return false;
        const auto [accepted, piece] = promotionAnswers_.front();
        promotionAnswers_.pop_front();
        if (accepted)
            result = piece;
        return accepted;
    }

    bool ChooseSelection(int mode, int& result) override {
        if (mode == 0)
            return ChoosePromotion(result);
        selectionModes.push_back(mode);
        if (selectionAnswers_.empty())
            return false;
        const std::optional<int> answer = selectionAnswers_.front();
        selectionAnswers_.pop_front();
        if (answer)
            result = *answer;
        return answer.has_value();
    }

    bool ChooseColour(std::uint32_t& colour, std::string_view caption,
                      std::array<std::uint32_t, 16>&) override {
        colourCaptions.emplace_back(caption);
        if (colourAnswers_.empty())
            return false;
        const std::optional<std::uint32_t> answer = colourAnswers_.front();
        colourAnswers_.pop_front();
        if (answer)
            colour = *answer;
        return answer.has_value();
    }

    std::vector<Box> boxes;
    /// Called with each message box as it is shown, before it is answered: what the window
    /// holds while the box waits.
    std::function<void(const Box&)> onBox;
    int promotionPrompts = 0;
    std::vector<int> selectionModes;
    std::vector<std::string> colourCaptions;

  private:
    std::deque<int> boxAnswers_;
    std::deque<std::pair<bool, int>> promotionAnswers_;
    std::deque<std::optional<int>> selectionAnswers_;
    std::deque<std::optional<std::uint32_t>> colourAnswers_;
};

} // namespace varnoth
