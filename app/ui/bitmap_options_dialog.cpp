// app/ui/bitmap_options_dialog.cpp: the bitmap options' controls, their rows, and the size edit
// following the size choice.
#include "app/ui/bitmap_options_dialog.h"

#include "support/dialog_controls.h"
#include "support/ui_services.h"

#include <wx/radiobut.h>

namespace varnoth {

namespace {

// Style shared by every input control: a visible child that Tab can reach. The group boxes are
// built from their own flags and get no tab stop.
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
// Auto radio buttons check themselves and clear the others of their group on a click, so no
// handler is needed to keep one choice per group.
constexpr std::uint32_t kRadio = kChild | BS_AUTORADIOBUTTON;

} // namespace

// The member options starts as a copy of the caller's values and is written again only in OnOK, so
// Cancel leaves it as given.
SDlgBMPClipboard::SDlgBMPClipboard(wxWindow* parent, int fontSize, const BitmapOptions& values)
    : CDynDialogEx(parent), options(values) {
    SetDialogFont(fontSize, Template().fontFace);
    SetWindowTitle(kBitmapOptionsTitle);
    SetCentre(true);
}

// Each run first loads the bound fields from options. A dialog run again after Cancel therefore
// shows options, not what was last typed.
int SDlgBMPClipboard::DoModal() {
    sizeChoice_ = options.sizeChoice;
    colourChoice_ = options.colourChoice;
    includeArrows_ = options.includeArrows ? 1 : 0;
    otherSize_ = std::to_string(options.otherSize);
    // built_ makes the controls get added only on the first DoModal of this object; later runs
    // reuse that one set.
    if (!built_) {
        built_ = true;
        // Rows in dialog units; "Include Arrows" takes a row below the groups only when arrows
        // are offered, and the buttons and the dialog's height follow.
        AddControl(kCtlButton, "Square Size", WS_CHILD | WS_VISIBLE | BS_GROUPBOX | WS_GROUP, 0,
                   DialogRect{7, 4, 150, 46});
        // Only the first button of each radio group is bound to an int. "Other" passes no value,
        // so sizeChoice_ stands for the whole group.
        AddControl(kCtlButton, "Use board square size", kRadio | WS_GROUP, 0,
                   DialogRect{14, 15, 140, 25}, &sizeChoice_, kBitmapBoardSizeId);
        AddControl(kCtlButton, "Other", kRadio, 0, DialogRect{14, 29, 52, 39}, {},
                   kBitmapOtherSizeRadioId);
        // WS_GROUP on the edit ends the size radio group at "Other". ES_NUMBER lets only digits be
        // typed.
        AddControl(kCtlEdit, "", kChild | WS_BORDER | WS_GROUP | ES_NUMBER, 0,
                   DialogRect{56, 28, 96, 40}, &otherSize_, kBitmapOtherSizeId);
        AddControl(kCtlButton, "Colours", WS_CHILD | WS_VISIBLE | BS_GROUPBOX | WS_GROUP, 0,
                   DialogRect{7, 50, 150, 92});
        AddControl(kCtlButton, "Board colours", kRadio | WS_GROUP, 0, DialogRect{14, 61, 140, 71},
                   &colourChoice_, kBitmapBoardColoursId);
        AddControl(kCtlButton, "Black and white", kRadio, 0, DialogRect{14, 75, 140, 85}, {},
                   kBitmapBlackAndWhiteId);
        // The next row starts at 98, below the colours box that ends at 92. With arrows the
        // checkbox takes 98–108 and the buttons move to 114–128; without arrows the buttons sit at
        // 98–112.
        int row = 98;
        if (options.arrowsOffered) {
            AddControl(kCtlButton, "Include Arrows", kChild | BS_AUTOCHECKBOX | WS_GROUP, 0,
                       DialogRect{14, row, 140, row + 10}, &includeArrows_, kBitmapIncludeArrowsId);
            row += 16;
        }
        AddControl(kCtlButton, "Accept", kChild | BS_DEFPUSHBUTTON | WS_GROUP, 0,
                   DialogRect{44, row, 94, row + 14}, {}, IDOK);
        AddControl(kCtlButton, "Cancel", kChild | BS_PUSHBUTTON, 0,
                   DialogRect{100, row, 150, row + 14}, {}, IDCANCEL);
    }
    return CDynDialogEx::DoModal();
}

bool SDlgBMPClipboard::OnInitDialog() {
    CDynDialogEx::OnInitDialog();
    // bound_ keeps the radio handlers from being bound a second time when OnInitDialog runs again
    // on this object.
    if (!bound_) {
        bound_ = true;
        for (const int id : {kBitmapBoardSizeId, kBitmapOtherSizeRadioId}) {
            if (wxWindow* radio = Control(id)) {
                radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
                    // Skip passes the click on to any other handlers. FollowSizeChoice then reads
                    // the checked state from the buttons themselves.
                    event.Skip();
                    FollowSizeChoice();
                });
            }
        }
    }
    // Sets the edit's state for the choice loaded in DoModal, before any click happens.
    FollowSizeChoice();
    return true;
}

void SDlgBMPClipboard::FollowSizeChoice() {
    // dynamic_cast gives null when the control is missing or not a wxRadioButton; the edit is then
    // left as it is.
    auto* other = dynamic_cast<wxRadioButton*>(Control(kBitmapOtherSizeRadioId));
    if (wxWindow* edit = Control(kBitmapOtherSizeId); edit && other) {
        // The edit is enabled exactly while "Other" is checked. Choosing "Use board square size"
        // disables it and keeps its text.
        edit->Enable(other->GetValue());
    }
}

void SDlgBMPClipboard::OnOK() {
    // If validation or the transfer fails, the dialog stays open and options is left untouched.
    if (!Validate() || !TransferDataFromWindow()) {
        return;
    }
    options.sizeChoice = sizeChoice_;
    options.colourChoice = colourChoice_;
    options.otherSize = OtherSizeFromText(otherSize_);
    options.includeArrows = includeArrows_ != 0;
    // The base OnOK ends the dialog only after options holds the choices, so the caller can read
    // them once it gets IDOK.
    CDynDialogEx::OnOK();
}

} // namespace varnoth
