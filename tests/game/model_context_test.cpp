// Tests of the model context that each test builds for itself.
#include "game/fen.h"
#include "game/model_context.h"
#include "support/ui_services_recorder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

TEST(ModelContext, HoldsTheStandardStartBoardAndItsOwnUi) {
    UiServicesRecorder first, second;
    ModelContext a(first), b(second);
    EXPECT_EQ(BoardToFEN(a.startBoard), kStandardStartPlacement);
    a.startBoard[0] = 0;
    EXPECT_EQ(BoardToFEN(b.startBoard), kStandardStartPlacement);
    b.ui.MessageBox("text", "caption", MB_OK);
    EXPECT_TRUE(first.boxes.empty());
    EXPECT_EQ(second.boxes.size(), 1u);
}

} // namespace
} // namespace varnoth
