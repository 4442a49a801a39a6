// app/core/annotation_commands.h: AnnotationCommands, the main window's commands that mark and
// annotate the current game's nodes (diagram, result, move rating, assessment, comments, primary
// position, stored positions) and that step through its line ends and comments, without the
// windows.
#pragma once

#include "app/core/comment_search.h"
#include "app/core/game_selection.h"

#include <functional>
#include <memory>

namespace varnoth {

class CommandTable;
class UiServices;

// Command ids of the annotation commands.
inline constexpr int kCmdDiagram = 1480;
inline constexpr int kCmdResult = 1466;
inline constexpr int kCmdRateGameMove = 1464;
inline constexpr int kCmdRatePosition = 1446;
inline constexpr int kCmdBranchEndForward = 1734;
inline constexpr int kCmdBranchEndBackward = 1735;
inline constexpr int kCmdMarkPrimary = 1628;
inline constexpr int kCmdGoToPrimary = 1630;
inline constexpr int kCmdFindComment = 1757;
inline constexpr int kCmdNextComment = 1404;
inline constexpr int kCmdPreviousComment = 1406;
inline constexpr int kCmdClearStoredPositions = 1220;

/// The modeless comment-search dialog as the commands see it.
class CommentFindDialog {
  public:
    virtual ~CommentFindDialog() = default;
    /// Opens the dialog (or brings it forward) with text as its search text, searching down.
    virtual void Open(const std::string& text) = 0;
};

/// What the annotation commands use besides the shown collection.
struct AnnotationServices {
    UiServices& ui; ///< message boxes and the board selection chooser
    /// The number of visible move-list lines below the shown move's line; negative when the
    /// pane does not show the current move.
    std::function<int()> linesBelowShownMove;
    /// Scrolls the move-list pane down by n lines.
    std::function<void(int n)> scrollPane;
    /// The comment-search dialog; null while there is none.
    CommentFindDialog* findDialog = nullptr;
};

class AnnotationCommands {
  public:
    AnnotationCommands(GameSelection& shown, AnnotationServices services);

    /// Sets (on) or clears node's diagram mark. Adding it to the shown move when that stands on
    /// the pane's last visible line scrolls two lines, on the line before one.
    void SetDiagram(NodeRef node, bool on);
    /// The result chooser for node: a result clears every other result on node's path (up
    /// through the parents, down along the continuations), asking once before the first; "No"
    /// changes nothing. None clears node's own result.
    void CmResult(NodeRef node);
    /// The move-rating chooser for node.
    void RateMove(NodeRef node);
    /// The position-assessment chooser for node.
    void RatePosition(NodeRef node);
    /// Removes node's comment and pre-move comment, when it has either.
    void RemoveComments(NodeRef node);
    /// Makes node the game's primary position.
    void MakePrimary(NodeRef node);
    /// Brings the primary position's line forward and goes there, or says there is none.
    void GoToPrimary();
    /// Empties every stored position of the current game.
    void ClearStoredPositions();
    /// Goes to the next (backward false) or previous line end, its line brought forward.
    void CycleBranchEnd(bool backward);
    /// Goes to the next (backward false) or previous node with a comment, its line brought
    /// forward.
    void StepComment(bool backward);
    /// Opens the comment search, or says that the game has no comments.
    void FindComment();
    /// The search dialog's find-next: text and matchCase become the search's, and the next
    /// (down) or previous match is brought forward and gone to.
    void FindNext(const std::string& text, bool matchCase, bool down);
    /// The comment search with its text and case setting.
    CommentSearch& Search() { return search_; }

    /// The menu text of the diagram command for the current node.
    std::string DiagramLabel() const;

    /// Registers the commands above with their menu states.
    void Register(CommandTable& commands);

    AnnotationServices& Services() { return services_; }

  private:
    SGridFrame* Game() const { return shown_.Collection().current; }
    /// The game changed at node: modified, and the pane's lines built, drawn and shown.
    void ShowChanged(SGridFrame& game);
    /// Brings target's line forward (rebuilding the pane when that changed it) and goes there.
    void BringForwardAndGo(NodeRef target);
    /// The board selection chooser in mode; false when it was cancelled.
    bool Choose(int mode, int& code);

    GameSelection& shown_;
    AnnotationServices services_;
    CommentSearch search_{services_.ui};
};

} // namespace varnoth
