// support/dialog_units.cpp: dialog units to pixels and the dialog margin.
#include "support/dialog_units.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace varnoth {

DialogBaseUnits BaseUnitsOfFont(int widthOf52Letters, int charHeight) {
    // Half the width of 26 letters, rounded up: 312 gives 12 and then 6, and 338 gives 13 and then
    // 7 (6.5 rounded up).
    return {(widthOf52Letters / 26 + 1) / 2, charHeight};
}

int DialogMargin(int baseUnitHeight) {
    // A height of 16 gives 16 × 22 + 10 = 362, then 362 / 40 = 9, then 9 × 2 = 18.
    return ((baseUnitHeight * 22 + 10) / 40) * 2;
}

int MulDiv(int a, int b, int c) {
    if (c == 0) {
        return -1;
    }
    std::int64_t product = static_cast<std::int64_t>(a) * b;
    std::int64_t divisor = c;
    // Signs are taken off so that half of the divisor is always added to a magnitude. MulDiv(-3,
    // 1, 2) computes (3 + 1) / 2 = 2 and returns -2.
    const bool negative = (product < 0) != (divisor < 0);
    product = product < 0 ? -product : product;
    divisor = divisor < 0 ? -divisor : divisor;
    std::int64_t result = (product + divisor / 2) / divisor;
    result = negative ? -result : result;
    // The quotient of two ints can leave the range only for a divisor of 1 or -1.
    return static_cast<int>(std::clamp<std::int64_t>(result, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

DialogRect MapDialogRect(const DialogRect& rect, DialogBaseUnits units) {
    // Horizontal values are multiplied by units.x / 4 and vertical values by units.y / 8; a left
    // of 10 with x 6 becomes 15.
    return {MulDiv(rect.left, units.x, 4), MulDiv(rect.top, units.y, 8),
            MulDiv(rect.right, units.x, 4), MulDiv(rect.bottom, units.y, 8)};
}

DialogRect UnionRect(const DialogRect& a, const DialogRect& b) {
    if (a.IsEmpty()) {
        // Two empty rectangles give the zero rectangle, not either of the inputs.
        return b.IsEmpty() ? DialogRect{} : b;
    }
    if (b.IsEmpty()) {
        return a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

} // namespace varnoth
