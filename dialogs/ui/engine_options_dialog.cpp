// dialogs/ui/engine_options_dialog.cpp: the engine options dialog's controls and layout, its
// engine list with the add and remove keys and menu, and the checks of "Accept".
#include "dialogs/ui/engine_options_dialog.h"

#include "dialogs/core/field_error.h"
#include "support/dialog_controls.h"
#include "support/file_prompt.h"
#include "support/ui/dialog_font_units.h"
#include "support/ui/display_areas.h"
#include "support/ui/first_show_placement.h"
#include "support/ui/frame_position.h"
#include "support/ui/least_size_kept.h"

#include <wx/menu.h>

namespace varnoth {

namespace {

constexpr int kListId = 2760;
constexpr int kMultiLineId = 2730;
constexpr int kOneCpuId = 2732;
constexpr int kLinesId = 2754;
constexpr int kHashLabelId = 2714;
constexpr int kHashId = 2712;
constexpr int kPositionGroupId = 2740;
constexpr int kUseFenId = 2742;
constexpr int kFollowId = 2744;
constexpr int kFenId = 2780;
constexpr int kAddEngineId = 2770;
constexpr int kMenuAdd = 1958;
constexpr int kMenuRemove = 1960;
/// Where the engine list stands, in dialog units.
constexpr DialogRect kListRect{7, 19, 222, 86};

} // namespace

// ---- The engine list ---------------------------------------------------------------------------

SListUCICtrl::SListUCICtrl(SDlgUCIOptions& owner, wxWindowID id,
                           const std::vector<SEngine>& engines)
    : SListCtrl_09(&owner, id, /*showSelectionAlways=*/true), owner_(owner), engines_(engines) {
    Bind(wxEVT_KEY_DOWN, &SListUCICtrl::OnKeyDown, this);
    Bind(wxEVT_CONTEXT_MENU, &SListUCICtrl::OnContextMenu, this);
}

void SListUCICtrl::FillList() {
    // The rows follow the engines as they are now before anything is asked of the list: taking
    // a row's choice away makes the toolkit read that row's texts, and with the order of
    // before a row could name an engine that was just removed from the end of the list.
    const long before = static_cast<long>(order_.size());
    order_ = EngineRowOrder(engines_);
    for (long row : SelectedRows())
        SetItemState(row, 0, wxLIST_STATE_SELECTED);
    SetRowCount(static_cast<long>(order_.size()));
    if (static_cast<long>(order_.size()) < before)
        InvalidateEmptyArea();
    Refresh(false);
}

std::string SListUCICtrl::GetCellText(long row, int column) const {
    if (row < 0 || static_cast<std::size_t>(row) >= order_.size() ||
        order_[static_cast<std::size_t>(row)] >= engines_.size())
        return {};
    const SEngine& engine = engines_[order_[static_cast<std::size_t>(row)]];
    return column == 0 ? engine.fileName : column == 1 ? engine.folder : std::string();
}

std::vector<long> SListUCICtrl::SelectedRows() const {
    std::vector<long> rows;
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(row);
    return rows;
}

void SListUCICtrl::SelectOnly(long row) {
    for (long selected : SelectedRows())
        SetItemState(selected, 0, wxLIST_STATE_SELECTED);
    if (row < 0 || row >= GetItemCount())
        return;
    SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    EnsureVisible(row);
}

void SListUCICtrl::OnKeyDown(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_DELETE) {
        owner_.RemoveSelected();
    } else if (event.GetKeyCode() == WXK_INSERT) {
        owner_.CmAddEngine();
    } else {
        event.Skip();
    }
}

void SListUCICtrl::OnContextMenu(wxContextMenuEvent&) {
    if (SelectedRows().empty())
        return;
    wxMenu menu;
    menu.Append(kMenuAdd, "&Add Engine to the List\tInsert");
    menu.Append(kMenuRemove, "&Remove Engine from the List\tDelete");
    const int chosen = GetPopupMenuSelectionFromUser(menu);
    if (chosen == kMenuAdd)
        owner_.CmAddEngine();
    else if (chosen == kMenuRemove)
        owner_.RemoveSelected();
}

