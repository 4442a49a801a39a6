// analysis/uci_info_line.cpp: the word-by-word reading of a UCI "info" line and the texts made
// from its numbers.
#include "analysis/uci_info_line.h"

#include "support/str_format.h"

#include <charconv>

namespace varnoth {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The blank-separated words of a line, each remembering whether a blank followed it.
struct Word {
    std::string_view text;
    // This is false only for the last word of a line that ends without a blank, so a keyword at
    // the very end is not taken as one.
    bool blankAfter = false;
};

// Example: "info depth 5\n" gives "info", "depth" and "5", each with blankAfter true, because the
// line feed follows the 5.
std::vector<Word> SplitWords(std::string_view line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        // This check keeps trailing blanks from adding an empty word.
        if (i > start)
            words.push_back({line.substr(start, i - start), i < line.size()});
    }
    return words;
}

// The number at the start of word as atoi reads it (optional sign, then digits); nothing when
// there is no digit or the value does not fit.
std::optional<std::int64_t> LeadingNumber(std::string_view word) {
    // from_chars does not accept a leading '+', so it is stepped over here. A '-' is left for
    // from_chars to read.
    std::size_t start = word.starts_with('+') ? 1 : 0;
    std::int64_t value = 0;
    const char* first = word.data() + start;
    const char* last = word.data() + word.size();
    // from_chars stops at the first non-digit, so "12ms" gives 12. A value too large for int64
    // reports an error and gives nothing.
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end == first)
        return std::nullopt;
    return value;
}

std::optional<int> LeadingInt(std::string_view word) {
    const auto value = LeadingNumber(word);
    // The value is narrowed to int only when it fits the 32-bit range.
    if (!value || *value < INT32_MIN || *value > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(*value);
}

} // namespace

bool LooksLikeUciMove(std::string_view word) {
    if (word.size() != 4 && word.size() != 5)
        return false;
    const auto file = [](char c) { return c >= 'a' && c <= 'h'; };
    const auto rank = [](char c) { return c >= '1' && c <= '8'; };
    if (!file(word[0]) || !rank(word[1]) || !file(word[2]) || !rank(word[3]))
        return false;
    // Only a lower-case promotion letter is accepted, so "e7e8Q" is not a move.
    return word.size() == 4 || std::string_view("qrbn").find(word[4]) != std::string_view::npos;
}

SUciInfo ParseUciInfo(std::string_view line, bool blackToMove) {
    SUciInfo info;
    const std::vector<Word> words = SplitWords(line);
    const auto isKeyword = [&](std::size_t i, std::string_view keyword) {
        return words[i].text == keyword && words[i].blankAfter;
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
        const bool hasNext = i + 1 < words.size();
        const std::string_view next = hasNext ? words[i + 1].text : std::string_view();
        // Only the word being read as a keyword is tested. If "string" is the value of another
        // keyword, it has already been consumed by that keyword's ++i and does not end the
        // reading.
        if (words[i].text == "string")
            break;
        if (isKeyword(i, "multipv") && hasNext) {
            info.multipv = LeadingInt(next);
            ++i;
        } else if (isKeyword(i, "depth") && hasNext) {
            // depthText keeps the whole word, while depth takes only its leading number, for
            // example "12/20" gives 12.
            info.depthText = std::string(next);
            info.depth = LeadingInt(next);
            ++i;
        } else if (isKeyword(i, "time") && hasNext) {
            info.timeMs = LeadingNumber(next);
            ++i;
        } else if (isKeyword(i, "nodes") && hasNext) {
            info.nodes = LeadingNumber(next);
            ++i;
        } else if (isKeyword(i, "hashfull") && hasNext) {
            info.hashfull = LeadingNumber(next);
            ++i;
        } else if (isKeyword(i, "currmove") && hasNext) {
            info.currmove = std::string(next);
            ++i;
        } else if (isKeyword(i, "score") && hasNext) {
            // The kind word is consumed even when it is neither "cp" nor "mate". Reading then goes
            // on with the word after it.
            ++i; // the kind of score
            const bool mate = isKeyword(i, "mate");
            if ((mate || isKeyword(i, "cp")) && i + 1 < words.size()) {
                ++i;
                // If the value word cannot be read, it is still consumed and score stays empty.
                if (const auto value = LeadingInt(words[i].text)) {
                    // The value is widened to int64 before negation, so INT32_MIN negates without
                    // overflow. Example: "score cp 35" with Black to move gives "-35".
                    const std::int64_t shown = blackToMove ? -std::int64_t{*value} : *value;
                    info.score =
                        strformat(mate ? "Mate %lld" : "%lld", static_cast<long long>(shown));
                }
            }
        } else if (isKeyword(i, "pv")) {
            // There is no hasNext check here: "pv" as the last word gives an empty pv. The first
            // word that is not a move, for example "bmc", ends the whole line.
            for (++i; i < words.size() && LooksLikeUciMove(words[i].text); ++i)
                info.pv.emplace_back(words[i].text);
            break;
        }
    }
    return info;
}

std::string UciTimeText(std::int64_t ms) {
    // Example: 125432 ms is 125 s, which gives "2m 5s". Division truncates toward zero, so a
    // negative ms gives negative parts.
    const std::int64_t seconds = ms / 1000;
    return strformat("%lldm %llds", static_cast<long long>(seconds / 60),
                     static_cast<long long>(seconds % 60));
}

std::string UciHashText(std::int64_t hashfull) {
    // Example: hashfull 523 gives "Hash   52.30%".
    return strformat("Hash   %.2f%%", static_cast<double>(hashfull) * 0.1);
}

} // namespace varnoth
