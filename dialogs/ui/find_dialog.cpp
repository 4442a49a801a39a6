// dialogs/ui/find_dialog.cpp: the find dialog's controls and size scaled by the dialog font size,
// and its find and close events handed to the comment search.
#include "dialogs/ui/find_dialog.h"

#include "dialogs/core/dialog_font.h"
#include "dialogs/core/find_dialog_scale.h"
#include "dialogs/ui/modal_dialog.h"
#include "support/ui/dialog_font_units.h"

#include <vector>
#include <wx/checkbox.h>

namespace varnoth {

SFindReplaceDialog::SFindReplaceDialog(wxWindow* parent, const wxFindReplaceData& data,
                                       const wxString& title, int fontSize, int style)
    : data_(data) {
    Create(parent, &data_, title, style);
    // The toolkit only greys the whole-word box out; the comment search has no use for it.
    if ((style & wxFR_NOWHOLEWORD) != 0 && m_chkWord != nullptr) {
        m_chkWord->Hide();
    }
    const int size = ModalDialogFontSize(fontSize);
    wxFont font = DialogFont(size, ModalDialogFace());
    font.SetPixelSize(wxSize(0, FindFontHeight(size, SystemDialogBaseUnits().y)));

    // The toolkit lays the dialog out with sizers, which would place and size the controls again
    // on every resize and undo the scaling: the controls are taken as the sizers left them, and
    // the sizers are dropped (their windows stay).
    struct Placed {
        wxWindow* window;
        wxRect rect;
    };
    std::vector<Placed> placed;
    for (wxWindow* child : GetChildren()) {
        placed.push_back({child, child->GetRect()});
    }
    const wxSize whole = GetSize();
    SetSizer(nullptr);
    SetMinSize(wxDefaultSize);
    SetMaxSize(wxDefaultSize);

    for (const Placed& p : placed) {
        const wxRect& r = p.rect;
        const DialogRect scaled =
            ScaleFindControl(DialogRect{r.x, r.y, r.GetRight() + 1, r.GetBottom() + 1}, size);
        p.window->SetFont(font);
        // The size a control was made with is also its least size: it may shrink below it.
        p.window->SetMinSize(wxSize(scaled.Width(), scaled.Height()));
        p.window->SetSize(scaled.left, scaled.top, scaled.Width(), scaled.Height());
    }
    SetSize(GrowFindDialog(whole.x, size), GrowFindDialog(whole.y, size));
}

CommentFindRequest SFindReplaceDialog::Request() const {
    const int flags = data_.GetFlags();
    return {data_.GetFindString().utf8_string(), (flags & wxFR_MATCHCASE) != 0,
            (flags & wxFR_DOWN) != 0};
}

SFindReplaceDialog* OpenCommentFind(wxWindow* parent, const std::string& text, bool matchCase,
                                    int fontSize, CommentFindCallbacks callbacks) {
    wxFindReplaceData data(wxFR_DOWN | (matchCase ? wxFR_MATCHCASE : 0));
    data.SetFindString(wxString::FromUTF8(text));
    auto* dialog = new SFindReplaceDialog(parent, data, "Find", fontSize, wxFR_NOWHOLEWORD);
    // The events reach the dialog first; they are not passed on to the owner.
    dialog->Bind(wxEVT_FIND, [dialog, callbacks](wxFindDialogEvent&) {
        if (callbacks.findNext) {
            callbacks.findNext(dialog->Request());
        }
    });
    dialog->Bind(wxEVT_FIND_NEXT, [dialog, callbacks](wxFindDialogEvent&) {
        if (callbacks.findNext) {
            callbacks.findNext(dialog->Request());
        }
    });
    dialog->Bind(wxEVT_FIND_CLOSE, [dialog, callbacks](wxFindDialogEvent&) {
        if (callbacks.closed) {
            callbacks.closed(dialog->Request());
        }
        dialog->Destroy();
    });
    dialog->Show();
    return dialog;
}

} // namespace varnoth
