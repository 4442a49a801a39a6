// analysis/ui/explorer_window.h: SDlgExplorer, the modeless Explorer window: for the position the
// main window shows, the moves the games database records from it with their results and
// openings, followed every 100 ms, and a double-clicked move handed to the main window to play.
#pragma once

#include "analysis/explorer_follow.h"
#include "analysis/explorer_games.h"
#include "analysis/explorer_layout.h"
#include "analysis/explorer_moves.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <wx/dialog.h>
#include <wx/timer.h>

namespace varnoth {

class EcoDatabase;
class SListExplorerCtrl;
class UiServices;

/// What the Explorer needs from the application and the main window. The references and pointers
/// must outlive the window.
struct ExplorerServices {
    explicit ExplorerServices(UiServices& messages) : ui(messages) {}

    /// Message boxes.
    UiServices& ui;
    /// The opening table (built on the first search when it is not); null: no openings.
    EcoDatabase* eco = nullptr;
    /// The application's games database, loaded on the first search and kept for later windows.
    std::unique_ptr<SExplorerGames>* games = nullptr;
    /// The folder that holds Varnoth.db.
    std::filesystem::path explorerFolder;
    /// The user's piece letters: king, queen, rook, bishop, knight, pawn.
    std::string pieceInitials = "KQRBNP";
    /// The dialog font: point size and face.
    int fontSize = 8;
    std::string fontFace;
    /// The window's saved placement, read when it opens and written when it closes.
    ExplorerPlacement* placement = nullptr;
    /// The position the main window shows now; nothing while there is none.
    std::function<std::optional<ExplorerShown>()> shownPosition;
    /// Plays a chosen continuation on the main window's board (the main window's "Explorer
    /// move" message).
    std::function<void(const SExplorerMove&)> doMove;
    /// Called once the window has been destroyed, so that the main window forgets it.
    std::function<void()> onClosed;
};

class SDlgExplorer : public wxDialog {
  public:
    /// The window, shown, over parent: placed where it was saved (brought onto a display that is
    /// there now), its list laid out with the dialog font and six columns. Allocate with new: it
    /// destroys itself when closed.
    SDlgExplorer(wxWindow* parent, ExplorerServices services);
    ~SDlgExplorer() override;

    /// Starts following the main window's position: looks at once, then every 100 ms. Returns 1;
    /// 0 when the timer cannot run, after telling the user.
    int StartThread();
    /// One look at the main window's position; searches when it changed. (The timer calls it.)
    void LookNow();
    /// Lists the continuations of shown (what a new position from the follower does).
    void Search(const ExplorerShown& shown);
    /// Plays every continuation whose move text is move, through the main window.
    void ChooseMove(const std::string& move);
    /// Saves the placement and the column widths, then destroys the window.
    void OnCancel();

    const std::vector<SExplorerMove>& Continuations() const { return moves_; }
    SListExplorerCtrl& List() { return *list_; }
    bool IsFollowing() const { return timer_.IsRunning(); }

  private:
    void Layout_();

    ExplorerServices services_;
    SListExplorerCtrl* list_ = nullptr;
    ExplorerFollower follower_;
    wxTimer timer_;
    std::unique_ptr<SExplorerGames> ownGames_; ///< when the application keeps none
    std::vector<SExplorerMove> moves_;
    Board board_{};
    bool blackToMove_ = false;
    bool closing_ = false;
    bool searching_ = false;
};

} // namespace varnoth
