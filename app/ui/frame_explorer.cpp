// app/ui/frame_explorer.cpp: the main window's analysis launchers and the moves their windows hand
// back: the Explorer window made and followed, its chosen continuation played, the engine
// command's guard, and an engine line's first move entered.
#include "analysis/eco_database.h"
#include "analysis/explorer_games.h"
#include "analysis/ui/explorer_window.h"
#include "app/core/app_session.h"
#include "app/core/played_moves.h"
#include "app/core/window_placement.h"
#include "app/ui/app_events.h"
#include "app/ui/frame_edits.h"
#include "app/ui/frame_win.h"
#include "game/game_record.h"
#include "support/ui_services.h"

#include <memory>

namespace varnoth {

void FrameEdits::LaunchExplorer() {
    UiServices& ui = frame.services_.ui;
    if (explorer_ != nullptr && explorer_->IsFollowing()) {
        ui.MessageBox("An explorer thread is already running", "CmExplorerLaunch()",
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    // A window that could not follow the position is replaced.
    CloseExplorer();
    AppSession& session = frame.services_.session;
    AppSettings& settings = session.Settings();
    // The window may outlive this object while the main window is taken down: what it reaches
    // through its services lives with the window, and this object only while it is alive.
    auto placement = std::make_shared<ExplorerPlacement>(
        PlacementFrom<ExplorerPlacement>(settings.explorerWindow));
    explorerPlacement_ = placement;
    const std::weak_ptr<FrameEdits*> alive = alive_;

    ExplorerServices services(ui);
    services.eco = Openings();
    services.games = &explorerGames_;
    services.explorerFolder = session.Folders().explorerFolder;
    services.pieceInitials = settings.model.pieceInitials;
    services.fontSize = settings.dialogFontSize;
    services.placement = placement.get();
    services.shownPosition = [alive]() -> std::optional<ExplorerShown> {
        const auto self = alive.lock();
        const SGridFrame* game = self ? (*self)->frame.GetCurrentGame() : nullptr;
        if (game == nullptr || game->current() == kNoNode)
            return std::nullopt;
        const FrameWin& frame = (*self)->frame;
        return ExplorerShown{game->serial, game->current(), frame.CurrentBoard(),
                             frame.SideToMove() == kBlack};
    };
    services.doMove = [alive](const SExplorerMove& move) {
        // The Explorer sends the main window its message, which is handled before this returns.
        if (const auto self = alive.lock()) {
            AppMessageEvent message(AppMessage::ExplorerDoMove,
                                    reinterpret_cast<std::intptr_t>(&move));
            (*self)->frame.ProcessWindowEvent(message);
        }
    };
    services.onClosed = [alive, placement] {
        if (const auto self = alive.lock())
            (*self)->ExplorerClosed(*placement);
    };
    explorer_ = new SDlgExplorer(&frame, std::move(services));
    explorer_->StartThread();
}

void FrameEdits::ExplorerClosed(const ExplorerPlacement& placement) {
    explorer_ = nullptr;
    StorePlacementIn(placement, frame.services_.session.Settings().explorerWindow);
}

void FrameEdits::CloseExplorer() {
    if (explorer_ == nullptr)
        return;
    // Closing takes the window's placement now, and the settings keep it now: the window itself
    // goes when the toolkit is idle, perhaps after this object (as when the main window closes).
    SDlgExplorer* window = explorer_;
    window->OnCancel();
    if (explorerPlacement_)
        StorePlacementIn(*explorerPlacement_, frame.services_.session.Settings().explorerWindow);
    if (explorer_ == window)
        explorer_ = nullptr;
}

void FrameEdits::SetEngineLauncher(std::function<bool()> running, std::function<void()> launch) {
    engineRunning_ = std::move(running);
    launchEngine_ = std::move(launch);
}

void FrameEdits::LaunchEngine() {
    if (engineRunning_ && engineRunning_()) {
        frame.services_.ui.MessageBox("A UCI engine is already running", "CmUCILaunch()",
                                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (launchEngine_)
        launchEngine_();
}

void FrameEdits::OnAppMessage(AppMessageEvent& event) {
    frame.CommitComments();
    if (event.Message() == AppMessage::ExplorerDoMove && event.WParam() != 0) {
        CmExplorerDoMove(frame.Input(), *reinterpret_cast<const SExplorerMove*>(event.WParam()));
    } else if (event.Message() == AppMessage::AddSequence) {
        if (event.LParam() != 0 && event.WParam() == 0)
            CmAddSequence(frame.Input(),
                          *reinterpret_cast<const EngineLineChoice*>(event.LParam()));
        else
            frame.ShowNodeComments();
    }
}

} // namespace varnoth
