// app/core/played_moves.h: moves that other windows hand the main window to play on its board: a
// continuation chosen in the Explorer and the first move of a line chosen in the engine window,
// each entered as the board's second click enters a move.
#pragma once

#include "app/core/app_messages.h"
#include "app/core/board_input.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnoth {

struct SExplorerMove;

// The commands that open the windows whose moves come back here.
inline constexpr int kCmdExplorerLaunch = 1712;
inline constexpr int kCmdEngineLaunch = 1698;

/// A move in UCI notation read strictly: from square, to square and an optional promotion letter
/// ("e2e4", "e7e8q"). Squares as (file, row), row 0 the eighth rank; promotion is the new piece's
/// kind bit ("q" queen, "r" rook, "b" bishop, "n" or "k" knight), 0 without a letter.
struct UciMove {
    FileRow from;
    FileRow to;
    std::uint8_t promotion = 0;
};

/// The first blank-separated token of moves when it has the form [a-h][1-8][a-h][1-8] with at
/// most one promotion letter of "qrbnk"; nothing for any other text.
std::optional<UciMove> FirstUciMove(std::string_view moves);

/// Plays an Explorer continuation (squares 0 = a8 .. 63 = h1 of the real board) on the shown
/// board, seen from either side, as the board's second click enters a move. A from square without a
/// piece of the side to move is refused with a message naming the move; a pawn reaching its last
/// rank asks for the piece.
void CmExplorerDoMove(BoardInput& input, const SExplorerMove& move);

/// Enters the first move of an engine line, only while the current game and node still show the
/// position the line was computed for (its serial number, node and FEN): another node or another
/// position at the same node (a node slot taken again) is refused with a message; another game
/// is ignored. Only a well-formed first move is entered, as the board's second click enters a
/// move. The comment windows show the current node afterwards.
void CmAddSequence(BoardInput& input, const EngineLineChoice& line);

} // namespace varnoth
