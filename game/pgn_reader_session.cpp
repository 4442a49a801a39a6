// game/pgn_reader_session.cpp: PgnReaderSession.
#include "game/pgn_reader_session.h"

#include "game/pgn_tokens.h"

namespace varnoth {

void PgnReaderSession::Begin(std::string_view text, bool restart) {
    if (!restart && text.data() == text_.data() && text.size() == text_.size())
        return;
    *this = PgnReaderSession();
    text_ = text;
    // The ECH counter starts afresh too, so its line count refers to the new text.
    echLines_ = LineCounter(text.data());
}

int PgnReaderSession::LineEndsIn(std::size_t from, std::size_t to) const {
    int count = 0;
    for (std::size_t i = from; i < to; ++i) {
        const char c = text_[i];
        // A CR counts only when no LF follows it, so "a\r\nb" gives one line end, counted at its
        // LF.
        if (c == '\n' || (c == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n')))
            ++count;
    }
    return count;
}

int PgnReaderSession::LineAt(std::size_t position) {
    if (position > text_.size())
        position = text_.size();
    // Counting goes back as well as forward, so asking for an earlier position subtracts the line
    // ends between it and the last one.
    if (position >= linePosition_)
        line_ += LineEndsIn(linePosition_, position);
    else
        line_ -= LineEndsIn(position, linePosition_);
    linePosition_ = position;
    return line_;
}

std::size_t PgnReaderSession::TextEnd(std::size_t position) {
    // One search serves every game before the end mark.
    if (position < endSearchedFrom_ || position > endAt_) {
        endSearchedFrom_ = position;
        endAt_ = PgnTextEnd(text_, position);
    }
    return endAt_;
}

} // namespace varnoth
