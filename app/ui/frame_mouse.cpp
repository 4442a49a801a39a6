// app/ui/frame_mouse.cpp: the main window's mouse and keys: two-click move entry on the board,
// clicks in the move list (a side line's move brought forward), the node, square and keyboard
// menus on the right button and the menu key, the window's own keys, the pass, invalid-move,
// neighbouring-branch and tree-scrolling commands, and the collection's reordering.
#include "app/core/board_input.h"
#include "app/core/board_squares.h"
#include "app/core/bookmark_commands.h"
#include "app/core/context_menus.h"
#include "app/core/game_reorder.h"
#include "app/core/main_menu.h"
#include "app/core/move_list_box.h"
#include "app/core/navigation_commands.h"
#include "app/ui/board_canvas.h"
#include "app/ui/frame_files.h"
#include "app/ui/frame_win.h"
#include "app/ui/key_names.h"
#include "game/game_record.h"
#include "game/preview_lines.h"

#include <wx/menu.h>

namespace varnoth {

namespace {

// Command ids of the six tree-scrolling commands; RegisterMouseCommands pairs each with a
// ScrollRequest, and each reaches ScrollMovePane through the dispatcher.
constexpr int kCmdTreeLineUp = 1824;
constexpr int kCmdTreeLineDown = 1834;
constexpr int kCmdTreePageUp = 1844;
constexpr int kCmdTreePageDown = 1854;
constexpr int kCmdTreeTop = 1864;
constexpr int kCmdTreeBottom = 1874;

// Half-open test: the left and top edges count as inside, the right and bottom edges do not.
// Example: with left 10 and right 20, x 19 is inside and x 20 is outside, so a pane of width 0
// contains no point.
bool Inside(const PaneRect& rect, wxPoint at) {
    return at.x >= rect.left && at.x < rect.right && at.y >= rect.top && at.y < rect.bottom;
}

/// The window's own name of the key of event, as BoardKeyActionOf takes it.
std::string BoardKeyName(const wxKeyEvent& event) {
    // Escape and both menu key codes get fixed names; every other key takes ShortcutKeyName's
    // name, so board keys are named the same way as shortcuts.
    switch (event.GetKeyCode()) {
    case WXK_ESCAPE:
        return "Escape";
    case WXK_MENU:
    case WXK_WINDOWS_MENU:
        return "Menu";
    default:
        return ShortcutKeyName(event);
    }
}

} // namespace

void FrameWin::RegisterMouseCommands() {
    // input_ works on the shown collection and sends its commands back through Dispatch, so moves
    // made by clicks take the same path as menu entries; files_ and canvas_ must already exist
    // here.
    input_ = std::make_unique<BoardInput>(files_->shown, [this](int id) { return Dispatch(id); });
    canvas_->Bind(wxEVT_RIGHT_DOWN, &FrameWin::OnCanvasRightDown, this);
    canvas_->Bind(wxEVT_RIGHT_UP, &FrameWin::OnCanvasRightUp, this);
    // The toolkit may turn the menu key into a context-menu request of its own (without a
    // position); right-button requests are the button handlers' above.
    canvas_->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
        // Only the keyboard's request, which comes without a position, opens a menu here.
        if (event.GetPosition() == wxDefaultPosition) {
            ShowKeyboardMenu();
        }
    });

    commands_.Add(kCmdPass, [this] { input_->Pass(); });
    commands_.Add(kCmdInvalidMove, [this] { input_->AskInvalidMove(); });
    commands_.Add(kCmdNeighbouringBranch, [this] { input_->TurnBranches(false); });
    // Truncate and bookmark act on menuNode_, the node last clicked or right-clicked in the move
    // list; their enable checks grey them out when no node is set.
    commands_.Add(
        kCmdTruncateAtNode, [this] { Navigation().Truncate(menuNode_, true); },
        [this] { return menuNode_ != kNoNode; });
    commands_.Add(
        kCmdNodeBookmark,
        [this] {
            int number = 0;
            // Toggles the bookmark: a node that has one loses it, and a node without one gets one.
            if (GetCurrentGame()->FindBookmark(menuNode_, &number)) {
                Bookmarks().RemoveBookmark(menuNode_);
            } else {
                Bookmarks().AddBookmark(menuNode_, true, 0);
            }
        },
        [this] { return menuNode_ != kNoNode && GetCurrentGame() != nullptr; });
    const std::pair<int, ScrollRequest> scrolls[] = {
        {kCmdTreeLineUp, ScrollRequest::LineUp}, {kCmdTreeLineDown, ScrollRequest::LineDown},
        {kCmdTreePageUp, ScrollRequest::PageUp}, {kCmdTreePageDown, ScrollRequest::PageDown},
        {kCmdTreeTop, ScrollRequest::Top},       {kCmdTreeBottom, ScrollRequest::Bottom}};
    for (const auto& [id, request] : scrolls) {
        // The init-capture copies the structured binding into the lambda, so each command keeps
        // its own request after the loop ends.
        commands_.Add(id, [this, request = request] { ScrollMovePane(request); });
    }
}

