// app/core/compose_board.h: the position composer's board picture: the composed board on the
// dialog's grey, outlined, with the selected squares framed.
#pragma once

#include "app/core/board_strip.h"
#include "game/board_codes.h"

namespace varnoth {

/// The grey behind the composer's board.
inline constexpr Colour kComposerGrey = MakeColour(192, 192, 192);

/// What the composer's board shows: the board from Black's side when flipped, and the selection
/// from screen square first to last (columns and rows as drawn, first the smaller of each).
struct ComposerBoardView {
    const Board* board = nullptr;
    bool flipped = false;
    FileRow first;
    FileRow last;
};

/// Paints the composer's board area: the whole picture grey, the 8 x 8 board of the strip's
/// square size centred in it, two one-pixel outlines 3 and 4 pixels outside the board in
/// border, and every selected square framed as the strip's indicator cells frame it (the
/// square ANDed with the black indicator, then ORed with the border indicator).
void DrawComposerBoard(SMemoryDC& area, SDynamic_Bitmap& strip, const ComposerBoardView& view,
                       Colour border);

} // namespace varnoth
