// app/core/board_picture.cpp: the framed board picture, its GIF file and bitmap copy, and the
// rich-text diagram for the clipboard.
#include "app/core/board_picture.h"

#include "game/game_record.h"
#include "game/model_context.h"
#include "game/rtf_text.h"
#include "support/byte_sink.h"
#include "support/gif_encoder.h"
#include "support/image_file_write.h"
#include "support/image_raster.h"
#include "support/str_format.h"

#include <algorithm>

namespace varnoth {

// Frame thickness and margin grow with the square size but never go below 2 and 3. Example: s = 50
// gives 2 frame lines, margin 3, board origin 3 + 2 - 1 = 4 and side 4 + 400 + 6 - 2 = 408. s =
// 100 gives 4, 6, origin 9 and side 818.
GridPictureGeometry GridPictureGeometryOf(int squareSize) {
    const int s = squareSize;
    const int frameLines = std::max(2, 2 * s / 50);
    const int margin = std::max(3, 3 * s / 50);
    return {s, frameLines, margin, margin + frameLines - 1,
            2 * frameLines + 8 * s + 2 * margin - 2};
}

int ClampPictureSquareSize(int squareSize) {
    return std::clamp(squareSize, kMinPictureSquare, kMaxPictureSquare);
}

// Either move-arrow setting counts as arrows being available even when the node has no arrow
// entry. Without those settings, the current node must have an arrow entry of its own.
bool ArrowsAvailable(const ArrowOptions& options, const SGridFrame* game) {
    if (options.arrowLast || options.arrowNext)
        return true;
    return game != nullptr && game->current() != kNoNode &&
           game->app.arrows.FindFirst(game->current()) != nullptr;
}

// For a monochrome picture, a separate attribute set is built that keeps the arrow, grid and
// border colours and makes its own pens. A fresh glyph strip is drawn only when the size or the
// colouring differs from the main strip; the temporary attributes and strip are freed on return.
// The picture never shows a picked square.
std::unique_ptr<SMemoryDC> CreateGridPicture(SGridAttr& attributes, SDynamic_Bitmap& mainStrip,
                                             const Board& board,
                                             const GridPictureRequest& request) {
    const GridPictureGeometry geometry =
        GridPictureGeometryOf(ClampPictureSquareSize(request.squareSize));
    const int s = geometry.squareSize;
    auto picture = std::make_unique<SMemoryDC>(geometry.side, geometry.side);

    std::unique_ptr<SGridAttr> monochrome;
    SGridAttr* attr = &attributes;
    if (request.monochrome) {
        monochrome = std::make_unique<SGridAttr>(true, attributes.source());
        monochrome->arrowColour = attributes.arrowColour;
        monochrome->gridColour = attributes.gridColour;
        monochrome->borderColour = attributes.borderColour;
        monochrome->CreatePens();
        attr = monochrome.get();
    }
    std::unique_ptr<SDynamic_Bitmap> ownStrip;
    SDynamic_Bitmap* strip = &mainStrip;
    if (s != mainStrip.size() || request.monochrome) {
        ownStrip = std::make_unique<SDynamic_Bitmap>(*attr, s, request.monochrome);
        attr->DrawPieceStrip(*ownStrip);
        strip = ownStrip.get();
    }

    FillRect(*picture, {0, 0, geometry.side, geometry.side}, attr->paper());
    DrawBoard(request.arrows, *picture, *strip, board, std::nullopt, request.reversed,
              request.drawArrows, geometry.origin, geometry.origin, s, request.game);

    const Colour black = MakeColour(0, 0, 0);
    // Each pass draws one 1-pixel square a pixel further in from the edge. With s = 50 that is
    // rows and columns 0 and 407, then 1 and 406.
    for (int k = 0; k < geometry.frameLines; ++k) {
        const int near = k, far = geometry.side - 1 - k;
        const PixelPoint corners[] = {{near, near}, {far, near}, {far, far}, {near, far}};
        for (int i = 0; i < 4; ++i)
            DrawPixelLine(*picture, corners[i], corners[(i + 1) % 4], 1, black);
    }
    return picture;
}

// The GIF is encoded into memory first and written to the path as one block afterwards. Every
// outcome is reported in a task-modal message box, and a write failure falls through to the final
// message.
bool SaveGridPictureAsGif(UiServices& ui, const SMemoryDC& picture,
                          const std::filesystem::path& path) {
    // The picture's rows are stored from the top, as the encoder takes them, so no turning
    // over is needed before encoding.
    MemorySink sink;
    SGIFFile gif(false, picture.width(), picture.height(), "Varnoth", "16.3 Portable");
    const std::string name = path.string();
    if (!gif.Initialise(sink, picture.View())) {
        ui.MessageBox(strformat("'%s'\r\n\r\nFile could not be opened", name.c_str()),
                      "SGIFFile::Initialise()", MB_OK | MB_TASKMODAL);
        return false;
    }
    gif.WriteImage(20);
    gif.Terminate();
    switch (WriteImageFile(path, sink.bytes)) {
    case ImageWriteResult::Written:
        ui.MessageBox(strformat("'%s'\n\nFile created", name.c_str()), "SGIFFile::Terminate()",
                      MB_OK | MB_TASKMODAL);
        return true;
    case ImageWriteResult::CannotOpen:
        ui.MessageBox(strformat("'%s'\r\n\r\nFile could not be opened", name.c_str()),
                      "SGIFFile::Initialise()", MB_OK | MB_TASKMODAL);
        return false;
    case ImageWriteResult::CannotWrite:
        break;
    }
    ui.MessageBox(strformat("'%s'\r\n\r\nUnable to write the file", name.c_str()),
                  "SGIFFile::Terminate()", MB_OK | MB_TASKMODAL);
    return false;
}

// The whole picture, from (0, 0) at full width and height, goes to the clipboard, and the user is
// told whether it worked.
bool CopyGridPictureToClipboard(UiServices& ui, Clipboard& clipboard, const SMemoryDC& picture) {
    const ImageBytes view = picture.View();
    const ClipboardImage image{view.width, view.height, view.stride, view.bytes};
    if (!CopyBitmapToClipboard(clipboard, image, 0, 0, view.width, view.height)) {
        ui.MessageBox("Unable to copy the bitmap to the clipboard", "CreateGridImage()",
                      MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
        return false;
    }
    ui.MessageBox("Bitmap has been copied to the Windows Clipboard", "CreateGridImage()",
                  MB_OK | MB_TASKMODAL);
    return true;
}

// The diagram size is held to 10..40 and doubled, because RTF font sizes are counted in half
// points; for example, 20 gives \fs40. A font number outside 0..4 falls back to style 3. The face
// name passes through RtfText before it enters the font table.
std::string GridDiagramRtf(const SGridFrame& game, const Board& board, bool reversed,
                           const SChessFont& font, int diagramSize) {
    const int size = std::clamp(diagramSize, 10, 40);
    // The diagram names font 0 of the table, the chess font, so that a word processor draws it
    // in that font (and under the character set its characters are mapped by).
    std::string rtf =
        strformat("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss\\fprq2"
                  "\\fcharset%d %s;}}{\\colortbl\\red0\\green0\\blue0}"
                  "\\deflang2057\\pard\\cf0{\\qc\\f0\\fs%d ",
                  static_cast<int>(font.charset), RtfText(font.faceName).c_str(), 2 * size);
    const int style = font.number >= 0 && font.number <= 4 ? font.number : 3;
    game.WriteDiagram(board, style, 0, 1, reversed ? 1 : 0, &rtf);
    rtf += "\\par}}";
    return rtf;
}

// A plain-text diagram in style 5 is produced along with the RTF and stored with it, so programs
// that do not read rich text still get a diagram.
bool CopyGridDiagramToClipboard(UiServices& ui, Clipboard& clipboard, const SGridFrame& game,
                                const Board& board, bool reversed, const SChessFont& font,
                                int diagramSize) {
    const std::string rtf = GridDiagramRtf(game, board, reversed, font, diagramSize);
    std::string ascii;
    game.WriteDiagram(board, 5, 0, 0, reversed ? 1 : 0, &ascii);
    if (!clipboard.SetRichText(rtf, ascii)) {
        ui.MessageBox("Unable to copy the diagram to the clipboard", "FrameWin::CmGridRTF()",
                      MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
        return false;
    }
    ui.MessageBox("Diagram ( in MS Word format ) has been copied to the Windows Clipboard.",
                  "FrameWin::CmGridRTF()", MB_OK | MB_TASKMODAL);
    return true;
}

} // namespace varnoth
