// game/legal_move_search.h: whether a side has any legal move, by trying every move that the
// pieces can make on a copy of the board and keeping those that leave the own king unattacked.
#pragma once

#include "game/board_codes.h"
#include "game/mate_tests.h"

#include <optional>

namespace varnoth {

/// True when side (1 Black, 2 White) has a move that does not leave its king attacked. ep is the
/// en-passant target square, if any. Castling is not tried: a castling move is legal only when
/// the king's step to the square it passes is legal too. A side without a king is never in
/// check; with several kings the last one in board order is the one that must stay safe.
bool HasLegalMove(const Board& board, int side, std::optional<FileRow> ep);

} // namespace varnoth
