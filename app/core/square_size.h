// app/core/square_size.h: the steps of the board's square size by the Size Up and Size Down
// commands, kept even and between 22 and 68 pixels.
#pragma once

#include <optional>

namespace varnoth {

inline constexpr int kCmdSizeUp = 1334;
inline constexpr int kCmdSizeDown = 1344;

/// The square size after Size Up: size + 2 made even; nothing when size is 68 or more.
std::optional<int> SquareSizeUp(int size);
/// The square size after Size Down: size - 2 made even; nothing when size is 22 or less.
std::optional<int> SquareSizeDown(int size);

} // namespace varnoth
