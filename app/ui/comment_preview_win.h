// app/ui/comment_preview_win.h: SDlgCommentPreview, a borderless text pane beside the board that
// shows and edits the current node's pre-move comment (mode 0) or comment (mode 1); its logic
// lives in app/core/comment_preview.h.
#pragma once

#include "app/core/comment_preview.h"

#include <string>
#include <wx/panel.h>

namespace varnoth {

class FrameWin;
class SEdit2;
struct LogFontRecord;

class SDlgCommentPreview final : public wxPanel {
  public:
    /// A pane of mode on parent (the frame's canvas) for frame's current game; it shows the
    /// current node's text at once. font is the comment font.
    SDlgCommentPreview(wxWindow* parent, FrameWin& frame, ModelContext& model, int mode,
                       const LogFontRecord& font);

    /// Shows node's text of the pane's mode in place of whatever the pane held (typing not yet
    /// stored is dropped) and remembers the node.
    int Refresh(NodeRef node);
    /// Stores the typed text for the node through the frame when the user changed what the
    /// edit held after the last Refresh, then shows the node again; the selection goes, the caret
    /// stays in view. The frame calls it before any of its commands runs and before it closes, and
    /// the pane when it loses the focus, so that nothing typed is lost.
    void Commit();
    /// Gives the edit the comment font again and measures the least size it can be laid out in.
    void ApplyFont(const LogFontRecord& font);
    /// The edit fills the client area less 2 pixels on each side, but never less than its least
    /// size.
    void ResizeEdit();
    /// The least size the toolkit can lay the edit out in (with its scroll bar), measured when
    /// its font was given.
    wxSize LeastEditSize() const { return leastEdit_; }

    SEdit2& GetEdit() { return *edit_; }
    int Mode() const { return text_.mode(); }
    NodeRef Node() const { return text_.node(); }

  private:
    /// The edit gained the focus: see PaneFocusAfter.
    void OnFocused();

    FrameWin& frame_;
    CommentPreviewText text_;
    SEdit2* edit_ = nullptr;
    wxSize leastEdit_;
};

} // namespace varnoth
