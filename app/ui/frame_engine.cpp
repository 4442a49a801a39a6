// app/ui/frame_engine.cpp: the main window's engine command: the engine options dialog, then the
// analysis window on the position the main window shows, which it follows by game serial number,
// node and position; a line picked there goes back to this window as its "add sequence"
// message, and the window pauses with the main window's minimising.
#include "analysis/ui/engine_window.h"
#include "app/core/app_messages.h"
#include "app/core/app_session.h"
#include "app/core/engine_launch.h"
#include "app/ui/app_events.h"
#include "app/ui/frame_edits.h"
#include "app/ui/frame_win.h"
#include "dialogs/ui/engine_options_dialog.h"
#include "game/game_record.h"
#include "support/ui_services.h"

#include <thread>

namespace varnoth {

namespace {

int ProcessorCount() {
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace

void FrameWin::RegisterEngineCommands() {
    // The command and its one-engine guard are the editing commands'; this window answers it.
    edits_->SetEngineLauncher(
        [this] { return engineWindow_ != nullptr && engineWindow_->IsEngineRunning(); },
        [this] { CmUCILaunch(); });
    SetMinimiseHook([this](bool minimised) {
        if (engineWindow_ != nullptr)
            engineWindow_->OwnerMinimised(minimised);
    });
}

void FrameWin::CmUCILaunch() {
    SGridFrame* game = GetCurrentGame();
    if (game == nullptr)
        return;
    AppSettings& user = services_.session.Settings();
    EngineChoice choice = EngineChoiceFrom(settings_, enginePath_);
    game->GetFEN(0, &choice.fen);

    EnginePlacement optionsPlacement = EnginePlacementFrom(user.engineOptionsWindow);
    EngineOptionsServices options(engines_);
    options.programFolder = services_.session.Folders().programFolder.string();
    options.prompt = &FileChooser();
    options.classicFileOpen = user.classicFileOpen;
    options.processorCount = ProcessorCount();
    options.placement = &optionsPlacement;
    SDlgUCIOptions dialog(this, user.dialogFontSize, &services_.ui, 0, choice, options);
    const int answer = dialog.DoModal();
    StoreEnginePlacement(optionsPlacement, user.engineOptionsWindow);
    if (answer != IDOK)
        return;
    StoreEngineChoice(dialog.Choice(), settings_);
    enginePath_ = dialog.GetEnginePath();

    // A stopped or ended analysis gives way to the new one.
    CloseEngineWindow();
    enginePlacement_ = EnginePlacementFrom(user.engineWindow);
    EngineWindowServices window(services_.ui);
    window.pieceInitials = user.model.pieceInitials;
    window.fontSize = user.dialogFontSize;
    window.placement = &enginePlacement_;
    window.hashMegabytes = static_cast<int>(settings_.engineHash);
    window.processorCount = ProcessorCount();
    window.shownPosition = [this]() -> std::optional<SEngineShown> {
        const SGridFrame* shown = GetCurrentGame();
        if (shown == nullptr)
            return std::nullopt;
        return EngineShownPosition(*shown, shown->current(),
                                   services_.session.Settings().model.shortNotation);
    };
    window.addSequence = [this](const SUCISequence& line) {
        EngineLineChoice chosen;
        chosen.serial = line.analysed.serial;
        chosen.node = line.analysed.node;
        chosen.fen = line.fen;
        chosen.uciMoves = line.uci;
        chosen.depth = line.depth;
        chosen.score = line.score;
        chosen.san = line.san;
        AppMessageEvent message(AppMessage::AddSequence, 0,
                                reinterpret_cast<std::intptr_t>(&chosen));
        GetEventHandler()->ProcessEvent(message);
    };
    // The window tells which window closed: an older one may close after a newer one opened.
    auto opened = std::make_shared<SDlgChessEngine*>(nullptr);
    window.onClosed = [this, opened] {
        if (engineWindow_ == *opened) {
            StoreEnginePlacement(enginePlacement_, services_.session.Settings().engineWindow);
            engineWindow_ = nullptr;
        }
    };

    EngineWindowSetup setup;
    setup.positionMode = dialog.Choice().positionChoice == 1 ? 0 : 1;
    setup.multiPv = static_cast<int>(settings_.engineLines);
    setup.multiLine = settings_.multiLine;
    setup.oneCpu = settings_.oneProcessor;
    setup.fen = dialog.Choice().fen;
    setup.commandLine = enginePath_;
    setup.timeouts = engineTimeouts_;
    engineWindow_ = new SDlgChessEngine(this, std::move(window), std::move(setup));
    *opened = engineWindow_;
    engineWindow_->StartEngine();
}

void FrameWin::CloseEngineWindow() {
    if (engineWindow_ == nullptr)
        return;
    SDlgChessEngine* window = engineWindow_;
    engineWindow_ = nullptr;
    window->OnCancel();
    StoreEnginePlacement(enginePlacement_, services_.session.Settings().engineWindow);
    // The window is deleted later, perhaps after this one: it must not call back.
    window->ForgetOwner();
}

} // namespace varnoth
