// support/ui/log_window.cpp: the log window's controls and their layout, the virtual list of
// records refilled whenever the log grows, and its commands and keys.
#include "support/ui/log_window.h"

#include "support/dialog_controls.h"
#include "support/str_format.h"
#include "support/ui/dialog_font_units.h"
#include "support/ui/wx_ui_services.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/checkbox.h>

namespace varnoth {

namespace {

constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

wxRect ToRect(const DialogRect& r) {
    return {r.left, r.top, r.Width(), r.Height()};
}

} // namespace

// ---- The list --------------------------------------------------------------------------------

LogListCtrl::LogListCtrl(SDynLog& owner, wxWindow* parent, int id)
    : SListCtrl_09(parent, id, true, wxBORDER_SUNKEN), owner_(owner) {
    for (std::size_t c = 0; c < kLogColumns.size(); ++c) {
        // Columns 1 and 2 are right-aligned; the width of 80 holds only until OnInitDialog sets
        // the stored or default widths.
        const bool right = c == 1 || c == 2;
        AddColumn(ListColumn{kLogColumns[c], 80, right ? ListAlign::Right : ListAlign::Left});
    }
    // A double click or Enter shows the record's whole text; Delete removes the selected ones.
    Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& event) {
        // The activated index is checked against rows_, because the list's row count and rows_ can
        // briefly differ.
        const long row = event.GetIndex();
        if (row >= 0 && static_cast<std::size_t>(row) < rows_.size()) {
            const SLogData& record = rows_[static_cast<std::size_t>(row)];
            owner_.Messages().MessageBox(
                record.text, strformat("Log entry %s", LogCellText(record, 1).c_str()), MB_OK);
        }
    });
    // Only Delete is handled here; other keys are skipped so the list keeps its own navigation.
    Bind(wxEVT_LIST_KEY_DOWN, [this](wxListEvent& event) {
        if (event.GetKeyCode() == WXK_DELETE) {
            ExcludeSelected();
        } else {
            event.Skip();
        }
    });
}

std::vector<long> LogListCtrl::SelectedRows() const {
    std::vector<long> rows;
    // Walking GetNextItem from -1 yields the selected rows in ascending order, which
    // ExcludeSelected relies on when it walks them backwards.
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        rows.push_back(row);
    }
    return rows;
}

void LogListCtrl::SelectRow(long row, bool on) {
    SetItemState(row, on ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
}

// The old selection is cleared before the row count changes, so that its indices do not carry over
// to unrelated new records; the first row then gets focus and selection.
void LogListCtrl::FillList(std::vector<SLogData> records) {
    rows_ = std::move(records);
    for (const long row : SelectedRows()) {
        SelectRow(row, false);
    }
    SetRowCount(static_cast<long>(rows_.size()));
    if (!rows_.empty()) {
        SetItemState(0, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED,
                     wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED);
        EnsureVisible(0);
    }
}

// Returns -1 after a message when nothing is selected; otherwise returns the number of records the
// log confirmed removing. A row leaves rows_ even when Remove reports false.
int LogListCtrl::ExcludeSelected() {
    const std::vector<long> selected = SelectedRows();
    if (selected.empty()) {
        owner_.Messages().MessageBox("No records have been selected", "ExcludeSelected()",
                                     MB_OK | MB_TASKMODAL);
        return -1;
    }
    for (const long row : selected) {
        SelectRow(row, false);
    }
    // From the last to the first, so that the rows still to go keep their places.
    int removed = 0;
    // With rows 1 and 3 selected, row 3 is erased first; erasing row 1 first would shift the old
    // row 3 to index 2.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        if (static_cast<std::size_t>(*it) < rows_.size()) {
            removed += owner_.Log().Remove(rows_[static_cast<std::size_t>(*it)].id) ? 1 : 0;
            rows_.erase(rows_.begin() + *it);
        }
    }
    // The row count is reset even when nothing was removed, because rows_ may still have shrunk.
    SetRowCount(static_cast<long>(rows_.size()));
    if (removed > 0) {
        InvalidateEmptyArea();
    }
    return removed;
}

