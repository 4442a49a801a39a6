// app/core/comment_preview.h: the comment windows' logic without a window: the text of a node
// that a pane shows, as the screen shows it, and what a changed text stores; and how far the
// move list scrolls after a comment was stored so that the new text comes into view.
#pragma once

#include "game/move_node.h"
#include "support/edited_text.h"

#include <optional>
#include <string>
#include <string_view>

namespace varnoth {

class ModelContext;

/// Comment windows: mode 0 the pre-move comment, mode 1 the comment after the move.
inline constexpr int kPreMoveCommentPane = 0;
inline constexpr int kCommentPane = 1;

class CommentPreviewText {
  public:
    /// A pane of the text kind mode over app's texts; no node yet.
    CommentPreviewText(const ModelContext& app, int mode);

    /// Takes node's text of the pane's mode (empty when the node has none, the index holds no
    /// entry or the entry is empty), decoded for the screen (see CommentForDisplay), remembers
    /// the node and returns the text. Until Held says otherwise the box holds it as it is.
    const std::string& Refresh(NodeRef node);

    /// The text as the box holds it once given the text of the last Refresh, which the box may
    /// have changed on the way in: Changed compares with it.
    void Held(std::string_view held) { box_.Filled(loaded_, std::string(held)); }

    /// The bytes to store for the node when edited (the box's text now) differs from what the
    /// box held after the last Refresh, that is when the user edited it; nothing otherwise, so
    /// that a text merely shown is never written back (its stored bytes stay as they are, even
    /// where the screen cannot show them).
    std::optional<std::string> Changed(std::string_view edited) const;

    NodeRef node() const { return node_; }
    int mode() const { return mode_; }
    const std::string& held() const { return box_.Held(); }

  private:
    const ModelContext& app_;
    int mode_;
    NodeRef node_ = kNoNode;
    std::string loaded_;
    EditedText box_;
};

/// What a comment pane does when it gains the keyboard focus.
enum class PaneFocus {
    Keep,          ///< as it is
    DropSelection, ///< kept, with its selection removed and the caret where it was
    ToFrame,       ///< handed back to the main window
};

/// A pane focused by a click keeps the focus as it is. Focused any other way (the window
/// brought back, a dialog closed), it keeps the focus only while the pointer lies over it, with
/// whatever was selected deselected, so that typing never replaces a selection the user did not
/// make; otherwise the keys go back to the main window.
PaneFocus PaneFocusAfter(bool byClick, bool pointerInside);

/// A stored text as the screen shows it: UTF-8 when valid, else Windows-1252, with CR LF and
/// lone CR as line feeds and without NUL bytes, which an edit box cannot hold.
std::string CommentForDisplay(std::string_view stored);
/// A text typed on the screen (UTF-8, line feeds) as it is stored: lines end in CR LF.
std::string CommentForStore(std::string_view edited);

/// The lines the move list scrolls after a comment was stored for the shown node, from the
/// number of visible rows below the node's row and whether the node carries marks (diagram,
/// primary, composed, bookmark), which stand between the row and the comment.
int CommentScrollLines(int rowsBelow, bool hasMarks);

} // namespace varnoth
