// game/pgn_tokens.cpp: PgnTokenizer and the helpers that turn a token's raw text into what the
// game keeps (comment text, tag values).
#include "game/pgn_tokens.h"

#include "game/pgn_move_text.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace varnoth {

namespace {

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Characters that end a token: blank, tab, CR, LF, "(", ")" and "{"; a move token also ends at
// "$", so that "e4$1" reads as the move and its NAG.
struct DelimiterTable {
    std::array<bool, 256> plain{};
    std::array<bool, 256> move{};
    DelimiterTable() {
        for (unsigned char c : {' ', '\t', '\r', '\n', '(', ')', '{'})
            plain[c] = move[c] = true;
        move['$'] = true;
    }
};
const DelimiterTable kDelimiters;

// The characters at which skipping move tokens may stop: "[", "(", ")", "{", ";" and "%".
struct SkipStopTable : std::array<bool, 256> {
    SkipStopTable() : std::array<bool, 256>{} {
        for (unsigned char c : {'[', '(', ')', '{', ';', '%'})
            (*this)[c] = true;
    }
};
const SkipStopTable kSkipStops;

// The characters that begin skipped text, which no reader takes for anything: all but blanks,
// dots, the first characters of other tokens ("[", "(", ")", "{", ";", "$", "!", "?", "=", "+")
// and those of move tokens.
struct SkippedStartTable : std::array<bool, 256> {
    SkippedStartTable() : std::array<bool, 256>{} {
        for (int c = 0; c < 256; ++c) {
            const char ch = static_cast<char>(c);
            (*this)[c] =
                !(ch >= '0' && ch <= '9') && !(ch >= 'a' && ch <= 'z') &&
                !(ch >= 'A' && ch <= 'Z') &&
                std::string_view(" \t\r\n.[(){;$!?=+*-").find(ch) == std::string_view::npos;
        }
    }
};
const SkippedStartTable kSkippedStarts;

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// A move token begins with a digit, a letter, "*" or "-".
bool IsMoveStart(char c) {
    return IsAsciiDigit(c) || IsAsciiLetter(c) || c == '*' || c == '-';
}

constexpr std::string_view kEventLine = "[Event \"";

} // namespace

namespace {

// Whether only blanks and tabs stand between the quote at q and a "]" after it.
bool BracketFollows(std::string_view text, std::size_t q, std::size_t end) {
    std::size_t after = q + 1;
    while (after < end && (text[after] == ' ' || text[after] == '\t'))
        ++after;
    return after < end && text[after] == ']';
}

// The first quote at or after from (before end) that closes a value begun at valueStart, or npos:
// the first that no backslash escapes. An escaped quote followed by blanks and "]" closes it too
// (an older writer left a backslash at the value's end unescaped), unless a quote that no
// backslash escapes follows on its line with blanks and "]" after it: a value holding \"] itself
// (brackets are written as they are) closes there.
std::size_t FirstClosingQuote(std::string_view text, std::size_t valueStart, std::size_t from,
                              std::size_t end) {
    std::size_t older = std::string_view::npos, olderLineEnd = end;
    for (std::size_t pos = from;;) {
        const void* quote = pos < end ? std::memchr(text.data() + pos, '"', end - pos) : nullptr;
        if (quote == nullptr)
            return older;
        const std::size_t q =
            static_cast<std::size_t>(static_cast<const char*>(quote) - text.data());
        if (older != std::string_view::npos && q >= olderLineEnd)
            return older;
        std::size_t backslashes = 0;
        while (q - backslashes > valueStart && text[q - backslashes - 1] == '\\')
            ++backslashes;
        if (backslashes % 2 == 0)
            return older == std::string_view::npos || BracketFollows(text, q, olderLineEnd) ? q
                                                                                            : older;
        if (older == std::string_view::npos) {
            std::size_t after = q + 1;
            while (after < end && text[after] == ' ')
                ++after;
            if (after < end && text[after] == ']') {
                older = q;
                olderLineEnd = after;
                while (olderLineEnd < end && !IsLineEnd(text[olderLineEnd]))
                    ++olderLineEnd;
            }
        }
        pos = q + 1;
    }
}

} // namespace

