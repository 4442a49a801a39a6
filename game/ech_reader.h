// game/ech_reader.h: Do_FileSGF, the reader of ECH game text (the program's SGF form of game
// files): one game per call, read fully, scanned for its header and extent, or re-read from the
// kept file text.
#pragma once

#include "game/board_codes.h"
#include "game/game_record.h"
#include "support/line_count.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnoth {

// Do_FileSGF modes.
inline constexpr int kEchFullRead = 0; // header, moves and every property
inline constexpr int kEchScan = 1;     // header, the root's position and the game's extent
inline constexpr int kEchReRead = 2;   // a scanned game from the kept text; header left alone

/// Reads the game that starts at *cursor in text (the whole loaded text: line numbers count
/// from its start; it ends at its end or at its first NUL) into game: a new game in modes
/// kEchFullRead and kEchScan, the scanned game in kEchReRead. board holds the start position on
/// entry and the position at the game's current node on return. Moves go through EnterMove
/// unchecked; *changed is set to 1 when one changes the tree. Returns 1 with *cursor just after
/// the game's closing ")", at the "(" of the next game when that begins (a "(" whose first
/// property is one only a game's root carries: "GM", "AP", "XT" or a header property) before this
/// game is closed, or at the end of the text (also when a NUL ended it); or 0 with *cursor
/// unchanged when no property follows the first "(" at *cursor. A game that is not closed, and a
/// NUL followed by anything but white space, are reported; the game's open variations are closed as
/// the missing brackets would have closed them.
///
/// Header properties (and "XT", the tag pairs the header has no field for, kept as the game's
/// ExtraTags) count only in the root line before the first variation. Escapes "\x00" and "\x1A"
/// in values stand for NUL and 0x1A (ech_tokens.h).
///
/// Problems are added to game.app.readErrors under gameNumber (in kEchReRead the game's place
/// in its collection); when the list is empty and fileName is given, the line "\r\n" + name
/// comes first. A bad move or a fatally bad "FN" drops the rest of its branch; the game is
/// still returned. When the game carries "XS", *selectedOut is set to &game and a scan reads
/// the game in full (unless the scan has already passed over moves or a set-up node after the
/// root, as when "XS" follows a variation: the game then stays scanned, loaded 0). lines, when
/// given, counts line numbers over the same text across calls, so that errors in many games walk
/// the text once; otherwise each call counts alone.
int Do_FileSGF(SGridFrame& game, Board& board, int mode, std::int16_t* changed,
               std::string_view text, std::size_t* cursor, const std::string* fileName,
               int gameNumber, SGridFrame** selectedOut, LineCounter* lines = nullptr);

/// Whether the "(" at at in text opens a game rather than a variation: its first property is one
/// that only a game's root carries ("GM", "AP", "XT" or a header property). False when text holds
/// no "(" at at.
bool OpensEchGame(std::string_view text, std::size_t at);

} // namespace varnoth
