// dialogs/ui/board_composition_dialog.h: SDlgBoardComposition, the question asked when a composed
// position is accepted: a new game, a modification of the current game, or back to the composer.
#pragma once

#include "dialogs/ui/modal_dialog.h"

namespace varnoth {

inline constexpr int kCompositionGroupId = 1420;
inline constexpr int kCompositionNewGameId = 1430;
inline constexpr int kCompositionModificationId = 1440;
inline constexpr int kCompositionCancelId = 1450;

class SDlgBoardComposition : public ModalDialog {
  public:
    SDlgBoardComposition(wxWindow* parent, int fontSize, UiServices* messages = nullptr);

    /// The choice: kCompositionNewGame, kCompositionModification or kCompositionCancel (the
    /// first choice shown). Escape and the close box return the choice as it stands.
    int choice = 2;

  protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void OnCancel() override;
};

} // namespace varnoth
