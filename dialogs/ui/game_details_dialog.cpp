// dialogs/ui/game_details_dialog.cpp: the header strings' edits in two columns with their labels,
// the read-only extra tags, and F9 as Cancel.
#include "dialogs/ui/game_details_dialog.h"

#include "support/dialog_controls.h"
#include "support/text_encoding.h"

namespace varnoth {

namespace {

constexpr int kFrameId = 1250;
constexpr int kExtraTagsLabelId = 1212;
constexpr int kRow = 18;

} // namespace

SDlgGameDetails::SDlgGameDetails(wxWindow* parent, int fontSize, const std::string* extraTags,
                                 UiServices* messages)
    : ModalDialog(parent, " Game Information", fontSize, messages),
      // One tag pair a line, each made screen text by itself: pairs of different encodings
      // stand side by side in a game.
      extraTags_(extraTags ? LinesAsUtf8(*extraTags) : std::string()) {}

void SDlgGameDetails::BuildControls() {
    const auto edits = GameDetailsEdits();
    // Fourteen fields in pairs, the annotator alone, the game description across both columns.
    int bottom = 0;
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const HeaderEdit& edit = edits[i];
        const int row = i < 14 ? static_cast<int>(i / 2) : static_cast<int>(i - 7);
        const int column = i < 14 ? static_cast<int>(i % 2) : 0;
        const int x = 12 + column * 178;
        const int y = 14 + row * kRow;
        const int right = i == 15 ? 356 : x + 166;
        AddLabel(std::string(edit.label), DialogRect{x, y + 2, x + 60, y + 12});
        AddEdit(edit.control, DialogRect{x + 62, y, right, y + 13},
                &strings[static_cast<std::size_t>(edit.field)]);
        bottom = y + 13;
    }
    AddGroupBox(kFrameId, "", DialogRect{6, 4, 362, bottom + 7});
    int buttons = bottom + 14;
    if (!extraTags_.empty()) {
        AddLabel("Extra PGN Tags", DialogRect{12, bottom + 14, 120, bottom + 24},
                 kExtraTagsLabelId);
        AddEdit(kExtraTagsId, DialogRect{6, bottom + 26, 362, bottom + 76}, &extraTags_,
                ES_MULTILINE | ES_READONLY | WS_VSCROLL);
        buttons = bottom + 82;
    }
    AddAcceptCancel(362, buttons);
}

bool SDlgGameDetails::OnInitDialog() {
    ModalDialog::OnInitDialog();
    PlaceButtonsBottomRight();
    if (!keyBound_) {
        keyBound_ = true;
        Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
            if (event.GetKeyCode() == WXK_F9 && !event.HasAnyModifiers()) {
                OnCancel();
                return;
            }
            event.Skip();
        });
    }
    return true;
}

SDlgSetEvents::SDlgSetEvents(wxWindow* parent, int fontSize, UiServices* messages)
    : ModalDialog(parent, " Set Event Information", fontSize, messages) {}

void SDlgSetEvents::BuildControls() {
    int y = 10;
    for (const HeaderEdit& edit : SetEventsEdits()) {
        AddLabel(std::string(edit.label), DialogRect{8, y + 2, 58, y + 12});
        AddEdit(edit.control, DialogRect{60, y, 250, y + 13},
                &strings[static_cast<std::size_t>(edit.field)]);
        y += kRow;
    }
    AddAcceptCancel(250, y + 4);
}

} // namespace varnoth
