// support/text_tokens.cpp: UnescapeText, ReadToken and NextWord.
#include "support/text_tokens.h"

namespace varnoth {

std::string UnescapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The escaped character is copied as it is, so an escaped CR or LF skips the line-end
        // conversion below.
        if (c == '\\') {
            // A backslash that ends the text is dropped with nothing after it.
            if (++i == text.size())
                break;
            out += text[i];
        } else if (c == '\n') {
            // This LF stands alone or ends a CR LF whose CR added nothing, so "a\r\nb" yields a
            // single CR LF.
            out += "\r\n";
        } else if (c == '\r') {
            // CR LF becomes CR LF through its LF; a lone CR is a line end too, not nothing.
            if (i + 1 == text.size() || text[i + 1] != '\n')
                out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string ReadToken(std::string_view& cursor) {
    std::size_t i = 0;
    while (i < cursor.size() && cursor[i] == ' ')
        ++i;
    // For the cursor `  "my file" x` the token is "my file" and the cursor is left at " x".
    if (i < cursor.size() && cursor[i] == '"') {
        const std::size_t start = i + 1;
        const std::size_t close = cursor.find('"', start);
        // A quote that is never closed takes the rest of the text as the token.
        if (close == std::string_view::npos) {
            std::string token(cursor.substr(start));
            cursor.remove_prefix(cursor.size());
            return token;
        }
        std::string token(cursor.substr(start, close - start));
        cursor.remove_prefix(close + 1);
        return token;
    }
    std::size_t end = cursor.find(' ', i);
    if (end == std::string_view::npos)
        end = cursor.size();
    std::string token(cursor.substr(i, end - i));
    // The blank after an unquoted token stays in cursor; the next call skips it.
    cursor.remove_prefix(end);
    return token;
}

// word points into cursor's own text, so it stays valid only as long as that text does.
int NextWord(std::string_view& cursor, std::string_view* word) {
    const std::size_t start = cursor.find_first_not_of(' ');
    // On blanks only, cursor is left untouched, so the caller still sees the trailing blanks.
    if (start == std::string_view::npos)
        return 0;
    std::size_t end = cursor.find(' ', start);
    if (end == std::string_view::npos)
        end = cursor.size();
    *word = cursor.substr(start, end - start);
    cursor.remove_prefix(end);
    return 1;
}

} // namespace varnoth
