// game/move_notation.h: positions and text of move-tree nodes: GetBoardAtNode, GetPlyNumber,
// FormatMove (long and short algebraic, in the styles of the move list, the RTF document and
// the ASCII listing) and GetNumberedMoveText.
#pragma once

#include "game/board_codes.h"
#include "game/model_context.h"
#include "game/move_node.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

// FormatMove styles.
inline constexpr int kStyleMoveList = 0;
inline constexpr int kStyleRtf = 1;
inline constexpr int kStyleAscii = 2;

/// The board after node's move, replayed from the nearest node at or above it that holds a
/// snapshot or a composed position (at most 50 moves, by the snapshot rule), else from the
/// standard start board. A composed base without a position record leaves board as passed and
/// replays from there. Keeps no state between calls: any thread may call it on a tree that no
/// other thread changes meanwhile.
void GetBoardAtNode(const ModelContext& app, NodeRef node, Board& board);

/// The board after node, given the board before it: the node's snapshot or composed position
/// when it has one (a composed node without a position record leaves the board as it is), else
/// its move replayed.
void AdvanceBoard(const ModelContext& app, NodeRef node, Board& board);

/// The positions after every node from the root to node, in that order (index = depth): one
/// forward pass, each position as GetBoardAtNode gives it. A composed node without a position
/// record keeps the position before it.
std::vector<Board> GetPositionsToNode(const ModelContext& app, NodeRef node);

/// The bound of GetPlyNumber's count from a composed position's move number.
inline constexpr int kPlyLimit = 1 << 29;

/// Plies from the start: the root 0, the first move 1; counted from the nearest composed node
/// with a position record by its move number and side (that count held within +-kPlyLimit, so
/// that callers may add to it). -1 for kNoNode.
int GetPlyNumber(const ModelContext& app, NodeRef node);

/// The text of node's move (node is not the root). ply 0 writes no move-number column;
/// style is kStyleMoveList, kStyleRtf or kStyleAscii; shortNotation 0 long algebraic, 1 short;
/// fixedNumbers (RTF only) gives the move number the fixed-width form. Piece letters come from
/// the "PieceInitials" setting.
std::string FormatMove(const ModelContext& app, NodeRef node, int ply, int style, int shortNotation,
                       int fixedNumbers);

/// node's move text after its move number ("1. e4", "1... e5"); a composed node or the root has
/// no number.
std::string GetNumberedMoveText(const ModelContext& app, NodeRef node, int shortNotation);

// Short notation

/// The origin marks of a short-notation move from-to on board (the position before it): the
/// file letter, or the rank digit when the other piece of the same kind and colour that reaches
/// to stands on the same file, or both when three or more such pieces reach it; empty when the
/// piece is the only one. Pins are not considered.
std::string Disambiguation(const Board& board, int from, int to);

/// The letter of a piece from the user's initials (king, queen, rook, bishop, knight in that
/// order); 0 for a pawn or an empty square.
char PieceLetter(const std::string& initials, std::uint8_t piece);

/// text without its leading blanks.
std::string TrimLeadingBlanks(std::string_view text);

} // namespace varnoth
