// app/ui/bookmarks_dialog.cpp: SDlgBookmark and its list: the rows of the game's bookmarks, the
// board and the move-list pane of the focused one, the keys, deleting, Accept and Close with the
// stored placement, and the help box.
#include "app/ui/bookmarks_dialog.h"

#include "app/core/app_session.h"
#include "app/core/board_preview.h"
#include "app/core/bookmark_commands.h"
#include "app/core/move_list_box.h"
#include "app/core/move_list_glyphs.h"
#include "app/ui/help_box.h"
#include "app/ui/varnoth_app.h"
#include "dialogs/core/placement_clamp.h"
#include "game/game_record.h"
#include "game/node_positions.h"
#include "support/dialog_controls.h"
#include "support/info_box_text.h"
#include "support/ui/dialog_font_units.h"
#include "support/ui/first_show_placement.h"
#include "support/ui/frame_position.h"
#include "support/ui/image_bitmap.h"

#include <wx/dcclient.h>
#include <wx/display.h>

namespace varnoth {

namespace {

// Control ids. Control(kHelpId) finds the help button by its id, and the list, sample and board
// windows are created with theirs.
constexpr int kListId = 1918;
constexpr int kHelpId = 1912;
constexpr int kSampleId = 1916;
constexpr int kBoardId = 1910;

// PaneRect holds edges; wxRect wants the top-left corner plus width and height.
wxRect ToWx(const PaneRect& r) {
    return wxRect(r.left, r.top, r.Width(), r.Height());
}

// The main-pad and numeric-pad versions of each navigation key map to the same BookmarkKey. Every
// other key becomes Other.
BookmarkKey KeyOf(int code) {
    switch (code) {
    case WXK_F1:
        return BookmarkKey::F1;
    case WXK_F2:
        return BookmarkKey::F2;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        return BookmarkKey::Up;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        return BookmarkKey::Down;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
        return BookmarkKey::PageUp;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        return BookmarkKey::PageDown;
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
        return BookmarkKey::Home;
    case WXK_END:
    case WXK_NUMPAD_END:
        return BookmarkKey::End;
    default:
        return BookmarkKey::Other;
    }
}

} // namespace

// ---- The list ----------------------------------------------------------------------------

SListBMCtrl::SListBMCtrl(SDlgBookmark& owner, BookmarkRows& rows)
    : SListCtrl_09(&owner, kListId, /*showSelectionAlways=*/true), owner_(owner), rows_(rows) {
    // Key presses in the list are watched for Delete; all other keys are passed on.
    Bind(wxEVT_LIST_KEY_DOWN, &SListBMCtrl::OnKeyDown, this);
    // A double-click on a row (never on the header) and Return both activate the row.
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &SListBMCtrl::OnActivated, this);
    // Every focus change asks the dialog, through a deferred call, to show the focused bookmark.
    Bind(wxEVT_LIST_ITEM_FOCUSED, &SListBMCtrl::OnFocused, this);
}

SListBMCtrl::~SListBMCtrl() {
    // The toolkit's list moves its focus while it empties itself: nothing of this class may
    // answer then.
    Unbind(wxEVT_LIST_ITEM_FOCUSED, &SListBMCtrl::OnFocused, this);
}

void SListBMCtrl::OnFocused(wxListEvent& event) {
    // Skip keeps the list's own focus handling. The display is updated later, once for a burst of
    // focus events.
    event.Skip();
    owner_.PostShowFocused();
}

// The second argument is ignored. The row count is synced first, then the record pointer is
// searched for row by row; -1 means it is not in the rows.
long SListBMCtrl::InsertRecord(void* record, long) {
    SetRowCount(rows_.Count());
    for (long row = 0; row < rows_.Count(); ++row) {
        if (rows_.At(row) == record) {
            return row;
        }
    }
    return -1;
}

