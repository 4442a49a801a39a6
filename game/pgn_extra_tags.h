// game/pgn_extra_tags.h: the tag pairs of a PGN game that its header has no slot for, collected
// from the game's tag pairs and written back as they stood, one pair of each name.
#pragma once

#include "game/pgn_tokens.h"
#include "support/byte_sink.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace varnoth {

/// The number of tag names HeaderTagIndex knows.
inline constexpr std::size_t kHeaderTagCount = 18;

/// The place of name among the tags whose values the header keeps, or which it writes itself
/// (the seven-tag roster, EventDate, Board, TimeControl, WhiteElo, BlackElo, Opening, ECO,
/// Annotator, Description, FEN, SetUp), compared without regard to case: from 0 to
/// kHeaderTagCount - 1, the same for each spelling of a name; -1 for any other name.
int HeaderTagIndex(std::string_view name);

/// HeaderTagIndex of FEN, of SetUp and of Description.
inline constexpr int kFenTagIndex = 14;
inline constexpr int kSetUpTagIndex = 15;
inline constexpr int kDescriptionTagIndex = 17;

/// The tag pairs a game keeps beside its header, in the order their names first came.
class ExtraTagList {
  public:
    /// Takes a readable tag pair (token.hasValue) unless its name is one the header keeps or
    /// writes itself (the seven-tag roster, EventDate, Board, TimeControl, WhiteElo, BlackElo,
    /// Opening, ECO, Annotator, Description, FEN, SetUp; compared without regard to case) or its
    /// value is empty. A pair of a name taken before replaces that one's value: the last one
    /// counts, as it does for the header's tags, and no name is written twice.
    void Add(const PgnToken& token);

    /// The pairs as "[" name " \"" value "\"]", separated by CR LF (none after the last): the
    /// name whole, the value as it stood in the text, escapes included, a quote or a backslash
    /// at the value's end that no backslash escaped being escaped, and each line end of a value
    /// broken over lines a blank.
    std::string Text() const;

  private:
    struct Pair {
        std::string name, value;
    };
    std::vector<Pair> pairs_;
    std::unordered_map<std::string, std::size_t> byName_;
};

/// Writes the tag pairs of text (a game's text, or the pairs a game keeps) that the header does
/// not keep, as ExtraTagList gives them: every tag pair up to the first move token, comments,
/// escape lines and damaged pairs among them passed over. A leading UTF-8 byte-order mark is
/// skipped. Returns 1 when it wrote any pair, else 0. Never reads past text.
int WriteExtraTags(ByteSink& out, std::string_view text);

/// What WriteExtraTags writes for text, as a string: the value a reader keeps in
/// SGridFrame::ExtraTags. With description, the description a Description pair among them holds
/// (the last one's) is put there; it is left as it is when there is none.
std::string CollectExtraTags(std::string_view text, std::string* description = nullptr);

} // namespace varnoth
