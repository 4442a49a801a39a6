// dialogs/ui/folders_window.cpp: SDlgFolders: the list laid out in the client area with the
// view's columns, the placement and widths stored per view, the keys, and the games window's
// Reorder, Help and Close commands as buttons.
#include "dialogs/ui/folders_window.h"

#include "dialogs/core/statistics_columns.h"
#include "dialogs/ui/modal_dialog.h"
#include "dialogs/ui/statistics_list_ctrl.h"
#include "support/ui/dialog_font_units.h"
#include "support/ui/first_show_placement.h"
#include "support/ui/frame_position.h"
#include "support/ui/least_size_kept.h"
#include "support/ui/toolkit_minimum_size.h"
#include "support/ui/window_rect.h"

#include <wx/button.h>
#include <wx/display.h>

namespace varnoth {

namespace {

StatisticsKeyPress KeyPressOf(const wxKeyEvent& event) {
    StatisticsKeyPress press;
    press.ctrl = event.ControlDown();
    press.alt = event.AltDown();
    switch (event.GetKeyCode()) {
    case WXK_F1:
        press.key = StatisticsKey::F1;
        break;
    case WXK_F6:
        press.key = StatisticsKey::F6;
        break;
    case WXK_F7:
        press.key = StatisticsKey::F7;
        break;
    case WXK_F8:
        press.key = StatisticsKey::F8;
        break;
    case WXK_F9:
        press.key = StatisticsKey::F9;
        break;
    case 'W':
        press.key = StatisticsKey::W;
        break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        press.key = StatisticsKey::Return;
        break;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
        press.key = StatisticsKey::Delete;
        break;
    case WXK_INSERT:
    case WXK_NUMPAD_INSERT:
        press.key = StatisticsKey::Insert;
        break;
    case WXK_ESCAPE:
        press.key = StatisticsKey::Escape;
        break;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        press.key = StatisticsKey::Up;
        break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        press.key = StatisticsKey::Down;
        break;
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
        press.key = StatisticsKey::Home;
        break;
    case WXK_END:
    case WXK_NUMPAD_END:
        press.key = StatisticsKey::End;
        break;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
        press.key = StatisticsKey::PageUp;
        break;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        press.key = StatisticsKey::PageDown;
        break;
    default:
        break;
    }
    return press;
}

ListAlign AlignOf(const StatisticsColumn& column) {
    return column.right ? ListAlign::Right : ListAlign::Left;
}

/// The display that shows most of rect, else the first.
wxDisplay DisplayOf(const wxRect& rect) {
    int index = wxDisplay::GetFromPoint(rect.GetTopLeft());
    if (index == wxNOT_FOUND)
        index = wxDisplay::GetFromPoint(rect.GetBottomRight());
    return wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index));
}

DialogRect ToDialogRect(const wxRect& r) {
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

/// The collection windows shown, the innermost last.
std::vector<SDlgFolders*> shownWindows;

} // namespace

