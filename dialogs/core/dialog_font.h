// dialogs/core/dialog_font.h: the point size in which every modal dialog is shown.
#pragma once

namespace varnoth {

inline constexpr int kDialogFontSizeMin = 7;
inline constexpr int kDialogFontSizeMax = 12;

/// The size a stored "DoModal_FontSize" gives: held to 7..12, so that 20 shows as 12 and 3 as 7.
constexpr int ModalDialogFontSize(int stored) {
    return stored < kDialogFontSizeMin   ? kDialogFontSizeMin
           : stored > kDialogFontSizeMax ? kDialogFontSizeMax
                                         : stored;
}

} // namespace varnoth
