// app/ui/frame_pictures.cpp: the main window's board pictures (GIF file, bitmap and rich-text
// diagram on the clipboard) and the board settings taken at run time.
#include "app/core/app_session.h"
#include "app/core/board_picture_commands.h"
#include "app/ui/bitmap_options_dialog.h"
#include "app/ui/board_canvas.h"
#include "app/ui/frame_win.h"
#include "game/model_context.h"
#include "support/ui/wx_clipboard.h"
#include "support/ui/wx_file_prompt.h"

namespace varnoth {

namespace {

// Command ids of the three picture commands registered in RegisterPictureCommands.
constexpr int kCmdGifImage = 1694;
constexpr int kCmdBitmapImage = 1690;
constexpr int kCmdRtfDiagram = 1704;

// Copies the user's arrow settings into the options that the picture commands take.
ArrowOptions ArrowOptionsOf(const AppSettings& user) {
    ArrowOptions arrows;
    arrows.arrowLast = user.arrowLast;
    arrows.arrowNext = user.arrowNext;
    arrows.doubleArrow = user.doubleArrow;
    arrows.colour = user.arrowColour;
    return arrows;
}

} // namespace

FilePrompt& FrameWin::FileChooser() {
    // A chooser given in services_ wins; otherwise a toolkit chooser is made on the first call and
    // reused afterwards.
    if (services_.filePrompt != nullptr)
        return *services_.filePrompt;
    if (!ownFilePrompt_)
        ownFilePrompt_ = std::make_unique<WxFilePrompt>(this);
    return *ownFilePrompt_;
}

Clipboard& FrameWin::SystemClipboard() {
    // Like FileChooser: the clipboard given in services_ wins, otherwise a toolkit clipboard is
    // made once and kept.
    if (services_.clipboard != nullptr)
        return *services_.clipboard;
    if (!ownClipboard_)
        ownClipboard_ = std::make_unique<WxClipboard>();
    return *ownClipboard_;
}

void FrameWin::RegisterPictureCommands() {
    // Both pictures come from the board as the window shows it, in the main board's attributes
    // and glyph strip.
    const auto source = [this](SDynamic_Bitmap& strip) {
        // Read on every call, so each picture shows the game current when the command runs; with
        // no game the source holds null and the board counts as not flipped.
        const SGridFrame* game = GetCurrentGame();
        return BoardPictureSource{*gridAttr_,
                                  strip,
                                  document_.board,
                                  game,
                                  game != nullptr && game->flipped != 0,
                                  cellSize_,
                                  ArrowOptionsOf(services_.session.Settings())};
    };
    commands_.Add(kCmdGifImage, [this, source] {
        // The strip is fetched when the command runs, so the picture follows board settings
        // changed since registration.
        SDynamic_Bitmap& strip = BoardStrip();
        ExportBoardAsGif(services_.ui, FileChooser(), services_.session.Settings().classicFileOpen,
                         source(strip));
    });
    commands_.Add(kCmdBitmapImage, [this, source] {
        SDynamic_Bitmap& strip = BoardStrip();
        const int fontSize = services_.session.Settings().dialogFontSize;
        // Runs the options dialog; a cancel returns false and leaves options untouched, otherwise
        // the dialog's choices replace them.
        const AskBitmapOptions ask = [this, fontSize](BitmapOptions& options) {
            SDlgBMPClipboard dialog(this, fontSize, options);
            if (dialog.DoModal() != IDOK)
                return false;
            options = dialog.options;
            return true;
        };
        CopyBoardAsBitmap(services_.ui, SystemClipboard(), ask, source(strip));
    });
    commands_.Add(kCmdRtfDiagram, [this] {
        // The diagram command does nothing when no game is shown.
        if (const SGridFrame* game = GetCurrentGame()) {
            BoardStrip(); // the chess font as the board shows it
            CopyBoardAsRtfDiagram(services_.ui, SystemClipboard(), services_.model, *game,
                                  chessFont_,
                                  services_.session.Settings().model.printOptions.boardSquareSize);
        }
    });
}

void FrameWin::ApplyBoardSettings() {
    const AppSettings& user = services_.session.Settings();
    // The chess font and colours are set first, the pens are made again, and then the strip is
    // redrawn, so it is drawn with the new settings.
    SDynamic_Bitmap& strip = BoardStrip();
    chessFont_.SetFont(user.model.chessFontType);
    gridAttr_->gridColour = user.gridColour;
    gridAttr_->borderColour = user.borderColour;
    gridAttr_->arrowColour = user.arrowColour;
    gridAttr_->CreatePens();
    gridAttr_->DrawPieceStrip(strip);
    // Repaints only once the canvas exists and a layout has run; until then nothing is drawn here,
    // and the next paint picks up the new settings.
    if (canvas_ != nullptr && layoutRuns_ > 0) {
        PaintBuffer();
        canvas_->Present();
    }
}

} // namespace varnoth