std::size_t TagValueEnd(std::string_view text, std::size_t valueStart, std::size_t end,
                        bool* strayQuotes) {
    if (end > text.size())
        end = text.size();
    *strayQuotes = false;
    const std::size_t q = FirstClosingQuote(text, valueStart, valueStart, end);
    if (q == std::string_view::npos)
        return q;
    std::size_t after = q + 1;
    while (after < end && (text[after] == ' ' || text[after] == '\t'))
        ++after;
    if (after >= end || text[after] == ']')
        return q;
    // Something other than "]" follows: the quote may be one the writer forgot to escape. The
    // pair then closes at the last quote before the first "]" of the line, when only blanks
    // stand between the two.
    std::size_t bracket = after;
    while (bracket < end && text[bracket] != ']' && !IsLineEnd(text[bracket]))
        ++bracket;
    if (bracket >= end || text[bracket] != ']')
        return q;
    std::size_t last = bracket;
    while (last > q + 1 && (text[last - 1] == ' ' || text[last - 1] == '\t'))
        --last;
    if (last == q + 1 || text[last - 1] != '"')
        return q;
    *strayQuotes = true;
    return last - 1;
}

std::size_t PgnTextEnd(std::string_view text, std::size_t from) {
    if (from >= text.size())
        return text.size();
    const void* mark = std::memchr(text.data() + from, 0x1A, text.size() - from);
    return mark ? static_cast<std::size_t>(static_cast<const char*>(mark) - text.data())
                : text.size();
}

PgnTokenizer::PgnTokenizer(std::string_view text, std::size_t from, std::size_t end)
    : text_(text), gameStart_(from), end_(end < text.size() ? end : text.size()), pos_(from) {}

bool PgnTokenizer::AtLineStart(std::size_t at) const {
    return at == gameStart_ || (at > 0 && IsLineEnd(text_[at - 1]));
}

bool PgnTokenizer::SkipEscapeLines() {
    bool skipped = false;
    while (pos_ < end_ && text_[pos_] == '%' && AtLineStart(pos_)) {
        while (pos_ < end_ && !IsLineEnd(text_[pos_]))
            ++pos_;
        while (pos_ < end_ && IsLineEnd(text_[pos_]))
            ++pos_;
        skipped = true;
    }
    return skipped;
}

PgnToken PgnTokenizer::Next() {
    const std::size_t delimitedAt = lastEndedAtBrace_ ? pos_ : std::string_view::npos;
    lastEndedAtBrace_ = false;
    while (pos_ < end_) {
        const std::size_t start = pos_;
        const char c = text_[pos_];
        if (c == '%' && AtLineStart(pos_)) {
            std::size_t lineEnd = pos_;
            while (lineEnd < end_ && !IsLineEnd(text_[lineEnd]))
                ++lineEnd;
            PgnToken token;
            token.kind = PgnTokenKind::Escape;
            token.start = start;
            token.end = lineEnd;
            token.text = text_.substr(start, lineEnd - start);
            pos_ = lineEnd;
            while (pos_ < end_ && IsLineEnd(text_[pos_]))
                ++pos_;
            return token;
        }
        switch (c) {
        case ' ':
        case '\t':
        case '\r':
        case '\n':
        case '.':
            ++pos_;
            continue;
        case '[':
            return ReadTagPair(start);
        case '(':
        case ')': {
            PgnToken token;
            token.kind = c == '(' ? PgnTokenKind::VariationOpen : PgnTokenKind::VariationClose;
            token.start = start;
            token.end = ++pos_;
            return token;
        }
        case '{':
            return ReadComment(start, delimitedAt == start);
        case ';': {
            std::size_t lineEnd = pos_ + 1;
            while (lineEnd < end_ && !IsLineEnd(text_[lineEnd]))
                ++lineEnd;
            PgnToken token;
            token.kind = PgnTokenKind::LineComment;
            token.start = start;
            token.end = lineEnd;
            token.text = text_.substr(start + 1, lineEnd - start - 1);
            pos_ = lineEnd;
            return token;
        }
        case '$':
            return ReadDelimited(PgnTokenKind::Nag, start, start + 1, false);
        case '!':
        case '?':
        case '=':
        case '+':
            return ReadDelimited(PgnTokenKind::Glyph, start, start, false);
        default:
            if (IsMoveStart(c))
                return ReadDelimited(PgnTokenKind::Move, start, start, true);
            return ReadDelimited(PgnTokenKind::Skip, start, start, false);
        }
    }
    PgnToken token;
    token.start = token.end = end_;
    return token;
}

