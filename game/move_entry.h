// game/move_entry.h: EnterMove, the one way a move reaches a game tree (board clicks, the pass
// command, engine and explorer moves, and the readers), and InsertComposedNode.
#pragma once

#include "game/board_codes.h"
#include "game/game_record.h"
#include "game/model_context.h"

#include <cstdint>
#include <string>

namespace varnoth {

// EnterMove modes.
inline constexpr int kEntryEch = 0;         // the ECH reader: no test, side lines for new moves
inline constexpr int kEntryPgn = 1;         // the PGN reader: no test, side lines for new moves
inline constexpr int kEntryInteractive = 2; // the board: tested, new moves become main line

// Promotion arguments besides the piece kind bits.
inline constexpr std::uint8_t kNoPromotion = 0;
inline constexpr std::uint8_t kAskPromotion = 4;

/// A move to enter: the squares as (file, row), row 0 the eighth rank (as the board shows them
/// for interactive entry, so mirrored on a flipped board), from == to for a pass.
struct MoveRequest {
    FileRow from{-1, -1};
    FileRow to{-1, -1};
    /// The new piece's kind bit, kNoPromotion, or kAskPromotion to ask the user (interactive).
    std::uint8_t promotion = kNoPromotion;
    /// Interactive entry lets an invalid move or one into check through, marked irregular.
    bool mayBeIrregular = false;
};

/// What EnterMove did with a request.
struct MoveResult {
    /// The move was entered, or followed where it already hung.
    bool entered = false;
    /// The tree changed (a new node, or a side line made the main line).
    bool treeChanged = false;
    /// Why the move was refused; empty when entered and when the squares are off the board.
    std::string refusal;
};

/// Plays request for side (1 Black, 2 White) at the game's current node. board holds the position
/// at the current node; on success it holds the position at the new current node. A move that
/// already hangs there (continuation or side line) is followed, not added twice (a pass is the
/// same move on any square); interactively a followed side line becomes the main line, and a new
/// move in place of an existing continuation becomes the main line with the old one as a side
/// line (the readers make the new move a side line instead). Interactive entry mirrors the squares
/// on a flipped board, asks for the piece when the promotion is kAskPromotion, and refuses invalid
/// moves and moves that leave the own king in check unless the request may be irregular (the node
/// is then marked irregular). A refused move leaves tree, board and king squares unchanged.
/// Squares off the board are refused at once, without a text.
MoveResult EnterMove(ModelContext& app, Board& board, SGridFrame& game, const MoveRequest& request,
                     int mode, std::uint8_t side);

/// Adds a composed node (no move) after the current node and makes it current. When the current
/// node has a continuation, asMain != 0 makes the new node the main continuation with the old
/// one as a side line; asMain == 0 (the ECH reader) makes the new node start a side line. The
/// caller files the position and sets the node's side and check bits.
void InsertComposedNode(SGridFrame& game, std::int16_t* changed, int asMain);

} // namespace varnoth
