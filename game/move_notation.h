// game/move_notation.h: text of move-tree nodes: GetPlyNumber, FormatMove (long and short
// algebraic, in the styles of the move list, the RTF document, the ASCII listing and the preview's
// side lines) and GetNumberedMoveText. The positions it works from: game/node_positions.h.
#pragma once

#include "game/board_codes.h"
#include "game/model_context.h"
#include "game/move_node.h"
#include "game/node_positions.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

// FormatMove styles.
inline constexpr int kStyleMoveList = 0;
inline constexpr int kStyleRtf = 1;
inline constexpr int kStyleAscii = 2;
inline constexpr int kStyleSideLine = 3; // the preview's side-line rows: the ASCII form, no glyphs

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

/// text without its leading blanks.
std::string TrimLeadingBlanks(std::string_view text);

} // namespace varnoth
