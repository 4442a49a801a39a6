// support/ui/folder_chooser.cpp: the folder tree, filled once per folder when it is first
// opened, the path of the selected folder, the layout and the kept placement.
#include "support/ui/folder_chooser.h"

#include "support/chooser_layouts.h"
#include "support/dialog_controls.h"
#include "support/ui/dialog_font_units.h"
#include "support/ui/wx_ui_services.h"

#include <filesystem>
#include <vector>
#include <wx/display.h>
#include <wx/textctrl.h>

namespace varnoth {

namespace {

// Key under which the dialog's outer rectangle is loaded and saved through placements_.
constexpr const char* kPlacementKey = "SDlgTree_Dims";
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

/// What each folder item keeps: whether its subfolders were read.
class FolderNode final : public wxTreeItemData {
  public:
    // Set before the subfolders are read, so a second expansion never appends them again.
    bool populated = false;
};

// DialogRect holds edges, while wxRect wants an origin and a size; the size comes from its Width
// and Height.
wxRect ToRect(const DialogRect& r) {
    return {r.left, r.top, r.Width(), r.Height()};
}

} // namespace

SDlgTreeSelection::SDlgTreeSelection(wxWindow* parent, int fontSize, BoxPlacements placements,
                                     UiServices* messages)
    : CDynDialogEx(parent, messages), placements_(std::move(placements)) {
    SetDialogFont(fontSize, Template().fontFace);
    AddStyle(WS_THICKFRAME);
}

int SDlgTreeSelection::DoModal() {
    // built_ stops a second DoModal from adding the three controls again. Their rectangles are
    // placeholders, since LayOut gives each its real place once the dialog is sized; the edit is
    // linked to path_.
    if (!built_) {
        built_ = true;
        AddTemplateControl("EDIT", "", kChild, 0, DialogRect{0, 0, 50, 12}, &path_, kFolderEditId);
        AddTemplateControl("BUTTON", "Accept", kChild | BS_DEFPUSHBUTTON, 0,
                           DialogRect{140, 160, 190, 174}, {}, IDOK);
        AddTemplateControl("BUTTON", "Cancel", kChild, 0, DialogRect{140, 160, 190, 174}, {},
                           IDCANCEL);
    }
    return CDynDialogEx::DoModal();
}

bool SDlgTreeSelection::OnInitDialog() {
    CDynDialogEx::OnInitDialog();
    // tree_ is null only on the first run, so a rerun keeps the tree, its filled folders and its
    // bindings.
    if (tree_ == nullptr) {
        tree_ = new wxTreeCtrl(this, kFolderTreeId, wxDefaultPosition, wxDefaultSize,
                               wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT |
                                   wxTR_SINGLE | wxBORDER_SUNKEN);
        tree_->Bind(wxEVT_TREE_ITEM_EXPANDING,
                    [this](wxTreeEvent& event) { Populate(event.GetItem()); });
        tree_->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) {
            if (event.GetItem().IsOk()) {
                if (auto* edit = dynamic_cast<wxTextCtrl*>(Control(kFolderEditId))) {
                    edit->ChangeValue(ScreenText(ItemPath(event.GetItem())));
                }
            }
        });
        Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            event.Skip();
            LayOut();
        });
        // The top of the tree: the file system's root, as the drives were elsewhere.
        const wxTreeItemId root = tree_->AddRoot("");
        // The hidden root holds one visible top item, "/", marked as having children so it shows
        // an expander before anything is read.
        const wxTreeItemId top = tree_->AppendItem(root, "/", -1, -1, new FolderNode);
        tree_->SetItemHasChildren(top, true);
    }
    if (placements_.load) {
        if (const auto rect = placements_.load(kPlacementKey)) {
            // The stored value holds edges: {100, 50, 500, 450} gives a 400 x 400 rectangle at
            // (100, 50).
            const wxRect stored((*rect)[0], (*rect)[1], (*rect)[2] - (*rect)[0],
                                (*rect)[3] - (*rect)[1]);
            // The rectangle is used only if it is at least 100 pixels each way and a point 20
            // right of and 10 below its corner lies on a display; a rectangle on a monitor no
            // longer attached is ignored.
            if (stored.width >= 100 && stored.height >= 100 &&
                wxDisplay::GetFromPoint(stored.GetPosition() + wxPoint(20, 10)) != wxNOT_FOUND) {
                SetSize(stored);
            }
        }
    }
    SetWindowTitle(" Directory Selection");
    LayOut();
    return true;
}

std::string SDlgTreeSelection::ItemPath(const wxTreeItemId& item) const {
    std::vector<std::string> names;
    // Collects texts from the item up to the hidden root, then joins them top down; for "/",
    // "usr", "lib" this gives "/usr/lib", because joining "/" to an empty path starts an absolute
    // one.
    for (wxTreeItemId at = item; at.IsOk() && at != tree_->GetRootItem();
         at = tree_->GetItemParent(at)) {
        names.push_back(tree_->GetItemText(at).utf8_string());
    }
    std::filesystem::path path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        path /= *it;
    }
    return path.string();
}

void SDlgTreeSelection::Populate(const wxTreeItemId& item) {
    auto* node = dynamic_cast<FolderNode*>(tree_->GetItemData(item));
    if (node == nullptr || node->populated) {
        return;
    }
    node->populated = true;
    const std::vector<std::string> names = SubfolderNames(ItemPath(item));
    for (const std::string& name : names) {
        const wxTreeItemId child =
            tree_->AppendItem(item, wxString::FromUTF8(name), -1, -1, new FolderNode);
        tree_->SetItemHasChildren(child, true);
    }
    // A folder with no subfolders loses its expander, which was set before it was read.
    if (names.empty()) {
        tree_->SetItemHasChildren(item, false);
    }
}

void SDlgTreeSelection::LayOut() {
    wxWindow* accept = Control(IDOK);
    wxWindow* cancel = Control(IDCANCEL);
    wxWindow* edit = Control(kFolderEditId);
    // A size event can arrive before the tree and controls exist; the layout then waits for a
    // later call.
    if (tree_ == nullptr || accept == nullptr || cancel == nullptr || edit == nullptr) {
        return;
    }
    const wxSize client = GetClientSize();
    const wxSize button = cancel->GetSize();
    const TreeSelectionLayout layout = LayOutTreeSelection(client.x, client.y, button.x, button.y,
                                                           edit->GetSize().y, DialogLayoutMargin());
    accept->SetSize(ToRect(layout.accept));
    cancel->SetSize(ToRect(layout.cancel));
    edit->SetSize(ToRect(layout.edit));
    tree_->SetSize(ToRect(layout.tree));
}

void SDlgTreeSelection::StorePlacement() {
    if (placements_.save) {
        const wxRect r = GetRect();
        // Saved as edges, the inverse of the conversion used when loading.
        placements_.save(kPlacementKey, BoxRectangle{r.x, r.y, r.x + r.width, r.y + r.height});
    }
}

void SDlgTreeSelection::OnOK() {
    // The placement is saved on both ways of closing, before the base class ends the dialog.
    StorePlacement();
    CDynDialogEx::OnOK();
}

void SDlgTreeSelection::OnCancel() {
    StorePlacement();
    CDynDialogEx::OnCancel();
}

} // namespace varnoth