PgnToken PgnTokenizer::SkipMoveTokens() {
    const std::size_t from = pos_;
    // Only a bracket, a brace, ";" or "%" can end the skipping, and long stretches of moves
    // hold none. The reading below starts again at the last blank before the first of them: a
    // blank always ends a token (no token runs across one), so the tokens are read from there
    // exactly as from here, each of those before it ending at a blank or a "$", not at a brace.
    std::size_t stop = pos_;
    const auto stops = [this](std::size_t at) {
        return kSkipStops[static_cast<unsigned char>(text_[at])];
    };
    while (stop + 8 <= end_ &&
           !(stops(stop) | stops(stop + 1) | stops(stop + 2) | stops(stop + 3) | stops(stop + 4) |
             stops(stop + 5) | stops(stop + 6) | stops(stop + 7)))
        stop += 8;
    while (stop < end_ && !stops(stop))
        ++stop;
    std::size_t blank = stop;
    while (blank > pos_ && !IsBlank(text_[blank - 1]))
        --blank;
    if (blank > pos_) {
        --blank;
        for (std::size_t at = pos_; at < blank; ++at) {
            if (!IsBlank(text_[at]) && text_[at] != '.') {
                lastEndedAtBrace_ = false; // a token was passed over
                break;
            }
        }
        pos_ = blank;
    }
    while (pos_ < end_) {
        const char c = text_[pos_];
        switch (c) {
        case ' ':
        case '\t':
        case '\r':
        case '\n':
        case '.':
            ++pos_;
            continue;
        case '[':
        case '(':
        case ')':
        case '{':
        case ';':
            return LastMoveTokenIn(from, pos_);
        case '%':
            if (AtLineStart(pos_))
                return LastMoveTokenIn(from, pos_);
            break;
        default:
            break;
        }
        // No token's first character is a delimiter of its own kind.
        pos_ = DelimiterAfter(pos_ + 1, IsMoveStart(c));
        lastEndedAtBrace_ = pos_ < end_ && text_[pos_] == '{';
    }
    return LastMoveTokenIn(from, pos_);
}

// The last move token among the tokens passed over between from and to, which hold no
// bracket or brace: blanks part them, and each run of other characters is a move token (after
// any dots) up to a "$", or a NAG, glyph or skipped text.
PgnToken PgnTokenizer::LastMoveTokenIn(std::size_t from, std::size_t to) const {
    PgnToken token;
    for (std::size_t p = to; p > from;) {
        while (p > from && IsBlank(text_[p - 1]))
            --p;
        const std::size_t wordEnd = p;
        while (p > from && !IsBlank(text_[p - 1]))
            --p;
        std::size_t s = p;
        while (s < wordEnd && text_[s] == '.')
            ++s;
        if (s < wordEnd && IsMoveStart(text_[s])) {
            std::size_t e = s;
            while (e < wordEnd && text_[e] != '$')
                ++e;
            token.kind = PgnTokenKind::Move;
            token.start = s;
            token.end = e;
            token.text = text_.substr(s, e - s);
            return token;
        }
    }
    token.start = token.end = to;
    return token;
}

std::size_t PgnTokenizer::DelimiterAfter(std::size_t from, bool dollarEnds) const {
    const auto& table = dollarEnds ? kDelimiters.move : kDelimiters.plain;
    std::size_t p = from;
    while (p < end_ && !table[static_cast<unsigned char>(text_[p])])
        ++p;
    return p;
}

PgnToken PgnTokenizer::ReadDelimited(PgnTokenKind kind, std::size_t start, std::size_t textStart,
                                     bool dollarEnds) {
    const std::size_t p = DelimiterAfter(textStart, dollarEnds);
    PgnToken token;
    token.kind = kind;
    token.start = start;
    token.end = p;
    token.text = text_.substr(textStart, p - textStart);
    // The delimiter stays where it is: brackets, "{" and "$" are tokens of their own, and a
    // blank or line end is skipped by the next call (a line end must precede a "%" line).
    pos_ = p;
    lastEndedAtBrace_ = p < end_ && text_[p] == '{';
    return token;
}

std::size_t PgnTokenizer::LineEndAt(std::size_t from) const {
    std::size_t p = from;
    while (p < end_ && !IsLineEnd(text_[p]))
        ++p;
    return p;
}

// A quoted value may run on over a line end (older texts broke long values), but not onto a line
// that begins another tag pair or is blank, nor past the end of the text: there its quote was
// left open, and taking the value on to the next quote would swallow the lines between.
bool PgnTokenizer::ValueSwallowsALine(std::size_t from, std::size_t to) const {
    for (std::size_t p = LineEndAt(from); p < to; p = LineEndAt(p)) {
        if (text_[p] == '\r' && p + 1 < end_ && text_[p + 1] == '\n')
            ++p;
        ++p;
        while (p < end_ && (text_[p] == ' ' || text_[p] == '\t'))
            ++p;
        if (p >= end_ || text_[p] == '[' || IsLineEnd(text_[p]))
            return true;
    }
    return false;
}

