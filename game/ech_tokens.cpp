// game/ech_tokens.cpp: EchTokenizer, HasAnyProperty and the decoding of escaped values.
#include "game/ech_tokens.h"

namespace varnoth {

namespace {

bool IsSeparator(char c) {
    return c == ';' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\\';
}

bool Ends(std::string_view text, std::size_t at) {
    return at >= text.size() || text[at] == '\0';
}

// The offset of the "]" that closes the value starting at from, or the end of the text. A
// backslash escapes the character after it.
std::size_t ValueEnd(std::string_view text, std::size_t from) {
    std::size_t at = from;
    while (!Ends(text, at) && text[at] != ']') {
        if (text[at] == '\\' && !Ends(text, at + 1))
            ++at;
        ++at;
    }
    return at;
}

} // namespace

char EscapedByte(std::string_view value, std::size_t& at) {
    struct Escape {
        std::string_view text;
        char byte;
    };
    for (const Escape& escape :
         {Escape{kEchEscapedNul, '\0'}, Escape{kEchEscapedEndMark, kEchEndMark},
          Escape{kEchEscapedBackslash, '\\'}}) {
        // The escape without its backslash, which lies just before at.
        if (value.substr(at, escape.text.size() - 1) == escape.text.substr(1)) {
            at += escape.text.size() - 2;
            return escape.byte;
        }
    }
    return value[at];
}

std::string UnescapeEchText(std::string_view value) {
    std::string out;
    out.reserve(value.size() + value.size() / 8);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\\') {
            if (++i == value.size())
                break;
            out += EscapedByte(value, i);
        } else if (c == '\n') {
            out += "\r\n";
        } else if (c == '\r') {
            // CR LF becomes CR LF through its LF; a bare CR is a line end too.
            if (i + 1 == value.size() || value[i + 1] != '\n')
                out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

EchTokenizer::EchTokenizer(std::string_view text, std::size_t position)
    : text_(text), position_(position < text.size() ? position : text.size()) {}

EchToken EchTokenizer::Next() {
    while (!AtEnd(position_)) {
        const char c = text_[position_];
        if (IsSeparator(c)) {
            ++position_;
            continue;
        }
        if (c == '(' || c == ')') {
            // A bracket acts at once; an identifier begun before it goes on after it.
            EchToken bracket;
            bracket.kind = c == '(' ? EchTokenKind::VariationOpen : EchTokenKind::VariationClose;
            bracket.offset = position_++;
            return bracket;
        }
        if (c == '[') {
            const std::size_t end = ValueEnd(text_, position_ + 1);
            EchToken token = pending_;
            pending_ = EchToken{};
            token.kind = EchTokenKind::Property;
            token.value = text_.substr(position_ + 1, end - position_ - 1);
            token.offset = end;
            position_ = AtEnd(end) ? end : end + 1;
            return token;
        }
        if (pending_.identifierLength == 0)
            pending_.identifierStart = position_;
        if (pending_.identifierLength < EchToken::kIdentifierLimit)
            pending_.identifierChars[pending_.identifierLength++] = c;
        ++position_;
    }
    EchToken end;
    end.kind = EchTokenKind::End;
    end.offset = position_;
    return end;
}

// The move property that ends the search can only follow an identifier character, so the first
// such character decides.
int HasAnyProperty(std::string_view text, std::size_t position) {
    std::size_t at = position;
    while (!Ends(text, at) && text[at] != '(')
        ++at;
    if (Ends(text, at))
        return 0;
    for (++at; !Ends(text, at);) {
        const char c = text[at];
        if (c == '[') {
            const std::size_t end = ValueEnd(text, at + 1);
            at = Ends(text, end) ? end : end + 1;
            continue;
        }
        if (!IsSeparator(c) && c != '(' && c != ')')
            return 1;
        ++at;
    }
    return 0;
}

} // namespace varnoth
