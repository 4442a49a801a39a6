// analysis/uci_matchers.cpp: MatchToken, FindToken and MatchWordPattern.
#include "analysis/uci_matchers.h"

#include <cstddef>

namespace varnoth {

namespace {

// The length is counted from the word's first character, so a longer run is cut at 126 and the
// next call starts inside it.
constexpr std::size_t kMaxWordLength = 126;

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLetter(char c) {
    return IsLower(c) || IsUpper(c);
}
bool IsLetterOrDigit(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9');
}

// One character of the text against one of the pattern. Only ASCII letters fold case, so bytes
// of 128 and above match only themselves.
bool SameCharacter(char text, char pattern) {
    // Upper folds only a-z, so non-letters match only through text == pattern.
    if (text == pattern || Upper(text) == Upper(pattern))
        return true;
    // The rule goes one way only: a pattern tab matches only a text tab.
    return text == '\t' && pattern == ' ';
}

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] == ' ')
        ++at;
    return at;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i]))
            return false;
    return true;
}

// Whether word equals one of the '|'-separated alternatives of group.
bool MatchesGroup(std::string_view word, std::string_view group) {
    for (;;) {
        const std::size_t bar = group.find('|');
        // Alternatives are tried in order. Example: "MAXIMUM" against "max|maximum" fails the
        // first on length and matches the second.
        if (EqualIgnoringCase(word, group.substr(0, bar)))
            return true;
        if (bar == std::string_view::npos)
            return false;
        group.remove_prefix(bar + 1);
    }
}

// Cuts the next word of text from at on; returns false when no word is left. *start and *end
// receive its bounds.
bool NextWord(std::string_view text, std::size_t at, std::size_t* start, std::size_t* end) {
    // Blanks, tabs and punctuation before a word are all skipped here.
    while (at < text.size() && !IsLetterOrDigit(text[at]))
        ++at;
    if (at == text.size())
        return false;
    *start = at;
    std::size_t i = at;
    for (;;) {
        const char c = text[i++];
        // The limit is tested after the increment, so the word ends at kMaxWordLength characters
        // even inside a name.
        if (i - at == kMaxWordLength || i == text.size())
            break;
        const char next = text[i];
        if (next == ' ' || next == '\t')
            break;
        // Trace "MaxCPUs": 'x' is followed by 'C', which is not lower case, so the cut falls
        // there. In "CPUs" each capital is followed by a letter, and 's' reaches the end. A digit
        // ends no word by itself, so "2Threads" stays one word.
        if (IsLower(c) && !IsLower(next))
            break;
        if (IsUpper(c) && !IsLetter(next))
            break;
    }
    *end = i;
    return true;
}

} // namespace

std::optional<std::string_view> MatchToken(std::string_view text, std::string_view pattern,
                                           bool restAllowed) {
    std::size_t t = 0;
    for (const char p : pattern) {
        if (t == text.size() || !SameCharacter(text[t], p))
            return std::nullopt;
        // The test is on the text character, so blanks are skipped after a matched tab as well as
        // after a matched blank.
        const bool blank = text[t] == ' ' || text[t] == '\t';
        ++t;
        if (blank)
            t = SkipBlanks(text, t);
    }
    if (!restAllowed)
        return t == text.size() ? std::optional(text.substr(t)) : std::nullopt;
    // Example: text "MultiPV  type spin" with pattern "MultiPV" gives "type spin".
    return text.substr(SkipBlanks(text, t));
}

std::optional<std::string_view> FindToken(std::string_view text, std::string_view pattern,
                                          bool restAllowed) {
    if (pattern.size() > text.size())
        return std::nullopt;
    for (std::size_t at = 0; at + pattern.size() <= text.size(); ++at) {
        std::size_t i = 0;
        // Raw characters are compared here with no skipping of extra blanks, so "type spin" is not
        // found in "type  spin", which has two blanks.
        while (i < pattern.size() && SameCharacter(text[at + i], pattern[i]))
            ++i;
        if (i == pattern.size())
            return MatchToken(text.substr(at), pattern, restAllowed);
    }
    return std::nullopt;
}

std::optional<std::string_view> MatchWordPattern(std::string_view text, std::string_view pattern) {
    std::size_t at = 0;
    bool mayPassOver = false; // the group before ended with '*'
    while (!pattern.empty()) {
        const std::size_t separator = pattern.find_first_of("*-");
        const std::string_view group = pattern.substr(0, separator);
        // Trace: "Number of Processors" against "nbr|number|max|maximum*processors|cpus|cores".
        // "Number" matches the first group, and '*' then lets "of" be passed over before
        // "Processors" matches. "Threads" fails at once, because passing over is not yet allowed.
        for (;;) {
            std::size_t start = 0;
            std::size_t end = 0;
            if (!NextWord(text, at, &start, &end))
                return std::nullopt;
            // at moves past a word even when it fails, so the next try looks further on.
            at = end;
            if (MatchesGroup(text.substr(start, end - start), group))
                break;
            if (!mayPassOver)
                return std::nullopt;
        }
        if (separator == std::string_view::npos)
            break;
        // The separator decides only whether words may be passed over before the next group.
        mayPassOver = pattern[separator] == '*';
        pattern.remove_prefix(separator + 1);
    }
    return text.substr(at);
}

} // namespace varnoth
