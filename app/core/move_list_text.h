// app/core/move_list_text.h: what the move list needs to put text on its picture: the four font
// roles it writes in, their measures, and their colours.
#pragma once

#include "support/memory_dc.h"

#include <string_view>

namespace varnoth {

/// The font roles the move list writes in.
enum class MoveListRole { Moves, Main, Branch, HighMove };

/// Measures and draws text in the move list's font roles. Texts are UTF-8.
class MoveListText {
  public:
    virtual ~MoveListText() = default;
    /// The role's average character width in pixels; at least 1.
    virtual int AverageWidth(MoveListRole role) const = 0;
    /// The role's line height in pixels; at least 1.
    virtual int LineHeight(MoveListRole role) const = 0;
    /// The width DrawText would draw.
    virtual int TextWidth(MoveListRole role, std::string_view text) = 0;
    /// Draws text with the top-left corner of its first cell at (x, y), cut off at the picture's
    /// edges, and returns its width.
    virtual int DrawText(SMemoryDC& image, int x, int y, MoveListRole role, std::string_view text,
                         Colour colour) = 0;
};

/// The move list's colours: the box (background) and the text colour of each role. The frame of
/// the pane and the edges of the marks' boxes are drawn in the moves colour.
struct MoveListColours {
    Colour box = MakeColour(0xDF, 0xDF, 0xDF);
    Colour moves = MakeColour(0, 0, 0x80);
    Colour main = MakeColour(0, 0, 0xFF);
    Colour branch = MakeColour(0x80, 0x80, 0xFF);
    Colour highMove = MakeColour(0, 0, 0xFF);

    Colour Of(MoveListRole role) const {
        switch (role) {
        case MoveListRole::Moves:
            return moves;
        case MoveListRole::Main:
            return main;
        case MoveListRole::Branch:
            return branch;
        case MoveListRole::HighMove:
            return highMove;
        }
        return moves;
    }
};

} // namespace varnoth
