// game/kept_game_text.cpp: TextCanBeCopied, KeptGameText and FlagsAfterRead.
#include "game/kept_game_text.h"

namespace varnoth {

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

std::uint8_t FlagsAfterRead(std::uint8_t before) {
    return static_cast<std::uint8_t>(kTextCurrent | (before & (kHeaderChanged | kTreeChanged)));
}

} // namespace varnoth
