// app/core/move_list_row.h: one row of the move list as text on the picture: tabs expanded to
// the row style's stops, the shown move picked out in the high-move role, and the stored bytes
// decoded for the screen.
#pragma once

#include "app/core/move_list_text.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace varnoth {

/// A row style's tab stops in pixels from the row's tab origin: with one entry a stop every
/// that many pixels; with two entries those two stops; with none, tabs as blanks.
struct TabStops {
    int count = 0;
    std::array<int, 2> positions{};

    /// The first stop after offset. Past the last of two stops (or without stops) a tab is one
    /// blank of blankWidth pixels.
    int Next(int offset, int blankWidth) const;
};

/// A run of a row's text: bytes up to (not including) end, in role and colour.
struct RowPiece {
    std::size_t end = 0;
    MoveListRole role = MoveListRole::Moves;
    Colour colour = 0;
};

/// The bytes of the shown move in a row's text (after its type code): [begin, end).
struct MoveSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool operator==(const MoveSpan&) const = default;
};

/// Where the shown move stands in the content of a moves or plain row (the text after its type
/// code). When the row's node is the shown node, the move is the row's first column: from the
/// start to the first tab after it; a row whose first column is empty (it starts with a Black
/// move after two tabs) shows that move in its second column. Otherwise the shown move is the
/// second column: from just after the second tab to the next tab or the end. Nothing when the
/// row has no such column.
std::optional<MoveSpan> ShownMoveSpan(std::string_view content, bool rowNodeIsShown);

/// content up to its first CR or LF.
std::string_view RowContent(std::string_view content);

/// Draws content (no CR or LF) from (x, y): each piece in its role and colour, tabs moving to
/// the next stop from x; the text is decoded as UTF-8 when all of content is valid UTF-8, else
/// as Windows-1252. At most maxChars characters (tabs included) are drawn when maxChars is not
/// negative. With image null nothing is drawn and only the width is measured. Bytes past the
/// last piece's end are drawn in the last piece's role. Returns the x where the text ends.
int DrawRowText(MoveListText& text, SMemoryDC* image, int x, int y, std::string_view content,
                std::span<const RowPiece> pieces, const TabStops& tabs, int maxChars = -1);

} // namespace varnoth
