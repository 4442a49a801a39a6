// app/core/navigation_commands.cpp: NavigationCommands.
#include "app/core/navigation_commands.h"

#include "app/core/command_table.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "game/navigation_targets.h"
#include "game/pgn_collection_text.h"
#include "game/scanned_games_read.h"
#include "game/tree_edits.h"
#include "support/str_format.h"
#include "support/ui_services.h"

namespace varnoth {

namespace {

// The yes/no box shown before a destructive step; callers compare the answer with IDNO only, so an
// answer other than IDNO lets the step go ahead.
constexpr unsigned kQuestion = MB_YESNO | MB_ICONQUESTION;

} // namespace

// shown is kept by reference, so the selection must outlive these commands and every command
// registered from them.
NavigationCommands::NavigationCommands(GameSelection& shown, NavigationServices services)
    : shown_(shown), services_(std::move(services)) {}

// kNoNode when no game is loaded; the Truncate command uses this so that it cuts after the shown
// node.
NodeRef NavigationCommands::Current() const {
    const SGridFrame* game = Game();
    return game != nullptr ? game->current() : kNoNode;
}

// A target finder that found nothing gives kNoNode, and the position then stays as it is.
void NavigationCommands::Go(NodeRef target, bool quiet) {
    if (target != kNoNode)
        shown_.GoToNode(target, quiet);
}

// Marks the document modified, then refreshes the pane's contents before repainting it, so the
// repaint draws the rows of the changed tree.
void NavigationCommands::ShowChangedTree() {
    shown_.Document().modified = true;
    GameDisplay& display = shown_.Display();
    display.RefreshMovePane();
    display.RepaintMovePane();
    display.ShowMovePane();
}

void NavigationCommands::StepBack(int count, bool quiet) {
    if (const SGridFrame* game = Game())
        Go(StepBackTarget(*game, game->current(), count), quiet);
}

void NavigationCommands::StepForward(int count, bool quiet) {
    if (const SGridFrame* game = Game())
        Go(StepForwardTarget(*game, game->current(), count), quiet);
}

void NavigationCommands::StartPosition() {
    if (const SGridFrame* game = Game())
        Go(game->root());
}

void NavigationCommands::EndPosition() {
    if (const SGridFrame* game = Game())
        Go(LineEndNode(*game));
}

void NavigationCommands::NextJunction() {
    if (const SGridFrame* game = Game())
        Go(NextJunctionTarget(*game, game->current()));
}

void NavigationCommands::PreviousJunction() {
    if (const SGridFrame* game = Game())
        Go(PreviousJunctionTarget(*game, game->current()));
}

void NavigationCommands::PreviousPawnOrCapture() {
    if (const SGridFrame* game = Game())
        Go(PreviousPawnOrCaptureTarget(*game, game->current()));
}

void NavigationCommands::NextPawnOrCapture() {
    if (const SGridFrame* game = Game())
        Go(NextPawnOrCaptureTarget(*game, game->current()));
}

// Without a dialog nothing happens; a cancelled dialog (nullopt) or a negative number is ignored.
void NavigationCommands::MoveTo() {
    if (!services_.askMoveNumber)
        return;
    const std::optional<int> number = services_.askMoveNumber();
    if (number && *number >= 0)
        GoToMoveNumber(*number);
}

void NavigationCommands::GoToMoveNumber(int number) {
    const SGridFrame* game = Game();
    if (game == nullptr)
        return;
    // Example: number 12 found once in the main line and once in a side line gives count 2; the
    // game goes to the first match, then warns that 2 numbers 12 were found.
    const MoveNumberMatches matches = FindMoveNumber(*game, number);
    if (matches.count == 0) {
        services_.ui.MessageBox(strformat("Number %d could not be found.", number), "CmMoveTo()",
                                MB_OK | MB_ICONINFORMATION);
        return;
    }
    Go(matches.first);
    if (matches.count > 1)
        services_.ui.MessageBox(
            strformat("Warning - %d numbers %d were found.", matches.count, number), "CmMoveTo()",
            MB_OK | MB_ICONINFORMATION);
}

bool NavigationCommands::Truncate(NodeRef node, bool ask) {
    SGridFrame* game = Game();
    if (game == nullptr || node == kNoNode)
        return false;
    // The question is picked in order: if a node follows and PrimaryOnPath reports the primary
    // position on that path, the stronger warning is asked even when ask is false; otherwise the
    // plain one is asked only when ask is set. With no question, the cut goes ahead unasked.
    const NodeRef next = game->Node(node).next();
    const char* question = nullptr;
    if (next != kNoNode && PrimaryOnPath(*game, 1, next) != 0)
        question = "Warning.\nAbout to truncate.\n\nThe primary position will be deleted by this "
                   "action.\n\nDo you wish to continue?";
    else if (ask)
        question = "Warning.\nAbout to truncate.\n\nDo you wish to continue?";
    if (question != nullptr && services_.ui.MessageBox(question, "CmTruncate()", kQuestion) == IDNO)
        return false;
    // The game moves to node first unless node is already shown, so after the cut the shown node
    // is node itself and not one of the nodes removed after it.
    if (node != game->current())
        Go(node);
    TruncateAfter(*game, node);
    ShowChangedTree();
    return true;
}

void NavigationCommands::DeleteCurrentMove() {
    SGridFrame* game = Game();
    if (game == nullptr)
        return;
    const NodeRef current = game->current();
    // The current node must end its line: only the last move of a line can be taken back.
    if (game->Node(current).next() != kNoNode) {
        services_.ui.MessageBox("'Delete Current Move' functionality is available only if the "
                                "current position is the lowest in the branch.",
                                "DeleteCurrentMove()", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The root has no parent and is never deleted.
    const NodeRef parent = game->Node(current).prev();
    if (parent == kNoNode)
        return;
    // The node is left quietly before it goes, so that nothing shows a freed node; the board is
    // drawn once the tree is cut.
    Go(parent, true);
    // At a junction only the current node's line is removed, so the parent's other continuations
    // stay; without branches the parent is cut after. Truncate still asks when the primary
    // position would go.
    if (game->Node(parent).hasBranches()) {
        DeleteLineBelowJunction(*game, current);
        ShowChangedTree();
    } else {
        Truncate(parent, false);
    }
    // Because the move to the parent was quiet, the kings, the side-to-move text, the board, the
    // move pane and the node comments are all brought up to date here, once the tree is cut.
    game->FindKings(shown_.Document().board);
    shown_.SetSideToMoveText();
    GameDisplay& display = shown_.Display();
    display.RepaintBoard();
    display.ShowBoard();
    display.RepaintMovePane();
    display.ShowMovePane();
    display.ShowNodeComments();
}

void NavigationCommands::RemoveAllComments() {
    SGridFrame* game = Game();
    if (game == nullptr)
        return;
    constexpr const char* caption = "CmRemoveAllComments()";
    // Counting first means an empty tree gives a notice and no question.
    if (CountComments(*game) == 0) {
        services_.ui.MessageBox("No comment was found in the game tree.", caption,
                                MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (services_.ui.MessageBox("Warning.\nAbout to remove all comments from the game "
                                "tree.\n\nDo you wish to continue?",
                                caption, kQuestion) == IDNO)
        return;
    const int removed = RemoveComments(*game);
    ShowChangedTree();
    shown_.Display().ShowNodeComments();
    services_.ui.MessageBox(strformat("%d  comments were found and deleted", removed), caption,
                            MB_OK | MB_ICONINFORMATION);
}

void NavigationCommands::RemovePgnComments() {
    constexpr const char* caption = "CmRemovePGNComments()";
    if (services_.ui.MessageBox("Warning.\nAbout to erase all comments from all the games in the "
                                "collection. \n\nDo you wish to continue?",
                                caption, kQuestion) == IDNO)
        return;
    // Earlier read errors are cleared first, so the display below lists only those from reading
    // the scanned games.
    LoadedCollection& games = shown_.Collection();
    ModelContext& model = shown_.Model();
    model.readErrors.RemoveAll();
    // A game only scanned holds its comments in the kept text: it is read first.
    if (!games.keptText.empty())
        ReadScannedGames(games);
    int removed = 0;
    // The total is summed over every game of the collection, not only the shown one.
    for (std::size_t i = 0; i < games.size(); ++i)
        removed += RemoveComments(games[i]);
    // The document is marked modified even when nothing was removed; the refresh of the tree and
    // comments below happens only when something was removed.
    shown_.Document().modified = true;
    if (!model.readErrors.IsEmpty())
        model.readErrors.Display(model.ui, model.settings.tempDirectory, "Varnoth",
                                 model.settings.fileViewer);
    if (removed == 0) {
        services_.ui.MessageBox("No comments were found", caption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    ShowChangedTree();
    shown_.Display().ShowNodeComments();
    services_.ui.MessageBox(strformat("%d  comments were found and deleted", removed), caption,
                            MB_OK | MB_ICONINFORMATION);
}

void NavigationCommands::Register(CommandTable& commands) {
    // Menu-state checks: previous and start need the current node to have a parent, while next,
    // end and truncate need it to have a child. Commands added without a check get none from here.
    const auto hasPrev = [this] {
        const SGridFrame* game = Game();
        return game != nullptr && game->current() != kNoNode &&
               game->Node(game->current()).prev() != kNoNode;
    };
    const auto hasNext = [this] {
        const SGridFrame* game = Game();
        return game != nullptr && game->current() != kNoNode &&
               game->Node(game->current()).next() != kNoNode;
    };
    commands.Add(
        kCmdPreviousPosition, [this] { StepBack(1, false); }, hasPrev);
    commands.Add(
        kCmdNextPosition, [this] { StepForward(1, false); }, hasNext);
    commands.Add(
        kCmdStartPosition, [this] { StartPosition(); }, hasPrev);
    commands.Add(
        kCmdEndPosition, [this] { EndPosition(); }, hasNext);
    commands.Add(kCmdPreviousPawnOrCapture, [this] { PreviousPawnOrCapture(); });
    commands.Add(kCmdNextPawnOrCapture, [this] { NextPawnOrCapture(); });
    commands.Add(kCmdMoveTo, [this] { MoveTo(); });
    commands.Add(kCmdNextJunction, [this] { NextJunction(); });
    commands.Add(kCmdPreviousJunction, [this] { PreviousJunction(); });
    commands.Add(
        kCmdTruncate, [this] { Truncate(Current(), true); }, hasNext);
    commands.Add(kCmdDeleteCurrentMove, [this] { DeleteCurrentMove(); });
    commands.Add(kCmdRemovePgnComments, [this] { RemovePgnComments(); });
    commands.Add(kCmdRemoveAllComments, [this] { RemoveAllComments(); });
}

} // namespace varnoth
