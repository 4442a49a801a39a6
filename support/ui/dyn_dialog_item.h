// support/ui/dyn_dialog_item.h: CDynDialogItemEx, one control of a dialog built in memory: its
// description, its data link and, once the dialog runs, its window.
#pragma once

#include "support/dyn_dialog_template.h"
#include "support/ui/dyn_item_validator.h"

#include <wx/font.h>
#include <wx/gdicmn.h>

class wxWindow;

namespace varnoth {

class CDynDialogItemEx {
  public:
    /// data is the control's variable, or an uncreated window (allocated with new) to be created
    /// as the control: the dialog's window then owns it; an item whose window object was never
    /// created deletes it.
    CDynDialogItemEx(DynDialogItem item, DynDataLink data);
    ~CDynDialogItemEx();
    CDynDialogItemEx(const CDynDialogItemEx&) = delete;
    CDynDialogItemEx& operator=(const CDynDialogItemEx&) = delete;

    const DynDialogItem& Item() const { return item_; }
    const DynDataLink& Data() const { return data_; }
    /// The control's window; null before creation, for an unknown kind and after a failure.
    wxWindow* Window() const { return window_; }
    /// True once creation was tried, successful or not.
    bool Attempted() const { return attempted_; }

    /// Creates the control in dialog at rect (pixels) and gives it font. An item of unknown kind
    /// (type 0) gets no window and counts as done. False when the window could not be made.
    bool Create(wxWindow* dialog, const wxRect& rect, const wxFont& font);

  private:
    wxWindow* Object() const;

    DynDialogItem item_;
    DynDataLink data_;
    wxWindow* window_ = nullptr;
    bool attempted_ = false;
};

} // namespace varnoth
