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

// Any value other than kBlack is named White, so a side code outside the two sides reads as White
// in the question text.
const char* SideName(int sideToMove) {
    return sideToMove == kBlack ? "Black" : "White";
}

bool SameSquare(FileRow a, FileRow b) {
    return a.file == b.file && a.row == b.row;
}

} // namespace

// The side's name opens both sentences, and the lines are joined with CR LF pairs so a message box
// shows them broken as written.
std::string InvalidMoveQuestion(int sideToMove) {
    const std::string side = SideName(sideToMove);
    return "It is " + side + " to move.\r\n" + side +
           "'s next move can be permitted to be an invalid one.\r\n\r\n"
           "Do you wish to make an invalid move?";
}

BoardInput::BoardInput(GameSelection& shown, std::function<bool(int)> dispatch)
    : shown_(shown), dispatch_(std::move(dispatch)) {}

// A click with no valid pick is a first click; a click while HasPendingClick holds is the second.
// A pick counts only at the game serial and node it was made at, so going to another node or game
// silently turns the next click back into a first click.
void BoardInput::ClickSquare(FileRow square) {
    SGridFrame* game = Game();
    if (game == nullptr || !OnBoard(square.file, square.row))
        return;
    CollectionDocument& document = shown_.Document();
    GameDisplay& display = shown_.Display();
    const bool reversed = game->flipped != 0;
    // A stale pick from another node or game is dropped before a new one is tried. The square byte
    // is tested against sideToMove as a bit mask, so only a square holding the mover's piece is
    // picked. The board is redrawn in both cases so that any old inverted square disappears.
    if (!HasPendingClick()) {
        picked_.reset();
        if (document.board[BoardIndexOf(square, reversed)] & document.sideToMove)
            picked_ = PickedClick{game->serial, game->current(), square};
        display.RepaintBoard();
        display.ShowBoard();
        return;
    }
    const FileRow from = picked_->square;
    // A click on the picked square keeps the pick and draws nothing, so the user can still finish
    // the move from it.
    if (SameSquare(from, square))
        return;

    // A pawn reaching its last rank (row 0 of the view for White, row 7 for Black; the other
    // way round on a reversed board) asks for its new piece.
    const std::uint8_t piece = document.board[BoardIndexOf(from, reversed)];
    // Worked example: unreversed, a White pawn clicked onto view row 0 asks for a piece. On a
    // reversed board the same rank shows as view row 7, so 7 is the row tested.
    const int whiteLast = reversed ? 7 : 0;
    const int blackLast = reversed ? 0 : 7;
    const bool lastRank = (document.sideToMove == kWhite && square.row == whiteLast) ||
                          (document.sideToMove == kBlack && square.row == blackLast);
    // The piece is read from the picked square, mapped through reversed as the first click was.
    // Only a pawn moving onto its last rank asks for its new piece; every other move asks for
    // none.
    PlayMove(from, square, (piece & kPawn) && lastRank ? kAskPromotion : kNoPromotion);
}

// The request carries the invalid-move permission as it stands at this moment. The permission and
// the pick are cleared before EnterMove, so a refused move also uses up the permission and the
// redrawn board shows no inverted square.
bool BoardInput::PlayMove(FileRow from, FileRow to, std::uint8_t promotion) {
    SGridFrame* game = Game();
    if (game == nullptr)
        return false;
    const MoveRequest request{from, to, promotion, InvalidMoveAllowed()};
    if (request.mayBeIrregular)
        invalidMoveGame_.reset(); // used up by this move, whatever becomes of it
    picked_.reset();
    CollectionDocument& document = shown_.Document();
    const MoveResult result =
        EnterMove(shown_.Model(), document.board, *game, request, kEntryInteractive,
                  static_cast<std::uint8_t>(document.sideToMove));
    GameDisplay& display = shown_.Display();
    // The collection is marked changed only when the tree grew or was altered. Following a move
    // already in the tree changes nothing that needs saving.
    if (result.treeChanged)
        document.modified = true;
    // The side to move is worked out again from the current node, whether or not the move went in:
    // if White made the node's move, Black moves next. The kings are then found again on the board
    // EnterMove left.
    document.sideToMove = game->Node(game->current()).whiteMoved() ? kBlack : kWhite;
    game->FindKings(document.board);
    if (result.entered) {
        shown_.SetSideToMoveText();
        display.RepaintBoard();
        display.RefreshMovePane();
        display.RepaintMovePane();
        display.ShowBoard();
        display.ShowMovePane();
    } else {
        shown_.SetInfoLine(result.refusal);
        display.RepaintBoard();
        display.ShowBoard();
    }
    display.ShowNodeComments();
    return result.entered;
}

