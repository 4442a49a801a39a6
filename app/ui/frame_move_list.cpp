// app/ui/frame_move_list.cpp: the main window's move-list pane: made with the window, drawn into
// the back buffer at its rectangle, scrolled by the wheel and the scroll commands, and a click
// on a move of the main line going to that move; an open board preview follows the current node.
#include "app/core/app_session.h"
#include "app/core/move_list_box.h"
#include "app/core/move_list_glyphs.h"
#include "app/ui/board_canvas.h"
#include "app/ui/board_preview_win.h"
#include "app/ui/frame_win.h"
#include "game/game_record.h"
#include "support/image_raster.h"

namespace varnoth {

namespace {

/// The frame's current collection as the move list sees it: the collection object itself is
/// replaced when a file is loaded, so every call goes to the one held now.
class FrameGames final : public GameList {
  public:
    explicit FrameGames(const std::unique_ptr<LoadedCollection>& collection)
        : collection_(collection) {}
    int GetGameNumber(const SGridFrame& game) const override {
        return collection_->GetGameNumber(game);
    }
    int GetGameCount() const override { return collection_->GetGameCount(); }
    SGridFrame* GetCurrentGame() const override { return collection_->GetCurrentGame(); }

  private:
    const std::unique_ptr<LoadedCollection>& collection_;
};

// Whether node lies on the main line of game.
bool OnMainLine(const ModelContext& app, const SGridFrame& game, NodeRef node) {
    for (NodeRef at = game.root; at != kNoNode; at = app.pools.Node(at).next()) {
        if (at == node) {
            return true;
        }
    }
    return false;
}

} // namespace

void FrameWin::CreateMoveList() {
    const AppSettings& user = services_.session.Settings();
    moveListGames_ = std::make_unique<FrameGames>(collection_);
    moveListText_ = std::make_unique<GlyphMoveListText>(user);
    moveList_ = std::make_unique<SBox>(services_.model, *moveListGames_, 0);
    moveList_->CreatePane(*moveListText_, GlyphMoveListText::ColoursOf(user));
    moveList_->Refresh();
    canvas_->Bind(wxEVT_LEFT_DOWN, &FrameWin::OnCanvasLeftDown, this);
    canvas_->Bind(wxEVT_MOUSEWHEEL, &FrameWin::OnCanvasWheel, this);
}

void FrameWin::RefreshMovePane() {
    if (layout_.movePane.Width() > 0) {
        moveList_->Refresh();
    }
}

void FrameWin::RepaintMovePane() {
    const PaneRect& rect = layout_.movePane;
    if (rect.Width() <= 0 || canvas_ == nullptr) {
        return;
    }
    if (!(moveList_->rect == rect)) {
        moveList_->MovePane(rect);
    }
    SWnd& pane = *moveList_->Pane();
    pane.Render();
    if (const SMemoryDC* image = pane.Image()) {
        CopyRect(canvas_->Buffer(), {rect.left, rect.top, rect.Width(), rect.Height()}, *image, 0,
                 0);
    }
}

void FrameWin::ShowMovePane() {
    if (layout_.movePane.Width() > 0 && canvas_ != nullptr) {
        canvas_->Present();
    }
}

void FrameWin::ResetMovePaneScroll() {
    moveList_->ResetScroll();
}

int FrameWin::MovePaneFirstLine() const {
    return moveList_->Pane()->FirstVisibleLine();
}

void FrameWin::SetMovePaneFirstLine(int line) {
    moveList_->Pane()->SetFirstVisibleLine(line);
}

void FrameWin::MoveListChanged() {
    RefreshMovePane();
    RepaintMovePane();
    ShowMovePane();
}

void FrameWin::ScrollMovePane(ScrollRequest request, int position) {
    moveList_->Pane()->OnVScroll(request, position);
    RepaintMovePane();
    ShowMovePane();
}

void FrameWin::OnCanvasLeftDown(wxMouseEvent& event) {
    CommitComments(); // a click acts like a command: what was typed is stored first
    const PaneRect& rect = layout_.movePane;
    const wxPoint at = event.GetPosition();
    if (at.x < rect.left || at.x >= rect.right || at.y < rect.top || at.y >= rect.bottom) {
        event.Skip(); // not the pane's: the board's and the bars' own handling
        return;
    }
    const SWnd& pane = *moveList_->Pane();
    const int line = pane.FindLine(at.x - rect.left, at.y - rect.top);
    const NodeRef node = pane.NodeAtPoint(at.x - rect.left, line);
    SGridFrame* game = GetCurrentGame();
    // Moves of side lines are reached by bringing their line forward, which edits the tree; a
    // click here only goes to moves of the main line.
    if (node != kNoNode && game != nullptr && OnMainLine(services_.model, *game, node)) {
        GoToNode(node, false);
    }
    canvas_->SetFocus();
}

void FrameWin::OnCanvasWheel(wxMouseEvent& event) {
    const PaneRect& rect = layout_.movePane;
    const wxPoint at = event.GetPosition();
    if (at.x < rect.left || at.x >= rect.right || at.y < rect.top || at.y >= rect.bottom ||
        event.GetWheelRotation() == 0) {
        event.Skip();
        return;
    }
    ScrollMovePane(event.GetWheelRotation() > 0 ? ScrollRequest::LineUp : ScrollRequest::LineDown);
}

void FrameWin::ShowPreviewNode() {
    const SGridFrame* game = GetCurrentGame();
    if (auto* preview = dynamic_cast<SDlgPreview*>(previewWindow_); preview && game != nullptr) {
        preview->SetNode(game->current);
    }
}

} // namespace varnoth
