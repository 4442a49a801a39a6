// support/ui/dyn_dialog.cpp: a dialog built in memory on the toolkit: its window made at the run
// from the template's size and style, its controls created and placed in pixels from dialog
// units, its data exchanged last control first, and OK, Cancel, Escape and other commands routed
// as a dialog's.
#include "support/ui/dyn_dialog.h"

#include "support/dialog_controls.h"
#include "support/dialog_exchange.h"
#include "support/ui/dialog_control_factory.h"
#include "support/ui/dialog_font_units.h"
#include "support/ui/wx_ui_services.h"

#include <wx/app.h>

namespace varnoth {

namespace {

// Caption is mapped only when every bit of this mask is set.
constexpr std::uint32_t WS_CAPTION = 0x00C00000;

/// The toolkit's frame style of a dialog's window style bits.
long FrameStyle(std::uint32_t style) {
    long flags = 0;
    if ((style & WS_CAPTION) == WS_CAPTION) {
        flags |= wxCAPTION;
    }
    if (style & WS_SYSMENU) {
        flags |= wxSYSTEM_MENU | wxCLOSE_BOX;
    }
    if (style & WS_THICKFRAME) {
        flags |= wxRESIZE_BORDER;
        // With a sizing frame the two box bits are the minimise and maximise boxes.
        flags |= (style & WS_MAXIMIZEBOX) ? wxMAXIMIZE_BOX : 0;
        flags |= (style & WS_MINIMIZEBOX) ? wxMINIMIZE_BOX : 0;
    }
    return flags;
}

// Dialog rectangles store edges; the toolkit rectangle takes position plus width and height.
wxRect ToWxRect(const DialogRect& rect) {
    return wxRect(rect.left, rect.top, rect.Width(), rect.Height());
}

std::string AppTitle() {
    // Without an application object the message title is empty.
    if (!wxTheApp) {
        return {};
    }
    return wxTheApp->GetAppDisplayName().utf8_string();
}

} // namespace

CDynDialogEx::CDynDialogEx(wxWindow* parent, UiServices* messages)
    : parent_(parent), messages_(messages), template_(DialogLayoutMargin()),
      font_(DialogFont(template_.fontHeight, template_.fontFace)) {}

CDynDialogEx::~CDynDialogEx() {
    while (!items_.empty()) {
        items_.pop_back();
    }
}

std::uint32_t CDynDialogEx::Adopt(std::uint32_t id, DynDataLink data) {
    // Pairs data with the template's last item, so it must run straight after each template
    // AddControl call; items_ and the template's items then keep the same indices.
    items_.push_back(std::make_unique<CDynDialogItemEx>(template_.Items().back(), data));
    return id;
}

std::uint32_t CDynDialogEx::AddControl(std::uint32_t type, const std::string& caption,
                                       std::uint32_t style, std::uint32_t exStyle,
                                       std::optional<DialogRect> rect, DynDataLink data,
                                       std::uint32_t id) {
    return Adopt(template_.AddControl(type, caption, style, exStyle, rect, id), data);
}

std::uint32_t CDynDialogEx::AddControlOfClass(const std::string& className,
                                              const std::string& caption, std::uint32_t style,
                                              std::uint32_t exStyle, std::optional<DialogRect> rect,
                                              DynDataLink data, std::uint32_t id) {
    const std::uint32_t given =
        template_.AddControlOfClass(className, caption, style, exStyle, rect, id);
    // Type 0 marks an unknown class name; the item is still adopted, keeping the indices aligned
    // for RadioGroupOf.
    if (template_.Items().back().type == 0) {
        Report("NOCONTROL");
    }
    return Adopt(given, data);
}

std::uint32_t CDynDialogEx::AddTemplateControl(const std::string& className,
                                               const std::string& caption, std::uint32_t style,
                                               std::uint32_t exStyle,
                                               std::optional<DialogRect> rect, DynDataLink data,
                                               std::uint32_t id) {
    const std::uint32_t given =
        template_.AddControlOfClass(className, caption, style, exStyle, rect, id, true);
    if (template_.Items().back().type == 0) {
        Report("NOCONTROL");
    }
    return Adopt(given, data);
}

CDynDialogEx& CDynDialogEx::AddStyle(std::uint32_t bits) {
    template_.AddStyle(bits);
    return *this;
}

void CDynDialogEx::RemoveStyle(std::uint32_t bits) {
    template_.RemoveStyle(bits);
}

void CDynDialogEx::SetDialogFont(int height, const std::string& face) {
    template_.fontHeight = height;
    template_.fontFace = face;
    font_ = DialogFont(height, face);
    // Before the window exists only the template and font_ change; the next DoModal applies them.
    if (windowMade_) {
        SetFont(font_);
        units_ = MeasureBaseUnits(font_);
        Refresh();
    }
}

void CDynDialogEx::SetWindowTitle(const std::string& text) {
    template_.caption = text;
    if (windowMade_) {
        SetTitle(ScreenText(text));
    }
}

void CDynDialogEx::SetModeless(bool modeless) {
    template_.modeless = modeless;
}

void CDynDialogEx::SetCentre(bool centre) {
    template_.centre = centre;
}

wxWindow* CDynDialogEx::Control(std::uint32_t id) const {
    // Searches by template id, not toolkit id, and returns the first match.
    for (const auto& item : items_) {
        if (item->Item().id == id) {
            return item->Window();
        }
    }
    return nullptr;
}

void CDynDialogEx::Report(const std::string& text) {
    // Without messages a WxUiServices on the parent is made once and kept for later reports.
    if (!messages_) {
        ownMessages_ = std::make_unique<WxUiServices>(parent_);
        messages_ = ownMessages_.get();
    }
    messages_->MessageBox(text, AppTitle(), MB_OK);
}

int CDynDialogEx::DoModal() {
    // Each run prepares the template again before sizing.
    template_.PrepareRun();
    // The window is created on the first run only; later runs reuse it and only update the title.
    if (!windowMade_) {
        if (!Create(parent_, wxID_ANY, ScreenText(template_.caption), wxDefaultPosition,
                    wxDefaultSize, FrameStyle(template_.Header().style))) {
            return -1;
        }
        windowMade_ = true;
        Bind(wxEVT_BUTTON, &CDynDialogEx::OnCommandEvent, this);
        for (const auto type : {wxEVT_CHECKBOX, wxEVT_RADIOBUTTON, wxEVT_TEXT, wxEVT_LISTBOX,
                                wxEVT_LISTBOX_DCLICK, wxEVT_COMBOBOX, wxEVT_MENU}) {
            Bind(type, &CDynDialogEx::OnCommandEvent, this);
        }
        Bind(wxEVT_CHAR_HOOK, &CDynDialogEx::OnCharHook, this);
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
        // The controls get their values in OnInitDialog, not again when the window is shown.
        Bind(wxEVT_INIT_DIALOG, [](wxInitDialogEvent&) {});
    } else {
        SetTitle(ScreenText(template_.caption));
    }
    SetFont(font_);
    units_ = MeasureBaseUnits(font_);
    const DynDialogHeader& header = template_.Header();
    // Dialog units are quarters of base width and eighths of base height: cx 200 with units_.x 7
    // gives 350 px, cy 100 with units_.y 16 gives 200 px.
    SetClientSize(MulDiv(header.cx, units_.x, 4), MulDiv(header.cy, units_.y, 8));
    // The template's position counts from the owner's client area.
    const wxPoint origin =
        parent_ && parent_->IsShown() ? parent_->ClientToScreen(wxPoint(0, 0)) : wxPoint(0, 0);
    Move(origin + wxPoint(MulDiv(header.x, units_.x, 4), MulDiv(header.y, units_.y, 8)));

    // Controls must exist before OnInitDialog places them and transfers values into them.
    CreateControls();
    OnInitDialog();
    // A modeless run returns at once with 1; the dialog ends later through EndDialog.
    if (template_.modeless) {
        Show();
        return 1;
    }
    const int code = ShowModal();
    // Toolkit codes are turned back into IDOK and IDCANCEL; any other EndModal code passes
    // through.
    if (code == wxID_OK) {
        return IDOK;
    }
    return code == wxID_CANCEL ? IDCANCEL : code;
}

void CDynDialogEx::CreateControls() {
    // Child-window controls are made with the window, template controls after them.
    for (const bool inTemplate : {false, true}) {
        for (const auto& item : items_) {
            // Attempted items are skipped, so a second run does not create their windows again.
            if (item->Item().inTemplate != inTemplate || item->Attempted()) {
                continue;
            }
            const wxRect rect = ToWxRect(MapDialogRect(item->Item().rect, units_));
            if (!item->Create(this, rect, font_)) {
                Report("Failed to create DlgItem");
            }
        }
    }
    AttachValidators();
}

void CDynDialogEx::AttachValidators() {
    const std::vector<DynDialogItem>& described = template_.Items();
    // Items with no window, a validator already set, no data or a window object as data get no
    // validator.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        CDynDialogItemEx& item = *items_[i];
        const DynDataLink& data = item.Data();
        if (!item.Window() || item.Window()->GetValidator() ||
            std::holds_alternative<std::monostate>(data) ||
            std::holds_alternative<wxWindow*>(data)) {
            continue;
        }
        const ExchangeKind kind = ExchangeOf(item.Item().type, item.Item().style);
        std::vector<wxWindow*> group;
        if (kind == ExchangeKind::RadioIndex) {
            // A radio variable receives the windows of its whole group, looked up by index in
            // items_.
            for (const std::size_t member : RadioGroupOf(described, i)) {
                group.push_back(items_[member]->Window());
            }
        }
        item.Window()->SetValidator(DynItemValidator(kind, item.Item().style, data, group));
    }
}

