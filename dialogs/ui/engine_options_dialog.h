// dialogs/ui/engine_options_dialog.h: SDlgUCIOptions, the modal engine options dialog, with
// SListUCICtrl, its list of registered engines sorted by file name: the engine is chosen, engines
// are added and removed, and the number of lines, hash size, one-CPU limit and the position to
// analyse are set.
#pragma once

#include "analysis/engine_options.h"
#include "analysis/engine_window_layout.h"
#include "dialogs/ui/modal_dialog.h"
#include "support/ui/owner_drawn_list.h"

#include <vector>

namespace varnoth {

class FilePrompt;
class SDlgUCIOptions;

/// What the dialog needs from the main window. The references and pointers must outlive it.
struct EngineOptionsServices {
    explicit EngineOptionsServices(std::vector<SEngine>& list) : engines(list) {}

    /// The registered engines, in the order the settings keep them; the dialog adds and removes.
    std::vector<SEngine>& engines;
    /// The program folder, below which engines are kept relative to it.
    std::string programFolder;
    /// The program chooser of "Add Engine"; null: nothing can be added.
    FilePrompt* prompt = nullptr;
    bool classicFileOpen = false;
    /// The computer's processors: with fewer than two "Allow only one CPU" is hidden.
    int processorCount = 1;
    /// The dialog's saved placement and its two column widths, read on opening and written
    /// when it closes.
    EnginePlacement* placement = nullptr;
};

/// The list of registered engines: file name and folder, sorted by file name.
class SListUCICtrl : public SListCtrl_09 {
  public:
    SListUCICtrl(SDlgUCIOptions& owner, wxWindowID id, const std::vector<SEngine>& engines);

    /// Shows the engines as they are now; rows keep no selection.
    void FillList();
    std::string GetCellText(long row, int column) const override;
    /// The selected rows, in ascending order.
    std::vector<long> SelectedRows() const;
    /// Selects, focuses and shows row alone (nothing for a row not in the list).
    void SelectOnly(long row);
    /// The engine of row (an index into the engines).
    std::size_t EngineOfRow(long row) const { return order_[static_cast<std::size_t>(row)]; }

  private:
    void OnKeyDown(wxKeyEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);

    SDlgUCIOptions& owner_;
    const std::vector<SEngine>& engines_;
    std::vector<std::size_t> order_;
};

class SDlgUCIOptions : public ModalDialog {
  public:
    /// mode 2: opened from the position composer (no position choice). choice seeds the
    /// controls and is read back by Choice() after "Accept".
    SDlgUCIOptions(wxWindow* parent, int fontSize, UiServices* messages, int mode,
                   EngineChoice choice, EngineOptionsServices services);

    const EngineChoice& Choice() const { return choice_; }
    /// The full path of the engine chosen by "Accept".
    const std::string& GetEnginePath() const { return choice_.enginePath; }
    SListUCICtrl* List() const { return list_; }

    /// "Add Engine": the program chooser, then the engine added to the list unless it is there
    /// already or cannot be run; a message says which.
    void CmAddEngine();
    /// Removes the engines of the selected rows from the list.
    void RemoveSelected();

  protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

  private:
    void StorePlacement();
    void ApplyEnableRules();

    int mode_;
    EngineChoice choice_;
    EngineOptionsServices services_;
    std::string linesText_;
    std::string hashText_;
    SListUCICtrl* list_ = nullptr;
    bool bound_ = false;
};

} // namespace varnoth
