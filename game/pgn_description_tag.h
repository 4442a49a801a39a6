// game/pgn_description_tag.h: how a game's description (the header's GameComment) is carried in
// PGN, which has no tag for it: a tag pair of its own whose value escapes line ends, so that a
// description of several lines reads back as it was typed.
#pragma once

#include "game/pgn_tokens.h"

#include <string>
#include <string_view>

namespace varnoth {

/// The name of the tag pair that holds a game's description.
inline constexpr std::string_view kDescriptionTag = "Description";

/// Whether name (trimmed, in any case) is the description's tag.
bool IsDescriptionTag(std::string_view name);

/// description made the quoted value of its tag pair: "\" and "\"" escaped with a backslash as
/// for every tag value, each CR as "\r" and each LF as "\n" (a tag pair stands on one line);
/// every other byte as it is. DescriptionOfValue gives the description back whole.
std::string DescriptionTagValue(std::string_view description);

/// The description that the raw value of its tag pair holds: "\\", "\"", "\r" and "\n"
/// resolved; any other backslash stays as it is.
std::string DescriptionOfValue(std::string_view raw);

/// The description a readable tag pair token (of the description's tag) holds: its value from
/// right after the opening quote, leading blanks included (a description may begin with them,
/// and the writer writes them), escapes resolved. text is the text the tokenizer read.
std::string DescriptionOfToken(std::string_view text, const PgnToken& token);

} // namespace varnoth
