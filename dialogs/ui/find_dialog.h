// dialogs/ui/find_dialog.h: SFindReplaceDialog, the modeless dialog that finds text in the
// comments, scaled to the user's dialog font size, and the call that opens it for the comment
// search.
#pragma once

#include <functional>
#include <string>
#include <wx/fdrepdlg.h>

namespace varnoth {

/// The dialog's state when the user asks to find: the text (UTF-8), whether its case must match,
/// and the direction (down: forward).
struct CommentFindRequest {
    std::string text;
    bool matchCase = false;
    bool down = true;
};

class SFindReplaceDialog : public wxFindReplaceDialog {
  public:
    /// Makes the dialog (not yet shown) over parent with a copy of data's text and flags, its
    /// controls and size scaled from the toolkit's layout by fontSize / 8 ("DoModal_FontSize",
    /// held to 7..12) and shown in the dialog face at that size. style: wxFR_ flags of the
    /// controls (wxFR_NOWHOLEWORD, ...).
    SFindReplaceDialog(wxWindow* parent, const wxFindReplaceData& data, const wxString& title,
                       int fontSize, int style = 0);

    /// The text and flags as the user has set them.
    CommentFindRequest Request() const;

  private:
    wxFindReplaceData data_;
};

/// What the comment search does with the dialog's answers.
struct CommentFindCallbacks {
    /// "Find" was pressed (the first time or again): search from the current place.
    std::function<void(const CommentFindRequest&)> findNext;
    /// The dialog was closed, with its last state (the match-case choice stays the program's);
    /// it destroys itself afterwards.
    std::function<void(const CommentFindRequest&)> closed;
};

/// Opens the comment find dialog modeless over parent: find only, starting with text, searching
/// down, without the whole-word box, at the dialog font size fontSize. The dialog belongs to the
/// toolkit: it destroys itself when closed, after callbacks.closed has run. Returns it (shown).
SFindReplaceDialog* OpenCommentFind(wxWindow* parent, const std::string& text, bool matchCase,
                                    int fontSize, CommentFindCallbacks callbacks);

} // namespace varnoth
