// tests/support/ui/message_box_answers_test.cpp: what the program's message boxes answer for each
// way the toolkit's box can end, by style. Questions answered by anything but No go ahead, so a
// Yes/No question that is closed without an answer must answer No.
#include "support/ui/wx_ui_services.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

namespace varnoth {
namespace {

TEST(MessageBoxAnswers, AYesNoQuestionClosedWithoutAnAnswerAnswersNo) {
    const struct {
        int wxAnswer;
        unsigned style;
        int expected;
    } cases[] = {
        // Escape or the close box on a Yes/No question: No, never Yes.
        {wxID_CANCEL, MB_YESNO, IDNO},
        {wxID_CANCEL, MB_YESNO | MB_ICONQUESTION, IDNO},
        {wxID_CANCEL, MB_YESNO | MB_ICONEXCLAMATION, IDNO},
        // Boxes with a Cancel button keep it.
        {wxID_CANCEL, MB_YESNOCANCEL, IDCANCEL},
        {wxID_CANCEL, MB_OKCANCEL, IDCANCEL},
        // The buttons themselves.
        {wxID_YES, MB_YESNO, IDYES},
        {wxID_NO, MB_YESNO, IDNO},
        {wxID_YES, MB_YESNOCANCEL, IDYES},
        {wxID_NO, MB_YESNOCANCEL, IDNO},
        {wxID_OK, MB_OK, IDOK},
        {wxID_OK, MB_OKCANCEL, IDOK},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoxAnswer(c.wxAnswer, c.style), c.expected)
            << "answer " << c.wxAnswer << ", style " << c.style;
}

} // namespace
} // namespace varnoth
