// support/long_runs.cpp: BreakLongRuns.
#include "support/long_runs.h"

#include <vector>

namespace varnoth {
namespace {

bool IsRunEnd(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The length of the character that starts at text[at]: a lead byte with the continuation bytes
// that follow it.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        ++end;
    return end - at;
}

// Appends run to out, broken into pieces of at most maxWidth.
void BreakRun(std::string_view run, int maxWidth, const CharacterWidth& width, std::string& out) {
    struct Character {
        std::size_t at;
        std::size_t length;
        int width;
    };
    std::vector<Character> characters;
    for (std::size_t at = 0; at < run.size();) {
        const std::size_t length = CharacterLength(run, at);
        characters.push_back({at, length, width(run.substr(at, length))});
        at += length;
    }
    std::size_t first = 0; // the first character of the piece being made
    while (first < characters.size()) {
        int used = 0;
        std::size_t end = first; // one past the last character that fits
        std::size_t afterSlash =
            first; // one past the last '/' that fits in the piece's latter half
        while (end < characters.size() &&
               (end == first || used + characters[end].width <= maxWidth)) {
            used += characters[end].width;
            if (run[characters[end].at] == '/' && 2 * used >= maxWidth)
                afterSlash = end + 1;
            ++end;
        }
        if (end < characters.size() && afterSlash > first)
            end = afterSlash;
        if (first > 0)
            out += '\n';
        const std::size_t from = characters[first].at;
        const std::size_t to = end < characters.size() ? characters[end].at : run.size();
        out.append(run.substr(from, to - from));
        first = end;
    }
}

} // namespace

std::string BreakLongRuns(std::string_view text, int maxWidth, const CharacterWidth& width) {
    if (maxWidth < 1)
        return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    std::size_t at = 0;
    while (at < text.size()) {
        if (IsRunEnd(text[at])) {
            out += text[at++];
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !IsRunEnd(text[end]))
            ++end;
        BreakRun(text.substr(at, end - at), maxWidth, width, out);
        at = end;
    }
    return out;
}

} // namespace varnoth
