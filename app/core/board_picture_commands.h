// app/core/board_picture_commands.h: the three commands that hand the current position to other
// programs: the board as a GIF file, as a bitmap on the clipboard after its options, and as a
// rich-text diagram on the clipboard. They run below the windows, with every prompt, the
// clipboard and the options dialog passed in.
#pragma once

#include "app/core/bitmap_options.h"
#include "app/core/board_picture.h"
#include "support/clipboard.h"
#include "support/file_prompt.h"

#include <functional>

namespace varnoth {

class ModelContext;

/// What a board picture is made from: the main board's attributes, glyph strip and square size,
/// the board shown and its orientation, the game whose arrows may be drawn, and the arrow
/// settings.
struct BoardPictureSource {
    SGridAttr& attributes;
    SDynamic_Bitmap& strip;
    const Board& board;
    const SGridFrame* game = nullptr;
    bool reversed = false;
    int squareSize = 0;
    ArrowOptions arrows;
};

/// The filters and title of the GIF file prompt.
inline constexpr const char* kGifFileFilter = "GIF Files  ( *.gif )|*.gif|"
                                              "All Files  ( *.* )|*.*||";
inline constexpr const char* kGifFileTitle = "Export Image as a GIF File";

/// Asks for the name of a new GIF file: with classic the plain save prompt over kGifFileFilter,
/// else the same titled kGifFileTitle with the default extension "gif"; both hide read-only
/// files, ask before overwriting and take long names. True and the name in fileName when one
/// was chosen; a cancelled prompt or an empty name gives false.
bool AskGifFileName(FilePrompt& prompt, bool classic, std::string& fileName);

/// Saves the board as a GIF picture at the main board's square size, with the arrows when
/// ArrowsAvailable says so. Nothing is made when the file prompt is cancelled. True when the
/// file was written (the encoder's messages say how it went).
bool ExportBoardAsGif(UiServices& ui, FilePrompt& prompt, bool classic,
                      const BoardPictureSource& source);

/// The options dialog of the bitmap copy: shows options and returns true on Accept with the
/// user's choices in options, false on Cancel.
using AskBitmapOptions = std::function<bool(BitmapOptions& options)>;

/// Puts the board on the clipboard as a bitmap: the options start at the board's square size
/// and colours, with "Include Arrows" offered when ArrowsAvailable says so; after Accept the
/// picture is made as ChosenBitmapPicture says. A cancelled dialog makes nothing. True when
/// the bitmap was placed.
bool CopyBoardAsBitmap(UiServices& ui, Clipboard& clipboard, const AskBitmapOptions& ask,
                       const BoardPictureSource& source);

/// Puts the position after game's current node on the clipboard as a rich-text diagram in font
/// at diagramSize points (the "Print Options" board square size), reversed when the game's
/// board is shown from Black's side. True when it was placed.
bool CopyBoardAsRtfDiagram(UiServices& ui, Clipboard& clipboard, const ModelContext& model,
                           const SGridFrame& game, const SChessFont& font, int diagramSize);

} // namespace varnoth