// Reloads the rows from storage. A row is focused only when it is in range, so FillList(0) on an
// empty list focuses nothing.
void SListBMCtrl::FillList(long row) {
    rows_.Fill();
    SetRowCount(rows_.Count());
    if (row >= 0 && row < rows_.Count()) {
        FocusRow(row);
    }
}

// The list is virtual: it asks for each cell's text from rows_ when drawing.
std::string SListBMCtrl::GetCellText(long row, int column) const {
    return rows_.CellText(row, column);
}

void SListBMCtrl::OnFocusRowChanged() {
    owner_.PostShowFocused();
}

// Gives -1 when no row has the focus.
long SListBMCtrl::FocusedRow() const {
    return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
}

std::vector<long> SListBMCtrl::SelectedRows() const {
    std::vector<long> rows;
    // Walks the selected rows from -1, so they come out in ascending order.
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        rows.push_back(row);
    }
    return rows;
}

void SListBMCtrl::FocusRow(long row) {
    // Clears every other selection first, so afterwards row is the only row selected and it also
    // has the focus.
    for (const long selected : SelectedRows()) {
        SetItemState(selected, 0, wxLIST_STATE_SELECTED);
    }
    SetItemState(row, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED,
                 wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED);
    EnsureVisible(row);
    RowsWindow()->Refresh(); // highlights run the full width, beyond what the toolkit redraws
}

void SListBMCtrl::OnKeyDown(wxListEvent& event) {
    // Delete and numeric-pad Delete remove the selected rows. The event is not skipped, so the
    // list itself never sees the key.
    if (event.GetKeyCode() == WXK_DELETE || event.GetKeyCode() == WXK_NUMPAD_DELETE) {
        owner_.DeleteSelected();
        return;
    }
    event.Skip();
}

void SListBMCtrl::OnActivated(wxListEvent&) {
    // Activating a row works like Accept: it chooses the focused row's bookmark.
    owner_.OnOK();
}

// ---- The dialog --------------------------------------------------------------------------

SDlgBookmark::SDlgBookmark(wxWindow* parent, SGridFrame& game, AppSession& session,
                           ModelContext& model, UiServices* messages)
    : ModalDialog(parent, " Bookmarks", session.Settings().dialogFontSize, messages), game_(game),
      session_(session), model_(model), games_(game) {
    // rows_ works on the game's bookmark storage, so DeleteRows changes the game's bookmarks.
    rows_ = std::make_unique<BookmarkRows>(game_.bookmarks.Storage());
    SetCentre(false); // placed from the stored rectangle, or centred, once its size is known
}

// With list_ null, PostShowFocused and ShowFocusedBookmark return at once during teardown. The
// children are destroyed here, while the member rows_ still exists.
SDlgBookmark::~SDlgBookmark() {
    // The list goes first, while the rows it shows are still there.
    list_ = nullptr;
    DestroyChildren();
}

// Only the sizes matter here; OnInitDialog moves the buttons to their places.
void SDlgBookmark::BuildControls() {
    // Places in dialog units for the buttons' size; OnInitDialog moves them where they belong.
    AddPushButton(kHelpId, "&Help", DialogRect{0, 0, 50, 14});
    AddPushButton(IDCANCEL, "Close", DialogRect{54, 0, 104, 14});
}

