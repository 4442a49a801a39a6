// dialogs/ui/board_composition_dialog.cpp: the composition question's three choices stacked in
// their group above "Accept".
#include "dialogs/ui/board_composition_dialog.h"

#include "dialogs/core/position_composer.h"
#include "support/dialog_controls.h"

namespace varnoth {

SDlgBoardComposition::SDlgBoardComposition(wxWindow* parent, int fontSize, UiServices* messages)
    : ModalDialog(parent, " Board Composition", fontSize, messages) {}

void SDlgBoardComposition::BuildControls() {
    AddGroupBox(kCompositionGroupId, "Composition Options", DialogRect{7, 7, 383, 80});
    AddRadio(kCompositionNewGameId,
             "New game.  Use the composed position as the starting state for a new game.",
             DialogRect{15, 19, 377, 33}, &choice);
    AddRadio(kCompositionModificationId,
             "Modification.  Use the composed position as a modification to the current game "
             "position.",
             DialogRect{15, 37, 377, 51}, nullptr);
    AddRadio(kCompositionCancelId, "Cancel.  Return to dialog.", DialogRect{15, 55, 377, 69},
             nullptr);
    AddControl(kCtlButton, "&Accept", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0,
               DialogRect{333, 87, 383, 101}, {}, IDOK);
}

bool SDlgBoardComposition::OnInitDialog() {
    ModalDialog::OnInitDialog();
    ColourControls();
    return true;
}

void SDlgBoardComposition::OnCancel() {
    // Escape and the close box keep the choice as it stands, as Accept does.
    ModalDialog::OnOK();
}

} // namespace varnoth
