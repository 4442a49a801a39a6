// game/pgn_move_text.h: what a PGN move token says before any board is looked at (the move
// text without its decorations, its check sign, results, null moves) and the tables of glyphs
// and NAGs with the node fields they set.
#pragma once

#include <cstddef>
#include <string_view>

namespace varnoth {

/// A move token as collected: "." discards what came before it (so "12.e4" is "e4"), "-" and
/// "x" are dropped, "+" and "#" set the check sign, "=" notes a promotion, and at most eight
/// other characters are kept.
struct PgnMoveToken {
    static constexpr std::size_t kLimit = 8;
    char text[kLimit] = {};
    std::size_t length = 0;
    int check = 0;          // 0 none, 1 "+", 2 "#"
    bool promotion = false; // an "=" was seen
    /// The token after its last ".", exactly as written: results ("1-0"), null moves ("--") and
    /// the assessments "-+" and "-/+" are told apart on it, since the collected text drops "-".
    std::string_view raw;

    std::string_view Collected() const { return {text, length}; }
};

/// Collects a move token's text (see PgnMoveToken).
PgnMoveToken CollectMoveToken(std::string_view token);

/// The texts of the results, by number: 0 "*", 1 White won, 2 Black won, 3 drawn.
inline constexpr std::string_view kPgnResultTexts[] = {"*", "1-0", "0-1", "1/2-1/2"};

/// The result a move token's raw text (PgnMoveToken::raw) states: 1 for "1-0", 2 for "0-1", 3
/// for a text that begins with "1/2", 0 for "*", -1 when it is no result.
int PgnResultOfRaw(std::string_view raw);

/// The effect of a glyph or NAG on the current node; 0 leaves a field alone.
struct PgnAnnotation {
    int rating = 0;     // 1 "!", 2 "!!", 3 "?", 4 "??", 5 "!?", 6 "?!"
    int assessment = 0; // 1 "-/+", 2 "=/+", 3 "=", 4 "+/=", 5 "+/-"
};

/// A glyph such as "!?", "+/=" or "-+"; an unknown text has no effect.
PgnAnnotation LookupGlyph(std::string_view glyph);

/// A NAG by the text after its "$" ("1", "14", ...); unknown numbers have no effect.
PgnAnnotation LookupNag(std::string_view digits);

} // namespace varnoth