bool SDlgBookmark::OnInitDialog() {
    ModalDialog::OnInitDialog();
    const AppSettings& user = session_.Settings();

    // The list in the dialog font's face at the size the settings give the dialogs.
    list_ = new SListBMCtrl(*this, *rows_);
    // Font height in pixels = dialogFontSize × vertical base unit × 17 / 160, never below 6. For
    // example, size 9 with a base unit of 16 gives 2448/160 = 15.
    const int fontHeight = user.dialogFontSize * BaseUnits().y * 17 / 160;
    list_->SetFont(wxFont(wxFontInfo(wxSize(0, std::max(fontHeight, 6)))
                              .FaceName(wxString::FromUTF8(ModalDialogFace()))));
    boardWindow_ = new wxWindow(this, kBoardId, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    // Nothing is drawn until PaintBoard has made boardPicture_.
    boardWindow_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(boardWindow_);
        if (boardPicture_) {
            dc.DrawBitmap(ToWxBitmap(boardPicture_->View()), 0, 0);
        }
    });
    sample_ = new wxWindow(this, kSampleId, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN);
    sample_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(sample_);
        if (const SMemoryDC* image = box_ && box_->Pane() ? box_->Pane()->Image() : nullptr) {
            // The pane's rectangle is in the dialog's client coordinates; the screen round trip
            // turns it into the sample's. For example, pane.left 200 with the sample at dialog x
            // 190 draws at about x 10.
            const wxPoint at = sample_->ScreenToClient(
                ClientToScreen(wxPoint(layout_.pane.left, layout_.pane.top)));
            dc.DrawBitmap(ToWxBitmap(image->View()), at.x, at.y);
        }
    });

    // The layout follows from the square size; the buttons keep the size the font gives them.
    square_ = BookmarkSquareSize(wxGetDisplaySize().y);
    wxWindow* close = Control(IDCANCEL);
    wxWindow* help = Control(kHelpId);
    // Falls back to 75×25 when there is no Close button to measure.
    const wxSize button = close != nullptr ? close->GetSize() : wxSize(75, 25);
    layout_ = ComputeBookmarkLayout(square_, DialogLayoutMargin(), button.x, button.y);
    SetClientSize(layout_.clientWidth, layout_.clientHeight);
    list_->SetSize(ToWx(layout_.list));
    sample_->SetSize(ToWx(layout_.sample));
    boardWindow_->SetSize(ToWx(layout_.boardArea));
    if (close != nullptr) {
        close->SetSize(ToWx(layout_.close));
    }
    if (help != nullptr) {
        help->SetSize(ToWx(layout_.help));
        help->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowHelp(); });
    }
    for (const ListColumn& column : BookmarkColumns(user.bookmarksWindow, layout_.list.Width())) {
        list_->AddColumn(column);
    }

    // Where the user left the dialog, brought onto a display that is there; else centred.
    const WindowDimensions& saved = user.bookmarksWindow;
    const wxSize size = GetSize();
    // The stored rectangle is used only when marked valid and not empty.
    if (saved.valid != 0 && saved.right > saved.left && saved.bottom > saved.top) {
        // Takes the display under the stored top-left corner, or display 0 when none is there now.
        // The dialog is then clamped at its current size into that display's work area.
        const int index = wxDisplay::GetFromPoint(wxPoint(saved.left, saved.top));
        const wxRect area =
            wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
        const DialogRect placed = ClampToDisplay(
            DialogRect{saved.left, saved.top, saved.left + size.x, saved.top + size.y},
            DialogRect{area.x, area.y, area.x + area.width, area.y + area.height});
        Move(placed.left, placed.top);
        KeepPlacementWhenShown(*this);
    } else {
        CentreOnParent();
    }
    // Where the user leaves it, whether it opened at its place or at a place of its own.
    KeepFramePosition(*this);

    // The move-list pane in its path view, the strip at the dialog's square size.
    text_ = std::make_unique<GlyphMoveListText>(user);
    colours_ = GlyphMoveListText::ColoursOf(user);
    box_ = std::make_unique<SBox>(model_, games_, 2);
    box_->CreatePane(*text_, colours_);
    box_->MovePane(layout_.pane);
    // MakeStrip must run before the first PaintBoard, which dereferences strip_.
    MakeStrip();

    // At(0) is null when there are no bookmarks; board_ then stays as it was.
    if (const SBookmarkDetails* first = rows_->At(0)) {
        GetBoardAtNode(model_, first->node, board_);
    }
    // Refills the rows from storage and focuses row 0, which also posts a deferred show.
    list_->FillList(0);
    SetWindowTitle(BookmarkCaption(rows_->Count()));
    SetTitle(wxString::FromUTF8(BookmarkCaption(rows_->Count())));
    Bind(wxEVT_CHAR_HOOK, &SDlgBookmark::OnCharHook, this);
    // Shown at once here; the show posted by the focus change runs later and repeats it.
    ShowFocusedBookmark();
    list_->SetFocus();
    return true;
}

