// analysis/uci_line_buffer.h: SUciLineBuffer, which cuts an engine's output, read in blocks of
// any size, into whole lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnoth {

/// The longest engine line handed on, in bytes; a longer one is dropped whole.
inline constexpr std::size_t kMaxEngineLine = 64 * 1024;

class SUciLineBuffer {
  public:
    /// Appends one block of output. Carriage returns are dropped; a line feed ends a line. The
    /// text kept never exceeds the lines not yet taken plus kMaxEngineLine: a partial line that
    /// grows past the limit is dropped, and so is the rest of it up to its line feed.
    void Append(std::string_view bytes);

    /// The next whole line, without its line feed and leading blanks; empty lines are passed
    /// over. False when only a partial line (or nothing) is left. The view stays valid until
    /// the next Append.
    bool NextLine(std::string_view* line);

    /// Bytes kept: lines not yet taken and the partial line.
    std::size_t size() const { return text_.size() - taken_; }
    /// Lines dropped for their length so far.
    std::size_t droppedLines() const { return dropped_; }

  private:
    std::string text_;
    std::size_t taken_ = 0;     // bytes of text_ already handed out
    std::size_t lineStart_ = 0; // where the last line of text_ (not ended yet) starts
    bool dropping_ = false;     // the current line is too long: drop up to its line feed
    std::size_t dropped_ = 0;
};

} // namespace varnoth
