// dialogs/ui/modal_dialog.h: ModalDialog, the base of the program's modal dialogs: built in
// memory, shown in the user's dialog font, reporting through message boxes owned by the dialog.
#pragma once

#include "dialogs/core/field_error.h"
#include "support/ui/dyn_dialog.h"
#include "support/ui_services.h"

#include <memory>
#include <string>
#include <string_view>

namespace varnoth {

/// The face of the modal dialogs: the desktop's dialog font.
std::string ModalDialogFace();

/// The text colour of the program's dialogs.
inline constexpr unsigned char kDialogTextBlue = 48;

class ModalDialog : public CDynDialogEx {
  public:
    /// fontSize is the "DoModal_FontSize" setting as it stands now (held to 7..12); messages
    /// receives the dialog's message boxes (null: real boxes owned by the dialog).
    ModalDialog(wxWindow* parent, std::string caption, int fontSize,
                UiServices* messages = nullptr);
    ~ModalDialog() override;

    /// Adds the controls on the first run (BuildControls), then runs the dialog modally in the
    /// dialog font. Returns IDOK or IDCANCEL (the close box and Escape cancel), or -1 when the
    /// window cannot be made. Callers read the results only after IDOK.
    int DoModal() override;

    /// The point size the dialog is shown in.
    int FontSize() const { return fontSize_; }

  protected:
    /// Adds the dialog's controls (in dialog units); called once.
    virtual void BuildControls() = 0;

    /// A message box of the dialog: text under caption (the reporting operation), style the
    /// MB_ buttons and icon; returns the answer (IDOK, IDYES, IDNO, IDCANCEL).
    int Report(std::string_view text, std::string_view caption, unsigned style);
    /// Reports a value that cannot be used and puts the focus on its control.
    void ReportFieldError(const FieldError& error, std::string_view caption);

    // Controls, with rectangles in dialog units.
    void AddLabel(const std::string& text, DialogRect rect, int id = 0);
    /// An edit exchanged with text; style adds ES_ bits (ES_READONLY, ES_MULTILINE, ...).
    void AddEdit(int id, DialogRect rect, std::string* text, std::uint32_t style = 0);
    /// A check box exchanged with flag (0 or 1).
    void AddCheck(int id, const std::string& caption, DialogRect rect, int* flag);
    /// A radio button; the first of a group carries the group's variable (the index of the
    /// checked button), the others none.
    void AddRadio(int id, const std::string& caption, DialogRect rect, int* groupValue);
    void AddGroupBox(int id, const std::string& caption, DialogRect rect);
    void AddPushButton(int id, const std::string& caption, DialogRect rect);
    /// "Accept" (IDOK, the default button) and "Cancel" (IDCANCEL) side by side, Cancel's right
    /// edge at right.
    void AddAcceptCancel(int right, int top);
    /// Moves Accept and Cancel to the bottom right of the client area, one layout margin from its
    /// edges and from each other, Cancel rightmost.
    void PlaceButtonsBottomRight();

    /// Sets the dialog text colour on every control.
    void ColourControls();
    /// Enables or disables the control with id.
    void EnableControl(int id, bool enable);

    UiServices& Messages();

  private:
    int fontSize_;
    bool built_ = false;
    UiServices* messages_;
    std::unique_ptr<UiServices> ownMessages_;
};

} // namespace varnoth
