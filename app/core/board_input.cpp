// app/core/board_input.cpp: two-click move entry, pass, invalid moves, branch order and stored
// positions, as the main window's mouse and keys ask for them.
#include "app/core/board_input.h"

#include "app/core/board_squares.h"
#include "app/core/navigation_commands.h"
#include "game/branch_order.h"
#include "game/move_entry.h"
#include "support/ui_services.h"

namespace varnoth {

namespace {

const char* SideName(int sideToMove) {
    return sideToMove == kBlack ? "Black" : "White";
}

bool SameSquare(FileRow a, FileRow b) {
    return a.file == b.file && a.row == b.row;
}

} // namespace

std::string InvalidMoveQuestion(int sideToMove) {
    const std::string side = SideName(sideToMove);
    return "It is " + side + " to move.\r\n" + side +
           "'s next move can be permitted to be an invalid one.\r\n\r\n"
           "Do you wish to make an invalid move?";
}

BoardInput::BoardInput(GameSelection& shown, std::function<bool(int)> dispatch)
    : shown_(shown), dispatch_(std::move(dispatch)) {}

void BoardInput::ClickSquare(FileRow square) {
    SGridFrame* game = Game();
    if (game == nullptr || !OnBoard(square.file, square.row))
        return;
    MoveEntryState& entry = shown_.Model().entry;
    ShownState& state = shown_.State();
    GameDisplay& display = shown_.Display();
    const bool reversed = game->flipped != 0;
    if (!HasPendingClick()) {
        entry.pendingClickNode = kNoNode;
        if (state.board[BoardIndexOf(square, reversed)] & state.sideToMove) {
            entry.pendingClickNode = game->current;
            entry.from = square;
        }
        display.RepaintBoard();
        display.ShowBoard();
        return;
    }
    if (SameSquare(entry.from, square))
        return;

    entry.to = square;
    // A pawn reaching its last rank (row 0 of the view for White, row 7 for Black; the other
    // way round on a reversed board) asks for its new piece.
    const std::uint8_t piece = state.board[BoardIndexOf(entry.from, reversed)];
    const int whiteLast = reversed ? 7 : 0;
    const int blackLast = reversed ? 0 : 7;
    const bool lastRank = (state.sideToMove == kWhite && square.row == whiteLast) ||
                          (state.sideToMove == kBlack && square.row == blackLast);
    const std::uint8_t promotion = (piece & kPawn) && lastRank ? kAskPromotion : kNoPromotion;
    std::int16_t changed = 0;
    const int entered = EnterMove(shown_.Model(), state.board, *game, &changed, kEntryInteractive,
                                  static_cast<std::uint8_t>(state.sideToMove), promotion);
    AfterEntry(entered, changed);
}

bool BoardInput::Pass() {
    SGridFrame* game = Game();
    MoveEntryState& entry = shown_.Model().entry;
    int entered = 0;
    if (game != nullptr) {
        entry.from = entry.to = FileRow{0, 0};
        std::int16_t changed = 0;
        entered =
            EnterMove(shown_.Model(), shown_.State().board, *game, &changed, kEntryInteractive,
                      static_cast<std::uint8_t>(shown_.State().sideToMove), kNoPromotion);
        AfterEntry(entered, changed);
    }
    entry.pendingClickNode = kNoNode;
    entry.from = FileRow{-1, -1};
    return entered != 0;
}

void BoardInput::AfterEntry(int entered, std::int16_t changed) {
    SGridFrame& game = *Game();
    ShownState& state = shown_.State();
    GameDisplay& display = shown_.Display();
    if (changed)
        state.modified = true;
    state.sideToMove = game.Node(game.current).whiteMoved() ? kBlack : kWhite;
    game.FindKings(state.board);
    if (entered) {
        shown_.SetSideToMoveText();
        display.RepaintBoard();
        display.RefreshMovePane();
        display.RepaintMovePane();
        display.ShowBoard();
        display.ShowMovePane();
    } else {
        shown_.SetInfoLine(shown_.Model().entry.moveMessage);
        display.RepaintBoard();
        display.ShowBoard();
    }
    display.ShowNodeComments();
}

void BoardInput::AskInvalidMove() {
    MoveEntryState& entry = shown_.Model().entry;
    entry.allowInvalidMove = 0;
    const std::string question = InvalidMoveQuestion(shown_.State().sideToMove);
    if (shown_.Model().ui.MessageBox(question, "CmInvalid()", MB_YESNO | MB_ICONQUESTION) == IDYES)
        entry.allowInvalidMove = 1;
}

void BoardInput::CancelClick() {
    const bool pending = shown_.Model().entry.pendingClickNode != kNoNode;
    ForgetClick();
    if (pending) {
        shown_.Display().RepaintBoard();
        shown_.Display().ShowBoard();
    }
}

void BoardInput::ForgetClick() {
    shown_.Model().entry.pendingClickNode = kNoNode;
    shown_.Model().entry.from = FileRow{-1, -1};
}

bool BoardInput::HasPendingClick() const {
    const SGridFrame* game = Game();
    const NodeRef pending = shown_.Model().entry.pendingClickNode;
    return game != nullptr && pending != kNoNode && pending == game->current;
}

std::optional<FileRow> BoardInput::PickedSquare() {
    MoveEntryState& entry = shown_.Model().entry;
    if (entry.pendingClickNode != kNoNode && !HasPendingClick())
        entry.pendingClickNode = kNoNode;
    if (entry.pendingClickNode == kNoNode || !OnBoard(entry.from.file, entry.from.row))
        return std::nullopt;
    return entry.from;
}

bool BoardInput::BringForward(NodeRef node) {
    SGridFrame* game = Game();
    if (game == nullptr || !BringBranchForward(*game, node))
        return false;
    shown_.State().modified = true;
    shown_.Display().RefreshMovePane();
    shown_.Display().RepaintMovePane();
    shown_.Display().ShowMovePane();
    return true;
}

void BoardInput::TurnBranches(bool backwards) {
    ForgetClick();
    SGridFrame* game = Game();
    if (game == nullptr)
        return;
    const NodeRef continuation = RotateBranches(*game, backwards);
    if (continuation == kNoNode)
        return;
    shown_.State().modified = true;
    shown_.Display().RefreshMovePane();
    shown_.GoToNode(continuation, false);
}

void BoardInput::StorePosition(int digit) {
    SGridFrame* game = Game();
    if (game == nullptr || !game->StorePosition('0' + digit))
        return;
    shown_.State().modified = true;
    shown_.Display().RefreshMovePane();
    shown_.Display().RepaintMovePane();
    shown_.Display().ShowMovePane();
}

void BoardInput::RecallPosition(int digit) {
    SGridFrame* game = Game();
    if (game == nullptr)
        return;
    const NodeRef node = game->GetStoredPosition('0' + digit);
    if (node == kNoNode || node == game->current)
        return;
    if (game->PromoteLine(node)) {
        // The main line changed: the game is saved again in full, and the list shows the change.
        game->MarkChanged(kTreeChanged);
        shown_.State().modified = true;
        shown_.Display().RefreshMovePane();
    }
    shown_.GoToNode(node, false);
}

bool BoardInput::OnKey(BoardKeyAction action, int digit) {
    switch (action) {
    case BoardKeyAction::CancelClick:
        CancelClick();
        return true;
    case BoardKeyAction::StepBack:
        dispatch_(kCmdPreviousPosition);
        return true;
    case BoardKeyAction::StepForward:
        dispatch_(kCmdNextPosition);
        return true;
    case BoardKeyAction::DeleteMove:
        dispatch_(kCmdDeleteCurrentMove);
        return true;
    case BoardKeyAction::RotateForward:
    case BoardKeyAction::RotateBackward:
        TurnBranches(action == BoardKeyAction::RotateBackward);
        return true;
    case BoardKeyAction::StorePosition:
        StorePosition(digit);
        return true;
    case BoardKeyAction::RecallPosition:
        RecallPosition(digit);
        return true;
    case BoardKeyAction::ShowKeyboardMenu:
    case BoardKeyAction::None:
        return false;
    }
    return false;
}

} // namespace varnoth
