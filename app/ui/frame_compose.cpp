// app/ui/frame_compose.cpp: the main window's position composer: the composer dialog opened on
// the shown position, its board painted in the main board's colours and chess font, its
// pictures made as the main board's are, and the analysis of the composed position in an
// engine window that ends with the composer.
#include "analysis/ui/engine_window.h"
#include "app/core/app_session.h"
#include "app/core/board_picture_commands.h"
#include "app/core/compose_board.h"
#include "app/core/engine_launch.h"
#include "app/ui/bitmap_options_dialog.h"
#include "app/ui/frame_edits.h"
#include "app/ui/frame_win.h"
#include "app/ui/help_box.h"
#include "app/ui/varnoth_app.h"
#include "dialogs/ui/compose_dialog.h"
#include "dialogs/ui/engine_options_dialog.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "support/info_box_text.h"

#include <algorithm>
#include <thread>

namespace varnoth {

/// What one run of the composer keeps: the composer dialog while it runs, the glyph strip of
/// its board and the analysis window it opened.
struct ComposerRun {
    // This is non-null only while the composer's DoModal runs. The callbacks use it as the parent
    // of their boxes and fall back to the frame otherwise.
    wxWindow* dialog = nullptr;
    // The attributes and the strip are made on the first draw, and again whenever the square size
    // changes.
    std::unique_ptr<SGridAttr> attributes;
    std::unique_ptr<SDynamic_Bitmap> strip;
    // This is a weak reference, so it becomes null once the analysis window is destroyed.
    wxWeakRef<SDlgChessEngine> engine;
};

// The edits get a callback that opens the composer on the given board and side. It yields nothing
// when there is no current game or the dialog is not accepted, and otherwise yields the composed
// position and whether to start a new game.
void FrameWin::RegisterComposer() {
    edits_->SetComposer([this](const Board& board, int side) -> std::optional<Composition> {
        SGridFrame* game = GetCurrentGame();
        if (game == nullptr)
            return std::nullopt;
        std::string fen;
        game->GetFEN(0, &fen);
        PositionComposer composer(services_.model, board, side, fen, game->flipped != 0);
        // The run is shared because the callbacks handed to the dialog hold copies of it.
        auto run = std::make_shared<ComposerRun>();
        AppSettings& user = services_.session.Settings();

        ComposeServices services(services_.ui, SystemClipboard());
        services.fontSize = user.dialogFontSize;
        services.drawBoard = [this, run](SMemoryDC& area, int squareSize,
                                         const PositionComposer& shown) {
            const AppSettings& colours = services_.session.Settings();
            // For example, squares that go from 40 to 48 pixels rebuild the pens and the strip
            // once, and later draws at 48 reuse them. The colours are read from the settings on
            // each draw.
            if (!run->strip || run->strip->size() != squareSize) {
                run->attributes = std::make_unique<SGridAttr>(
                    false, ChessFontSource{&chessFont_, services_.session.Folders().fontsFolder});
                run->attributes->gridColour = colours.gridColour;
                run->attributes->borderColour = colours.borderColour;
                run->attributes->arrowColour = colours.arrowColour;
                run->attributes->CreatePens();
                run->strip = std::make_unique<SDynamic_Bitmap>(*run->attributes, squareSize, false);
                run->attributes->DrawPieceStrip(*run->strip);
            }
            // The selection's corners are passed as column and row pairs, with the composer's
            // flip.
            const ScreenSquare first = shown.SelectionTopLeft(),
                               last = shown.SelectionBottomRight();
            DrawComposerBoard(area, *run->strip,
                              {&shown.GetBoard(),
                               shown.Flipped(),
                               {first.column, first.row},
                               {last.column, last.row}},
                              colours.borderColour);
        };
        // The pictures are made as the main board's are, from the composed board.
        const auto source = [this](const Board& composed, bool flipped) {
            // The pictures use the main board's attributes, strip and cell size, with no game and
            // default arrows. They therefore look like the main board rather than the composer's
            // view.
            return BoardPictureSource{*gridAttr_, BoardStrip(), composed,      nullptr,
                                      flipped,    cellSize_,    ArrowOptions{}};
        };
        services.saveGif = [this, source](const Board& composed, bool flipped) {
            ExportBoardAsGif(services_.ui, FileChooser(),
                             services_.session.Settings().classicFileOpen,
                             source(composed, flipped));
        };
        // Options come back only when the options dialog ends with IDOK. Otherwise the ask returns
        // false.
        services.copyBitmap = [this, run, source](const Board& composed, bool flipped) {
            const int fontSize = services_.session.Settings().dialogFontSize;
            wxWindow* parent = run->dialog != nullptr ? run->dialog : this;
            const AskBitmapOptions ask = [parent, fontSize](BitmapOptions& options) {
                SDlgBMPClipboard dialog(parent, fontSize, options);
                if (dialog.DoModal() != IDOK)
                    return false;
                options = dialog.options;
                return true;
            };
            CopyBoardAsBitmap(services_.ui, SystemClipboard(), ask, source(composed, flipped));
        };
        services.copyRtf = [this](const Board& composed, bool flipped) {
            // Without a current game nothing is copied.
            if (const SGridFrame* shown = GetCurrentGame()) {
                BoardStrip(); // the chess font as the board shows it
                CopyGridDiagramToClipboard(
                    services_.ui, SystemClipboard(), *shown, composed, flipped, chessFont_,
                    services_.session.Settings().model.printOptions.boardSquareSize);
            }
        };
        services.help = [this, run] {
            ShowHelpBox(run->dialog != nullptr ? run->dialog : this, services_.session,
                        kTopicCompose, kTitleCompose, "SDynAbout3_Compose");
        };
        // This is true when either the frame's own engine window or the one this composer opened
        // is running.
        services.engineRunning = [this, run] {
            return (engineWindow_ != nullptr && engineWindow_->IsEngineRunning()) ||
                   (run->engine && run->engine->IsEngineRunning());
        };
        services.openEngine = [this, run](const std::string& composedFen) -> wxWindow* {
            return OpenComposerEngine(*run, composedFen);
        };

        SDlgCompose dialog(this, composer, std::move(services));
        // The pointer is cleared right after DoModal, so no callback keeps a dangling dialog.
        run->dialog = &dialog;
        const int answer = dialog.DoModal();
        run->dialog = nullptr;
        // Both an accepted dialog and a result are needed.
        if (answer != IDOK || !dialog.Result())
            return std::nullopt;
        return Composition{dialog.Result()->position, dialog.Result()->newGame};
    });
}

// The engine options dialog is shown first. Cancelling returns null, but the options window's
// placement is still stored. On OK the choice and the path are stored, any earlier analysis from
// this run is closed, and a new engine window is opened on the given FEN.
wxWindow* FrameWin::OpenComposerEngine(ComposerRun& run, const std::string& fen) {
    AppSettings& user = services_.session.Settings();
    EngineChoice choice = EngineChoiceFrom(settings_, enginePath_);
    choice.fen = fen;
    EnginePlacement optionsPlacement = EnginePlacementFrom(user.engineOptionsWindow);
    EngineOptionsServices options(engines_);
    options.programFolder = services_.session.Folders().programFolder.string();
    options.prompt = &FileChooser();
    options.classicFileOpen = user.classicFileOpen;
    // hardware_concurrency may report 0, and the max keeps the count at least 1.
    options.processorCount = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    options.placement = &optionsPlacement;
    SDlgUCIOptions dialog(run.dialog != nullptr ? run.dialog : this, user.dialogFontSize,
                          &services_.ui, 2, choice, options);
    const int answer = dialog.DoModal();
    // The placement is stored whatever the answer was.
    StoreEnginePlacement(optionsPlacement, user.engineOptionsWindow);
    if (answer != IDOK)
        return nullptr;
    StoreEngineChoice(dialog.Choice(), settings_);
    enginePath_ = dialog.GetEnginePath();

    // A stopped analysis opened before from this composer gives way to the new one.
    if (run.engine)
        run.engine->Close(true);
    // The window's placement lives as long as the window, which may outlast the composer.
    auto placement = std::make_shared<EnginePlacement>(EnginePlacementFrom(user.engineWindow));
    EngineWindowServices window(services_.ui);
    window.pieceInitials = user.model.pieceInitials;
    window.fontSize = user.dialogFontSize;
    window.placement = placement.get();
    window.hashMegabytes = static_cast<int>(settings_.engineHash);
    window.processorCount = options.processorCount;
    // The callback owns a copy of the shared placement, which keeps the raw pointer given to the
    // window valid until it closes.
    window.onClosed = [this, placement] {
        StoreEnginePlacement(*placement, services_.session.Settings().engineWindow);
    };

    EngineWindowSetup setup;
    setup.positionMode = 2;
    setup.multiPv = static_cast<int>(settings_.engineLines);
    setup.multiLine = settings_.multiLine;
    setup.oneCpu = settings_.oneProcessor;
    setup.fen = fen;
    setup.commandLine = enginePath_;
    setup.timeouts = engineTimeouts_;
    // The window's parent is the frame, not the composer dialog. It is recorded in the run before
    // the engine starts.
    auto* engine = new SDlgChessEngine(this, std::move(window), std::move(setup));
    run.engine = engine;
    engine->StartEngine();
    return engine;
}

} // namespace varnoth
