// game/ech_writer.h: the ECH writer: a game as ECH text (WriteSGF) and its two parts, the header
// and the moves, with EscapeText and RawValue, the escaping of property values.
#pragma once

#include "game/ech_tokens.h"
#include "game/move_node.h"

#include <string>
#include <string_view>

namespace varnoth {

class ByteSink;
class SGridFrame;

/// The whole game as ECH text: WriteSGFHeader, WriteSGFNodes from the root, ")" and an empty
/// line. Lines end with CR LF. current: the game is its collection's current one.
void WriteSGF(const SGridFrame& game, ByteSink& out, bool current = false);
/// The opening of the game: "(", "GM" and "AP", the non-empty header strings (escaped), the
/// root's position when its placement is not the standard start, and the root's bookmark,
/// stored slot, marks, comment and arrows; "XS" marks the collection's current game (current).
void WriteSGFHeader(const SGridFrame& game, ByteSink& out, bool current = false);
/// The moves from first to the end of its line, each with its properties and, after a node
/// with side lines, its continuation and those lines (oldest first) in parentheses. The root
/// writes no move. *endedWithVariations is 1 when the output ended with ")".
void WriteSGFNodes(const SGridFrame& game, ByteSink& out, NodeRef first, int* endedWithVariations);

/// text with a backslash before every backslash and every "]", so that it reads back as one
/// property value; a NUL or 0x1A byte (where readers take a text to end) is written as the
/// escape "\\x00" or "\\x1A", and a CR or LF that is not part of a CR LF pair gets a backslash
/// before it, so that the ECH reader gives back exactly the bytes of text. CR LF and every other
/// byte are kept.
std::string EscapeText(std::string_view text);

/// text, a value kept raw (escapes included, as "AR" values are), made fit to be written as one
/// property value that reads back raw as text: a "]" that no backslash escapes gets one, a
/// backslash without a partner (as one at the end, which would escape the closing bracket) is
/// written as the escape "\\x5C", and NUL and 0x1A as EscapeText writes them. A value read from
/// ECH comes back unchanged.
std::string RawValue(std::string_view text);

} // namespace varnoth
