// game/pgn_description_tag.cpp: the description's tag pair value, written and read back.
#include "game/pgn_description_tag.h"

namespace varnoth {

// Length is checked first, then only ASCII a–z is upper-cased: " description " matches,
// "Descriptions" fails on length.
bool IsDescriptionTag(std::string_view name) {
    name = TrimBlanks(name);
    constexpr std::string_view kUpper = "DESCRIPTION";
    if (name.size() != kUpper.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != kUpper[i])
            return false;
    }
    return true;
}

// Worked example: a"b followed by LF becomes a\"b\n, all on one line, and DescriptionOfValue turns
// that back into the original three characters plus the LF.
std::string DescriptionTagValue(std::string_view description) {
    std::string out;
    out.reserve(description.size());
    for (const char c : description) {
        switch (c) {
        case '\\':
        case '"':
            out += '\\';
            out += c;
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string DescriptionOfValue(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        // A backslash as the last byte has nothing to escape and is kept.
        if (c != '\\' || i + 1 == raw.size()) {
            out += c;
            continue;
        }
        switch (raw[i + 1]) {
        case '\\':
        case '"':
            // The pre-increment skips the escaped character so it is not read again.
            out += raw[++i];
            break;
        case 'r':
            out += '\r';
            ++i;
            break;
        case 'n':
            out += '\n';
            ++i;
            break;
        // An unknown escape keeps its backslash, and the next byte is copied on the following
        // pass, so "\t" stays two bytes.
        default:
            out += c;
        }
    }
    return out;
}

std::string DescriptionOfToken(std::string_view text, const PgnToken& token) {
    // The opening quote stands right after the whole name; the value ends at valueEnd.
    const std::size_t quote =
        static_cast<std::size_t>(token.wholeName.data() - text.data()) + token.wholeName.size();
    // When there is no value or the bounds do not fit text, the tokenizer's own value text is
    // decoded instead.
    if (!token.hasValue || quote >= token.valueEnd || token.valueEnd > text.size())
        return DescriptionOfValue(token.text);
    // Starting right after the quote keeps any leading blanks of the description.
    return DescriptionOfValue(text.substr(quote + 1, token.valueEnd - quote - 1));
}

} // namespace varnoth
