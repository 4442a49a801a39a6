// support/ui/dialog_control_factory.cpp: push buttons, check boxes, radio buttons, group boxes,
// edits, labels, lists, scroll bars, combo boxes, spin buttons, progress bars, list and tree
// views, tabs and animations for dialogs built in memory, created in place of the window classes
// the dialogs name.
#include "support/ui/dialog_control_factory.h"

#include "support/dialog_controls.h"
#include "support/ui/wx_ui_services.h"

#include <utility>
#include <wx/animate.h>
#include <wx/bmpcbox.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

namespace varnoth {

namespace {

// The dialog-side ids of the OK and Cancel buttons; ToolkitId and ControlId swap them with the
// toolkit's OK and Cancel ids and pass every other id through unchanged.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

/// Creates object (of class T) or a new T with the arguments of T::Create after the parent.
template <class T, class... Args>
wxWindow* Make(wxWindow* object, wxWindow* parent, Args&&... args) {
    // A given object must dynamic_cast to T, so a window of another class gives null and nothing
    // is created; without an object a fresh T is allocated here.
    T* control = object ? dynamic_cast<T*>(object) : new T;
    if (!control) {
        return nullptr;
    }
    // The arguments after parent must match a T::Create overload in order, e.g. for wxButton: id,
    // label, position, size, style.
    if (!control->Create(parent, std::forward<Args>(args)...)) {
        // Only a window allocated here is deleted on failure; a caller's object stays with its
        // owner.
        if (!object) {
            delete control;
        }
        return nullptr;
    }
    return control;
}

// Only WS_BORDER is carried over, as a simple border; without it the toolkit's default border (0)
// is used.
long BorderOf(std::uint32_t style) {
    return (style & WS_BORDER) ? wxBORDER_SIMPLE : 0;
}

wxWindow* MakeButton(const DynDialogItem& item, wxWindow* parent, wxWindow* object, int id,
                     const wxString& caption, const wxPoint& pos, const wxSize& size) {
    // BS_LEFTTEXT puts the caption left of the box, which the toolkit expresses as right alignment
    // of the control.
    const std::uint32_t kind = item.style & BS_TYPEMASK;
    const long align = (item.style & BS_LEFTTEXT) ? wxALIGN_RIGHT : 0;
    // Radio kinds are tested before the switch; WS_GROUP starts a new radio group, so each group's
    // first button needs that bit.
    if (IsAutoRadioStyle(item.style) || kind == BS_RADIOBUTTON) {
        const long group = (item.style & WS_GROUP) ? wxRB_GROUP : 0;
        return Make<wxRadioButton>(object, parent, id, caption, pos, size, group | align);
    }
    switch (kind) {
    // The manual and the auto kind both become an ordinary two-state box that toggles itself.
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        return Make<wxCheckBox>(object, parent, id, caption, pos, size, wxCHK_2STATE | align);
    case BS_3STATE:
    case BS_AUTO3STATE:
        // The user may click into the third state as well as set it from code.
        return Make<wxCheckBox>(object, parent, id, caption, pos, size,
                                wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER | align);
    case BS_GROUPBOX:
        // A group box takes only the caption; no style bits reach it.
        return Make<wxStaticBox>(object, parent, id, caption, pos, size, 0L);
    // Every other button kind becomes a push button; BS_DEFPUSHBUTTON also makes it the dialog's
    // default button.
    default: {
        wxWindow* button = Make<wxButton>(object, parent, id, caption, pos, size, 0L);
        if (button && kind == BS_DEFPUSHBUTTON) {
            static_cast<wxButton*>(button)->SetDefault();
        }
        return button;
    }
    }
}

wxWindow* MakeEdit(const DynDialogItem& item, wxWindow* parent, wxWindow* object, int id,
                   const wxString& caption, const wxPoint& pos, const wxSize& size, bool rich) {
    // Edit style bits map one by one onto text control flags, starting from the border.
    long flags = BorderOf(item.style);
    if (item.style & ES_MULTILINE) {
        flags |= wxTE_MULTILINE;
    }
    if (item.style & ES_PASSWORD) {
        flags |= wxTE_PASSWORD;
    }
    if (item.style & ES_READONLY) {
        flags |= wxTE_READONLY;
    }
    // When both ES_CENTER and ES_RIGHT are set, centring wins.
    if (item.style & ES_CENTER) {
        flags |= wxTE_CENTRE;
    } else if (item.style & ES_RIGHT) {
        flags |= wxTE_RIGHT;
    }
    if (rich) {
        flags |= wxTE_RICH2;
    }
    wxWindow* edit = Make<wxTextCtrl>(object, parent, id, caption, pos, size, flags);
    // Upper-casing is not a creation flag, so it is applied after Create and only when the edit
    // was made.
    if (edit && (item.style & ES_UPPERCASE)) {
        static_cast<wxTextCtrl*>(edit)->ForceUpper();
    }
    return edit;
}

wxWindow* MakeStatic(const DynDialogItem& item, wxWindow* parent, wxWindow* object, int id,
                     const wxString& caption, const wxPoint& pos, const wxSize& size) {
    // Etched lines become static lines without a caption; the text kinds keep their template size
    // through wxST_NO_AUTORESIZE when the label changes.
    switch (item.style & SS_TYPEMASK) {
    case SS_ETCHEDHORZ:
        return Make<wxStaticLine>(object, parent, id, pos, size, long{wxLI_HORIZONTAL});
    case SS_ETCHEDVERT:
        return Make<wxStaticLine>(object, parent, id, pos, size, long{wxLI_VERTICAL});
    case SS_CENTER:
        return Make<wxStaticText>(object, parent, id, caption, pos, size,
                                  wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE |
                                      BorderOf(item.style));
    case SS_RIGHT:
        return Make<wxStaticText>(object, parent, id, caption, pos, size,
                                  wxALIGN_RIGHT | wxST_NO_AUTORESIZE | BorderOf(item.style));
    // Any other static kind becomes left-aligned text.
    default:
        return Make<wxStaticText>(object, parent, id, caption, pos, size,
                                  wxALIGN_LEFT | wxST_NO_AUTORESIZE | BorderOf(item.style));
    }
}

wxWindow* MakeListBox(const DynDialogItem& item, wxWindow* parent, wxWindow* object, int id,
                      const wxPoint& pos, const wxSize& size) {
    // Extended selection wins over multiple selection; without either the list allows a single
    // selection.
    long flags = wxLB_SINGLE;
    if (item.style & LBS_EXTENDEDSEL) {
        flags = wxLB_EXTENDED;
    } else if (item.style & LBS_MULTIPLESEL) {
        flags = wxLB_MULTIPLE;
    }
    if (item.style & LBS_SORT) {
        flags |= wxLB_SORT;
    }
    if (item.style & LBS_DISABLENOSCROLL) {
        flags |= wxLB_ALWAYS_SB;
    }
    // The list starts empty (0 strings, null array); items are added after creation.
    return Make<wxListBox>(object, parent, id, pos, size, 0, nullptr, flags);
}

wxWindow* MakeComboBox(const DynDialogItem& item, wxWindow* parent, wxWindow* object, int id,
                       const wxString& caption, const wxPoint& pos, const wxSize& size,
                       bool images) {
    long flags = 0;
    // The low two bits hold the combo kind: CBS_SIMPLE gives an always-open list, CBS_DROPDOWNLIST
    // a read-only drop-down, any other value an editable drop-down.
    switch (item.style & 0x3) {
    case CBS_SIMPLE:
        flags = wxCB_SIMPLE;
        break;
    case CBS_DROPDOWNLIST:
        flags = wxCB_READONLY;
        break;
    default:
        flags = wxCB_DROPDOWN;
        break;
    }
    if (item.style & CBS_SORT) {
        flags |= wxCB_SORT;
    }
    // The extended combo kind becomes a bitmap combo box with the same flags and caption.
    if (images) {
        return Make<wxBitmapComboBox>(object, parent, id, caption, pos, size, 0, nullptr, flags);
    }
    return Make<wxComboBox>(object, parent, id, caption, pos, size, 0, nullptr, flags);
}

wxWindow* MakeListView(const DynDialogItem& item, wxWindow* parent, wxWindow* object, int id,
                       const wxPoint& pos, const wxSize& size) {
    long flags = BorderOf(item.style);
    // The view kind sits under LVS_TYPEMASK; any kind other than report, small icon or list
    // becomes the icon view.
    switch (item.style & LVS_TYPEMASK) {
    case LVS_REPORT:
        flags |= wxLC_REPORT;
        break;
    case LVS_SMALLICON:
        flags |= wxLC_SMALL_ICON;
        break;
    case LVS_LIST:
        flags |= wxLC_LIST;
        break;
    default:
        flags |= wxLC_ICON;
        break;
    }
    if (item.style & LVS_SINGLESEL) {
        flags |= wxLC_SINGLE_SEL;
    }
    if (item.style & LVS_EDITLABELS) {
        flags |= wxLC_EDIT_LABELS;
    }
    // Hiding the header is applied only in report view, the one view with column headers.
    if ((item.style & LVS_NOCOLUMNHEADER) && (item.style & LVS_TYPEMASK) == LVS_REPORT) {
        flags |= wxLC_NO_HEADER;
    }
    return Make<wxListCtrl>(object, parent, id, pos, size, flags);
}

wxWindow* MakeTreeView(const DynDialogItem& item, wxWindow* parent, wxWindow* object, int id,
                       const wxPoint& pos, const wxSize& size) {
    long flags = BorderOf(item.style);
    // Buttons are set or explicitly removed, and lines are removed unless TVS_HASLINES asks for
    // them.
    flags |= (item.style & TVS_HASBUTTONS) ? wxTR_HAS_BUTTONS : wxTR_NO_BUTTONS;
    if (!(item.style & TVS_HASLINES)) {
        flags |= wxTR_NO_LINES;
    }
    if (item.style & TVS_LINESATROOT) {
        flags |= wxTR_LINES_AT_ROOT;
    }
    if (item.style & TVS_EDITLABELS) {
        flags |= wxTR_EDIT_LABELS;
    }
    return Make<wxTreeCtrl>(object, parent, id, pos, size, flags);
}

} // namespace

// E.g. 1 becomes wxID_OK and 7 stays 7; ControlId undoes this, so a round trip returns the id
// given.
int ToolkitId(std::uint32_t id) {
    if (id == kIdOk) {
        return wxID_OK;
    }
    if (id == kIdCancel) {
        return wxID_CANCEL;
    }
    return static_cast<int>(id);
}

std::uint32_t ControlId(int toolkitId) {
    if (toolkitId == wxID_OK) {
        return kIdOk;
    }
    if (toolkitId == wxID_CANCEL) {
        return kIdCancel;
    }
    return static_cast<std::uint32_t>(toolkitId);
}

wxWindow* CreateDialogControl(const DynDialogItem& item, wxWindow* parent, wxWindow* object,
                              const wxRect& rect) {
    // The template id is translated first, so OK and Cancel get the toolkit ids that Enter and
    // Escape reach.
    const int id = ToolkitId(item.WindowId());
    const wxString caption = ScreenText(item.caption);
    const wxPoint pos = rect.GetPosition();
    const wxSize size = rect.GetSize();
    const std::uint32_t style = item.style;
    // The item's type number chooses the maker; each maker reads only the style bits of its own
    // kind.
    switch (item.type) {
    case kCtlButton:
        return MakeButton(item, parent, object, id, caption, pos, size);
    case kCtlEdit:
        return MakeEdit(item, parent, object, id, caption, pos, size, false);
    case kCtlRichEdit:
        return MakeEdit(item, parent, object, id, caption, pos, size, true);
    case kCtlStatic:
        return MakeStatic(item, parent, object, id, caption, pos, size);
    case kCtlListBox:
        return MakeListBox(item, parent, object, id, pos, size);
    case kCtlScrollBar:
        // SBS_VERT picks a vertical bar; without it the bar is horizontal.
        return Make<wxScrollBar>(object, parent, id, pos, size,
                                 long{(style & SBS_VERT) ? wxSB_VERTICAL : wxSB_HORIZONTAL});
    case kCtlComboBox:
        return MakeComboBox(item, parent, object, id, caption, pos, size, false);
    case kCtlComboBoxEx:
        return MakeComboBox(item, parent, object, id, caption, pos, size, true);
    case kCtlUpDown:
        // UDS_HORZ picks horizontal arrows, vertical otherwise; UDS_WRAP lets the value wrap past
        // its ends.
        return Make<wxSpinButton>(object, parent, id, pos, size,
                                  ((style & UDS_HORZ) ? wxSP_HORIZONTAL : wxSP_VERTICAL) |
                                      ((style & UDS_WRAP) ? wxSP_WRAP : 0));
    case kCtlProgress:
        // The gauge's range is 100 at creation; PBS_VERTICAL and PBS_SMOOTH pick orientation and
        // smooth fill.
        return Make<wxGauge>(object, parent, id, 100, pos, size,
                             ((style & PBS_VERTICAL) ? wxGA_VERTICAL : wxGA_HORIZONTAL) |
                                 ((style & PBS_SMOOTH) ? wxGA_SMOOTH : 0));
    case kCtlHotKey:
    case kCtlIpAddress:
        // Typed as text: the toolkit has no key-combination or address fields.
        return Make<wxTextCtrl>(object, parent, id, caption, pos, size, BorderOf(style));
    case kCtlListView:
        return MakeListView(item, parent, object, id, pos, size);
    case kCtlTreeView:
        return MakeTreeView(item, parent, object, id, pos, size);
    case kCtlTab:
        // TCS_VERTICAL wins over TCS_BOTTOM and puts the tabs on the left; without either they are
        // on top.
        return Make<wxNotebook>(object, parent, id, pos, size,
                                long{(style & TCS_VERTICAL) ? wxNB_LEFT
                                     : (style & TCS_BOTTOM) ? wxNB_BOTTOM
                                                            : wxNB_TOP});
    case kCtlAnimate:
        // The control starts without an animation and keeps its template size when one is loaded.
        return Make<wxAnimationCtrl>(object, parent, id, wxNullAnimation, pos, size,
                                     long{wxAC_NO_AUTORESIZE});
    default:
        // Unknown types, including the type 0 of an unknown class name, create nothing.
        return nullptr;
    }
}

} // namespace varnoth