namespace {

constexpr std::size_t npos = std::string_view::npos;

// A PGN symbol: a letter or digit, then letters, digits and "_+#=:-".
bool IsTagName(std::string_view name) {
    if (name.empty() || !(IsAsciiLetter(name[0]) || IsAsciiDigit(name[0])))
        return false;
    for (const char c : name)
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && std::string_view("_+#=:-").find(c) == npos)
            return false;
    return true;
}

} // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

PgnToken PgnTokenizer::ReadTagPair(std::size_t start) {
    PgnToken token;
    token.kind = PgnTokenKind::TagPair;
    token.start = start;
    const auto damaged = [&](std::size_t until) {
        token.damaged = true;
        token.hasValue = false;
        token.end = pos_ = until;
        token.text = text_.substr(start, until - start);
        if (until < end_ && !IsLineEnd(text_[until]))
            TakeStrayText(token);
        return token;
    };
    // A tag pair stands on one line: the name runs to the first double quote on it.
    const std::size_t lineEnd = LineEndAt(start);
    std::size_t p = start + 1;
    while (p < lineEnd && text_[p] != '"' && text_[p] != ']')
        ++p;
    if (p == lineEnd || text_[p] == ']')
        return damaged(p < lineEnd ? p + 1 : lineEnd);
    token.wholeName = text_.substr(start + 1, p - start - 1);
    token.nameLength = static_cast<std::uint8_t>(
        token.wholeName.size() < kTagNameLimit ? token.wholeName.size() : kTagNameLimit);
    std::memcpy(token.name, token.wholeName.data(), token.nameLength);
    const std::size_t quote = p;
    pos_ = quote + 1;
    while (pos_ < end_ && IsBlank(text_[pos_]))
        ++pos_;
    const std::size_t valueStart = pos_;
    const std::size_t q = TagValueEnd(text_, valueStart, end_, &token.strayQuotes);
    if (q == std::string_view::npos || ValueSwallowsALine(quote, q)) {
        token.strayQuotes = false;
        return damaged(lineEnd);
    }
    token.valueEnd = q;
    token.valueAcrossLines = LineEndAt(quote) < q;
    token.text = text_.substr(valueStart, q - valueStart);
    // The pair ends at the first "]" after the value on the value's line (or with that line).
    // What stands before it is the pair's tail, which readers keep as a comment and report.
    const std::size_t valueLineEnd = LineEndAt(q + 1);
    const void* bracket = q + 1 < valueLineEnd
                              ? std::memchr(text_.data() + q + 1, ']', valueLineEnd - q - 1)
                              : nullptr;
    const std::size_t tailEnd =
        bracket ? static_cast<std::size_t>(static_cast<const char*>(bracket) - text_.data())
                : valueLineEnd;
    token.end = pos_ = bracket ? tailEnd + 1 : tailEnd;
    token.unclosedBracket = bracket == nullptr;
    if (!IsTagName(TrimBlanks(token.wholeName)))
        return damaged(token.end);
    token.hasValue = true;
    if (q + 1 < tailEnd)
        token.tail = TrimBlanks(text_.substr(q + 1, tailEnd - q - 1));
    // Most pairs end their line.
    if (token.end < end_ && !IsLineEnd(text_[token.end]))
        TakeStrayText(token);
    return token;
}

// Text after a pair's "]" that would be read as skipped text, which no reader keeps: a whole
// save lost it without a word, and a header-only save wrote it on a line of its own where the
// movetext began. So are moves, NAGs, glyphs and side lines up to the end of the line when more
// tag pairs follow them (see MoveTokensBeforeAPair). Other tokens (another pair, a comment, moves
// that begin the movetext) are left to be read.
void PgnTokenizer::TakeStrayText(PgnToken& token) {
    if (token.end <= token.start || text_[token.end - 1] != ']')
        return;
    std::size_t p = token.end, strayEnd = token.end;
    for (;;) {
        while (p < end_ && (text_[p] == ' ' || text_[p] == '\t' || text_[p] == '.'))
            ++p;
        if (p >= end_ || !kSkippedStarts[static_cast<unsigned char>(text_[p])])
            break;
        p = strayEnd = DelimiterAfter(p + 1, false);
    }
    // Moves, NAGs, glyphs and side lines up to the end of the line, when the tag section goes on
    // after them, are stray text too: read as movetext they would end the tag section, and the
    // next pair would begin a game of its own.
    strayEnd = MoveTokensBeforeAPair(strayEnd);
    if (strayEnd == token.end)
        return;
    std::size_t from = token.end;
    while (text_[from] == ' ' || text_[from] == '\t')
        ++from;
    token.stray = text_.substr(from, strayEnd - from);
    token.end = pos_ = strayEnd;
    // As after skipped text, a comment right after it follows a token.
    lastEndedAtBrace_ = strayEnd < end_ && text_[strayEnd] == '{';
}

