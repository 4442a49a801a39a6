// game/kept_game_text.cpp: TextCanBeCopied, KeptGameText, KeptTextOutsideGames and
// FlagsAfterRead.
#include "game/kept_game_text.h"

namespace varnoth {

namespace {

// The first position at or after at that is not a blank, tab or line end, as reading skips them
// before a game; text.size() when there is none.
std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() &&
           (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n'))
        ++at;
    return at;
}

} // namespace

bool TextCanBeCopied(const SGridFrame& game) {
    return game.textLength != 0 &&
           (game.changeFlags() & static_cast<std::uint8_t>(~kHeaderChanged)) == kTextCurrent;
}

std::string_view KeptGameText(const SGridFrame& game, std::string_view keptText) {
    if (game.textLength == 0 || game.textOffset > keptText.size() ||
        game.textLength > keptText.size() - game.textOffset)
        return {};
    return keptText.substr(game.textOffset, game.textLength);
}

KeptTextEdges KeptTextOutsideGames(std::string_view keptText, std::size_t gamesEnd) {
    const std::size_t unread =
        gamesEnd < keptText.size() ? SkipBlanks(keptText, gamesEnd) : keptText.size();
    // Without games the text is all front, or front and what was not read.
    const std::size_t front = SkipBlanks(keptText.substr(0, unread), 0);
    return {keptText.substr(0, front), keptText.substr(unread)};
}

std::uint8_t FlagsAfterRead(std::uint8_t before) {
    return static_cast<std::uint8_t>(kTextCurrent | (before & (kHeaderChanged | kTreeChanged)));
}

} // namespace varnoth
