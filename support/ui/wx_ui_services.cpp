// support/ui/wx_ui_services.cpp: message boxes with the program's captions and answers, and the
// library's folder, font and comment choosers, on the toolkit's dialogs.
#include "support/ui/wx_ui_services.h"

#include "support/long_runs.h"
#include "support/text_encoding.h"
#include "support/ui/comment_dialog.h"
#include "support/ui/folder_chooser.h"
#include "support/ui/font_chooser.h"

#include <map>
#include <string>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>

namespace varnoth {

wxString BoxText(const wxString& text, const wxWindow* window) {
    // Half the screen's width leaves room for the box's icon, margins and buttons; the text is
    // measured in the bold face, the wider of the two the box may take.
    const wxDisplay display = window != nullptr ? wxDisplay(window) : wxDisplay();
    const int maxWidth = display.GetClientArea().GetWidth() / 2;
    wxScreenDC dc;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
    std::map<std::string, int, std::less<>> widths;
    const auto width = [&](std::string_view character) {
        auto known = widths.find(character);
        if (known == widths.end())
            known = widths
                        .emplace(
                            std::string(character),
                            dc.GetTextExtent(wxString::FromUTF8(character.data(), character.size()))
                                .GetWidth())
                        .first;
        return known->second;
    };
    const std::string broken = BreakLongRuns(text.utf8_string(), maxWidth, width);
    return wxString::FromUTF8(broken.data(), broken.size());
}

wxString ScreenText(std::string_view bytes) {
    const wxString utf8 = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!utf8.empty() || bytes.empty()) {
        return utf8;
    }
    // Not the toolkit's converter, which gives nothing for the bytes Windows-1252 leaves
    // undefined: the whole text would show empty.
    const std::string latin = Windows1252ToUtf8(bytes);
    return wxString::FromUTF8(latin.data(), latin.size());
}

int BoxAnswer(int wxAnswer, unsigned style) {
    switch (wxAnswer) {
    case wxID_YES:
        return IDYES;
    case wxID_NO:
        return IDNO;
    case wxID_CANCEL:
        // A Yes/No question has no Cancel: closing it is not agreeing to it.
        return (style & 0xF) == MB_YESNO ? IDNO : IDCANCEL;
    default:
        return IDOK;
    }
}

int WxUiServices::MessageBox(std::string_view text, std::string_view caption, unsigned style) {
    long flags = 0;
    switch (style & 0xF) {
    case MB_OKCANCEL:
        flags = wxOK | wxCANCEL;
        break;
    case MB_YESNOCANCEL:
        flags = wxYES_NO | wxCANCEL;
        break;
    case MB_YESNO:
        flags = wxYES_NO;
        break;
    default:
        flags = wxOK;
        break;
    }
    switch (style & 0xF0) {
    case MB_ICONSTOP:
        flags |= wxICON_ERROR;
        break;
    case MB_ICONQUESTION:
        flags |= wxICON_QUESTION;
        break;
    case MB_ICONEXCLAMATION:
        flags |= wxICON_WARNING;
        break;
    case MB_ICONINFORMATION:
        flags |= wxICON_INFORMATION;
        break;
    default:
        break;
    }
    wxMessageDialog box(parent_, BoxText(ScreenText(text), parent_), ScreenText(caption), flags);
    return BoxAnswer(box.ShowModal(), style);
}

bool WxUiServices::ChoosePromotion(int&) {
    return false;
}

bool WxUiServices::ChooseFolder(std::string& path) {
    SDlgTreeSelection chooser(parent_, dialogFontSize_, placements_, this);
    chooser.SetPath(path);
    if (chooser.DoModal() != IDOK) {
        return false;
    }
    path = chooser.Path();
    return true;
}

bool WxUiServices::ChooseFont(SFontDetails& font, bool hideStyles) {
    SDynFontCombo chooser(font, parent_, hideStyles, dialogFontSize_, this);
    if (chooser.DoModal() != IDOK) {
        return false;
    }
    font = chooser.Font();
    return true;
}

bool WxUiServices::EditComment(std::string& text, bool multiLine, std::string_view placementKey) {
    SDynComment editor(parent_, multiLine, std::string(placementKey), dialogFontSize_, placements_,
                       this);
    editor.SetText(text);
    if (editor.DoModal() != IDOK) {
        return false;
    }
    text = editor.Text();
    return true;
}

} // namespace varnoth