bool CDynDialogEx::OnInitDialog() {
    for (const auto& item : items_) {
        if (item->Window()) {
            // Every control is sized again with the current base units, which are measured anew on
            // each run.
            item->Window()->SetSize(ToWxRect(MapDialogRect(item->Item().rect, units_)));
        }
    }
    TransferDataToWindow();
    if (template_.centre) {
        CentreOnParent();
    }
    return true;
}

bool CDynDialogEx::Validate() {
    // Checks run from the last control to the first and stop at the first refusal; the two
    // transfers below use the same order.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        wxWindow* window = (*it)->Window();
        if (window && window->GetValidator() && !window->GetValidator()->Validate(this)) {
            return false;
        }
    }
    return true;
}

bool CDynDialogEx::TransferDataToWindow() {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        wxWindow* window = (*it)->Window();
        if (window && window->GetValidator() && !window->GetValidator()->TransferToWindow()) {
            return false;
        }
    }
    return true;
}

bool CDynDialogEx::TransferDataFromWindow() {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        wxWindow* window = (*it)->Window();
        if (window && window->GetValidator() && !window->GetValidator()->TransferFromWindow()) {
            return false;
        }
    }
    return true;
}

void CDynDialogEx::OnOK() {
    // A refusal leaves the dialog open with its values unchanged.
    if (!Validate() || !TransferDataFromWindow()) {
        return;
    }
    EndDialog(wxID_OK);
}

