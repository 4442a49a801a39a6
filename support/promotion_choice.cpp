// support/promotion_choice.cpp: the promotion chooser's codes and layout.
#include "support/promotion_choice.h"

namespace varnoth {

int PromotionCodeOfRow(int row, int previous) {
    // A negative row or one past the table's four rows keeps previous.
    if (row < 0 || static_cast<std::size_t>(row) >= kPromotionRows.size()) {
        return previous;
    }
    // List order is not code order: row 1 is KNIGHT and gives 3.
    return kPromotionRows[static_cast<std::size_t>(row)].code;
}

ChooserLayout LayOutChooser(int clientWidth, int clientHeight, int buttonWidth, int buttonHeight,
                            int m) {
    ChooserLayout layout;
    // With clientWidth 300, m 10 and 80x24 buttons: accept is {210,10,290,34}, cancel starts at
    // 34+5=39 giving {210,39,290,63}, and the list is {10,10,200,clientHeight-10}.
    layout.accept = {clientWidth - m - buttonWidth, m, clientWidth - m, m + buttonHeight};
    const int cancelTop = layout.accept.bottom + m / 2;
    layout.cancel = {layout.accept.left, cancelTop, layout.accept.right, cancelTop + buttonHeight};
    layout.list = {m, layout.accept.top, layout.accept.left - m, clientHeight - m};
    return layout;
}

} // namespace varnoth