// Where the tokens from from to the end of its line end, when they are move tokens, NAGs,
// glyphs, brackets of side lines and skipped text alone and a tag pair follows them (on the same
// line, or at the start of the next one, after blanks), which goes on with the tag section: the
// end of the last of them. from, where there are none or they end otherwise. Moves that end in a
// termination, or that a pair [Event "..." follows, are a game's movetext, and the pair after
// them begins the next game.
std::size_t PgnTokenizer::MoveTokensBeforeAPair(std::size_t from) const {
    std::size_t p = from, last = from, lastStart = from;
    for (;;) {
        while (p < end_ && (text_[p] == ' ' || text_[p] == '\t' || text_[p] == '.'))
            ++p;
        if (p >= end_)
            return from;
        const char c = text_[p];
        if (c == '[')
            break;
        if (IsLineEnd(c)) {
            p += c == '\r' && p + 1 < end_ && text_[p + 1] == '\n' ? 2 : 1;
            while (p < end_ && (text_[p] == ' ' || text_[p] == '\t'))
                ++p;
            if (p >= end_ || text_[p] != '[')
                return from;
            break;
        }
        if (c == '{' || c == ';')
            return from;
        lastStart = p;
        p = last = c == '(' || c == ')' ? p + 1 : DelimiterAfter(p + 1, IsMoveStart(c));
    }
    if (last == from || text_.substr(p, std::min(kEventLine.size(), end_ - p)) == kEventLine)
        return from;
    const std::string_view lastToken = text_.substr(lastStart, last - lastStart);
    if (IsMoveStart(lastToken.front()) && PgnResultOfRaw(CollectMoveToken(lastToken).raw) >= 0)
        return from;
    return last;
}

PgnToken PgnTokenizer::ReadComment(std::size_t start, bool afterToken) {
    PgnToken token;
    token.kind = PgnTokenKind::Comment;
    token.start = start;
    token.afterToken = afterToken;
    std::size_t p = start + 1;
    std::size_t textEnd = end_;
    token.closed = false;
    while (p < end_) {
        const char c = text_[p];
        if (c == '}') {
            textEnd = p;
            token.closed = true;
            ++p;
            break;
        }
        if (IsLineEnd(text_[p - 1])) {
            if (c == '%') {
                pos_ = p;
                SkipEscapeLines();
                p = pos_;
                continue;
            }
            // An unclosed comment would swallow every later game: a line that begins a new
            // game's tag section ends it.
            if (c == '[' && text_.substr(p, kEventLine.size()) == kEventLine) {
                textEnd = p;
                break;
            }
        }
        ++p;
    }
    if (p >= end_ && !token.closed)
        textEnd = end_;
    token.text = text_.substr(start + 1, textEnd - start - 1);
    token.end = p < end_ ? p : end_;
    pos_ = token.end;
    return token;
}

void AppendCommentText(std::string_view raw, std::string& out) {
    bool started = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '%' && i > 0 && IsLineEnd(raw[i - 1])) {
            while (i < raw.size() && !IsLineEnd(raw[i]))
                ++i;
            while (i + 1 < raw.size() && IsLineEnd(raw[i + 1]))
                ++i;
            continue;
        }
        if (c == '{')
            continue;
        if (!started && IsBlank(c))
            continue;
        started = true;
        out += c;
    }
}

std::string BracedCommentText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i > 0 && IsLineEnd(text[i - 1]) &&
            (c == '%' || ((c == '[' || c == '{') &&
                          text.substr(i + 1, kEventLine.size() - 1) == kEventLine.substr(1))))
            out += ' ';
        out += c == '{' ? '[' : c == '}' ? ']' : c;
    }
    return out;
}

std::string UnescapeTagValue(std::string_view raw) {
    std::string value;
    value.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size() && (raw[i + 1] == '"' || raw[i + 1] == '\\'))
            ++i;
        value += raw[i];
    }
    return value;
}

} // namespace varnoth
