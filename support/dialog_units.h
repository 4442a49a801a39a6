// support/dialog_units.h: dialog units, the font-relative measure in which dialogs built in
// memory place their controls, and their conversion to pixels.
#pragma once

namespace varnoth {

/// A rectangle: left and top inside, right and bottom just outside.
struct DialogRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    /// True when the rectangle covers no area.
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const DialogRect&) const = default;
};

/// The pixel size of a dialog's base units: four horizontal dialog units are x pixels, eight
/// vertical ones y pixels.
struct DialogBaseUnits {
    int x = 0;
    int y = 0;
    bool operator==(const DialogBaseUnits&) const = default;
};

/// Base units of a font from the width of the 52 letters "A".."Z" "a".."z" in one run and the
/// font's character height: the average letter width, rounded, and the height.
DialogBaseUnits BaseUnitsOfFont(int widthOf52Letters, int charHeight);

/// The layout margin of the dialogs, from the height of the system's dialog base unit:
/// ((height * 22 + 10) / 40) * 2, in integer arithmetic.
int DialogMargin(int baseUnitHeight);

/// a * b / c, rounded half away from zero, in 64-bit arithmetic; -1 when c is 0.
int MulDiv(int a, int b, int c);

/// A rectangle in dialog units converted to pixels with the given base units.
DialogRect MapDialogRect(const DialogRect& rect, DialogBaseUnits units);

/// The smallest rectangle holding both; a rectangle without area adds nothing.
DialogRect UnionRect(const DialogRect& a, const DialogRect& b);

} // namespace varnoth
