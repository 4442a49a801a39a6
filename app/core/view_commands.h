// app/core/view_commands.h: ViewCommands, the main window's view switches (board coordinates,
// the pre-move comment window, the reversed board, the arrows of the previous and next moves,
// the two board previews and the two tool bars) with their check marks, without the windows.
#pragma once

#include "app/core/game_selection.h"

namespace varnoth {

class CommandTable;
struct AppSettings;
struct BarProportions;

// Command ids of the view switches.
inline constexpr int kCmdToggleToolbar = 1174;
inline constexpr int kCmdToggleNavigationBar = 1176;
inline constexpr int kCmdReverseBoard = 1484;
inline constexpr int kCmdToggleCoordinates = 1486;
inline constexpr int kCmdTogglePreCommentWindow = 1488;
inline constexpr int kCmdPreviewWindow = 1500;
inline constexpr int kCmdStoredPositionWindow = 1506;
inline constexpr int kCmdToggleArrowLast = 1788;
inline constexpr int kCmdToggleArrowNext = 1790;

/// The two tool bars of the main window.
enum class ViewBar { Tool, Navigation };

/// What the view switches ask of the window.
class ViewHost {
  public:
    virtual ~ViewHost() = default;
    /// The background, the board's frame, the board and the move-list pane painted again and
    /// shown.
    virtual void RepaintAll() = 0;
    /// The board with its arrows painted again and shown.
    virtual void RedrawBoard() = 0;
    /// The panes, the splitter bars and the comment windows laid out again for the settings as
    /// they are now, then everything painted and shown.
    virtual void LayOutAgain() = 0;
    virtual bool BarShown(ViewBar bar) const = 0;
    virtual void ShowBar(ViewBar bar, bool show) = 0;
    /// Whether the preview window is open.
    virtual bool PreviewOpen() const = 0;
    /// Opens the preview window on the current node; the frame keeps the focus.
    virtual void OpenPreview() = 0;
    /// Asks the preview window to close (it tells the frame when it has gone).
    virtual void ClosePreview() = 0;
    /// Shows the current node in the stored-position window, opening it when it is not open
    /// and restoring it when it is minimised.
    virtual void ShowStoredPosition() = 0;
    /// Each open preview takes the current game's board side.
    virtual void PreviewOrientationChanged() = 0;
    /// Drops the square picked by the first click of a move on the board.
    virtual void ForgetPickedSquare() = 0;
};

class ViewCommands {
  public:
    /// settings: the user's settings the switches toggle; bars: the splitter proportions.
    ViewCommands(GameSelection& shown, AppSettings& settings, BarProportions& bars, ViewHost& host);

    void ToggleCoordinates();
    /// Shows or hides the pre-move comment window with the upper splitter bar; shown again, the
    /// bars are held to their limits as after a drag of the lower bar. The move-list pane follows
    /// the current move again.
    void TogglePreCommentWindow();
    /// Turns the current game's board round (each game keeps its own side) and forgets a
    /// half-made move on the board.
    void ReverseBoard();
    void ToggleArrowLast();
    void ToggleArrowNext();
    void TogglePreviewWindow();
    void StoredPositionWindow();
    void ToggleBar(ViewBar bar);

    /// Registers the switches with their check marks.
    void Register(CommandTable& commands);

  private:
    GameSelection& shown_;
    AppSettings& settings_;
    BarProportions& bars_;
    ViewHost& host_;
};

} // namespace varnoth
