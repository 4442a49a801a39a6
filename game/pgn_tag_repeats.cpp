// game/pgn_tag_repeats.cpp: TagPairRepeats.
#include "game/pgn_tag_repeats.h"

#include "game/fen.h"

#include <utility>

namespace varnoth {

namespace {

// Whether the game refuses the position of a FEN pair's raw value, as the reader sets it up.
bool RefusedFen(std::string_view raw) {
    std::string message;
    FENExtras extras;
    int fatal = 0;
    return !CheckFEN(UnescapeTagValue(raw), &message, &extras, &fatal) && fatal != 0;
}

} // namespace

NotKeptPair TagPairRepeats::Take(std::string_view text, const PgnToken& token) {
    if (token.kind != PgnTokenKind::TagPair || !token.hasValue || token.start > token.valueEnd ||
        token.valueEnd >= text.size())
        return {};
    const std::string_view name = TrimBlanks(token.wholeName);
    const std::string_view pair = text.substr(token.start, token.valueEnd + 1 - token.start);
    const int kept = HeaderTagIndex(name);
    std::string_view* last = nullptr;
    if (kept == kDescriptionTagIndex) {
        last = &header_[static_cast<std::size_t>(kept)];
    } else if (token.text.empty()) {
        return {};
    } else if (kept >= 0) {
        // The reader matches the header's tags on the name's first kTagNameLimit characters: a
        // name that runs past them, after many blanks, gives the game nothing.
        const auto nameEnd =
            static_cast<std::size_t>(name.data() - token.wholeName.data()) + name.size();
        if (kept == kSetUpTagIndex || nameEnd > kTagNameLimit)
            return {};
        last = &header_[static_cast<std::size_t>(kept)];
        // A position the game refuses leaves it the one an earlier pair gave.
        if (kept == kFenTagIndex) {
            if (!last->empty()) {
                if (fenRefused_ < 0)
                    fenRefused_ = RefusedFen(fenValue_) ? 1 : 0;
                const bool refused = RefusedFen(token.text);
                if (refused && fenRefused_ == 0)
                    return {pair, true, static_cast<std::size_t>(last->data() - text.data())};
                fenRefused_ = refused ? 1 : 0;
            }
            fenValue_ = token.text;
        }
    } else if (const auto found = others_.find(name); found != others_.end()) {
        last = &found->second;
    } else {
        others_.emplace(std::string(name), pair);
        return {};
    }
    return {std::exchange(*last, pair)};
}

} // namespace varnoth