SDlgFolders::SDlgFolders(wxWindow* parent, StatisticsView& view, StatisticsPlacement& placement,
                         int fontSize)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(view.Caption()), wxDefaultPosition,
               wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxMINIMIZE_BOX),
      view_(view), placement_(placement) {
    if (view_.mode == kViewGames && view_.IsTopLevel())
        AddCommandButtons();

    // The window's size: the saved rectangle when it is usable, else a size of its own.
    const wxRect screen = DisplayOf(parent ? parent->GetScreenRect() : wxRect()).GetGeometry();
    const wxRect area = DisplayOf(wxRect(placement_.rect[0], placement_.rect[1],
                                         placement_.rect[2] - placement_.rect[0],
                                         placement_.rect[3] - placement_.rect[1]))
                            .GetClientArea();
    if (const std::optional<DialogRect> rect =
            StatisticsOpeningRect(placement_, screen.width, screen.height, ToDialogRect(area))) {
        SetWindowRect(*this, rect->left, rect->top, rect->Width(), rect->Height());
    } else {
        SetSize(FromDIP(wxSize(860, 540)));
        CentreOnParent();
    }
    // At its place or at a place and size of its own, the window opens at its outer size whatever
    // frame the window manager puts around it, and keeps where the user leaves it.
    KeepPlacementWhenShown(*this);

    list_ = new SListCtrl(this, kFoldersListId, view_.list);
    const int height = StatisticsFontHeight(fontSize, SystemDialogBaseUnits().y);
    list_->SetFont(wxFont(wxFontInfo(wxSize(0, height)).FaceName(ModalDialogFace())));
    // The smallest window holds the command buttons and a list the toolkit can draw.
    std::vector<std::array<int, 2>> buttonSizes;
    for (const wxButton* button : buttons_)
        buttonSizes.push_back({button->GetBestSize().x, button->GetBestSize().y});
    leastList_ = ToolkitMinimumSize(*list_);
    const std::array<int, 2> client =
        LeastStatisticsClientSize(buttonSizes, DialogLayoutMargin(), leastList_.x, leastList_.y);
    SetMinClientSize(wxSize(client[0], client[1]));
    KeepLeastSize(*this);
    list_->SetOnRowsChanged([this] { SetTitle(wxString::FromUTF8(view_.Caption())); });
    LayoutList();
    AddColumns();

    view_.Open();
    list_->ShowRows();
    SetTitle(wxString::FromUTF8(view_.Caption()));
    list_->SetFocus();

    Bind(wxEVT_CHAR_HOOK, &SDlgFolders::OnCharHook, this);
    Bind(wxEVT_SIZE, &SDlgFolders::OnSize, this);
    Bind(wxEVT_MOVE, &SDlgFolders::OnMove, this);
    Bind(wxEVT_CLOSE_WINDOW, &SDlgFolders::OnClose, this);
    Bind(wxEVT_BUTTON, &SDlgFolders::OnButton, this);
}

SDlgFolders::~SDlgFolders() = default;

void SDlgFolders::AddCommandButtons() {
    const std::pair<int, const char*> commands[] = {
        {kFoldersReorderId, "&Reorder"}, {kFoldersHelpId, "&Help"}, {wxID_OK, "&Close"}};
    for (const auto& [id, caption] : commands)
        buttons_.push_back(new wxButton(this, id, caption));
}

wxButton* SDlgFolders::CommandButton(int id) const {
    for (wxButton* button : buttons_)
        if (button->GetId() == id)
            return button;
    return nullptr;
}

void SDlgFolders::AddColumns() {
    const bool saved = placement_.valid;
    const std::vector<StatisticsColumn> columns = StatisticsColumns(view_.mode, saved);
    const std::vector<int> widths = StatisticsColumnWidths(view_.mode, list_->GetSize().x,
                                                           saved ? &placement_.widths : nullptr);
    for (std::size_t c = 0; c < columns.size(); ++c)
        list_->AddColumn(ListColumn{columns[c].heading, widths[c], AlignOf(columns[c])});
}

void SDlgFolders::LayoutList() {
    if (list_ == nullptr)
        return;
    const wxSize client = GetClientSize();
    const int margin = DialogLayoutMargin();
    int top = 0;
    if (!buttons_.empty()) {
        // The commands stand in a row along the top, half a margin from the edges.
        int x = margin / 2;
        for (wxButton* button : buttons_) {
            const wxSize size = button->GetBestSize();
            button->SetSize(x, margin / 2, size.x, size.y);
            x += size.x + margin / 2;
            top = std::max(top, margin / 2 + size.y);
        }
    }
    // Never smaller than the toolkit can lay the list out in: the window manager may make the
    // window a few pixels smaller than its least size (it takes the frame as it last knew it),
    // and the window clips the rest.
    const std::array<int, 4> rect = StatisticsListRect(client.x, client.y - top, margin);
    list_->SetSize(rect[0], top + rect[1], std::max(leastList_.x, rect[2] - rect[0]),
                   std::max(leastList_.y, rect[3] - rect[1]));
}

