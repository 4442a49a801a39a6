// app/core/board_preview.h: the board preview window's logic without a window: its settings in
// section "SDlgPreview", the square size stepped from the keyboard, the layout of its client
// area, its title and the picture it shows.
#pragma once

#include "app/core/board_strip.h"
#include "app/core/frame_settings.h"
#include "app/core/pane_layout.h"
#include "game/board_codes.h"
#include "game/move_node.h"
#include "support/memory_dc.h"

#include <string>

namespace varnoth {

class ModelContext;
class ProfileFile;
class SGridFrame;

/// The two kinds of preview: the current move's position, and a second one with an empty title
/// (the key prefix "dlgDisplayNote").
inline constexpr int kPreviewMode = 0;
inline constexpr int kPreviewNoteMode = 1;

/// The square size a preview opens with when none was stored, and the limits the keys keep.
inline constexpr int kPreviewDefaultSquare = 22;
inline constexpr int kPreviewMinSquare = 18;
inline constexpr int kPreviewMaxSquare = 46;

/// What a preview remembers between runs.
struct BoardPreviewSettings {
    bool hasPlacement = false;
    WindowPlacementRecord placement;
    int squareSize = kPreviewDefaultSquare;
};

/// The mode's settings: "<prefix> Placement" (the 44-byte placement as Base64; "NULL", a
/// missing key, a record of another length or a rectangle too far out to place a window: none) and
/// "<prefix> Size" (held to the sizes the keys reach; a value that is no number: the default).
BoardPreviewSettings ReadBoardPreviewSettings(const ProfileFile& file, int mode);
void WriteBoardPreviewSettings(ProfileFile& file, int mode, const BoardPreviewSettings& settings);

/// The square size after Ctrl+Shift+Left: 2 smaller unless below 19.
int SmallerPreviewSquare(int size);
/// The square size after Ctrl+Shift+Right: 2 larger unless above 45.
int LargerPreviewSquare(int size);

/// The client area of a preview with squares of squareSize, margin pixels around, and a strip
/// of stripSquare pixels a cell.
struct BoardPreviewGeometry {
    int clientSize = 0; ///< width and height: 8 x square + 2 x margin
    PaneRect boardArea; ///< the 8 x square area, centred
    int originX = 0;    ///< where the board picture is drawn
    int originY = 0;
    int imageSize = 0; ///< 8 x the strip's square size
};
BoardPreviewGeometry PreviewGeometry(int squareSize, int margin, int stripSquare);

/// The title: in mode 0 the numbered move of node (long notation), "( composed )" for the root
/// of a game that starts from a composed position, else empty; always empty in mode 1.
std::string PreviewTitle(const ModelContext& app, const SGridFrame& game, NodeRef node, int mode);

/// Paints client (the size of geometry.clientSize): grey background, the board's squares from
/// strip (reversed: square 0 at the bottom right) at the origin, and two one-pixel frames in pen
/// colour 3 and 4 pixels outside the board picture.
void PaintBoardPreview(SMemoryDC& client, const BoardPreviewGeometry& geometry,
                       SDynamic_Bitmap& strip, const Board& board, bool reversed, Colour grey,
                       Colour pen);

} // namespace varnoth
