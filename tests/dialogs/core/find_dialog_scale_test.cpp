// tests/dialogs/core/find_dialog_scale_test.cpp: the find dialog scaled to the dialog font size.
#include "dialogs/core/find_dialog_scale.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

// Each coordinate is multiplied by size over eight and truncated: at 10, 101 gives 1010/8 =
// 126.25, so 126; at 7, 27 gives 189/8 = 23.625, so 23. Growing at 7 subtracts an eighth, so 301
// gives 264, not 263.
TEST(FindDialogScale, SizeEightKeepsTheLayoutAndOthersScaleTowardZero) {
    const DialogRect rect{7, 13, 101, 27};
    EXPECT_EQ(ScaleFindControl(rect, 8), rect);
    EXPECT_EQ(ScaleFindControl(rect, 10), (DialogRect{8, 16, 126, 33}));
    EXPECT_EQ(ScaleFindControl(rect, 12), (DialogRect{10, 19, 151, 40}));
    EXPECT_EQ(ScaleFindControl(rect, 7), (DialogRect{6, 11, 88, 23}));
    EXPECT_EQ(GrowFindDialog(300, 8), 300);
    EXPECT_EQ(GrowFindDialog(300, 10), 375);
    EXPECT_EQ(GrowFindDialog(301, 7), 264); // 301 - 301/8, toward zero
    EXPECT_EQ(FindFontHeight(8, 16), 13);
    EXPECT_EQ(FindFontHeight(12, 16), 20);
}

} // namespace
} // namespace varnoth
