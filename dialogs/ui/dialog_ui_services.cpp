// dialogs/ui/dialog_ui_services.cpp: the prompts on the program's dialogs.
#include "dialogs/ui/dialog_ui_services.h"

#include "dialogs/ui/board_selection_dialog.h"
#include "dialogs/ui/colour_dialog.h"

#include <string>

namespace varnoth {

void DialogUiServices::SetParent(wxWindow* parent) {
    parent_ = parent;
    // The chooser dialogs read parent_, and the message boxes keep their own parent, so both are
    // set here to keep boxes and choosers over the same window.
    boxes_.SetParent(parent);
}

int DialogUiServices::MessageBox(std::string_view text, std::string_view caption, unsigned style) {
    return boxes_.MessageBox(text, caption, style);
}

bool DialogUiServices::ChoosePromotion(int& result) {
    // The promotion prompt is the selection chooser in mode 0.
    return ChooseSelection(0, result);
}

bool DialogUiServices::ChooseSelection(int mode, int& result) {
    SDlgBoardSelection chooser(parent_, mode, FontSize(), this);
    // Any answer other than IDOK leaves result as the caller gave it and reports false.
    if (chooser.DoModal() != IDOK) {
        return false;
    }
    result = chooser.Result();
    return true;
}

bool DialogUiServices::ChooseColour(std::uint32_t& colour, std::string_view caption,
                                    std::array<std::uint32_t, 16>& custom) {
    SColourDialog chooser(parent_, colour, std::string(caption), custom);
    // On cancel, neither colour nor custom is written.
    if (chooser.ShowModal() != wxID_OK) {
        return false;
    }
    colour = chooser.Chosen();
    // The custom colours are written back only on OK, so edits the user made to them in a
    // cancelled chooser are dropped.
    custom = chooser.CustomColours();
    return true;
}

} // namespace varnoth