// ---- The dialog --------------------------------------------------------------------------------

SDlgUCIOptions::SDlgUCIOptions(wxWindow* parent, int fontSize, UiServices* messages, int mode,
                               EngineChoice choice, EngineOptionsServices services)
    : ModalDialog(parent, " UCI Chess Engine Options", fontSize, messages), mode_(mode),
      choice_(std::move(choice)), services_(std::move(services)) {
    linesText_ = std::to_string(choice_.lines);
    hashText_ = std::to_string(choice_.hash);
}

void SDlgUCIOptions::BuildControls() {
    AddLabel("Chess Engines", DialogRect{7, 7, 150, 17}, 2790);
    AddPushButton(kAddEngineId, "Add Engine", DialogRect{228, 19, 290, 33});
    AddGroupBox(2746, "Options", DialogRect{7, 90, 290, 150});
    AddCheck(kMultiLineId, "Do multi best line analysis, with variations __",
             DialogRect{14, 102, 200, 113}, &choice_.multiLine);
    AddEdit(kLinesId, DialogRect{204, 100, 234, 113}, &linesText_);
    AddLabel("Hash ( MB )", DialogRect{14, 118, 60, 128}, kHashLabelId);
    AddEdit(kHashId, DialogRect{62, 116, 102, 129}, &hashText_);
    AddCheck(kOneCpuId, "Allow only one CPU", DialogRect{14, 134, 200, 145}, &choice_.oneCpu);
    if (mode_ != 2) {
        AddGroupBox(kPositionGroupId, "Evaluation Position", DialogRect{7, 155, 290, 205});
        AddRadio(kUseFenId, "Use FEN", DialogRect{14, 167, 80, 178}, &choice_.positionChoice);
        AddRadio(kFollowId, "Follow Varnoth", DialogRect{90, 167, 180, 178}, nullptr);
        AddEdit(kFenId, DialogRect{14, 183, 283, 196}, &choice_.fen);
        AddAcceptCancel(290, 212);
    } else {
        AddAcceptCancel(290, 157);
    }
}

bool SDlgUCIOptions::OnInitDialog() {
    ModalDialog::OnInitDialog();
    const EnginePlacement noPlacement;
    const EnginePlacement& placement =
        services_.placement != nullptr ? *services_.placement : noPlacement;
    if (placement.valid) {
        // The dialog is as large as its controls at today's font, and cannot be resized: a
        // placement saved at another size (another font) gives its place only, or the buttons
        // placed below would stand in the middle of the controls.
        const wxSize size = GetSize();
        const Rect32 rect =
            KeepOnDisplays(Rect32{placement.rect.left, placement.rect.top,
                                  placement.rect.left + size.x, placement.rect.top + size.y},
                           DisplayAreas());
        Move(rect.left, rect.top);
        KeepPlacementWhenShown(*this);
    }
    // Where the user leaves it, whether it opened at its place or at a place of its own.
    KeepFramePosition(*this);
    const DialogRect r = MapDialogRect(kListRect, BaseUnits());
    if (!list_) {
        list_ = new SListUCICtrl(*this, kListId, services_.engines);
        const int width = r.Width();
        list_->AddColumn({"Engine", placement.valid ? placement.columnWidths[0] : width * 8 / 32,
                          ListAlign::Left});
        list_->AddColumn({"Directory",
                          placement.valid ? placement.columnWidths[1] : width * 20 / 32,
                          ListAlign::Left});
    }
    list_->SetSize(r.left, r.top, r.Width(), r.Height());
    if (services_.processorCount < 2) {
        if (wxWindow* oneCpu = Control(kOneCpuId))
            oneCpu->Hide();
    }
    if (!bound_) {
        bound_ = true;
        Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
            ApplyEnableRules();
            event.Skip();
        });
        Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
            ApplyEnableRules();
            event.Skip();
        });
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            if (event.GetId() == kAddEngineId) {
                CmAddEngine();
                return;
            }
            event.Skip();
        });
    }
    ApplyEnableRules();
    ColourControls();
    PlaceButtonsBottomRight();
    // Its controls stand where the template puts them, Accept and Cancel at the bottom right:
    // the dialog's size is its least, which it keeps when another program sizes it down, and
    // which it lays its controls out in, cut off at its edges, in a tile a window manager
    // insists on.
    SetMinClientSize(GetClientSize());
    KeepLeastSize(*this);
    list_->FillList();
    list_->SelectOnly(EngineRowToSelect(services_.engines, services_.programFolder,
                                        choice_.enginePath, choice_.row));
    list_->SetFocus();
    return true;
}

