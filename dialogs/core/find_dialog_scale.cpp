// dialogs/core/find_dialog_scale.cpp: the find dialog's font height and scaled rectangles.
#include "dialogs/core/find_dialog_scale.h"

namespace varnoth {

int FindFontHeight(int fontSize, int baseUnitHeight) {
    return fontSize * baseUnitHeight * 17 / 160;
}

DialogRect ScaleFindControl(const DialogRect& rect, int fontSize) {
    return {rect.left * fontSize / 8, rect.top * fontSize / 8, rect.right * fontSize / 8,
            rect.bottom * fontSize / 8};
}

int GrowFindDialog(int extent, int fontSize) {
    return extent + extent * (fontSize - 8) / 8;
}

} // namespace varnoth
