// support/text_tokens.h: small scanners over 8-bit text shared by the game-file readers, the
// command line and the engine-output parser: escaped property values (UnescapeText), file-name
// tokens (ReadToken) and blank-delimited words (NextWord). A blank here is the space character
// only, never a tab. None of them keeps state or reads past the end of the view it is given.
#pragma once

#include <string>
#include <string_view>

namespace varnoth {

/// The raw property value text of a game file with its escapes and line ends resolved: a
/// backslash is dropped and the character after it kept literally (a CR or LF after it too; a
/// backslash that ends the text is dropped); CR LF and a lone LF become CR LF, and so does a
/// lone CR; every other byte is kept. Reads only the bytes of text; linear in its length.
std::string UnescapeText(std::string_view text);

/// The next token of cursor, which then holds the rest of the text. Blanks are skipped; a token
/// that starts with a double quote runs to the next double quote or the end of the text (the
/// quotes are not part of it, and the cursor is left after the closing one); any other token
/// runs to the next blank or the end (the cursor is left on that blank). At the end of the text
/// the token is empty.
std::string ReadToken(std::string_view& cursor);

/// Finds the next blank-delimited word of cursor without copying it. Returns 1 with *word set
/// and cursor moved to just after the word; returns 0 and leaves cursor as it was when only
/// blanks (or nothing) are left.
int NextWord(std::string_view& cursor, std::string_view* word);

} // namespace varnoth
