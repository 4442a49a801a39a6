// app/core/bitmap_options.h: the values of the bitmap copy's options dialog (square size, colours,
// arrows), its control ids and texts, and the picture they choose.
#pragma once

#include <string>
#include <string_view>

namespace varnoth {

/// Control ids and texts of the options dialog.
inline constexpr const char* kBitmapOptionsTitle = " Copying BMP Image to Clipboard";
inline constexpr int kBitmapBlackAndWhiteId = 2142;
inline constexpr int kBitmapBoardColoursId = 2144;
inline constexpr int kBitmapBoardSizeId = 2148;
inline constexpr int kBitmapOtherSizeRadioId = 2150;
inline constexpr int kBitmapOtherSizeId = 2152;
inline constexpr int kBitmapIncludeArrowsId = 2158;

/// The dialog's values: each choice is the index of the radio button chosen in its group.
struct BitmapOptions {
    int sizeChoice = 0;   ///< 0 "Use board square size", 1 "Other"
    int colourChoice = 0; ///< 0 "Board colours", 1 "Black and white"
    unsigned otherSize = 0;
    bool includeArrows = true; ///< "Include Arrows"
    bool arrowsOffered = false;
};

/// The picture the options ask for.
struct BitmapChoice {
    int squareSize;  ///< as typed for "Other" (the picture holds it to its range)
    bool monochrome; ///< black and white
    bool drawArrows; ///< only when arrows are offered and "Include Arrows" is ticked
};

/// What options choose for a board whose squares are boardSquareSize pixels.
BitmapChoice ChosenBitmapPicture(const BitmapOptions& options, int boardSquareSize);

/// The other size typed into its edit: its leading decimal digits, 0 when there are none, and
/// sizes too large for an int held to the largest int.
unsigned OtherSizeFromText(std::string_view text);

} // namespace varnoth