std::string LogListCtrl::GetCellText(long row, int column) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) {
        return {};
    }
    return LogCellText(rows_[static_cast<std::size_t>(row)], column);
}

// ---- The window ------------------------------------------------------------------------------

SDynLog::SDynLog(wxWindow* parent, SLog& log, UiServices* messages, LogPlacements placements)
    : CDynDialogEx(parent, messages), log_(log), messages_(messages),
      placements_(std::move(placements)) {
    // The checkbox values are kept as 0 or 1 ints, because AddControl binds the controls to these
    // fields through pointers.
    logFlag_ = log_.Recording() ? 1 : 0;
    reverse_ = log_.ReverseDefault() ? 1 : 0;
    // The thick frame makes the window resizable, which LayOut and the stored rectangle depend on.
    AddStyle(WS_THICKFRAME);
    SetWindowTitle(" Log");
}

SDynLog::~SDynLog() {
    // After this no thread queues a refill for this window; refills already queued go with it.
    log_.SetListener({});
}

// Uses the services given at construction; without them it creates a window-owned WxUiServices
// once and reuses it.
UiServices& SDynLog::Messages() {
    if (messages_ != nullptr) {
        return *messages_;
    }
    if (!ownMessages_) {
        ownMessages_ = std::make_unique<WxUiServices>(this);
    }
    return *ownMessages_;
}

void SDynLog::SetLogFont(int height, const std::string& face) {
    listFont_ = std::pair{height, face};
}

int SDynLog::DoModal() {
    // The controls are added only on the first DoModal, so a second modal run does not add them
    // twice.
    if (!built_) {
        built_ = true;
        // First places in dialog units; the window lays them out again in pixels.
        AddControl(kCtlButton, "Reverse", kChild | BS_AUTOCHECKBOX | WS_GROUP, 0,
                   DialogRect{7, 170, 67, 182}, &reverse_, kLogReverseId);
        AddControl(kCtlButton, "Log", kChild | BS_AUTOCHECKBOX | WS_GROUP, 0,
                   DialogRect{74, 170, 134, 182}, &logFlag_, kLogLogId);
        AddControl(kCtlButton, "Print", kChild | BS_PUSHBUTTON, 0, DialogRect{141, 169, 191, 183},
                   {}, kLogPrintId);
        AddControl(kCtlButton, "Erase Log", kChild | BS_PUSHBUTTON, 0,
                   DialogRect{198, 169, 248, 183}, {}, kLogEraseId);
        AddControl(kCtlButton, "Cancel", kChild | BS_DEFPUSHBUTTON, 0,
                   DialogRect{255, 169, 305, 183}, {}, IDOK);
        // The static spans the area above the button row, where LayOut puts the list.
        AddControl(kCtlStatic, "", WS_CHILD, 0, DialogRect{7, 7, 305, 162});
    }
    return CDynDialogEx::DoModal();
}

