// app/core/annotation_commands.cpp: AnnotationCommands.
#include "app/core/annotation_commands.h"

#include "app/core/command_table.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "game/tree_walks.h"
#include "support/ui_services.h"

namespace varnoth {

namespace {

// Modes of the board selection chooser.
constexpr int kChooseResult = 1;
constexpr int kChooseMoveRating = 2;
constexpr int kChoosePosition = 3;

} // namespace

// search_ is built by its default member initializer from services_.ui, so services_ must stay
// declared before search_; after the move, only services_ holds the services.
AnnotationCommands::AnnotationCommands(GameSelection& shown, AnnotationServices services)
    : shown_(shown), services_(std::move(services)) {}

// The node is marked changed and the document modified before the pane is touched, and the lines
// are rebuilt before they are repainted so the drawing shows the changed node.
void AnnotationCommands::ShowChanged(SGridFrame& game) {
    game.MarkChanged(kTreeChanged);
    shown_.Document().modified = true;
    GameDisplay& display = shown_.Display();
    display.RefreshMovePane();
    display.RepaintMovePane();
    display.ShowMovePane();
}

bool AnnotationCommands::Choose(int mode, int& code) {
    // The code is zeroed before the chooser runs, so a cancelled chooser leaves 0 rather than the
    // caller's value.
    code = 0;
    return services_.ui.ChooseSelection(mode, code);
}

void AnnotationCommands::BringForwardAndGo(NodeRef target) {
    SGridFrame* game = Game();
    if (game == nullptr || target == kNoNode)
        return;
    // PromoteLine reports whether it reordered the tree; only then are the pane's lines rebuilt. A
    // kNoNode target, such as a search or walk that found nothing, does nothing at all.
    if (game->PromoteLine(target))
        shown_.Display().RefreshMovePane();
    shown_.GoToNode(target, false);
}

void AnnotationCommands::SetDiagram(NodeRef node, bool on) {
    SGridFrame* game = Game();
    if (game == nullptr || node == kNoNode)
        return;
    game->Node(node).setDiagram(on);
    // The mark takes a line of its own under the move: keep the shown move's row in view.
    if (on && node == game->current() && services_.linesBelowShownMove && services_.scrollPane) {
        // Example: below 0 means the shown move stands on the last visible line, so two lines
        // scroll (the move's row and its diagram line); below 1 scrolls one; two or more, or
        // negative, scrolls none.
        const int below = services_.linesBelowShownMove();
        if (below == 0)
            services_.scrollPane(2);
        else if (below == 1)
            services_.scrollPane(1);
    }
    ShowChanged(*game);
}

void AnnotationCommands::CmResult(NodeRef node) {
    SGridFrame* game = Game();
    int result = 0;
    if (game == nullptr || node == kNoNode || !Choose(kChooseResult, result))
        return;
    // Only the two low bits are kept, so a chooser code of 6 becomes 2; a result of 0 skips the
    // path search and just clears this node's own result.
    result &= 3;
    if (result != 0) {
        // Every other result on the node's path goes; the user agrees once, before the first.
        std::vector<NodeRef> others;
        // Both walks start one step away from node, so node's own result is never collected; the
        // first climbs through the parents, the second follows the continuations.
        for (NodeRef at = game->Node(node).prev(); at != kNoNode; at = game->Node(at).prev())
            if (game->Node(at).result() != 0)
                others.push_back(at);
        for (NodeRef at = game->Node(node).next(); at != kNoNode; at = game->Node(at).next())
            if (game->Node(at).result() != 0)
                others.push_back(at);
        // The question is asked only when another result exists; No returns before any change, so
        // node's own result also stays as it was.
        if (!others.empty() &&
            services_.ui.MessageBox("A game result has been detected elsewhere in the current "
                                    "game line.\r\nDo you wish to replace it?",
                                    "CmResult()", MB_YESNO | MB_ICONQUESTION) == IDNO)
            return;
        // Other results are cleared only after the user agrees, and before node's new result is
        // set.
        for (const NodeRef at : others)
            game->Node(at).setResult(0);
    }
    game->Node(node).setResult(result);
    ShowChanged(*game);
}

void AnnotationCommands::RateMove(NodeRef node) {
    SGridFrame* game = Game();
    int rating = 0;
    if (game == nullptr || node == kNoNode || !Choose(kChooseMoveRating, rating))
        return;
    // Three low bits are kept, giving 0 to 7; the board is repainted and shown too, which
    // ShowChanged leaves alone.
    game->Node(node).setRating(rating & 7);
    ShowChanged(*game);
    shown_.Display().RepaintBoard();
    shown_.Display().ShowBoard();
}

void AnnotationCommands::RatePosition(NodeRef node) {
    SGridFrame* game = Game();
    int assessment = 0;
    if (game == nullptr || node == kNoNode || !Choose(kChoosePosition, assessment))
        return;
    game->Node(node).setAssessment(assessment & 7);
    ShowChanged(*game);
    shown_.Display().RepaintBoard();
    shown_.Display().ShowBoard();
}

void AnnotationCommands::RemoveComments(NodeRef node) {
    SGridFrame* game = Game();
    if (game == nullptr || node == kNoNode)
        return;
    const SMoveNode& n = game->Node(node);
    if (!n.hasComment() && !n.hasPreText())
        return;
    // An empty text removes the node's text of that kind and its index entry.
    for (const int kind : {SGridFrame::kCommentText, SGridFrame::kPreMoveText}) {
        std::string none;
        game->SetComment(kind, 1, node, &none);
    }
    ShowChanged(*game);
    // The comment display follows only the current node, so clearing another node's comments
    // leaves it alone.
    if (node == game->current())
        shown_.Display().ShowNodeComments();
}

void AnnotationCommands::MakePrimary(NodeRef node) {
    SGridFrame* game = Game();
    if (game == nullptr || node == kNoNode)
        return;
    // The primary before the call is kept so that the pane is rebuilt only when the primary really
    // moves; the change mark and the modified flag are set either way.
    const NodeRef before = game->primary();
    game->SetPrimary(node);
    game->MarkChanged(kTreeChanged);
    shown_.Document().modified = true;
    if (before != node) {
        GameDisplay& display = shown_.Display();
        display.RefreshMovePane();
        display.RepaintMovePane();
        display.ShowMovePane();
    }
}

void AnnotationCommands::GoToPrimary() {
    SGridFrame* game = Game();
    if (game == nullptr)
        return;
    if (game->primary() == kNoNode) {
        services_.ui.MessageBox("No position in the game tree is marked as the primary position",
                                "CmGoToPrimary()", MB_OK | MB_ICONINFORMATION);
        return;
    }
    BringForwardAndGo(game->primary());
}

void AnnotationCommands::ClearStoredPositions() {
    SGridFrame* game = Game();
    // ClearStoredPositions returning false leaves the document unmodified and the pane untouched.
    if (game == nullptr || !game->ClearStoredPositions())
        return;
    shown_.Document().modified = true;
    GameDisplay& display = shown_.Display();
    display.RefreshMovePane();
    display.RepaintMovePane();
    display.ShowMovePane();
}

void AnnotationCommands::CycleBranchEnd(bool backward) {
    SGridFrame* game = Game();
    if (game == nullptr)
        return;
    // NextBranchEnd takes 1 for backward and 0 for forward.
    BringForwardAndGo(NextBranchEnd(game->app, *game, backward ? 1 : 0));
}

void AnnotationCommands::StepComment(bool backward) {
    SGridFrame* game = Game();
    if (game == nullptr)
        return;
    const NodeRef found = CreateCommentsList(game->app, *game, backward ? 1 : 0);
    // When the walk lands on the current node, nothing is promoted or redrawn.
    if (found != game->current())
        BringForwardAndGo(found);
}

void AnnotationCommands::FindComment() {
    SGridFrame* game = Game();
    if (game == nullptr)
        return;
    ModelContext& app = game->app;
    // The comment list is built from the root on first use, with its cursor reset so that the
    // stepping starts afresh; it is checked again because a game may have no comments at all.
    if (app.commentNodes.nodes.empty()) {
        CollectCommentNodes(app, game->root());
        app.commentNodes.cursor.reset();
    }
    if (app.commentNodes.nodes.empty()) {
        services_.ui.MessageBox(kNoCommentsText, "CmFind()", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Without a dialog the command does nothing further; otherwise it opens with the search's last
    // text.
    if (services_.findDialog != nullptr)
        services_.findDialog->Open(search_.Text());
}

void AnnotationCommands::FindNext(const std::string& text, bool matchCase, bool down) {
    SGridFrame* game = Game();
    if (game == nullptr)
        return;
    BringForwardAndGo(search_.FindNext(*game, text, matchCase, down));
}

std::string AnnotationCommands::DiagramLabel() const {
    const SGridFrame* game = Game();
    const bool marked =
        game != nullptr && game->current() != kNoNode && game->Node(game->current()).diagram();
    return marked ? "Remove &Diagram\tCtrl+D" : "Add a &Diagram\tCtrl+D";
}

void AnnotationCommands::Register(CommandTable& commands) {
    // Yields kNoNode when there is no game, so the commands below can dereference Game() only
    // after they have checked the node.
    const auto current = [this] {
        const SGridFrame* game = Game();
        return game != nullptr ? game->current() : kNoNode;
    };
    commands.Add(kCmdDiagram, [this, current] {
        const NodeRef node = current();
        // Game() is not null here, since current() gave a real node.
        if (node != kNoNode)
            SetDiagram(node, !Game()->Node(node).diagram());
    });
    // A result, a move rating and an assessment belong to a move: none is offered at the root.
    const auto afterMove = [this, current] {
        const NodeRef node = current();
        // The root test runs only after the node check, so Game() is never dereferenced without a
        // game.
        return node != kNoNode && node != Game()->root();
    };
    commands.Add(
        kCmdResult, [this, current] { CmResult(current()); }, afterMove);
    commands.Add(
        kCmdRateGameMove, [this, current] { RateMove(current()); }, afterMove);
    commands.Add(
        kCmdRatePosition, [this, current] { RatePosition(current()); }, afterMove);
    commands.Add(kCmdBranchEndForward, [this] { CycleBranchEnd(false); });
    commands.Add(kCmdBranchEndBackward, [this] { CycleBranchEnd(true); });
    commands.Add(kCmdMarkPrimary, [this, current] { MakePrimary(current()); });
    commands.Add(
        kCmdGoToPrimary, [this] { GoToPrimary(); },
        [this] {
            // Going to the primary is offered only when one is set and it is not already the
            // current node.
            const SGridFrame* game = Game();
            return game != nullptr && game->primary() != kNoNode &&
                   game->primary() != game->current();
        });
    commands.Add(kCmdFindComment, [this] { FindComment(); });
    commands.Add(kCmdNextComment, [this] { StepComment(false); });
    commands.Add(kCmdPreviousComment, [this] { StepComment(true); });
    commands.Add(
        kCmdClearStoredPositions, [this] { ClearStoredPositions(); },
        [this] {
            const SGridFrame* game = Game();
            // Clearing is offered only while the game holds stored positions.
            return game != nullptr && game->HasStoredPositions();
        });
}

} // namespace varnoth
