// game/text_diagram.h: the square codes of the chess fonts (GetGlyphIndex). The diagrams
// themselves are written by SGridFrame::WriteDiagram and SGridFrame::WriteNodeDiagram.
#pragma once

#include <cstdint>

namespace varnoth {

/// The chess-font cell code of a square drawn at (row, column) as written (0..7 each): 0 empty,
/// 1-6 black king, queen, rook, knight, bishop, pawn, 7-12 the white pieces in the same order;
/// 13 more on a dark square (row + column odd). A byte that is not a piece counts as empty.
int GetGlyphIndex(int row, int column, std::uint8_t square);

} // namespace varnoth