void SDlgUCIOptions::ApplyEnableRules() {
    TransferDataFromWindow();
    EnableControl(kLinesId, choice_.multiLine != 0);
    if (mode_ != 2)
        EnableControl(kFenId, choice_.positionChoice == 0);
}

void SDlgUCIOptions::CmAddEngine() {
    if (services_.prompt == nullptr)
        return;
    std::string path;
    if (!SelectProgram(*services_.prompt, services_.classicFileOpen, path,
                       "Select UCI Chess Engine"))
        return;
    // The engines selected stay selected, and the focused one focused, wherever the new one
    // sorts: the rows' states move with their engines, as when a row is inserted before them.
    std::vector<std::string> selected;
    for (long row : list_->SelectedRows())
        selected.push_back(services_.engines[list_->EngineOfRow(row)].StoredPath());
    std::vector<std::string> focused;
    if (const long row = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED); row != -1)
        focused.push_back(services_.engines[list_->EngineOfRow(row)].StoredPath());
    const AddEngineResult result = AddEngine(services_.engines, path, services_.programFolder);
    if (result.added) {
        list_->FillList();
        for (long row : EngineRowsOf(services_.engines, selected))
            list_->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        for (long row : EngineRowsOf(services_.engines, focused))
            list_->SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    }
    Report(result.message, kAddEngineCaption, MB_OK);
}

void SDlgUCIOptions::RemoveSelected() {
    const std::vector<long> rows = list_->SelectedRows();
    if (rows.empty())
        return;
    RemoveEngineRows(services_.engines, rows);
    list_->FillList();
    const long focus = std::min<long>(rows.front(), list_->GetItemCount() - 1);
    if (focus >= 0)
        list_->SetItemState(focus, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    list_->SetFocus();
}

void SDlgUCIOptions::OnOK() {
    if (!TransferDataFromWindow())
        return;
    const std::vector<long> rows = list_->SelectedRows();
    const bool checkFen = mode_ != 2 && choice_.positionChoice == 0;
    if (const auto error = EngineAcceptError(rows.size(), checkFen, choice_.fen)) {
        Report(*error, kEngineAcceptCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    std::optional<FieldError> fieldError;
    const auto lines = CheckNumberField(linesText_, kLinesId, 0, kMaxEngineOptionValue, fieldError);
    const auto hash = CheckNumberField(hashText_, kHashId, 0, kMaxEngineOptionValue, fieldError);
    if (fieldError) {
        ReportFieldError(*fieldError, kEngineAcceptCaption);
        return;
    }
    choice_.lines = static_cast<int>(*lines);
    choice_.hash = static_cast<int>(*hash);
    ClampEngineChoice(choice_);
    choice_.row = static_cast<int>(rows.front());
    choice_.enginePath =
        services_.engines[list_->EngineOfRow(rows.front())].FullPath(services_.programFolder);
    StorePlacement();
    ModalDialog::OnOK();
}

void SDlgUCIOptions::OnCancel() {
    StorePlacement();
    ModalDialog::OnCancel();
}

void SDlgUCIOptions::StorePlacement() {
    if (services_.placement == nullptr || !list_ || !IsShown() || !InNormalState(*this))
        return;
    const wxRect rect = GetRect();
    services_.placement->rect = {rect.x, rect.y, rect.GetRight() + 1, rect.GetBottom() + 1};
    const std::vector<ListColumn> columns = list_->Columns();
    for (std::size_t c = 0; c < columns.size() && c < 2; ++c)
        services_.placement->columnWidths[c] = columns[c].width;
    services_.placement->valid = true;
}

} // namespace varnoth
