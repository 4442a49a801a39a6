// game/pgn_tag_repeats.h: TagPairRepeats, which finds the tag pairs of a PGN game whose values the
// game does not keep: a pair that a later pair of the same tag replaces, and a FEN pair the game
// refuses after an earlier one it took. A game holds one value of each tag, the last one given
// that it takes; the reader keeps each pair it does not keep as a comment at the start of the
// game, and a save that writes the tag section anew writes that comment where the reader made it.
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

/// A tag pair whose value the game does not keep, as TagPairRepeats::Take finds it.
struct NotKeptPair {
    /// The pair, from its "[" through its value's closing quote; empty when there is none.
    std::string_view pair;
    /// pair is the pair taken itself, a FEN pair whose position the game refuses (CheckFEN
    /// finds it fatally wrong) while it keeps the position an earlier FEN pair gave: that pair
    /// begins at keptAt. Otherwise pair is an earlier pair that the pair taken replaces.
    bool refused = false;
    std::size_t keptAt = 0;
};

/// The tag pairs of one game's tag section, taken in the order they stand.
class TagPairRepeats {
  public:
    /// Takes the next tag pair of the section from text, the text the tokenizer read. Returns the
    /// earlier pair whose value token replaces, or token's own pair when it is a FEN pair the game
    /// refuses after one it took (see NotKeptPair); an empty pair when neither is so. Only pairs
    /// that give the game a value count: readable pairs with a value that is not empty, and a
    /// Description pair, whose empty value leaves the game without a description (a SetUp pair
    /// gives none: the header writes its own). Names are compared as the game keeps them:
    /// without regard to case for the tags the header keeps (HeaderTagIndex), as they stand for
    /// others. A FEN pair the game refuses is replaced by a later FEN pair as any other is.
    NotKeptPair Take(std::string_view text, const PgnToken& token);

    /// The FEN pair taken whose position the game keeps, or the last one when the game refuses
    /// each; empty when none was taken.
    std::string_view FenPair() const { return header_[static_cast<std::size_t>(kFenTagIndex)]; }

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>()(name);
        }
    };
    std::array<std::string_view, kHeaderTagCount> header_{};
    // The raw value of the FEN pair in header_, and whether the game refuses it (-1: not yet
    // looked at; only a FEN given again is checked here, the reader checks each as it sets it up).
    std::string_view fenValue_;
    int fenRefused_ = -1;
    std::unordered_map<std::string, std::string_view, Hash, std::equal_to<>> others_;
};

} // namespace varnoth
