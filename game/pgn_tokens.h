// game/pgn_tokens.h: PgnTokenizer, which splits the text of one PGN game into tokens (tag pairs,
// move tokens, comments, NAGs, glyphs, brackets, escape lines). It knows nothing of games or
// boards; the PGN reader decides what each token means.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnoth {

enum class PgnTokenKind : std::uint8_t {
    TagPair,        // "[" name "\"" value "\"" ... "]"
    Move,           // begins with a digit, "*", "-" or a letter: moves, numbers, results
    Comment,        // "{" ... "}"
    LineComment,    // ";" to the end of the line
    Nag,            // "$" and what follows
    Glyph,          // a token that begins with "!", "?", "=" or "+"
    VariationOpen,  // "("
    VariationClose, // ")"
    Escape,         // a line whose first character is "%"
    Skip,           // anything else, up to the next delimiter
    End,            // the end of the text (or a 0x1A end mark)
};

/// A tag name keeps at most this many characters.
inline constexpr std::size_t kTagNameLimit = 16;

/// One token. Offsets count from the start of the whole text given to the tokenizer.
struct PgnToken {
    PgnTokenKind kind = PgnTokenKind::End;
    std::size_t start = 0; // its first character ("[", "{", "$", ";", "%", ...)
    std::size_t end = 0;   // one past its last character; for a Move, Nag, Glyph or Skip the
                           // delimiter that ended it (left for the next token when it is "(",
                           // ")", "{" or "$")
    // Move, Nag, Glyph, Skip, LineComment, Escape: the text (for a Nag without the "$", for a
    // LineComment without the ";", for an Escape the line without its line end). Comment: the
    // raw text between the braces (see AppendCommentText).
    std::string_view text;
    // Comment: false when no "}" closed it (the text ended, or a line began with [Event ").
    bool closed = true;
    // Comment: the "{" ended the token before it (a move token, NAG, glyph or skipped text).
    bool afterToken = false;
    // TagPair: the name's first characters as they stand (blanks included), the whole name,
    // and the raw value (escapes not yet resolved, see UnescapeTagValue). hasValue is false for
    // a damaged pair.
    char name[kTagNameLimit] = {};
    std::uint8_t nameLength = 0;
    std::string_view wholeName;
    bool hasValue = false;
    std::size_t valueEnd = 0; // offset of the value's closing quote
    // TagPair: the value held double quotes that no backslash escaped (see TagValueEnd).
    bool strayQuotes = false;
    // TagPair: no "]" followed the value on its line; the pair ends with the line.
    bool unclosedBracket = false;
    // TagPair, readable: what stands between the value's closing quote and the "]" (or the end
    // of the line), without blanks and tabs at either end; empty when nothing does. Readers keep
    // it as a comment and report it, as they do a damaged pair.
    std::string_view tail;
    // TagPair: text that stands after the pair's "]" on its line and that no reader takes for
    // anything ("[Round "1"]]"): text that would be skipped, up to the first token of another kind
    // or the end of the line, blanks and dots between included; empty when there is none. Moves,
    // NAGs, glyphs and side-line brackets on the rest of the line are stray text too when another
    // tag pair follows them, on that line or at the start of the next, so that the tag section
    // goes on ("[Round "1"] 1. e4" before "[White "W"]"); not when they end in a termination or
    // the pair after them is an [Event "..." pair: those are a game's moves, before the next
    // game. end is then past it. Readers keep it as a comment and report it, as they do a pair's
    // tail.
    std::string_view stray;
    // TagPair: the quoted value runs on past the line of its opening quote (a tag pair ends with
    // its line, but older texts broke long values); valueEnd is then on a later line.
    bool valueAcrossLines = false;
    // TagPair: a "[" that begins no tag pair that can be read: no quoted value on its line, a
    // value whose closing quote lies beyond a line that begins with "[" or is blank (or nowhere),
    // or a name that is not a PGN symbol (a letter or digit, then letters, digits and
    // "_+#=:-"). text is then the damaged text as it stands: up to its "]", or to the end of
    // its line when the value was left open or no "]" comes before the line ends.
    bool damaged = false;
};

