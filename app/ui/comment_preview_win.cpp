// app/ui/comment_preview_win.cpp: SDlgCommentPreview, the comment windows beside the board.
#include "app/ui/comment_preview_win.h"

#include "app/core/app_settings.h"
#include "app/ui/board_canvas.h"
#include "app/ui/frame_win.h"
#include "game/game_record.h"
#include "support/ui/font_attributes.h"
#include "support/ui/tab_edit.h"
#include "support/ui/toolkit_minimum_size.h"

#include <algorithm>
#include <wx/utils.h>

namespace varnoth {

namespace {

constexpr int kEditId = 1610;

wxFont CommentFont(const LogFontRecord& record) {
    LOGFONT font;
    font.lfHeight = record.height;
    font.lfWeight = record.weight;
    font.lfItalic = record.italic;
    font.lfUnderline = record.underline;
    const std::string face = record.Face();
    std::copy_n(face.begin(), std::min<std::size_t>(face.size(), font.lfFaceName.size() - 1),
                font.lfFaceName.begin());
    return SFont_Attributes::MakeFont(font);
}

} // namespace

SDlgCommentPreview::SDlgCommentPreview(wxWindow* parent, FrameWin& frame, ModelContext& model,
                                       int mode, const LogFontRecord& font)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), frame_(frame),
      text_(model, mode) {
    edit_ = new SEdit2(this, kEditId);
    ApplyFont(font);
    edit_->SetInsertionPoint(0);
    edit_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        Commit();
    });
    edit_->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        OnFocused();
    });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        if (IsShown()) {
            ResizeEdit();
        }
    });
    const SGridFrame* game = frame_.GetCurrentGame();
    Refresh(game != nullptr ? game->current() : kNoNode);
}

int SDlgCommentPreview::Refresh(NodeRef node) {
    const std::string& shown = text_.Refresh(node);
    edit_->ChangeValue(wxString::FromUTF8(shown.data(), shown.size()));
    // Compared with what the edit holds, not with the text given to it: an edit left alone
    // then never differs, whatever the toolkit made of the text.
    text_.Held(edit_->GetValue().utf8_string());
    return 1;
}

void SDlgCommentPreview::Commit() {
    if (frame_.IsBeingDeleted() || text_.node() == kNoNode) {
        return;
    }
    const std::string typed = edit_->GetValue().utf8_string();
    if (const auto bytes = text_.Changed(typed)) {
        const NodeRef node = text_.node();
        frame_.SetNodeComment(node, text_.mode(), *bytes);
        // The frame shows the node's texts again; this pane may not have been told.
        if (text_.node() == node && text_.held() != typed) {
            Refresh(node);
        }
    }
    const long caret = edit_->GetInsertionPoint();
    edit_->SetSelection(caret, caret);
    edit_->ShowPosition(caret);
}

void SDlgCommentPreview::OnFocused() {
    // A click holds a mouse button down while the focus moves.
    const wxMouseState mouse = wxGetMouseState();
    const bool click = mouse.LeftIsDown() || mouse.MiddleIsDown() || mouse.RightIsDown();
    const bool inside = wxRect(GetClientSize()).Contains(ScreenToClient(wxGetMousePosition()));
    switch (PaneFocusAfter(click, inside)) {
    case PaneFocus::Keep:
        break;
    case PaneFocus::DropSelection:
        // After the toolkit's own handling, which may select the text as the focus arrives.
        CallAfter([this] {
            const long caret = edit_->GetInsertionPoint();
            edit_->SetSelection(caret, caret);
        });
        break;
    case PaneFocus::ToFrame:
        CallAfter([this] {
            if (!frame_.IsBeingDeleted() && edit_->HasFocus()) {
                frame_.Canvas().SetFocus();
            }
        });
        break;
    }
}

void SDlgCommentPreview::ApplyFont(const LogFontRecord& font) {
    const wxFont made = CommentFont(font);
    if (made.IsOk()) {
        edit_->SetFont(made);
    }
    leastEdit_ = ToolkitMinimumSize(*edit_);
}

void SDlgCommentPreview::ResizeEdit() {
    // Never smaller than the toolkit can lay it out (its scroll bar): the window clips the rest.
    const wxSize client = GetClientSize();
    edit_->SetSize(2, 2, std::max({client.x - 4, leastEdit_.x, 1}),
                   std::max({client.y - 4, leastEdit_.y, 1}));
}

} // namespace varnoth
