// app/ui/frame_comments.cpp: the main window's two comment windows: made with the window, placed
// by the layout, refreshed with the current node, and the texts typed in them stored.
#include "app/core/app_session.h"
#include "app/core/comment_preview.h"
#include "app/core/move_list_box.h"
#include "app/ui/board_canvas.h"
#include "app/ui/comment_preview_win.h"
#include "app/ui/frame_win.h"
#include "game/game_record.h"

namespace varnoth {

void FrameWin::CreateCommentWindows() {
    const LogFontRecord& font = services_.session.Settings().Role(FontRoleIndex::Comment).font;
    for (const int mode : {kPreMoveCommentPane, kCommentPane}) {
        commentWindows_[mode] = new SDlgCommentPreview(canvas_, *this, services_.model, mode, font);
        commentWindows_[mode]->Hide();
    }
}

void FrameWin::PlaceCommentWindows() {
    const bool showPre = services_.session.Settings().showPreCommentWindow;
    for (const int mode : {kPreMoveCommentPane, kCommentPane}) {
        SDlgCommentPreview& window = *commentWindows_[mode];
        const PaneRect& r =
            mode == kPreMoveCommentPane ? layout_.preCommentWindow : layout_.commentWindow;
        const bool show = (mode == kCommentPane || showPre) && r.Width() > 0 && r.Height() > 0;
        if (show) {
            window.SetSize(r.left, r.top, r.Width(), r.Height());
        }
        window.Show(show);
        if (show) {
            window.ResizeEdit();
        }
    }
}

void FrameWin::CommitComments() {
    for (SDlgCommentPreview* window : commentWindows_) {
        if (window != nullptr) {
            window->Commit();
        }
    }
}

void FrameWin::ShowNodeComments() {
    const SGridFrame* game = GetCurrentGame();
    for (SDlgCommentPreview* window : commentWindows_) {
        if (window != nullptr) {
            window->Refresh(game != nullptr ? game->current() : kNoNode);
        }
    }
}

void FrameWin::SetNodeComment(NodeRef node, int kind, const std::string& text) {
    SGridFrame* game = GetCurrentGame();
    if (game == nullptr || node == kNoNode) {
        return;
    }
    std::string stored = text;
    game->SetComment(kind, 1, node, &stored);
    // The game is written from its tree from now on, so that saving keeps the new text.
    game->MarkChanged(kTreeChanged);
    document_.modified = true;

    // A new text stands under the shown move's row (after its marks, if any): scroll it into
    // view when the row is at the bottom of the pane.
    SWnd& pane = *moveList_->Pane();
    if (node == game->current() && pane.ShownLine() >= 0) {
        const int below = pane.Rows() - 1 - (pane.ShownLine() - pane.FirstDrawnLine());
        int bookmark = 0;
        const SMoveNode& n = services_.model.pools.Node(node);
        const bool marks = n.diagram() || node == game->primary() || n.composed() ||
                           game->FindBookmark(node, &bookmark);
        moveList_->ScrollBy(CommentScrollLines(below, marks));
    }
    RefreshMovePane();
    RepaintMovePane();
    ShowMovePane();
    ShowNodeComments();
}

} // namespace varnoth
