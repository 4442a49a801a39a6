// app/core/move_list_row.cpp: tab expansion, the shown move's span and the drawing of a row's text.
#include "app/core/move_list_row.h"

#include "support/text_encoding.h"

#include <string>

namespace varnoth {

// One stop repeats every positions[0] pixels, strictly after offset: with 28, offset 30 or 28 both
// go to 56. Two stops pick the first one right of offset. Past them, or with no stops, the tab is
// one blank wide.
int TabStops::Next(int offset, int blankWidth) const {
    if (count == 1 && positions[0] > 0) {
        return (offset / positions[0] + 1) * positions[0];
    }
    if (count == 2) {
        for (const int stop : positions) {
            if (stop > offset) {
                return stop;
            }
        }
    }
    return offset + blankWidth;
}

// Cuts at the first CR or LF. Content without either is kept whole.
std::string_view RowContent(std::string_view content) {
    const std::size_t end = content.find_first_of("\r\n");
    return end == std::string_view::npos ? content : content.substr(0, end);
}

// A shown row whose first column is not empty has its span at the start. Otherwise the span starts
// after the second tab, and there is none with fewer than two. For "\tA\tB", shown gives [0, 2)
// and not shown gives [3, 5).
std::optional<MoveSpan> ShownMoveSpan(std::string_view content, bool rowNodeIsShown) {
    const bool emptyFirstColumn = content.size() >= 2 && content[0] == '\t' && content[1] == '\t';
    std::size_t begin = 0;
    if (!rowNodeIsShown || emptyFirstColumn) {
        const std::size_t first = content.find('\t');
        const std::size_t second =
            first == std::string_view::npos ? first : content.find('\t', first + 1);
        if (second == std::string_view::npos) {
            return std::nullopt;
        }
        begin = second + 1;
    }
    // The span runs to the next tab after its first byte (a leading tab belongs to the span).
    std::size_t end = begin < content.size() ? content.find('\t', begin + 1) : begin;
    if (end == std::string_view::npos) {
        end = content.size();
    }
    return MoveSpan{begin, end};
}

namespace {

// The number of bytes of content that hold its first maxChars characters.
std::size_t CutAtCharacters(std::string_view content, bool utf8, int maxChars) {
    // A negative maxChars leaves the content uncut.
    if (maxChars < 0) {
        return content.size();
    }
    int seen = 0;
    for (std::size_t i = 0; i < content.size(); ++i) {
        // In UTF-8, continuation bytes (10xxxxxx) start no character. Otherwise each byte is one
        // character.
        const bool starts = !utf8 || (static_cast<unsigned char>(content[i]) & 0xC0) != 0x80;
        if (starts && seen++ == maxChars) {
            return i;
        }
    }
    return content.size();
}

} // namespace

// Pieces are taken in order of their ends. A tab moves x to the next stop from origin, with a
// space in the current role as the blank. Text runs split at tabs and at piece ends. Text that is
// not UTF-8 is read as Windows-1252. A null image only measures. The end x is returned.
int DrawRowText(MoveListText& text, SMemoryDC* image, int x, int y, std::string_view content,
                std::span<const RowPiece> pieces, const TabStops& tabs, int maxChars) {
    if (pieces.empty()) {
        return x;
    }
    const bool utf8 = IsValidUtf8(content);
    content = content.substr(0, CutAtCharacters(content, utf8, maxChars));
    const int origin = x;
    std::size_t piece = 0;
    std::size_t at = 0;
    while (at < content.size()) {
        // The last piece also covers any bytes past the ends of all pieces.
        while (piece + 1 < pieces.size() && pieces[piece].end <= at) {
            ++piece;
        }
        const RowPiece& style = pieces[piece];
        if (content[at] == '\t') {
            x = origin + tabs.Next(x - origin, text.TextWidth(style.role, " "));
            ++at;
            continue;
        }
        // A run of non-tab bytes within one piece.
        std::size_t end = content.find('\t', at);
        if (end == std::string_view::npos) {
            end = content.size();
        }
        // A run that crosses the current piece's end is cut there, so the next piece's style
        // starts on time.
        if (piece + 1 < pieces.size() && style.end > at && style.end < end) {
            end = style.end;
        }
        const std::string_view run = content.substr(at, end - at);
        const std::string decoded = utf8 ? std::string(run) : Windows1252ToUtf8(run);
        x += image != nullptr ? text.DrawText(*image, x, y, style.role, decoded, style.colour)
                              : text.TextWidth(style.role, decoded);
        at = end;
    }
    return x;
}

} // namespace varnoth
