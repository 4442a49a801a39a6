// game/ech_tokens.h: EchTokenizer, which splits ECH game text into properties (an identifier
// with its raw bracketed value) and variation brackets, HasAnyProperty, the reader's test for a
// game at a position, and the decoding of escaped values. None knows anything of games or
// boards.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace varnoth {

/// The byte where the PGN reader takes a text to end (a DOS end-of-file mark). The ECH reader
/// ends a text at its first NUL.
inline constexpr char kEchEndMark = '\x1A';
/// The escapes that stand for those two bytes in ECH values: the writer never writes the bytes
/// themselves, so that no reader stops inside a file it wrote.
inline constexpr std::string_view kEchEscapedNul = "\\x00";
inline constexpr std::string_view kEchEscapedEndMark = "\\x1A";
/// The escape of a backslash that ends a raw value (as "AR" values are kept), where a plain
/// backslash would escape the closing bracket.
inline constexpr std::string_view kEchEscapedBackslash = "\\x5C";

/// The byte that the escape in value after the backslash at value[at - 1] stands for, with at
/// moved onto the escape's last character: kEchEscapedNul, kEchEscapedEndMark and
/// kEchEscapedBackslash give NUL, 0x1A and a backslash, any other escape the character after
/// the backslash. at must be within value.
char EscapedByte(std::string_view value, std::size_t& at);

/// A text value decoded as header values are read: escapes resolved (EscapedByte), CR LF kept,
/// a bare CR or LF made CR LF. The value ends with the view.
std::string UnescapeEchText(std::string_view value);

enum class EchTokenKind { Property, VariationOpen, VariationClose, End };

/// One token. Offsets count from the start of the text given to the tokenizer.
struct EchToken {
    /// Identifiers longer than this keep only their first characters.
    static constexpr std::size_t kIdentifierLimit = 16;

    EchTokenKind kind = EchTokenKind::End;
    /// Property: every character since the end of the previous value, the separators and the
    /// variation brackets left out (a bracket inside an identifier is handed out first), cut
    /// to kIdentifierLimit characters.
    std::array<char, kIdentifierLimit> identifierChars{};
    std::size_t identifierLength = 0;
    /// Property: where its identifier's first character is (npos when it has none).
    std::size_t identifierStart = std::string_view::npos;
    /// Property: the raw value, escapes included, between "[" and the first "]" that no
    /// backslash escapes (or the end of the text); it points into the tokenizer's text.
    std::string_view value;
    /// Property: where the closing "]" is, or the end of the text when it has none. Variation
    /// brackets and End: where the token is.
    std::size_t offset = 0;

    std::string_view Identifier() const { return {identifierChars.data(), identifierLength}; }
};

/// Splits ECH text into tokens from a start position. Between properties ";", blank, TAB, CR,
/// LF and a backslash are skipped. The text ends at its end or at its first NUL, whichever
/// comes first; nothing beyond that is ever read.
///
/// Example: over "(PB[Ann]W[e2e4](B[e7\]5]))" the tokens are VariationOpen, Property "PB"
/// "Ann", Property "W" "e2e4", VariationOpen, Property "B" "e7\]5", VariationClose,
/// VariationClose, End.
class EchTokenizer {
  public:
    EchTokenizer(std::string_view text, std::size_t position);

    /// The next token; End (repeatedly) at the end of the text. An identifier that no value
    /// follows before the end of the text is dropped.
    EchToken Next();

    /// Where reading goes on: just after the last token returned (after a property's "]"), or
    /// the end of the text.
    std::size_t Position() const { return position_; }

  private:
    bool AtEnd(std::size_t at) const { return at >= text_.size() || text_[at] == '\0'; }

    std::string_view text_;
    std::size_t position_;
    EchToken pending_; // the identifier read since the last value
};

/// 1 when, after the first "(" at or after position, an identifier character occurs before the
/// end of the first move property ("B" or "W") or the end of the text; 0 otherwise (no "(" at
/// all, or only separators, brackets and bracketed values after it).
int HasAnyProperty(std::string_view text, std::size_t position = 0);

} // namespace varnoth