void SDlgFolders::SaveLayout() {
    if (list_ == nullptr)
        return;
    const wxRect window = GetScreenRect();
    const wxRect screen = DisplayOf(window).GetGeometry();
    std::vector<int> widths;
    for (const ListColumn& column : list_->Columns())
        widths.push_back(column.width);
    SaveStatisticsLayout(placement_, view_.mode, ToDialogRect(window), !InNormalState(*this),
                         screen.width, screen.height, widths);
}

void SDlgFolders::EndModal(int code) {
    SaveLayout();
    wxDialog::EndModal(code);
}

int SDlgFolders::DoModal() {
    shownWindows.push_back(this);
    const int result = ShowModal();
    shownWindows.pop_back();
    // A window below that was asked to close while this one was up closes now, in its own
    // modal loop: ending it from this one's loop would end the wrong loop.
    if (!shownWindows.empty() && shownWindows.back()->closeRequested_)
        shownWindows.back()->RequestClose();
    return result;
}

void SDlgFolders::RequestClose() {
    closeRequested_ = true;
    if (!shownWindows.empty() && shownWindows.back() == this)
        GetEventHandler()->QueueEvent(new wxCloseEvent(wxEVT_CLOSE_WINDOW, GetId()));
}

void SDlgFolders::Repaint() {
    SetTitle(wxString::FromUTF8(view_.Caption()));
    list_->RowsWindow()->Refresh();
}

void SDlgFolders::Reorder() {
    if (view_.mode != kViewGames)
        return;
    int key = 0;
    bool descending = false;
    if (!view_.host.ChooseReorder(key, descending))
        return;
    view_.host.ReorderGames(key, descending);
    view_.list.FillGames(view_.host.Collection().current);
    list_->ShowRows();
}

bool SDlgFolders::HandleKey(const StatisticsKeyPress& press, bool fromList) {
    StatisticsList& rows = list_->PullSelection();
    const StatisticsKeyAction action =
        StatisticsKeyCommand(view_.mode, view_.IsTopLevel(), rows.RowCount(), rows.SelectedCount(),
                             list_->GetCountPerPage(), press);
    if (action.close) {
        RequestClose();
        return true;
    }
    // The help and closing keys belong to the window; the others to the list when it has the
    // keyboard (Return on a button presses the button).
    if (action.command == kCmListHelp) {
        view_.host.ShowHelp();
        return true;
    }
    if (!fromList)
        return false;
    if (action.command != 0)
        return list_->Run(action.command);
    if (action.moveBy != 0) {
        list_->MoveSelection(action.moveBy);
        return true;
    }
    return false;
}

void SDlgFolders::OnCharHook(wxKeyEvent& event) {
    if (!HandleKey(KeyPressOf(event), list_->HasKeyboardFocus()))
        event.Skip();
}

void SDlgFolders::OnSize(wxSizeEvent& event) {
    event.Skip();
    LayoutList();
}

void SDlgFolders::OnMove(wxMoveEvent& event) {
    event.Skip();
    if (IsShown() && InNormalState(*this)) {
        const wxRect r = GetScreenRect();
        placement_.rect = {r.x, r.y, r.x + r.width, r.y + r.height};
        placement_.valid = true;
    }
}

void SDlgFolders::OnClose(wxCloseEvent&) {
    if (IsModal())
        EndModal(wxID_CANCEL);
}

void SDlgFolders::OnButton(wxCommandEvent& event) {
    switch (event.GetId()) {
    case kFoldersReorderId:
        Reorder();
        break;
    case kFoldersHelpId:
        view_.host.ShowHelp();
        break;
    case wxID_OK:
    case wxID_CANCEL:
        EndModal(event.GetId());
        break;
    default:
        event.Skip();
        break;
    }
}

} // namespace varnoth
