// app/core/view_commands.cpp: ViewCommands.
#include "app/core/view_commands.h"

#include "app/core/app_settings.h"
#include "app/core/command_table.h"
#include "app/core/pane_layout.h"
#include "game/game_record.h"
#include "game/model_context.h"

namespace varnoth {

// Only references are kept, and Register's handlers capture this, so all of these objects must
// outlive the command table's use of them.
ViewCommands::ViewCommands(GameSelection& shown, AppSettings& settings, BarProportions& bars,
                           ViewHost& host)
    : shown_(shown), settings_(settings), bars_(bars), host_(host) {}

void ViewCommands::ToggleCoordinates() {
    // Any nonzero value counts as on and becomes 0; zero becomes 1.
    settings_.coordinatesOption = settings_.coordinatesOption != 0 ? 0 : 1;
    host_.RepaintAll();
}

void ViewCommands::TogglePreCommentWindow() {
    settings_.showPreCommentWindow = !settings_.showPreCommentWindow;
    // The bars are clamped only when the window is shown again, since it then takes space back
    // from the other panes.
    if (settings_.showPreCommentWindow)
        ClampBarProportions(bars_, DraggedBar::Lower, true);
    // Resetting the scroll makes the move-list pane follow the current move again after the layout
    // changes.
    shown_.Display().ResetMovePaneScroll();
    host_.LayOutAgain();
}

void ViewCommands::ReverseBoard() {
    // With no current game there is nothing to turn; the side is stored on the game, not in the
    // settings.
    SGridFrame* game = shown_.Collection().current;
    if (game == nullptr)
        return;
    game->flipped = game->flipped != 0 ? 0 : 1;
    // A first click picked a square of the board as it was drawn: it no longer names it.
    host_.ForgetPickedSquare();
    host_.RedrawBoard();
    host_.PreviewOrientationChanged();
}

void ViewCommands::ToggleArrowLast() {
    settings_.arrowLast = !settings_.arrowLast;
    host_.RedrawBoard();
}

void ViewCommands::ToggleArrowNext() {
    settings_.arrowNext = !settings_.arrowNext;
    host_.RedrawBoard();
}

void ViewCommands::TogglePreviewWindow() {
    // ClosePreview only asks the window to close, so PreviewOpen may still report true until the
    // window reports that it has gone.
    if (host_.PreviewOpen())
        host_.ClosePreview();
    else
        host_.OpenPreview();
}

void ViewCommands::StoredPositionWindow() {
    host_.ShowStoredPosition();
}

void ViewCommands::ToggleBar(ViewBar bar) {
    // The state is read from the host rather than from the settings, so the toggle follows what
    // the window actually shows.
    host_.ShowBar(bar, !host_.BarShown(bar));
    host_.LayOutAgain();
}

// The last argument of each Add gives the check mark's state; Reverse Board and the
// stored-position window are registered without one.
void ViewCommands::Register(CommandTable& commands) {
    commands.Add(
        kCmdToggleCoordinates, [this] { ToggleCoordinates(); }, {},
        [this] { return settings_.coordinatesOption != 0; });
    commands.Add(
        kCmdTogglePreCommentWindow, [this] { TogglePreCommentWindow(); }, {},
        [this] { return settings_.showPreCommentWindow; });
    commands.Add(kCmdReverseBoard, [this] { ReverseBoard(); });
    commands.Add(
        kCmdToggleArrowLast, [this] { ToggleArrowLast(); }, {},
        [this] { return settings_.arrowLast; });
    commands.Add(
        kCmdToggleArrowNext, [this] { ToggleArrowNext(); }, {},
        [this] { return settings_.arrowNext; });
    commands.Add(
        kCmdPreviewWindow, [this] { TogglePreviewWindow(); }, {},
        [this] { return host_.PreviewOpen(); });
    commands.Add(kCmdStoredPositionWindow, [this] { StoredPositionWindow(); });
    commands.Add(
        kCmdToggleToolbar, [this] { ToggleBar(ViewBar::Tool); }, {},
        [this] { return host_.BarShown(ViewBar::Tool); });
    commands.Add(
        kCmdToggleNavigationBar, [this] { ToggleBar(ViewBar::Navigation); }, {},
        [this] { return host_.BarShown(ViewBar::Navigation); });
}

} // namespace varnoth
