// app/ui/frame_move_list.cpp: the main window's move-list pane: made with the window, drawn into
// the back buffer at its rectangle and scrolled by the wheel and the scroll commands (clicks in it
// are the mouse handling's); an open board preview follows the current node, or the move the
// pointer rests on.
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
    explicit FrameGames(const CollectionDocument& document) : document_(document) {}
    int GetGameNumber(const SGridFrame& game) const override {
        return document_.Collection().GetGameNumber(game);
    }
    int GetGameCount() const override { return document_.Collection().GetGameCount(); }
    SGridFrame* GetCurrentGame() const override { return document_.Collection().GetCurrentGame(); }

  private:
    const CollectionDocument& document_;
};

} // namespace

void FrameWin::CreateMoveList() {
    const AppSettings& user = services_.session.Settings();
    moveListGames_ = std::make_unique<FrameGames>(document_);
    moveListText_ = std::make_unique<GlyphMoveListText>(user);
    moveList_ = std::make_unique<SBox>(services_.model, *moveListGames_, 0);
    moveList_->CreatePane(*moveListText_, GlyphMoveListText::ColoursOf(user));
    moveList_->Refresh();
    canvas_->Bind(wxEVT_LEFT_DOWN, &FrameWin::OnCanvasLeftDown, this);
    canvas_->Bind(wxEVT_MOUSEWHEEL, &FrameWin::OnCanvasWheel, this);
    canvas_->Bind(wxEVT_MOTION, &FrameWin::OnCanvasMotion, this);
}

void FrameWin::RefreshMovePane() {
    if (layout_.movePane.Width() > 0) {
        moveList_->Refresh();
        moveListStale_ = false;
    } else {
        // No place yet (the first load runs before the first layout) or none now: the lines are
        // built when the pane is next drawn, so that it never shows another game's lines.
        moveListStale_ = true;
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
    if (moveListStale_) {
        moveList_->Refresh();
        moveListStale_ = false;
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

void FrameWin::OnCanvasMotion(wxMouseEvent& event) {
    event.Skip(); // the board's own handling too
    // While the board preview is open, it shows the move the pointer rests on.
    auto* preview = dynamic_cast<SDlgPreview*>(previewWindow_);
    if (preview == nullptr || layout_.movePane.Width() <= 0) {
        return;
    }
    const wxPoint at = event.GetPosition();
    const NodeRef node = hover_.NodeToShow(*moveList_->Pane(), layout_.movePane, at.x, at.y);
    if (node != kNoNode) {
        preview->SetNode(node);
    }
}

void FrameWin::ShowPreviewNode() {
    const SGridFrame* game = GetCurrentGame();
    if (auto* preview = dynamic_cast<SDlgPreview*>(previewWindow_); preview && game != nullptr) {
        preview->SetNode(game->current());
    }
}

} // namespace varnoth
