// dialogs/ui/other_options_page.cpp: SDlgOthers, the reading, notation and file options, the backup
// count, the two program paths, the piece characters and the dialog font size.
#include "dialogs/ui/preference_pages.h"
#include "support/file_prompt.h"
#include "support/ui/wx_ui_services.h"
#include "support/ui_services.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace varnoth {

// The form holds the page's values from start, and it is built before the body runs. Every control
// below is bound to a member of form_.Values(), so it must already exist when they are made.
SDlgOthers::SDlgOthers(wxWindow* parent, const OtherOptionsValues& start,
                       OtherOptionsForm::ApplyFontSize apply, PreferenceChoosers& choosers)
    : wxPanel(parent, 400), form_(start, std::move(apply)), choosers_(choosers) {
    auto* page = new wxBoxSizer(wxVERTICAL);
    // values refers into form_. The boxes and edits therefore write straight into the values that
    // the sheet reads back after Accept.
    OtherOptionsValues& values = form_.Values();

    // Each box keeps its value as it is clicked.
    for (const OtherOptionCheck& check : OtherOptionChecks()) {
        // check.flag points to a bool member of OtherOptionsValues. The box starts from that
        // member, and its handler writes the same member, looked up through form_ when the box is
        // clicked.
        auto* box = new wxCheckBox(this, check.control,
                                   wxString::FromUTF8(check.caption.data(), check.caption.size()));
        box->SetValue(values.*check.flag);
        box->Bind(wxEVT_CHECKBOX, [this, flag = check.flag](wxCommandEvent& event) {
            form_.Values().*flag = event.IsChecked();
        });
        page->Add(box, 0, wxLEFT | wxRIGHT | wxTOP, 4);
    }
    // Two boxes that nothing uses: made, but never shown.
    for (const auto& [id, caption] : {std::pair{kLogInfoRepliesId, "Log all UCI 'info' replies"},
                                      std::pair{kLoadAllGridsId, "Load all grids"}}) {
        // These boxes are children of the page but are added to no sizer, so the layout leaves
        // them out.
        auto* box = new wxCheckBox(this, id, caption);
        box->Disable();
        box->Hide();
    }

    // The grid has three columns: label, edit, then a Select button or an empty spacer, so every
    // row fills all three cells. Column 1, the edits, takes the spare width.
    auto* fields = new wxFlexGridSizer(3, wxSize(6, 4));
    fields->AddGrowableCol(1);
    AddEdit(fields, "Backup Files", kBackupFilesId, values.backupFiles);
    // This fills the third cell of the backup row, which has no button.
    fields->AddSpacer(0);
    const struct {
        const char* label;
        int edit;
        int button;
        std::string OtherOptionsValues::*path;
        const char* title;
    } programs[] = {
        {"File Viewer", kFileViewerId, kFileViewerSelectId, &OtherOptionsValues::fileViewer,
         "Select Viewer"},
        {"RTF Editor", kRtfEditorId, kRtfEditorSelectId, &OtherOptionsValues::rtfEditor,
         "Select RTF Viewer / Editor"},
    };
    // Each row's button captures its edit's id and title. SelectProgram finds the edit by that id
    // when the button is pressed.
    for (const auto& program : programs) {
        AddEdit(fields, program.label, program.edit, values.*program.path);
        auto* select = new wxButton(this, program.button, "&Select");
        select->Bind(wxEVT_BUTTON, [this, edit = program.edit, title = program.title](
                                       wxCommandEvent&) { SelectProgram(edit, title); });
        fields->Add(select, 0, wxALIGN_CENTER_VERTICAL);
    }
    wxTextCtrl* letters =
        AddEdit(fields, "Chess Piece Characters", kPieceCharactersId, values.pieceInitials);
    // The hint shows only while the edit is empty.
    letters->SetHint("KQRBNP");
    fields->AddSpacer(0);

    fields->Add(new wxStaticText(this, wxID_ANY, "Dialog Font Size"), 0, wxALIGN_CENTER_VERTICAL);
    auto* sizes = new wxChoice(this, kDialogFontSizeId);
    for (const int size : kDialogFontSizes)
        sizes->Append(std::to_string(size));
    // FontSizeSelection gives an index into kDialogFontSizes, in the order the entries were
    // appended above.
    sizes->SetSelection(form_.FontSizeSelection());
    sizes->Bind(wxEVT_CHOICE,
                [this](wxCommandEvent& event) { form_.SelectFontSize(event.GetSelection()); });
    fields->Add(sizes, 0, wxALIGN_CENTER_VERTICAL);
    fields->AddSpacer(0);
    page->Add(fields, 0, wxALL | wxEXPAND, 6);

    // This is called after every control exists, so each of them takes the page's text colour.
    ColourPageText(this);
    SetSizer(page);
}

wxTextCtrl* SDlgOthers::AddEdit(wxSizer* sizer, const char* label, int id, std::string& value) {
    sizer->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    // The edit starts from value, decoded as UTF-8, with width 260 and default height. value is a
    // reference into form_'s values, so the handler bound below writes to storage that lives as
    // long as the page.
    auto* edit =
        new wxTextCtrl(this, id, wxString::FromUTF8(value), wxDefaultPosition, wxSize(260, -1));
    // The page's value follows the edit as it is typed.
    edit->Bind(wxEVT_TEXT,
               [edit, &value](wxCommandEvent&) { value = edit->GetValue().utf8_string(); });
    sizer->Add(edit, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    return edit;
}

void SDlgOthers::SelectProgram(int edit, const char* title) {
    // The edit is looked up by id. A window that is not a text control leaves the button without
    // effect.
    auto* text = dynamic_cast<wxTextCtrl*>(FindWindow(edit));
    if (text == nullptr)
        return;
    std::string path = text->GetValue().utf8_string();
    // path goes in as the edit's current text and comes back as the chosen one. Only a result of 1
    // changes the edit.
    if (varnoth::SelectProgram(choosers_.programs, choosers_.classicFileOpen, path, title) == 1)
        text->SetValue(wxString::FromUTF8(path)); // the edit's event stores it in the page
}

bool SDlgOthers::CheckValues(int& backupFiles) {
    // An empty result means every value is usable and the check passes.
    const std::optional<FieldError> error = form_.Accept(backupFiles);
    if (!error)
        return true;
    choosers_.ui.MessageBox(error->message, kIntegerValidationCaption, MB_OK | MB_ICONEXCLAMATION);
    // The error names the control to focus. If no window has that id, the focus step is skipped.
    if (wxWindow* edit = FindWindow(error->control))
        edit->SetFocus();
    return false;
}

} // namespace varnoth
