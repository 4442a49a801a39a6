// support/ui/log_window.h: SDynLog, the window that lists a log's records (newest first) as they
// come, with printing, erasing and the record switch, built in memory.
#pragma once

#include "support/log_rows.h"
#include "support/ui/dyn_dialog.h"
#include "support/ui/owner_drawn_list.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace varnoth {

class SDynLog;

/// Where the window keeps its placement between runs (section "SDlgDynamic", key
/// "SDlgLog_Dims", as a binary value of kLogPlacementBytes).
struct LogPlacements {
    std::function<std::optional<LogWindowPlacement>()> load;
    std::function<void(const LogWindowPlacement&)> save;
};

/// The list of records (SListLogCtrl_09): the program's report list over the window's copy of
/// the records, with the columns of kLogColumns.
class LogListCtrl final : public SListCtrl_09 {
  public:
    LogListCtrl(SDynLog& owner, wxWindow* parent, int id);
    /// Shows records (newest first); row 0 focused, selected and in view.
    void FillList(std::vector<SLogData> records);
    const std::vector<SLogData>& Rows() const { return rows_; }
    /// Removes the selected rows' records from the log and the list: the number removed, or -1
    /// after "No records have been selected" (caption "ExcludeSelected()").
    int ExcludeSelected();
    /// The selected rows, in order.
    std::vector<long> SelectedRows() const;
    void SelectRow(long row, bool on);

    std::string GetCellText(long row, int column) const override;

  private:
    SDynLog& owner_;
    std::vector<SLogData> rows_;
};

class SDynLog : public CDynDialogEx {
  public:
    /// The window over log (which must outlive it); messages go to messages (null: message
    /// boxes). The "Log" box starts as the log's recording switch and turns it, "Reverse" starts
    /// as its reverse-order default and orders printing.
    SDynLog(wxWindow* parent, SLog& log, UiServices* messages = nullptr,
            LogPlacements placements = {});
    ~SDynLog() override;

    /// The list's font: height in points and face, before the window runs.
    void SetLogFont(int height, const std::string& face);
    int DoModal() override;

    SLog& Log() { return log_; }
    UiServices& Messages();
    LogListCtrl* List() const { return list_; }
    bool ReverseFlag() const { return reverse_ != 0; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

  private:
    void LayOut();
    void Refill();
    void OnButton(wxCommandEvent& event);
    void StorePlacement();

    SLog& log_;
    UiServices* messages_;
    std::unique_ptr<UiServices> ownMessages_;
    LogPlacements placements_;
    int logFlag_ = 1;
    int reverse_ = 0;
    std::optional<std::pair<int, std::string>> listFont_;
    LogListCtrl* list_ = nullptr;
    std::atomic<bool> refillPending_ = false;
    bool built_ = false;
};

/// Ids of the window's controls (Cancel is IDOK).
inline constexpr int kLogListId = 9110;
inline constexpr int kLogPrintId = 9120;
inline constexpr int kLogLogId = 9130;
inline constexpr int kLogReverseId = 9140;
inline constexpr int kLogEraseId = 9150;

} // namespace varnoth