BoardInput& FrameWin::Input() {
    return *input_;
}

std::optional<FileRow> FrameWin::PickedSquare() {
    // Before RegisterMouseCommands has run there is no input_, and no square counts as picked.
    return input_ ? input_->PickedSquare() : std::nullopt;
}

std::optional<FileRow> FrameWin::SquareAt(wxPoint at) const {
    // Maps a canvas point to a square through the current layout and cell size; empty when the
    // point lies off the board.
    return HitTestBoard(BoardPlace{layout_.boardClip, layout_.boardX, layout_.boardY, cellSize_},
                        at.x, at.y);
}

void FrameWin::OnCanvasLeftDown(wxMouseEvent& event) {
    CommitComments(); // a click acts like a command: what was typed is stored first
    const wxPoint at = event.GetPosition();
    const PaneRect& rect = layout_.movePane;
    if (Inside(rect, at)) {
        // Cleared first, so a click that hits no node leaves the node commands disabled.
        menuNode_ = kNoNode;
        const SWnd& pane = *moveList_->Pane();
        const int line = pane.FindLine(at.x - rect.left, at.y - rect.top);
        const NodeRef node = pane.NodeAtPoint(at.x - rect.left, line);
        if (node != kNoNode && GetCurrentGame() != nullptr) {
            const std::vector<SPreviewLine>& lines = moveList_->Lines().Lines();
            // A line whose first character is kLineSideLine shows a side line; its move is brought
            // forward before the jump to it.
            if (lines[line].text.size() > 0 && lines[line].text[0] == kLineSideLine) {
                input_->BringForward(node);
            }
            GoToNode(node, false);
            menuNode_ = node;
        }
    } else if (const auto square = SquareAt(at)) {
        input_->ClickSquare(*square);
    } else {
        event.Skip(); // the bars' own handling
    }
    // Every left click gives the canvas the focus, so the following keys go to the board.
    canvas_->SetFocus();
}

void FrameWin::OnCanvasRightDown(wxMouseEvent& event) {
    rightPress_ = event.GetPosition();
}

