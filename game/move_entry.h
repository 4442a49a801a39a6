// game/move_entry.h: EnterMove, the one way a move reaches a game tree (board clicks, the pass
// command, engine and explorer moves, and the readers), and InsertComposedNode.
#pragma once

#include "game/board_codes.h"
#include "game/game_record.h"
#include "game/model_context.h"

#include <cstdint>

namespace varnoth {

// EnterMove modes.
inline constexpr int kEntryEch = 0;         // the ECH reader: no test, side lines for new moves
inline constexpr int kEntryPgn = 1;         // the PGN reader: no test, side lines for new moves
inline constexpr int kEntryInteractive = 2; // the board: tested, new moves become main line

// Promotion arguments besides the piece kind bits.
inline constexpr std::uint8_t kNoPromotion = 0;
inline constexpr std::uint8_t kAskPromotion = 4;

/// Plays app.entry.from -> app.entry.to for side (1 Black, 2 White) at the game's current node.
/// board holds the position at the current node; on success it holds the position at the new
/// current node. A move that already hangs there (continuation or side line) is followed, not
/// added twice (a pass, from == to, is the same move on any square); interactively a followed side
/// line becomes the main line, and a new move in place of an existing continuation becomes the main
/// line with the old one as a side line (the readers make the new move a side line instead).
/// Interactive entry mirrors the squares on a flipped board, asks for the piece when promotion is
/// kAskPromotion, and refuses invalid moves and moves that leave the own king in check unless
/// app.entry.allowInvalidMove is set (the node is then marked irregular). Returns 1 when the move
/// was entered or followed, 0 when refused (reason in app.entry.moveMessage; tree, board and king
/// squares unchanged). *changed is set to 1 only when the tree changed. Squares off the board
/// return 0 at once.
int EnterMove(ModelContext& app, Board& board, SGridFrame& game, std::int16_t* changed, int mode,
              std::uint8_t side, std::uint8_t promotion);

/// Adds a composed node (no move) after the current node and makes it current. When the current
/// node has a continuation, asMain != 0 makes the new node the main continuation with the old
/// one as a side line; asMain == 0 (the ECH reader) makes the new node start a side line. The
/// caller files the position and sets the node's side and check bits.
void InsertComposedNode(SGridFrame& game, std::int16_t* changed, int asMain);

} // namespace varnoth
