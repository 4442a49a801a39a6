// support/ui/wx_file_prompt.cpp: WxFilePrompt and WxFileDialogStyle.
#include "support/ui/wx_file_prompt.h"

#include "support/ui/file_dialog_paths.h"
#include "support/ui/wx_ui_services.h"

#include <filesystem>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace varnoth {

long WxFileDialogStyle(bool open, unsigned flags) {
    long style = open ? wxFD_OPEN : wxFD_SAVE;
    if (open && (flags & OFN_FILEMUSTEXIST) != 0)
        style |= wxFD_FILE_MUST_EXIST;
    // Never wxFD_OVERWRITE_PROMPT: the dialog would ask about the name typed, which may get an
    // extension yet; PromptFileName asks about the name that will be written instead.
    return style;
}

bool WxFilePrompt::Ask(const FilePromptRequest& request, std::string& fileName, int& filterIndex) {
    const std::filesystem::path seed(fileName);
    wxString folder = wxString::FromUTF8(request.initialFolder);
    // A seed with a folder of its own starts there when no folder was asked for.
    if (folder.empty() && seed.has_parent_path())
        folder = wxString::FromUTF8(seed.parent_path().string());
    wxFileDialog dialog(parent_, wxString::FromUTF8(request.title), folder,
                        wxString::FromUTF8(seed.filename().string()),
                        wxString::FromUTF8(ToolkitWildcard(request.filter)),
                        WxFileDialogStyle(request.open, request.flags));
    dialog.SetFilterIndex(request.shownFilter);
    ListNamesThatAreNotUtf8(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const std::vector<std::string> chosen = ChosenPaths(dialog);
    fileName = chosen.empty() ? std::string() : chosen.front();
    filterIndex = dialog.GetFilterIndex();
    return true;
}

bool WxFilePrompt::ConfirmOverwrite(const std::string& path) {
    wxMessageDialog question(
        parent_,
        BoxText(wxString::Format(_("File '%s' already exists, do you really want to overwrite it?"),
                                 ScreenText(path)),
                parent_),
        _("Confirm"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    return question.ShowModal() == wxID_YES;
}

} // namespace varnoth