/// Reads tokens from text[from] on. The text ends at its size or at its first 0x1A byte (a DOS
/// end mark), whichever comes first; nothing past that is ever read.
class PgnTokenizer {
  public:
    /// text is the whole loaded text; from is where this game's text begins (a "%" there starts
    /// an escape line). end is where the text ends for the reader (at most text.size()).
    PgnTokenizer(std::string_view text, std::size_t from, std::size_t end);

    /// The next token; End (repeatedly) once the text is used up.
    PgnToken Next();

    /// Passes over move tokens, NAGs, glyphs and skipped text (with the blanks and dots between
    /// them) up to the next token of another kind, as if Next had returned each of them: a
    /// reader that no longer reads moves wants only brackets, comments, escape lines and the
    /// next game's tag pair. Returns the last move token passed over (kind Move, with its start
    /// and text), or a token of kind End when none was.
    PgnToken SkipMoveTokens();

    /// Where the next token will be looked for.
    std::size_t Position() const { return pos_; }

  private:
    bool AtLineStart(std::size_t at) const;
    bool SkipEscapeLines(); // at a line start: skips "%" lines; true when one was skipped
    PgnToken ReadTagPair(std::size_t start);
    void TakeStrayText(PgnToken& token); // after a pair's "]": see PgnToken::stray
    std::size_t MoveTokensBeforeAPair(std::size_t from) const;
    std::size_t LineEndAt(std::size_t from) const; // the first CR or LF at or after from, or end_
    bool ValueSwallowsALine(std::size_t from, std::size_t to) const;
    PgnToken LastMoveTokenIn(std::size_t from, std::size_t to) const;
    PgnToken ReadComment(std::size_t start, bool afterToken);
    // The first delimiter at or after from (a move token also ends at "$"), or the end.
    std::size_t DelimiterAfter(std::size_t from, bool dollarEnds) const;
    PgnToken ReadDelimited(PgnTokenKind kind, std::size_t start, std::size_t textStart,
                           bool dollarEnds);

    std::string_view text_;
    std::size_t gameStart_;
    std::size_t end_;
    std::size_t pos_;
    bool lastEndedAtBrace_ = false;
};

/// Appends the comment text of a Comment token as the game keeps it: every "{" dropped, escape
/// lines (with the line ends after them) left out, and blanks, tabs, CR and LF dropped until the
/// first other character.
void AppendCommentText(std::string_view raw, std::string& out);

/// text as it is written between braces so that a reader takes it back as it stands: each "{"
/// and "}" as "[" and "]" (either would end or open a comment), and a blank before each line of
/// it (after the first) that begins with "%" (an escape line, which a reader drops) or with
/// [Event " (which ends a comment left open and begins a game).
std::string BracedCommentText(std::string_view text);

/// text without the blanks and tabs at either end.
std::string_view TrimBlanks(std::string_view text);

/// The tag value with the PGN escapes resolved: \" is a quote and \\ a backslash; any other
/// backslash stays as it is.
std::string UnescapeTagValue(std::string_view raw);

/// Where the quoted value of a tag pair that starts at valueStart in text (read no further than
/// end) closes: the offset of its closing quote, or npos when the text ends first. The first
/// quote that no backslash escapes closes it; a \" followed only by blanks and "]" closes it too
/// (older writers left a backslash at a value's end unescaped), unless a quote that no backslash
/// escapes follows on its line with only blanks before a "]": `[Event "a\"]b"]` has the raw value
/// `a\"]b`, as brackets stand in values as they are. When the quote found is not
/// followed by blanks and "]", but a later quote on the same line before the first "]" is, the
/// value runs to that later quote and *strayQuotes is set: `[White ""Chess Guru""]` has the
/// value `"Chess Guru"`.
std::size_t TagValueEnd(std::string_view text, std::size_t valueStart, std::size_t end,
                        bool* strayQuotes);

/// Where the text given to a reader ends: its size, or its first 0x1A byte.
std::size_t PgnTextEnd(std::string_view text, std::size_t from);

} // namespace varnoth