void FrameWin::OnCanvasRightUp(wxMouseEvent& event) {
    // (-1, -1) means no pending press; it is set again after each release, so only a release that
    // follows a press on the canvas counts.
    if (rightPress_ == wxPoint(-1, -1)) {
        return; // no press of ours: ignored
    }
    const wxPoint press = rightPress_;
    const wxPoint release = event.GetPosition();
    rightPress_ = wxPoint(-1, -1);
    SGridFrame* game = GetCurrentGame();
    if (game == nullptr) {
        return;
    }
    const PaneRect& rect = layout_.movePane;
    // The node menu opens only when press and release fall on the same line and the same node;
    // dragging from one node to another opens nothing.
    if (Inside(rect, release)) {
        if (!Inside(rect, press)) {
            return;
        }
        const SWnd& pane = *moveList_->Pane();
        const int line = pane.FindLine(release.x - rect.left, release.y - rect.top);
        const NodeRef node = pane.NodeAtPoint(release.x - rect.left, line);
        const int pressLine = pane.FindLine(press.x - rect.left, press.y - rect.top);
        if (node == kNoNode || pressLine != line ||
            pane.NodeAtPoint(press.x - rect.left, pressLine) != node) {
            return;
        }
        const std::string& text = moveList_->Lines().Lines()[line].text;
        // An empty line counts as code '\r'; OpensNodeMenu decides from the line's code whether
        // the node menu opens.
        const char code = text.empty() ? '\r' : text[0];
        if (OpensNodeMenu(code)) {
            menuNode_ = node;
            ShowContextMenu(NodeMenu(*game, node, code), release);
        }
        return;
    }
    const auto pressSquare = SquareAt(press);
    const auto releaseSquare = SquareAt(release);
    // Press and release squares may differ, as when the button goes down on one square and up on
    // another; the pair is stored and passed to Bookmarks before the menu opens.
    if (pressSquare && releaseSquare) {
        pressSquare_ = *pressSquare;
        releaseSquare_ = *releaseSquare;
        Bookmarks().SetSquares(pressSquare_, releaseSquare_); // what the menu's commands act on
        ShowContextMenu(SquareMenu(*game, pressSquare_, releaseSquare_, game->flipped != 0),
                        release);
    }
}

bool FrameWin::OnBoardKey(const wxKeyEvent& event) {
    // digit receives the digit of a digit key; the keyboard-menu action is handled here and every
    // other action by BoardInput, whose result tells whether the key was used.
    int digit = 0;
    const BoardKeyAction action =
        BoardKeyActionOf(BoardKeyName(event), ShortcutModifiers(event), &digit);
    if (action == BoardKeyAction::ShowKeyboardMenu) {
        ShowKeyboardMenu();
        return true;
    }
    return input_->OnKey(action, digit);
}

void FrameWin::ShowKeyboardMenu() {
    if (const SGridFrame* game = GetCurrentGame()) {
        // The menu opens at the board's top, eight cells right of its left edge: boardX 20 with
        // cellSize 40 gives x 340.
        ShowContextMenu(KeyboardMenu(*game),
                        wxPoint(layout_.boardX + 8 * cellSize_, layout_.boardY));
    }
}

void FrameWin::ShowContextMenu(const ContextMenu& items, wxPoint at) {
    // A set menuChooser_ replaces the popup; when it returns 0, nothing is dispatched.
    if (menuChooser_) {
        if (const int id = menuChooser_(items, at)) {
            Dispatch(id);
        }
        return;
    }
    wxMenu menu;
    for (const ContextMenuItem& item : items) {
        // Id 0 stands for a separator; each other entry is enabled by its command's own check at
        // the moment the menu opens.
        if (item.id == 0) {
            menu.AppendSeparator();
        } else {
            menu.Append(MenuItemId(item.id), wxString::FromUTF8(item.label));
            menu.Enable(MenuItemId(item.id), commands_.IsEnabled(item.id));
        }
    }
    // The chosen entry goes through the dispatcher, like every menu entry.
    const int chosen = canvas_->GetPopupMenuSelectionFromUser(menu, at);
    // wxID_NONE means the menu was dismissed without a choice.
    if (chosen != wxID_NONE) {
        Dispatch(chosen);
    }
}

void FrameWin::SwapGames(const SGridFrame& a, const SGridFrame& b) {
    // varnoth:: names the free function that this member's name would hide; the caption is renewed
    // only when the swap took place.
    if (varnoth::SwapGames(document_.Collection(), a, b)) {
        Shown().UpdateCaption();
    }
}

void FrameWin::MoveGame(const SGridFrame& game, int n) {
    // The caption is renewed only when the free function reports that the game was moved.
    if (varnoth::MoveGame(document_.Collection(), game, n)) {
        Shown().UpdateCaption();
    }
}

} // namespace varnoth
