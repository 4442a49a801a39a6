// game/pgn_tag_repeats.h: TagPairRepeats, which finds the tag pairs of a PGN game that a later
// pair of the same tag replaces. A game holds one value of each tag, the last one given; the
// reader keeps each pair so replaced as a comment at the start of the game, and a save that writes
// the tag section anew writes that comment where the reader made it.
#pragma once

#include "game/pgn_extra_tags.h"
#include "game/pgn_tokens.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace varnoth {

/// The tag pairs of one game's tag section, taken in the order they stand.
class TagPairRepeats {
  public:
    /// Takes the next tag pair of the section from text, the text the tokenizer read. Returns the
    /// earlier pair whose value token replaces, from its "[" through its value's closing quote, or
    /// an empty view when it replaces none. Only pairs that give the game a value count: readable
    /// pairs with a value that is not empty, and a Description pair, whose empty value leaves the
    /// game without a description (a SetUp pair gives none: the header writes its own). Names
    /// are compared as the game keeps them: without regard to case for the tags the header keeps
    /// (HeaderTagIndex), as they stand for others.
    std::string_view Take(std::string_view text, const PgnToken& token);

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>()(name);
        }
    };
    std::array<std::string_view, kHeaderTagCount> header_{};
    std::unordered_map<std::string, std::string_view, Hash, std::equal_to<>> others_;
};

} // namespace varnoth
