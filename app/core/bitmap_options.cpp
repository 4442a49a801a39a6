// app/core/bitmap_options.cpp: the picture chosen by the bitmap copy's options.
#include "app/core/bitmap_options.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace varnoth {

BitmapChoice ChosenBitmapPicture(const BitmapOptions& options, int boardSquareSize) {
    // A sizeChoice of 1 takes otherSize, capped at INT_MAX so the cast cannot turn negative; any
    // other choice takes the board's square size.
    const int size = options.sizeChoice == 1
                         ? static_cast<int>(std::min<unsigned>(options.otherSize, INT_MAX))
                         : boardSquareSize;
    return {size, options.colourChoice == 1, options.arrowsOffered && options.includeArrows};
}

unsigned OtherSizeFromText(std::string_view text) {
    // Leading digits only, so "12ab" gives 12 and empty or non-digit text gives 0. The 64-bit sum
    // stays exact because it is at most INT_MAX before each multiply.
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Anything above INT_MAX returns INT_MAX at once, ignoring the remaining digits.
        if (value > INT_MAX)
            return INT_MAX;
    }
    return static_cast<unsigned>(value);
}

} // namespace varnoth
