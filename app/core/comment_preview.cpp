// app/core/comment_preview.cpp: CommentPreviewText and the text forms of the comment windows.
#include "app/core/comment_preview.h"

#include "game/model_context.h"
#include "support/text_encoding.h"

namespace varnoth {

CommentPreviewText::CommentPreviewText(const ModelContext& app, int mode)
    : app_(app), mode_(mode) {}

const std::string& CommentPreviewText::Refresh(NodeRef node) {
    // Cleared first so that every path that finds no text leaves an empty string.
    loaded_.clear();
    node_ = node;
    if (node != kNoNode) {
        const SMoveNode& n = app_.pools.Node(node);
        // The mode picks both the node's flag and the index: pre-move mode uses preTexts, any
        // other value uses comments.
        const bool has = mode_ == kPreMoveCommentPane ? n.hasPreText() : n.hasComment();
        const auto& index = mode_ == kPreMoveCommentPane ? app_.preTexts : app_.comments;
        if (has) {
            // Only the first entry the index holds for the node is shown.
            if (const std::string* text = index.FindFirst(node);
                text != nullptr && !text->empty()) {
                loaded_ = CommentForDisplay(*text);
            }
        }
    }
    // The box is told it got loaded_ and holds it unchanged, until Held reports what the box made
    // of it.
    box_.Filled(loaded_, loaded_);
    return loaded_;
}

std::optional<std::string> CommentPreviewText::Changed(std::string_view edited) const {
    // With no node since the last Refresh there is never anything to store.
    if (node_ == kNoNode || !box_.Edited(edited)) {
        return std::nullopt;
    }
    return CommentForStore(edited);
}

// For example, "a\r\nb\rc" becomes "a\nb\nc", and a NUL byte anywhere is skipped.
std::string CommentForDisplay(std::string_view stored) {
    const std::string text = TextAsUtf8(stored);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else if (text[i] != '\0') {
            out += text[i];
        }
    }
    return out;
}

// Every CR is dropped and every LF becomes CR LF, so "a\nb" and "a\r\nb" both store as "a\r\nb".
std::string CommentForStore(std::string_view edited) {
    std::string out;
    out.reserve(edited.size());
    for (const char c : edited) {
        if (c == '\n') {
            out += "\r\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

PaneFocus PaneFocusAfter(bool byClick, bool pointerInside) {
    if (byClick)
        return PaneFocus::Keep;
    // Only the selection goes: the text itself is the user's, never deleted by a focus change.
    return pointerInside ? PaneFocus::DropSelection : PaneFocus::ToFrame;
}

// With no marks: 0 rows below gives 2, 1 gives 1, anything else 0. With marks: 3 gives 1, 2 gives
// 2, 1 gives 3, 0 gives 4, and anything else 0.
int CommentScrollLines(int rowsBelow, bool hasMarks) {
    int step = 2;
    if (hasMarks) {
        if (rowsBelow == 3) {
            return 1;
        }
        if (rowsBelow == 2) {
            return 2;
        }
        step = 4;
    }
    if (rowsBelow == 1) {
        return step - 1;
    }
    return rowsBelow == 0 ? step : 0;
}

} // namespace varnoth
