// app/core/compose_command.cpp: Compose, with the new game and the composed node it makes.
#include "app/core/compose_command.h"

#include "game/game_record.h"
#include "game/model_context.h"
#include "game/move_entry.h"
#include "support/ui_services.h"

#include <memory>

namespace varnoth {

namespace {

// Adds a game just after the current index (index 3 puts it at 4), built from the shown model,
// whose root stands for the composed position. The document's board becomes that position, and the
// new game is selected.
void NewGameFromPosition(GameSelection& shown, const FENExtras& record) {
    LoadedCollection& games = shown.Collection();
    const SGridFrame* current = games.current;
    const std::size_t place = shown.CurrentIndex() + 1;
    SGridFrame& game = games.Insert(place, std::make_unique<SGridFrame>(shown.Model()));
    CollectionDocument& document = shown.Document();
    document.board = record.board;
    game.FindKings(document.board);
    // The flip comes from the game that was current before the insert, or is 0 when there was
    // none.
    game.flipped = current != nullptr ? current->flipped : 0;
    SMoveNode& root = game.Node(game.root());
    root.setComposed(true);
    // A position with Black to move is recorded as one that White has just moved into.
    // ComposeAtNode applies the same rule to its composed node.
    root.setWhiteMoved(record.sideToMove == kBlack);
    // The whole record, with its other FEN fields, is kept in the model's composed table under the
    // root.
    shown.Model().composed.Insert(game.root(), std::make_unique<FENExtras>(record));
    game.MarkChanged(kTreeChanged);
    document.modified = true;
    shown.SelectGame(place, true);
}

void ComposeAtNode(BoardInput& input, SGridFrame& game, const FENExtras& record) {
    GameSelection& shown = input.Shown();
    CollectionDocument& document = shown.Document();
    document.board = record.board;
    game.FindKings(document.board);
    std::int16_t changed = 0;
    // changed stays 0 when no node was inserted. The node marked below is whichever node is
    // current after the call.
    InsertComposedNode(game, &changed, 1);
    // The composed position takes the place of the next move: a permission for an invalid
    // move is used up, and a square picked at the node before names nothing now.
    input.WithdrawInvalidMove();
    input.ForgetClick();
    if (changed == 0)
        return; // no node could be had; the user was told
    game.MarkChanged(kTreeChanged);
    document.modified = true;
    document.sideToMove = record.sideToMove;
    const NodeRef node = game.current();
    SMoveNode& n = game.Node(node);
    n.setWhiteMoved(record.sideToMove == kBlack);
    n.setComposed(true);
    // The check flag is worked out for the side to move on the composed board.
    n.setCheck(game.IsKingInCheck(record.sideToMove, document.board) != 0);
    shown.Model().composed.Insert(node, std::make_unique<FENExtras>(record));
    shown.SetSideToMoveText();
    GameDisplay& display = shown.Display();
    display.RepaintBoard();
    display.RefreshMovePane();
    display.RepaintMovePane();
    display.ShowBoard();
    display.ShowMovePane();
    display.ShowNodeComments();
}

} // namespace

void Compose(BoardInput& input, UiServices& ui, const AskComposition& ask) {
    GameSelection& shown = input.Shown();
    SGridFrame* game = shown.Collection().current;
    // Without a current game or a composer, there is nothing to compose from.
    if (game == nullptr || !ask)
        return;
    const CollectionDocument& document = shown.Document();
    const std::optional<Composition> chosen = ask(document.board, document.sideToMove);
    if (!chosen)
        return;
    // A new game is made even when the position is unchanged. Only composing at the node needs the
    // side to move or the board to differ.
    if (chosen->newGame) {
        NewGameFromPosition(shown, chosen->position);
    } else if (chosen->position.sideToMove != document.sideToMove ||
               chosen->position.board != document.board) {
        ComposeAtNode(input, *game, chosen->position);
    } else {
        ui.MessageBox("No changes were detected", "Compose()", MB_OK | MB_ICONINFORMATION);
    }
}

} // namespace varnoth