void SDlgBookmark::MakeStrip() {
    const AppSettings& user = session_.Settings();
    chessFont_.SetFont(user.model.chessFontType);
    attributes_ = std::make_unique<SGridAttr>(
        false, ChessFontSource{&chessFont_, session_.Folders().fontsFolder});
    attributes_->gridColour = user.gridColour;
    attributes_->borderColour = user.borderColour;
    attributes_->arrowColour = user.arrowColour;
    attributes_->CreatePens();
    strip_ = std::make_unique<SDynamic_Bitmap>(*attributes_, square_, false);
    attributes_->DrawPieceStrip(*strip_);
}

void SDlgBookmark::PostShowFocused() {
    // showPosted_ merges several focus events before the deferred call into one show, which reads
    // the focus as it stands then. Nothing is posted once list_ is null.
    if (showPosted_ || list_ == nullptr) {
        return;
    }
    showPosted_ = true;
    // CallAfter runs the show after the current event finishes, when the list's focus has settled.
    CallAfter([this] {
        showPosted_ = false;
        ShowFocusedBookmark();
    });
}

void SDlgBookmark::ShowFocusedBookmark() {
    if (list_ == nullptr) {
        return;
    }
    // ShownRow maps the list row to an entry of rows_. When there is no bookmark, only the title
    // changes; the board and pane keep what they showed.
    const SBookmarkDetails* bookmark = rows_->At(rows_->ShownRow(list_->FocusedRow()));
    SetTitle(wxString::FromUTF8(BookmarkCaption(rows_->Count())));
    if (bookmark == nullptr) {
        return;
    }
    shownNode_ = bookmark->node;
    GetBoardAtNode(model_, shownNode_, board_);
    PaintBoard();

    // The pane follows the bookmark's move from the top; its lines are made again only when the
    // bookmark lies on another line than the one shown.
    box_->ResetScroll();
    box_->SetNode(shownNode_);
    // Follows next links to the last node of the bookmark's line. Two bookmarks on the same line
    // share that end, so moving between them skips the pane's Refresh.
    NodeRef end = shownNode_;
    while (model_.pools.Node(end).next() != kNoNode) {
        end = model_.pools.Node(end).next();
    }
    if (end != lastLineEnd_) {
        box_->Refresh();
        lastLineEnd_ = end;
    }
    RenderPane();
}

void SDlgBookmark::PaintBoard() {
    // The picture is a square the width of the board area. The origin is the board's offset inside
    // that area, and the image spans 8 squares.
    const int area = layout_.boardArea.Width();
    BoardPreviewGeometry geometry;
    geometry.clientSize = area;
    geometry.originX = layout_.boardX - layout_.boardArea.left;
    geometry.originY = layout_.boardY - layout_.boardArea.top;
    geometry.imageSize = 8 * square_;
    // The buffer is made again only when the area's width changes.
    if (!boardPicture_ || boardPicture_->width() != area) {
        boardPicture_ = std::make_unique<SMemoryDC>(area, area);
    }
    // The board is drawn reversed when the game is shown flipped.
    PaintBoardPreview(*boardPicture_, geometry, *strip_, board_, game_.flipped != 0,
                      MakeColour(192, 192, 192), session_.Settings().borderColour);
    boardWindow_->Refresh(false);
}

void SDlgBookmark::RenderPane() {
    if (SWnd* pane = box_->Pane()) {
        pane->Render();
    }
    sample_->Refresh(false);
}

