// support/ui/folder_chooser.h: SDlgTreeSelection, a folder chooser over a tree of folders filled
// as they are opened, with the chosen path in an edit below it, built in memory.
#pragma once

#include "support/ui/dyn_dialog.h"
#include "support/ui/info_box.h"

#include <string>
#include <wx/treectrl.h>

namespace varnoth {

/// Ids of the chooser's tree and path edit (the buttons are IDOK "Accept" and IDCANCEL).
inline constexpr int kFolderTreeId = 9410;
inline constexpr int kFolderEditId = 9420;

class SDlgTreeSelection : public CDynDialogEx {
  public:
    /// The chooser keeps its placement under "SDlgTree_Dims" in placements. fontSize is the
    /// point size of the program's modal dialogs.
    SDlgTreeSelection(wxWindow* parent, int fontSize, BoxPlacements placements = {},
                      UiServices* messages = nullptr);

    /// Runs the chooser: IDOK with the chosen folder in Path(), IDCANCEL.
    int DoModal() override;
    /// The chosen folder (the edit's text), also the one shown when the chooser opens.
    const std::string& Path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }
    wxTreeCtrl* Tree() const { return tree_; }
    /// The full path of a tree item: the texts from the top item down, joined as a path.
    std::string ItemPath(const wxTreeItemId& item) const;

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

  private:
    void Populate(const wxTreeItemId& item);
    void LayOut();
    void StorePlacement();

    BoxPlacements placements_;
    std::string path_;
    wxTreeCtrl* tree_ = nullptr;
    bool built_ = false;
};

} // namespace varnoth