void CDynDialogEx::OnCancel() {
    EndDialog(wxID_CANCEL);
}

void CDynDialogEx::EndDialog(int code) {
    // Modeless dialogs are destroyed; modal ones end their loop; a shown non-modal window is
    // hidden with the code kept.
    if (template_.modeless) {
        Destroy();
    } else if (IsModal()) {
        EndModal(code);
    } else {
        SetReturnCode(code);
        Hide();
    }
}

void CDynDialogEx::OnCommandEvent(wxCommandEvent& event) {
    const int id = event.GetId();
    // OK and Cancel buttons take the dialog's own paths instead of the toolkit's default handling.
    if (event.GetEventType() == wxEVT_BUTTON && id == wxID_OK) {
        OnOK();
        return;
    }
    if (event.GetEventType() == wxEVT_BUTTON && id == wxID_CANCEL) {
        OnCancel();
        return;
    }
    // Other commands reach the owner too, then take their usual way.
    if (id != 0 && id != wxID_ANY && parent_) {
        std::unique_ptr<wxEvent> copy(event.Clone());
        parent_->GetEventHandler()->ProcessEvent(*copy);
    }
    event.Skip();
}

void CDynDialogEx::OnCharHook(wxKeyEvent& event) {
    // Only a bare Escape cancels; modified keys and all other keys pass on.
    if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers()) {
        OnCancel();
        return;
    }
    event.Skip();
}

} // namespace varnoth
