// dialogs/ui/board_selection_dialog.h: SDlgBoardSelection, the small list that asks for a
// promotion piece, a game result, a move rating or a position's assessment.
#pragma once

#include "dialogs/ui/modal_dialog.h"

class wxListBox;

namespace varnoth {

class SDlgBoardSelection : public ModalDialog {
  public:
    /// mode: 0 promotion, 1 result, 2 move rating, 3 position (dialogs/core/board_selection.h);
    /// another mode shows an empty list under the template caption.
    SDlgBoardSelection(wxWindow* parent, int mode, int fontSize, UiServices* messages = nullptr);

    /// After IDOK: the code of the accepted row; 0 before (and after Cancel).
    int Result() const { return result_; }
    int Mode() const { return mode_; }
    wxListBox* List() const { return list_; }

  protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    int result_ = 0;
    int mode_;
    wxListBox* list_ = nullptr;
    bool listBound_ = false;
};

} // namespace varnoth
