// Tests of the recorder that stands in for the user in every test.
#include "support/ui_services_recorder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

TEST(UiServicesRecorder, KeepsEveryBoxAndAnswersFromItsScript) {
    UiServicesRecorder ui;
    ui.AnswerBoxes({IDNO});
    ui.AnswerPromotions({{true, 3}});
    UiServices& services = ui;

    EXPECT_EQ(services.MessageBox("Continue?", "OnOK()", MB_YESNO), IDNO);
    EXPECT_EQ(services.MessageBox("Again?", "OnOK()", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(services.MessageBox("Done", "GetASCII()", MB_OK), IDOK);
    ASSERT_EQ(ui.boxes.size(), 3u);
    EXPECT_EQ(ui.boxes[0].caption, "OnOK()");
    EXPECT_EQ(ui.boxes[2].text, "Done");

    int piece = 0;
    EXPECT_TRUE(services.ChoosePromotion(piece));
    EXPECT_EQ(piece, 3);
    piece = 0;
    EXPECT_FALSE(services.ChoosePromotion(piece)); // script exhausted: cancelled
    EXPECT_EQ(piece, 0);
    EXPECT_EQ(ui.promotionPrompts, 2);
}

} // namespace
} // namespace varnoth
