// app/core/board_picture_commands.cpp: the GIF file, bitmap and rich-text diagram commands of the
// board, from their prompts to the picture handed on.
#include "app/core/board_picture_commands.h"

#include "game/game_record.h"
#include "game/model_context.h"
#include "game/node_positions.h"

#include <algorithm>

namespace varnoth {

bool AskGifFileName(FilePrompt& prompt, bool classic, std::string& fileName) {
    constexpr unsigned kFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_LONGNAMES;
    // The prompt works on a copy, so fileName is changed only when a name comes back; a cancelled
    // prompt or an empty name leaves the caller's value as it was.
    std::string chosen = fileName;
    // Both branches pass the same flags, and only the non-classic prompt adds OFN_EXPLORER to
    // them.
    const int asked =
        classic ? PromptFileName(prompt, false, kGifFileFilter, "", "", "", chosen, kFlags)
                : PromptFileName(prompt, false, kGifFileFilter, "", kGifFileTitle, "gif", chosen,
                                 kFlags | OFN_EXPLORER);
    if (asked == 0 || chosen.empty())
        return false;
    fileName = chosen;
    return true;
}

bool ExportBoardAsGif(UiServices& ui, FilePrompt& prompt, bool classic,
                      const BoardPictureSource& source) {
    std::string fileName;
    if (!AskGifFileName(prompt, classic, fileName))
        return false;
    // The GIF is always coloured: monochrome keeps its default false. The square size is the main
    // board's, held to the picture range inside CreateGridPicture.
    GridPictureRequest request;
    request.squareSize = source.squareSize;
    request.reversed = source.reversed;
    request.drawArrows = ArrowsAvailable(source.arrows, source.game);
    request.arrows = source.arrows;
    request.game = source.game;
    const auto picture = CreateGridPicture(source.attributes, source.strip, source.board, request);
    return SaveGridPictureAsGif(ui, *picture, fileName);
}

bool CopyBoardAsBitmap(UiServices& ui, Clipboard& clipboard, const AskBitmapOptions& ask,
                       const BoardPictureSource& source) {
    BitmapOptions options;
    options.arrowsOffered = ArrowsAvailable(source.arrows, source.game);
    options.sizeChoice = 0;
    options.colourChoice = 0;
    // A negative square size becomes 0 before the cast, so -5 cannot wrap to a huge unsigned size
    // in the dialog.
    options.otherSize = static_cast<unsigned>(std::max(source.squareSize, 0));
    // An empty ask function counts like Cancel, so nothing is made or placed.
    if (!ask || !ask(options))
        return false;
    // The user's choices and the board's own square size together give the picture's size, colours
    // and arrows.
    const BitmapChoice choice = ChosenBitmapPicture(options, source.squareSize);
    GridPictureRequest request;
    request.squareSize = choice.squareSize;
    request.monochrome = choice.monochrome;
    request.reversed = source.reversed;
    request.drawArrows = choice.drawArrows;
    request.arrows = source.arrows;
    request.game = source.game;
    const auto picture = CreateGridPicture(source.attributes, source.strip, source.board, request);
    return CopyGridPictureToClipboard(ui, clipboard, *picture);
}

bool CopyBoardAsRtfDiagram(UiServices& ui, Clipboard& clipboard, const ModelContext& model,
                           const SGridFrame& game, const SChessFont& font, int diagramSize) {
    // Starts from the model's start board, and only a game with a current node replaces it with
    // the position at that node.
    Board board = model.startBoard;
    if (game.current() != kNoNode)
        GetBoardAtNode(model, game.current(), board);
    // Any non-zero flipped value counts as reversed.
    return CopyGridDiagramToClipboard(ui, clipboard, game, board, game.flipped != 0, font,
                                      diagramSize);
}

} // namespace varnoth