void SDlgBookmark::DeleteSelected() {
    const std::vector<long> selected = list_->SelectedRows();
    if (selected.empty()) {
        return;
    }
    // selected is in ascending order, so front() is the lowest deleted row.
    rows_->DeleteRows(selected);
    list_->SetRowCount(rows_->Count());
    list_->InvalidateEmptyArea();
    // After the last row is deleted, the message is shown and Cancel is deferred until the key
    // handler returns; the dialog then ends with no node chosen.
    if (rows_->Count() == 0) {
        Report("Final item in the list has been deleted.", "ExcludeSelected()",
               MB_OK | MB_ICONINFORMATION);
        CallAfter([this] { OnCancel(); });
        return;
    }
    // The new focus comes from the first deleted row and the remaining count.
    list_->FocusRow(FocusAfterDelete(selected.front(), rows_->Count()));
    PostShowFocused();
}

void SDlgBookmark::OnOK() {
    SavePlacement();
    const SBookmarkDetails* bookmark =
        list_ != nullptr ? rows_->At(rows_->ShownRow(list_->FocusedRow())) : nullptr;
    // kNoNode when no row is focused or the list is gone.
    chosenNode_ = bookmark != nullptr ? bookmark->node : kNoNode;
    EndDialog(wxID_OK);
}

void SDlgBookmark::OnCancel() {
    // Guards against a deferred Cancel that arrives after the dialog has ended, for example Escape
    // pressed while the last row is being deleted.
    if (!IsModal()) {
        return; // a close asked for after the dialog ended
    }
    SavePlacement();
    chosenNode_ = kNoNode;
    EndDialog(wxID_CANCEL);
}

void SDlgBookmark::SavePlacement() {
    // The rectangle and column widths are stored only while the list exists and the dialog is
    // shown and in its normal state.
    if (list_ == nullptr || !IsShown() || !InNormalState(*this)) {
        return;
    }
    const wxRect r = GetRect();
    std::vector<int> widths;
    for (const ListColumn& column : list_->Columns()) {
        widths.push_back(column.width);
    }
    session_.Settings().bookmarksWindow =
        BookmarkPlacement(ListRect{r.x, r.y, r.width, r.height}, widths);
}

void SDlgBookmark::ShowHelp() {
    // A help_ callback, when set, replaces the standard help box.
    if (help_) {
        help_();
        return;
    }
    ShowHelpBox(this, session_, kTopicBookmarks, kTitleBookmarks, "SDynAbout3_Bookmark");
}

void SDlgBookmark::OnCharHook(wxKeyEvent& event) {
    // The Alt state goes along with the key, so BookmarkDialogKey can tell, for example, F2 from
    // Alt+F2.
    const BookmarkKeyAction action = BookmarkDialogKey(KeyOf(event.GetKeyCode()), event.AltDown());
    switch (action.kind) {
    case BookmarkKeyAction::Help:
        ShowHelp();
        return;
    case BookmarkKeyAction::Close:
        // Deferred, so the dialog ends only after this key handler has returned.
        CallAfter([this] { OnCancel(); });
        return;
    case BookmarkKeyAction::Scroll:
        // Scroll keys scroll the move-list pane, not the list; the pane is then drawn again.
        if (SWnd* pane = box_->Pane()) {
            pane->OnVScroll(action.scroll);
        }
        RenderPane();
        return;
    case BookmarkKeyAction::None:
        break;
    }
    // Every other key goes on to the focused control, usually the list.
    event.Skip();
}

BookmarkChoice RunBookmarksDialog(wxWindow* parent, SGridFrame& game, AppSession& session,
                                  ModelContext& model, UiServices& messages) {
    SDlgBookmark dialog(parent, game, session, model, &messages);
    // The node is read only after IDOK; any other result gives kNoNode.
    const int result = dialog.DoModal();
    return BookmarkChoice{result == IDOK, result == IDOK ? dialog.ChosenNode() : kNoNode};
}

} // namespace varnoth
