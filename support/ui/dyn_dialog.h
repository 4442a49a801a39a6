// support/ui/dyn_dialog.h: CDynDialogEx, a dialog assembled at run time from controls added one
// by one with rectangles in dialog units, run modal or modeless.
#pragma once

#include "support/dyn_dialog_template.h"
#include "support/ui/dyn_dialog_item.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <wx/dialog.h>
#include <wx/font.h>

namespace varnoth {

class UiServices;

class CDynDialogEx : public wxDialog {
  public:
    /// A dialog of parent (may be null). Its messages ("NOCONTROL", "Failed to create DlgItem")
    /// go to messages under the application's title; without messages they are message boxes.
    explicit CDynDialogEx(wxWindow* parent, UiServices* messages = nullptr);
    ~CDynDialogEx() override;

    /// Adds a control by type number, created as a child window when the dialog runs. Without
    /// rect it takes the next row below the others; with id 0 it gets the next free id. data is
    /// its variable or its window object (see CDynDialogItemEx). Returns the control's id.
    virtual std::uint32_t AddControl(std::uint32_t type, const std::string& caption,
                                     std::uint32_t style, std::uint32_t exStyle,
                                     std::optional<DialogRect> rect, DynDataLink data = {},
                                     std::uint32_t id = 0);
    /// The same by window class name; an unknown name shows "NOCONTROL" and gives a control that
    /// is never created.
    virtual std::uint32_t AddControlOfClass(const std::string& className,
                                            const std::string& caption, std::uint32_t style,
                                            std::uint32_t exStyle, std::optional<DialogRect> rect,
                                            DynDataLink data = {}, std::uint32_t id = 0);
    /// The same, as a control of the dialog's template: counted in the template's item count and
    /// created after the child-window controls.
    virtual std::uint32_t AddTemplateControl(const std::string& className,
                                             const std::string& caption, std::uint32_t style,
                                             std::uint32_t exStyle, std::optional<DialogRect> rect,
                                             DynDataLink data = {}, std::uint32_t id = 0);

    /// ORs bits (window style bits: WS_THICKFRAME, WS_MAXIMIZEBOX, ...) into the dialog's style.
    CDynDialogEx& AddStyle(std::uint32_t bits);
    void RemoveStyle(std::uint32_t bits);
    /// The dialog font: point size and face; applied at once to a running dialog.
    void SetDialogFont(int height, const std::string& face);
    void SetWindowTitle(const std::string& text);
    void SetModeless(bool modeless);
    void SetCentre(bool centre);

    /// Builds the dialog and runs it. Modal: returns how it ended (1 accepted, 2 cancelled, or
    /// the code given to EndModal). Modeless: shows it and returns 1; the dialog must then have
    /// been allocated with new, as accepting or cancelling destroys it. -1 when the window could
    /// not be made. Each run grows the dialog by half a margin again.
    virtual int DoModal();

    const DynDialogTemplate& Template() const { return template_; }
    const std::vector<std::unique_ptr<CDynDialogItemEx>>& DialogItems() const { return items_; }
    /// The window of the control with this id (IDOK and IDCANCEL as given), or null.
    wxWindow* Control(std::uint32_t id) const;
    /// The base units of the dialog font, by which dialog units become pixels.
    DialogBaseUnits BaseUnits() const { return units_; }

    bool Validate() override;
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

  protected:
    /// Places the controls, passes the variables to them and centres the dialog when asked;
    /// subclasses add their own windows after calling it.
    virtual bool OnInitDialog();
    /// Takes the controls' values back (staying open when one refuses) and ends with IDOK.
    virtual void OnOK();
    /// Ends with IDCANCEL.
    virtual void OnCancel();
    /// Ends a modal run with code, or destroys a modeless dialog.
    void EndDialog(int code);

  private:
    std::uint32_t Adopt(std::uint32_t id, DynDataLink data);
    void CreateControls();
    void AttachValidators();
    void OnCommandEvent(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void Report(const std::string& text);

    wxWindow* parent_;
    UiServices* messages_;
    std::unique_ptr<UiServices> ownMessages_;
    DynDialogTemplate template_;
    wxFont font_;
    DialogBaseUnits units_;
    std::vector<std::unique_ptr<CDynDialogItemEx>> items_;
    bool windowMade_ = false;
};

} // namespace varnoth
