// game/square_names.h: the file letter and rank digit of a board square (0 = a8, 63 = h1), as
// every move text writes them.
#pragma once

namespace varnoth {

/// 'a' to 'h'.
constexpr char FileLetter(int square) {
    return static_cast<char>('a' + square % 8);
}

/// 1 to 8.
constexpr int RankNumber(int square) {
    return 8 - square / 8;
}

} // namespace varnoth
