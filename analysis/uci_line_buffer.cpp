// analysis/uci_line_buffer.cpp: SUciLineBuffer.
#include "analysis/uci_line_buffer.h"

namespace varnoth {

void SUciLineBuffer::Append(std::string_view bytes) {
    // Lines already handed out are removed here and not in NextLine, which keeps NextLine's views
    // valid until the next Append. lineStart_ moves back by the same amount.
    if (taken_ > 0) {
        text_.erase(0, taken_);
        lineStart_ -= taken_;
        taken_ = 0;
    }
    while (!bytes.empty()) {
        const std::size_t special = bytes.find_first_of("\r\n");
        if (!dropping_) {
            text_.append(bytes.substr(0, special));
            // The length is checked after each run of ordinary bytes. An over-long partial line is
            // cut back to where it started, and the rest of its bytes are skipped until its line
            // feed.
            if (text_.size() - lineStart_ > kMaxEngineLine) {
                text_.resize(lineStart_);
                dropping_ = true;
                ++dropped_;
            }
        }
        if (special == std::string_view::npos)
            break;
        // A carriage return falls through to remove_prefix without being appended, which is how it
        // is dropped.
        if (bytes[special] == '\n') {
            // The line feed of a dropped line is swallowed, so no empty line is left in its place.
            if (dropping_)
                dropping_ = false;
            else
                text_ += '\n';
            lineStart_ = text_.size();
        }
        bytes.remove_prefix(special + 1);
    }
}

bool SUciLineBuffer::NextLine(std::string_view* line) {
    for (;;) {
        const std::size_t end = text_.find('\n', taken_);
        if (end == std::string::npos)
            return false;
        std::size_t start = taken_;
        taken_ = end + 1;
        // Only spaces are stripped here, not tabs.
        while (start < end && text_[start] == ' ')
            ++start;
        // A line of only spaces is consumed and passed over.
        if (start == end)
            continue;
        *line = std::string_view(text_).substr(start, end - start);
        return true;
    }
}

} // namespace varnoth
