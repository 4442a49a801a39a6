// support/line_count.cpp: CountLines and LineCounter.
#include "support/line_count.h"

#include <algorithm>
#include <cstring>

namespace varnoth {
namespace {

// LF bytes in [from, from + length): std::count is vectorised, which keeps a first count over a
// large file short.
int CountLineFeeds(const char* from, std::size_t length) {
    return static_cast<int>(std::count(from, from + length, '\n'));
}

} // namespace

int CountLines(const char* from, const char* to) {
    const std::size_t length = ::strnlen(from, static_cast<std::size_t>(to - from));
    return 1 + CountLineFeeds(from, length);
}

int LineCounter::LineAt(const char* position) {
    if (position < pos_) {
        // Backwards: no NUL lies before pos_, so counting the LF bytes in between is exact.
        line_ -= CountLineFeeds(position, static_cast<std::size_t>(pos_ - position));
        pos_ = position;
        stoppedAtNul_ = false;
        return line_;
    }
    if (stoppedAtNul_)
        return line_;
    const std::size_t wanted = static_cast<std::size_t>(position - pos_);
    const std::size_t length = ::strnlen(pos_, wanted);
    line_ += CountLineFeeds(pos_, length);
    pos_ += length;
    stoppedAtNul_ = length < wanted;
    return line_;
}

} // namespace varnoth
