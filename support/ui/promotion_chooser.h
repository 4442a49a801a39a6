// support/ui/promotion_chooser.h: PromotionChooser, the small modal list that asks which piece a
// pawn promotes to, built in memory.
#pragma once

#include "support/ui/dyn_dialog.h"

class wxListBox;

namespace varnoth {

/// Rows "QUEEN", "KNIGHT", "ROOK", "BISHOP" under " Promotion Piece", the first selected, with
/// Accept (also Enter or a double click on a row) and Cancel (also Escape or the close box).
class PromotionChooser : public CDynDialogEx {
  public:
    /// fontSize is the point size of the program's modal dialogs.
    PromotionChooser(wxWindow* parent, int fontSize, UiServices* messages = nullptr);

    /// Runs the chooser: IDOK when a piece was accepted (Result() then holds 1 queen, 2 rook,
    /// 3 knight or 4 bishop), IDCANCEL when it was cancelled.
    int DoModal() override;
    /// The code of the accepted piece; 0 before.
    int Result() const { return result_; }
    /// The list of pieces (for tests).
    wxListBox* List() const { return list_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    wxListBox* list_ = nullptr;
    int result_ = 0;
    bool built_ = false;
    bool listBound_ = false;
};

} // namespace varnoth