bool SDynLog::OnInitDialog() {
    CDynDialogEx::OnInitDialog();
    std::optional<LogWindowPlacement> stored;
    if (placements_.load) {
        stored = placements_.load();
    }
    // The list and every binding are created once; a later OnInitDialog only reapplies placement,
    // widths, listener and contents.
    if (list_ == nullptr) {
        list_ = new LogListCtrl(*this, this, kLogListId);
        if (listFont_) {
            list_->SetFont(DialogFont(listFont_->first, listFont_->second));
        }
        for (const int id : {kLogPrintId, kLogEraseId}) {
            Control(id)->Bind(wxEVT_BUTTON, &SDynLog::OnButton, this);
        }
        for (const int id : {kLogLogId, kLogReverseId}) {
            Control(id)->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
                const bool on = event.IsChecked();
                if (event.GetId() == kLogLogId) {
                    logFlag_ = on ? 1 : 0;
                    log_.SetRecording(on);
                } else {
                    reverse_ = on ? 1 : 0;
                }
            });
        }
        Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            event.Skip();
            LayOut();
        });
        Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
            if (event.GetKeyCode() == WXK_F10) {
                Close();
            } else {
                event.Skip();
            }
        });
    }
    if (stored) {
        const auto& r = stored->rect;
        // A stored rectangle narrower than 100 or shorter than 80 pixels is ignored; for example,
        // {10, 20, 90, 200} is 80 wide, so the window keeps its default size.
        if (r[2] - r[0] >= 100 && r[3] - r[1] >= 80) {
            SetSize(r[0], r[1], r[2] - r[0], r[3] - r[1]);
        }
    }
    // Layout runs before the list's client width is read, so the default column widths fit the
    // list's final size.
    LayOut();
    const int width = list_->GetClientSize().x;
    const std::array<int, 4> widths = stored
                                          ? std::array<int, 4>{stored->widths[0], stored->widths[1],
                                                               stored->widths[2], stored->widths[3]}
                                          : DefaultLogColumnWidths(width);
    for (int c = 0; c < 4; ++c) {
        // A negative stored width is clamped to 0.
        list_->SetColumnWidth(c, std::max(widths[static_cast<std::size_t>(c)], 0));
    }
    // The listener may run on any thread; the exchange lets only the first notice queue a refill
    // until Refill clears the flag.
    log_.SetListener([this] {
        // Any thread: one refill queued at a time, run on the window's thread.
        if (!refillPending_.exchange(true)) {
            CallAfter([this] { Refill(); });
        }
    });
    Refill();
    list_->SetFocus();
    return true;
}

void SDynLog::LayOut() {
    wxWindow* cancel = Control(IDOK);
    if (list_ == nullptr || cancel == nullptr) {
        return;
    }
    const wxSize client = GetClientSize();
    const wxSize button = cancel->GetSize();
    const LogWindowLayout layout =
        LayOutLogWindow(client.x, client.y, button.x, button.y, DialogLayoutMargin());
    for (const auto& [id, rect] :
         {std::pair{static_cast<int>(IDOK), layout.cancel}, std::pair{kLogEraseId, layout.erase},
          std::pair{kLogPrintId, layout.print}, std::pair{kLogLogId, layout.log},
          std::pair{kLogReverseId, layout.reverse}}) {
        // Controls that cannot be found are skipped rather than sized.
        if (wxWindow* window = Control(static_cast<std::uint32_t>(id))) {
            window->SetSize(ToRect(rect));
        }
    }
    list_->SetSize(ToRect(layout.list));
}

void SDynLog::Refill() {
    // The flag is cleared before the records are read, so growth during the read queues one more
    // refill.
    refillPending_ = false;
    if (list_ != nullptr) {
        list_->FillList(log_.Records());
    }
}

void SDynLog::OnButton(wxCommandEvent& event) {
    if (event.GetId() == kLogPrintId) {
        log_.Print(Messages(), reverse_ != 0);
    } else if (event.GetId() == kLogEraseId) {
        log_.ClearWithNotice("No messages have been logged");
    }
    // The list is refilled after either button, since both can change the log's records.
    Refill();
}

void SDynLog::StorePlacement() {
    if (!placements_.save || list_ == nullptr) {
        return;
    }
    LogWindowPlacement placement;
    const wxRect r = GetRect();
    // The rectangle is stored as left, top, right and bottom, with right and bottom exclusive, so
    // that OnInitDialog gets the width and height back by subtraction.
    placement.rect = {r.x, r.y, r.x + r.width, r.y + r.height};
    for (int c = 0; c < 4; ++c) {
        placement.widths[static_cast<std::size_t>(c)] = list_->GetColumnWidth(c);
    }
    placements_.save(placement);
}

void SDynLog::OnOK() {
    // The placement is stored before the base class ends the dialog, while the window and list
    // still have their sizes.
    StorePlacement();
    CDynDialogEx::OnOK();
}

void SDynLog::OnCancel() {
    // As in OnOK, the placement is stored before the base class closes the dialog.
    StorePlacement();
    CDynDialogEx::OnCancel();
}

} // namespace varnoth
