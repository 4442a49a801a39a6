// app/core/square_size.cpp: the square-size steps.
#include "app/core/square_size.h"

namespace varnoth {

std::optional<int> SquareSizeUp(int size) {
    if (size >= 68)
        return std::nullopt;
    // Clearing the low bit makes an odd 23 step to 24 and an even 24 step to 26.
    return (size + 2) & ~1;
}

std::optional<int> SquareSizeDown(int size) {
    if (size <= 22)
        return std::nullopt;
    return (size - 2) & ~1;
}

} // namespace varnoth
