// app/core/comment_preview.h: the comment windows' logic without a window: the text of a node
// that a pane shows, as the screen shows it, and what a changed text stores; and how far the
// move list scrolls after a comment was stored so that the new text comes into view.
#pragma once

#include "game/move_node.h"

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
    /// the node and returns the text.
    const std::string& Refresh(NodeRef node);

    /// The bytes to store for the node when edited (the screen's text) differs from the text
    /// loaded by the last Refresh; nothing when they are the same, so that an unchanged text is
    /// never written back (its stored bytes stay as they are).
    std::optional<std::string> Changed(std::string_view edited) const;

    NodeRef node() const { return node_; }
    int mode() const { return mode_; }
    const std::string& loaded() const { return loaded_; }

  private:
    const ModelContext& app_;
    int mode_;
    NodeRef node_ = kNoNode;
    std::string loaded_;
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
/// lone CR as line feeds.
std::string CommentForDisplay(std::string_view stored);
/// A text typed on the screen (UTF-8, line feeds) as it is stored: lines end in CR LF.
std::string CommentForStore(std::string_view edited);

/// The lines the move list scrolls after a comment was stored for the shown node, from the
/// number of visible rows below the node's row and whether the node carries marks (diagram,
/// primary, composed, bookmark), which stand between the row and the comment.
int CommentScrollLines(int rowsBelow, bool hasMarks);

} // namespace varnoth
