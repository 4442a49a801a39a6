// game/kept_game_text.h: what saving may take of a game from the text it was read from: whether
// that text can be copied, where it lies, and the change flags a game keeps when it is read in
// full from it.
#pragma once

#include "game/game_record.h"

#include <cstdint>
#include <string_view>

namespace varnoth {

/// Whether saving may copy game's text as it was read from its file: the game was read from the
/// file (kTextCurrent), its moves have not changed since (no kTreeChanged) and the extent of its
/// text is known. When its header changed (kHeaderChanged), only the movetext is copied, behind a
/// header written anew.
bool TextCanBeCopied(const SGridFrame& game);

/// game's own text within keptText (the whole text of the file it was read from), or an empty
/// view when its recorded extent is empty or does not lie inside keptText.
std::string_view KeptGameText(const SGridFrame& game, std::string_view keptText);

/// The bytes of a collection file's text that lie outside its games.
struct KeptTextEdges {
    std::string_view front; ///< the blanks, tabs and line ends before the first game
    std::string_view tail;  ///< what follows the games that was not read as a game
};

/// What keptText, the whole text of a collection file whose games gamesEnd ends
/// (LoadedCollection::gamesEnd), holds outside its games: the blanks before the first game,
/// which reading skips, and, after the blanks that follow the last game, whatever reading did
/// not take for a game: the text from a 0x1A end mark (PGN) or a NUL (ECH) on, or text that
/// holds no game. Both are views into keptText, empty when there is nothing.
KeptTextEdges KeptTextOutsideGames(std::string_view keptText, std::size_t gamesEnd);

/// The change flags of a game just read in full from its file's text whose flags were before:
/// read from the file, every change recorded before the read still recorded.
std::uint8_t FlagsAfterRead(std::uint8_t before);

} // namespace varnoth