// A pass is encoded as a move from the view square (0, 0) to itself. PlayMove already reads this
// as a pass, and the pick is cleared once more afterwards.
bool BoardInput::Pass() {
    const bool entered = PlayMove(FileRow{0, 0}, FileRow{0, 0}, kNoPromotion);
    picked_.reset();
    return entered;
}

// The permission is withdrawn before the question is asked, so "No" or having no game leaves none.
// A "Yes" ties the permission to the game's serial number, not to a node.
void BoardInput::AskInvalidMove() {
    invalidMoveGame_.reset();
    const std::string question = InvalidMoveQuestion(shown_.Document().sideToMove);
    const SGridFrame* game = Game();
    if (shown_.Model().ui.MessageBox(question, "CmInvalid()", MB_YESNO | MB_ICONQUESTION) ==
            IDYES &&
        game != nullptr)
        invalidMoveGame_ = game->serial;
}

// The permission belongs to one game. While another game is shown this returns false, but the
// stored serial is kept, so the permission comes back when that game is shown again.
bool BoardInput::InvalidMoveAllowed() const {
    const SGridFrame* game = Game();
    return game != nullptr && invalidMoveGame_ == game->serial;
}

// The test is has_value rather than HasPendingClick, so a stale pick from another node or game
// also causes one redraw.
void BoardInput::CancelClick() {
    const bool pending = picked_.has_value();
    ForgetClick();
    if (pending) {
        shown_.Display().RepaintBoard();
        shown_.Display().ShowBoard();
    }
}

void BoardInput::ForgetClick() {
    picked_.reset();
}

// The game serial and the current node must both still match the first click for a pick to be
// pending.
bool BoardInput::HasPendingClick() const {
    const SGridFrame* game = Game();
    return game != nullptr && picked_ && picked_->serial == game->serial &&
           picked_->node == game->current();
}

// A stale pick is discarded here, lazily, the first time the board is drawn after the node or game
// has changed.
std::optional<FileRow> BoardInput::PickedSquare() {
    if (picked_ && !HasPendingClick())
        picked_.reset();
    if (!picked_)
        return std::nullopt;
    return picked_->square;
}

// When BringBranchForward refuses, nothing is marked or redrawn. On success the current node stays
// where it is; only the move list is rebuilt.
bool BoardInput::BringForward(NodeRef node) {
    SGridFrame* game = Game();
    if (game == nullptr || !BringBranchForward(*game, node))
        return false;
    shown_.Document().modified = true;
    shown_.Display().RefreshMovePane();
    shown_.Display().RepaintMovePane();
    shown_.Display().ShowMovePane();
    return true;
}

// RotateBranches returns kNoNode when there is no junction above the current node, and then the
// collection stays unmarked. Otherwise the new continuation becomes the shown node.
void BoardInput::TurnBranches(bool backwards) {
    ForgetClick();
    SGridFrame* game = Game();
    if (game == nullptr)
        return;
    const NodeRef continuation = RotateBranches(*game, backwards);
    if (continuation == kNoNode)
        return;
    shown_.Document().modified = true;
    shown_.Display().RefreshMovePane();
    shown_.GoToNode(continuation, false);
}

// The digit is stored as its character '0'..'9'. When the game reports no change, the collection
// is not marked and the move list is not redrawn.
void BoardInput::StorePosition(int digit) {
    SGridFrame* game = Game();
    if (game == nullptr || !game->StorePosition('0' + digit))
        return;
    shown_.Document().modified = true;
    shown_.Display().RefreshMovePane();
    shown_.Display().RepaintMovePane();
    shown_.Display().ShowMovePane();
}

// An empty slot, or a slot holding the node already shown, does nothing. The main line is made to
// pass through the stored node before going there.
void BoardInput::RecallPosition(int digit) {
    SGridFrame* game = Game();
    if (game == nullptr)
        return;
    const NodeRef node = game->GetStoredPosition('0' + digit);
    if (node == kNoNode || node == game->current())
        return;
    if (game->PromoteLine(node)) {
        // The main line changed: the game is saved again in full, and the list shows the change.
        game->MarkChanged(kTreeChanged);
        shown_.Document().modified = true;
        shown_.Display().RefreshMovePane();
    }
    shown_.GoToNode(node, false);
}

// The step and delete keys go through dispatch_, so the window's own enabling rules apply to them.
// Their result is ignored: the key counts as handled even when the command was refused.
// ShowKeyboardMenu and None return false so that the window can handle them.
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
    // This is reached only by a value outside the enumerators listed.
    return false;
}

} // namespace varnoth
