// app/core/game_selection.cpp: GameSelection.
#include "app/core/game_selection.h"

#include "app/core/board_surround.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "game/node_positions.h"
#include "game/pgn_collection_text.h"

namespace varnoth {

// model_ is taken from the document once here and kept as a reference for the selection's whole
// life.
GameSelection::GameSelection(CollectionDocument& document, GameDisplay& display)
    : document_(document), display_(display), model_(document.Model()) {}

std::size_t GameSelection::CurrentIndex() const {
    const LoadedCollection& games = Collection();
    if (games.current == nullptr)
        return 0;
    // GetGameNumber counts from 1, hence the minus one; with no current game the place is 0.
    return static_cast<std::size_t>(games.GetGameNumber(*games.current) - 1);
}

void GameSelection::TakePosition() {
    const SGridFrame* game = Collection().current;
    // With no game or no current node the work board falls back to the model's start board, with
    // White to move.
    if (game == nullptr || game->current() == kNoNode) {
        document_.board = model_.startBoard;
        document_.sideToMove = kWhite;
        return;
    }
    // A composed node's own position, else the moves replayed.
    GetBoardAtNode(model_, game->current(), document_.board);
    document_.sideToMove = SideToMoveAt(*game);
}

void GameSelection::SelectGame(std::size_t index, bool keepScroll) {
    LoadedCollection& games = Collection();
    if (index >= games.size())
        return;
    SGridFrame* old = games.current;
    // The old game's first line is saved before the reset below would lose it, keyed by serial so
    // it can be restored when that game is selected again.
    if (old != nullptr && keepScroll)
        paneLines_[old->serial] = display_.MovePaneFirstLine();
    SGridFrame& game = games[index];
    if (&game != old)
        display_.ResetMovePaneScroll();
    games.current = &game;

    // The lists are emptied before any re-reading, so the reading errors offered below belong to
    // this game alone.
    model_.commentNodes.Clear();
    model_.branchEnds.Clear();
    model_.readErrors.RemoveAll();
    const bool reread = game.loaded == 0 && !games.keptText.empty();
    if (reread)
        LoadFromRollback(games, game);

    // The position is taken only after a possible re-read, so it comes from the game's read nodes;
    // a saved first line then overrides the reset done above.
    TakePosition();
    if (const auto line = paneLines_.find(game.serial); line != paneLines_.end())
        display_.SetMovePaneFirstLine(line->second);
    SetSideToMoveText();
    // Each part is drawn into the back buffer before being shown; the move list's lines are
    // rebuilt before it is repainted because they belong to the game just selected.
    display_.RepaintBoard();
    display_.ShowBoard();
    display_.RefreshMovePane();
    display_.RepaintMovePane();
    display_.ShowMovePane();
    display_.ShowNodeComments();
    display_.ShowPreviewNode();
    UpdateCaption();
    // The errors of the game read again are offered over the game shown whole: the window is
    // painted while the question waits.
    if (reread && !model_.readErrors.IsEmpty())
        model_.readErrors.Display(model_.ui, model_.settings.tempDirectory, "Varnoth",
                                  model_.settings.fileViewer);
}

void GameSelection::GoToNode(NodeRef node, bool quiet) {
    SGridFrame* game = Collection().current;
    if (game == nullptr || node == kNoNode || game->current() == node)
        return;
    game->SetCurrent(node);
    TakePosition();
    if (quiet)
        return;
    // FindKings runs after TakePosition so that it searches the new node's board.
    game->FindKings(document_.board);
    SetSideToMoveText();
    display_.RepaintBoard();
    display_.RepaintMovePane();
    display_.ShowBoard();
    display_.ShowMovePane();
    display_.ShowNodeComments();
}

void GameSelection::ShowAfterLoad() {
    TakePosition();
    if (SGridFrame* game = Collection().current)
        game->FindKings(document_.board);
    UpdateCaption();
    SetSideToMoveText();
    display_.RepaintBoard();
    display_.ShowBoard();
    display_.RefreshMovePane();
    display_.RepaintMovePane();
    display_.ShowMovePane();
    display_.ShowNodeComments();
    // An open board preview shows the new collection's position, as after selecting a game: the
    // node it showed was one of the games just replaced.
    display_.ShowPreviewNode();
}

void GameSelection::SetSideToMoveText() {
    infoLine_ = SideToMoveText(document_.sideToMove);
}

std::string GameSelection::Caption() const {
    const LoadedCollection& games = Collection();
    // The place is 1-based: the third of ten games gives place 3 and total 10.
    return CaptionText(document_.Path(), static_cast<int>(CurrentIndex()) + 1,
                       static_cast<int>(games.size()), games.current);
}

void GameSelection::UpdateCaption() {
    display_.SetCaption(Caption());
}

} // namespace varnoth
