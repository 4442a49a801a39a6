// support/ui/dyn_dialog_item.cpp: a control of a dialog built in memory made as its window.
#include "support/ui/dyn_dialog_item.h"

#include "support/dialog_controls.h"
#include "support/ui/dialog_control_factory.h"

#include <wx/window.h>

namespace varnoth {

CDynDialogItemEx::CDynDialogItemEx(DynDialogItem item, DynDataLink data)
    : item_(std::move(item)), data_(data) {}

CDynDialogItemEx::~CDynDialogItemEx() {
    // A window object that never became a control has no parent to delete it.
    if (wxWindow* object = Object(); object && object != window_ && !object->GetParent()) {
        delete object;
    }
}

wxWindow* CDynDialogItemEx::Object() const {
    if (DataLinkOf(item_.type, item_.style) != DataLinkKind::WindowObject ||
        !std::holds_alternative<wxWindow*>(data_)) {
        return nullptr;
    }
    return std::get<wxWindow*>(data_);
}

bool CDynDialogItemEx::Create(wxWindow* dialog, const wxRect& rect, const wxFont& font) {
    attempted_ = true;
    if (item_.type == 0) {
        return true;
    }
    window_ = CreateDialogControl(item_, dialog, Object(), rect);
    if (!window_) {
        return false;
    }
    window_->SetFont(font);
    if (!(item_.style & WS_VISIBLE)) {
        window_->Hide();
    }
    if (item_.style & WS_DISABLED) {
        window_->Disable();
    }
    return true;
}

} // namespace varnoth
