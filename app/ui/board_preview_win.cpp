// app/ui/board_preview_win.cpp: SDlgPreview, the board preview window.
#include "app/ui/board_preview_win.h"

#include "app/core/app_messages.h"
#include "app/core/app_session.h"
#include "app/ui/app_events.h"
#include "app/ui/frame_win.h"
#include "game/game_record.h"
#include "game/node_positions.h"
#include "support/ui/dialog_font_units.h"
#include "support/ui/display_areas.h"
#include "support/ui/first_show_placement.h"
#include "support/ui/frame_position.h"
#include "support/ui/image_bitmap.h"
#include "support/ui/window_rect.h"
#include "support/visible_rect.h"

#include <wx/dcclient.h>

namespace varnoth {

namespace {

constexpr Colour kGrey = MakeColour(0xC0, 0xC0, 0xC0);

long StyleOf(int mode) {
    const long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;
    return mode == kPreviewMode ? style : style | wxMINIMIZE_BOX;
}

} // namespace

SDlgPreview::SDlgPreview(int mode, FrameWin& frame, NodeRef node, AppSession& session,
                         ModelContext& model)
    : wxDialog(&frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, StyleOf(mode)),
      frame_(frame), session_(session), model_(model), mode_(mode), node_(node),
      settings_(ReadBoardPreviewSettings(session.Profile(), mode)),
      squareSize_(settings_.squareSize) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    canvas_ = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    canvas_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    board_ = BoardAt(node_);
    TakeOrientation();
    Rebuild();
    if (settings_.hasPlacement) {
        // Where it was left, brought onto a display that is there now.
        const WindowPlacementRecord& p = settings_.placement;
        const wxSize size = GetSize();
        const Rect32 shown =
            KeepOnDisplays({p.left, p.top, p.left + size.x, p.top + size.y}, DisplayAreas());
        SetWindowRect(*this, shown.left, shown.top, size.x, size.y);
        KeepPlacementWhenShown(*this);
    }
    // Where the user leaves it, whether it opened at its place or at a place of its own.
    KeepFramePosition(*this);
    UpdateTitle();
    canvas_->Bind(wxEVT_PAINT, &SDlgPreview::OnPaint, this);
    Bind(wxEVT_CHAR_HOOK, &SDlgPreview::OnCharHook, this);
    // Closing (the close box, Escape, F4, Cancel) destroys the window instead of hiding it; its
    // place is kept first, as the window is hidden at once and the window manager, letting go
    // of it, may move it before it goes.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        KeepPlacement();
        Destroy();
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); }, wxID_CANCEL);
}

SDlgPreview::~SDlgPreview() {
    KeepPlacement();
    settings_.squareSize = squareSize_;
    WriteBoardPreviewSettings(session_.Profile(), mode_, settings_);
    if (!frame_.IsBeingDeleted()) {
        frame_.GetEventHandler()->QueueEvent(new AppMessageEvent(
            AppMessage::ChildClosed, reinterpret_cast<std::intptr_t>(this), mode_));
    }
}

void SDlgPreview::KeepPlacement() {
    if (!IsShown())
        return;
    const wxRect r = GetRect();
    settings_.hasPlacement = true;
    settings_.placement.showCmd = 1;
    settings_.placement.left = r.x;
    settings_.placement.top = r.y;
    settings_.placement.right = r.x + r.width;
    settings_.placement.bottom = r.y + r.height;
}

int SDlgPreview::SetNode(NodeRef node) {
    // A node's slot is taken again by a move entered after the node was deleted: the same node
    // showing another position is shown anew.
    const Board board = BoardAt(node);
    if (node == node_ && board == board_) {
        return 0;
    }
    node_ = node;
    board_ = board;
    TakeOrientation();
    PaintPicture();
    canvas_->Refresh(false);
    UpdateTitle();
    return 1;
}

void SDlgPreview::UpdateOrientation() {
    TakeOrientation();
    PaintPicture();
    canvas_->Refresh(false);
}

void SDlgPreview::RedrawBoard() {
    attributes_.reset();
    Rebuild();
    canvas_->Refresh(false);
}

void SDlgPreview::TakeOrientation() {
    const SGridFrame* game = frame_.GetCurrentGame();
    reversed_ = game != nullptr && game->flipped != 0;
}

void SDlgPreview::UpdateTitle() {
    const SGridFrame* game = frame_.GetCurrentGame();
    if (mode_ == kPreviewMode && game != nullptr) {
        SetTitle(wxString::FromUTF8(PreviewTitle(model_, *game, node_, mode_)));
    }
}

void SDlgPreview::Rebuild() {
    const AppSettings& user = session_.Settings();
    if (!attributes_) {
        chessFont_.SetFont(user.model.chessFontType);
        attributes_ = std::make_unique<SGridAttr>(
            false, ChessFontSource{&chessFont_, session_.Folders().fontsFolder});
        attributes_->gridColour = user.gridColour;
        attributes_->borderColour = user.borderColour;
        attributes_->arrowColour = user.arrowColour;
        attributes_->CreatePens();
    }
    strip_ = std::make_unique<SDynamic_Bitmap>(*attributes_, squareSize_, false);
    attributes_->DrawPieceStrip(*strip_);
    geometry_ = PreviewGeometry(squareSize_, DialogLayoutMargin(), strip_->size());
    SetClientSize(geometry_.clientSize, geometry_.clientSize);
    canvas_->SetSize(0, 0, geometry_.clientSize, geometry_.clientSize);
    picture_ = std::make_unique<SMemoryDC>(geometry_.clientSize, geometry_.clientSize);
    PaintPicture();
}

Board SDlgPreview::BoardAt(NodeRef node) const {
    Board board{};
    if (node != kNoNode) {
        GetBoardAtNode(model_, node, board);
    }
    return board;
}

void SDlgPreview::PaintPicture() {
    if (!picture_ || !strip_) {
        return;
    }
    // The position taken with the node: the node itself may have been deleted since, with its
    // game or its line, and is never read again.
    PaintBoardPreview(*picture_, geometry_, *strip_, board_, reversed_, kGrey, attributes_->ink());
}

void SDlgPreview::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(canvas_);
    if (picture_) {
        dc.DrawBitmap(ToWxBitmap(picture_->View()), 0, 0);
    }
}

void SDlgPreview::OnCharHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_F4 || key == WXK_ESCAPE) {
        Close();
        return;
    }
    if (event.ControlDown() && event.ShiftDown() && (key == WXK_LEFT || key == WXK_RIGHT)) {
        const int size =
            key == WXK_LEFT ? SmallerPreviewSquare(squareSize_) : LargerPreviewSquare(squareSize_);
        if (size != squareSize_) {
            squareSize_ = size;
            Rebuild();
            canvas_->Refresh(true);
        }
        return;
    }
    event.Skip();
}

} // namespace varnoth
