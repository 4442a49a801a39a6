// tests/dialogs/ui/dialog_test_support.h: running a modal dialog from a test: the test's steps run
// while the dialog is up, a dialog still open afterwards is ended, and with VARNOTH_DIALOG_SHOTS
// set to a folder each dialog is also saved there as a PNG picture of the screen.
#pragma once

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

namespace varnoth::testing {

/// The modal dialog that is up, found among the top-level windows.
template <typename Dialog> Dialog* OpenDialog() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* dialog = dynamic_cast<Dialog*>(window); dialog && dialog->IsModal()) {
            return dialog;
        }
    }
    return nullptr;
}

/// Saves what the screen shows of window as <folder>/<name>.png when VARNOTH_DIALOG_SHOTS names
/// a folder.
inline void Screenshot(wxWindow& window, const std::string& name) {
    const char* folder = std::getenv("VARNOTH_DIALOG_SHOTS");
    if (!folder) {
        return;
    }
    window.Raise();
    for (int i = 0; i < 40; ++i) {
        window.Update();
        wxTheApp->Yield(true);
        wxMilliSleep(25);
    }
    // The X server's own picture of the screen, cut to the window.
    const wxRect rect = window.GetScreenRect();
    const std::string crop = std::to_string(rect.width) + "x" + std::to_string(rect.height) + "+" +
                             std::to_string(rect.x) + "+" + std::to_string(rect.y);
    const std::string file = std::string(folder) + "/" + name + ".png";
    const char* argv[] = {"import",     "-window", "root",       "-crop",
                          crop.c_str(), "+repage", file.c_str(), nullptr};
    wxExecute(argv, wxEXEC_SYNC);
}

/// Runs dialog.DoModal(); act(dialog) runs while it is up (and may end it). A dialog still
/// open afterwards is ended with wxID_ABORT, so that no test waits. Returns DoModal's result.
template <typename Dialog> int RunModal(Dialog& dialog, std::function<void(Dialog&)> act) {
    wxTheApp->CallAfter([act] {
        Dialog* open = OpenDialog<Dialog>();
        ASSERT_NE(open, nullptr);
        act(*open);
        if (open->IsModal()) {
            open->EndModal(wxID_ABORT);
        }
    });
    return dialog.DoModal();
}

inline void Send(wxWindow* window, wxEvent& event) {
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

/// A click on a button, check box or radio button, as the control reports it.
inline void Click(wxWindow* control) {
    ASSERT_NE(control, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, control->GetId());
    Send(control, click);
}

/// Types text into the edit control (replacing what it held).
inline void Type(wxWindow* control, const std::string& text) {
    auto* edit = dynamic_cast<wxTextCtrl*>(control);
    ASSERT_NE(edit, nullptr);
    edit->SetValue(wxString::FromUTF8(text));
}

/// The text an edit control holds.
inline std::string TextOf(wxWindow* control) {
    auto* edit = dynamic_cast<wxTextCtrl*>(control);
    return edit ? edit->GetValue().utf8_string() : std::string("(no edit)");
}

/// Sets a check box and reports the click as the control does.
inline void Tick(wxWindow* control, bool on) {
    auto* box = dynamic_cast<wxCheckBox*>(control);
    ASSERT_NE(box, nullptr);
    box->SetValue(on);
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetInt(on ? 1 : 0);
    Send(box, click);
}

/// Checks a radio button and reports the click.
inline void Choose(wxWindow* control) {
    auto* radio = dynamic_cast<wxRadioButton*>(control);
    ASSERT_NE(radio, nullptr);
    radio->SetValue(true);
    wxCommandEvent click(wxEVT_RADIOBUTTON, radio->GetId());
    Send(radio, click);
}

/// Every control of window and its children lies inside its parent's client area, and every text
/// control is tall enough for a line of its font.
inline void ExpectNothingClipped(wxWindow& window, const std::string& what) {
    const wxSize client = window.GetClientSize();
    for (wxWindow* child : window.GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel()) {
            continue;
        }
        const wxRect r = child->GetRect();
        EXPECT_GE(r.x, 0) << what << ": " << child->GetName();
        EXPECT_GE(r.y, 0) << what << ": " << child->GetName();
        EXPECT_LE(r.GetRight(), client.x) << what << ": " << child->GetLabel();
        EXPECT_LE(r.GetBottom(), client.y) << what << ": " << child->GetLabel();
        const wxString label = child->GetLabel();
        if (!label.empty() && !label.Contains("\n")) {
            const wxSize needed = child->GetTextExtent(label);
            EXPECT_GE(r.height, needed.y) << what << ": \"" << label << "\" is cut at the bottom";
        }
    }
}

} // namespace varnoth::testing
