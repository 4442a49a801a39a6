// game/pgn_reader_session.h: PgnReaderSession, what the PGN reader keeps about one loaded text
// from game to game: line numbers counted as far as the last error, where the text ends, and
// whether the bracket warning has been shown (and, for an ECH text, the ECH reader's line
// count). A collection keeps one for its text; a caller that reads a text on its own makes one
// for that read.
#pragma once

#include "support/line_count.h"

#include <cstddef>
#include <string_view>

namespace varnoth {

class PgnReaderSession {
  public:
    /// Starts afresh when text is not the text of the last call, or when restart is set (a new
    /// load of a text that may lie where the last one did).
    void Begin(std::string_view text, bool restart);

    /// The 1-based line number of position: line ends are LF, CR LF and a lone CR. Counted on
    /// from the last position asked for, so that the errors of a load cost one pass in all.
    int LineAt(std::size_t position);

    /// Line numbers of the same text as the ECH reader counts them (LF alone, up to a NUL), for
    /// a collection whose text is ECH: its scanned games re-read one after the other count on
    /// from the last error rather than from the start of the text. Valid until Begin starts
    /// afresh.
    LineCounter& EchLines() { return echLines_; }

    /// Where the text ends for the reader from position on: its size or its first 0x1A byte.
    std::size_t TextEnd(std::size_t position);

    /// True the first time it is asked after Begin started afresh.
    bool FirstBracketWarning() {
        const bool first = !bracketWarningShown_;
        bracketWarningShown_ = true;
        return first;
    }

    /// True the first time it is asked after Begin started afresh.
    bool FirstEndMarkReport() {
        const bool first = !endMarkReported_;
        endMarkReported_ = true;
        return first;
    }

  private:
    int LineEndsIn(std::size_t from, std::size_t to) const;

    std::string_view text_;
    std::size_t linePosition_ = 0;
    int line_ = 1;
    std::size_t endSearchedFrom_ = 1;
    std::size_t endAt_ = 0;
    bool bracketWarningShown_ = false;
    bool endMarkReported_ = false;
    LineCounter echLines_{nullptr};
};

} // namespace varnoth
