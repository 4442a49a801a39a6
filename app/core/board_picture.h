// app/core/board_picture.h: the current position turned into a picture for other programs: a
// framed board picture (CreateGridImage) saved as a GIF file or put on the clipboard as a
// bitmap, and the board as a rich-text diagram in the chess font for word processors.
#pragma once

#include "app/core/board_painter.h"
#include "app/core/board_strip.h"
#include "support/clipboard.h"
#include "support/ui_services.h"

#include <filesystem>
#include <memory>
#include <string>

namespace varnoth {

class SGridFrame;

/// Square sizes a picture is made at: sizes typed into a dialog are held to this range before
/// anything is allocated.
inline constexpr int kMinPictureSquare = 8;
inline constexpr int kMaxPictureSquare = 256;

/// The layout of a board picture for square size s: frameLines = 2s/50 (at least 2) nested
/// frame lines, margin = 3s/50 (at least 3), the board's top-left corner at (origin, origin)
/// with origin = margin + frameLines - 1, and a square picture side = 2 frameLines + 8s +
/// 2 margin - 2 pixels wide (200 for s = 24, 554 for s = 68).
struct GridPictureGeometry {
    int squareSize;
    int frameLines;
    int margin;
    int origin;
    int side;
};
GridPictureGeometry GridPictureGeometryOf(int squareSize);

/// squareSize held to kMinPictureSquare..kMaxPictureSquare.
int ClampPictureSquareSize(int squareSize);

/// What a board picture shows and how.
struct GridPictureRequest {
    int squareSize = 0;      ///< held to the picture range first
    bool monochrome = false; ///< black on white with a freshly painted strip
    bool reversed = false;
    bool drawArrows = false;
    ArrowOptions arrows;
    const SGridFrame* game = nullptr; ///< whose current node's arrows are drawn
};

/// The arrows a picture can show: with "ArrowLast" or "ArrowNext" on always, else whether the
/// game's current node has an arrow entry.
bool ArrowsAvailable(const ArrowOptions& options, const SGridFrame* game);

/// The framed picture of board: paper, the board from mainStrip (or, when the size differs from
/// the strip's or the picture is monochrome, from a strip painted for it), then frameLines
/// black one-pixel rectangles from the outer edge inward. attributes are the application's
/// coloured ones; a monochrome picture makes its own.
std::unique_ptr<SMemoryDC> CreateGridPicture(SGridAttr& attributes, SDynamic_Bitmap& mainStrip,
                                             const Board& board, const GridPictureRequest& request);

/// Encodes picture as a GIF file (no transparency, delay 20, comment of the program's name and
/// version) and saves it at path, an old file there kept until the new one is complete. Shows
/// "'%s'\n\nFile created" (caption "SGIFFile::Terminate()") when it is saved, else
/// "'%s'\r\n\r\nFile could not be opened" (caption "SGIFFile::Initialise()") or, when the bytes
/// could not be stored, "'%s'\r\n\r\nUnable to write the file" (caption
/// "SGIFFile::Terminate()"). True when saved.
bool SaveGridPictureAsGif(UiServices& ui, const SMemoryDC& picture,
                          const std::filesystem::path& path);

/// Puts picture on the clipboard as a bitmap and shows "Bitmap has been copied to the Windows
/// Clipboard" (caption "CreateGridImage()"); when the clipboard cannot be had, says so instead.
bool CopyGridPictureToClipboard(UiServices& ui, Clipboard& clipboard, const SMemoryDC& picture);

/// The rich-text diagram of board: a font table whose font 0 is font (its face and character
/// set), the diagram in font 0 at diagramSize points (held to 10..40; written in half-points),
/// centred, its rows in the font's characters separated by "\par".
std::string GridDiagramRtf(const SGridFrame& game, const Board& board, bool reversed,
                           const SChessFont& font, int diagramSize);

/// Puts GridDiagramRtf on the clipboard (with the ASCII diagram for programs without rich
/// text) and shows "Diagram ( in MS Word format ) has been copied to the Windows Clipboard."
/// (caption "FrameWin::CmGridRTF()"); when the clipboard cannot be had, says so instead.
bool CopyGridDiagramToClipboard(UiServices& ui, Clipboard& clipboard, const SGridFrame& game,
                                const Board& board, bool reversed, const SChessFont& font,
                                int diagramSize);

} // namespace varnoth
