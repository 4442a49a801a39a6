// support/line_count.h: line numbers of positions in a loaded text, for the game-file readers'
// error messages: CountLines for one position, and LineCounter, which counts as a reader
// advances so that a file with many errors is still counted once, not once per error.
#pragma once

#include <cstddef>

namespace varnoth {

/// The 1-based line number of position to in the text that starts at from: 1 plus the number of
/// LF bytes in [from, to). The walk also stops at a NUL, so a position after a NUL has the line
/// of that NUL. Requires from <= to, both in one buffer.
int CountLines(const char* from, const char* to);

/// CountLines(textStart, position) for a series of positions, each counted from the previous one:
/// a reader that asks for the lines of its errors in ascending order walks the text once in all.
/// A position before the previous one is counted back from it, so any order gives the same
/// answers as CountLines.
///
/// Example: over "a\nb\nc", LineAt(text) = 1, LineAt(text + 2) = 2, LineAt(text + 4) = 3, and
/// LineAt(text + 2) again = 2 (counted back over one LF).
class LineCounter {
  public:
    explicit LineCounter(const char* textStart) : start_(textStart), pos_(textStart) {}

    /// Continues from a position whose line number the caller already knows (for instance the
    /// start of a game's text, kept from an earlier scan), so that a re-read of one game counts
    /// only that game's text. position must lie before any NUL of the text.
    void Seed(const char* position, int line) {
        pos_ = position;
        line_ = line;
    }

    /// The line number of position (the same as CountLines(textStart, position) when unseeded).
    int LineAt(const char* position);

    /// The start of the text given to the constructor.
    const char* TextStart() const { return start_; }

  private:
    const char* start_;
    const char* pos_; // line_ is the line of pos_; no NUL lies before pos_
    int line_ = 1;
    bool stoppedAtNul_ = false; // pos_ is a NUL: every later position has line_
};

} // namespace varnoth
