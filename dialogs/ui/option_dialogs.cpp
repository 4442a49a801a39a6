// dialogs/ui/option_dialogs.cpp: the PGN export, reorder and RTF options dialogs: their controls,
// the RTF options' enable rules and variations colour, and the sizes checked on Accept.
#include "dialogs/ui/option_dialogs.h"

#include "dialogs/core/editing_forms.h"
#include "dialogs/ui/colour_dialog.h"
#include "support/dialog_controls.h"
#include "support/ui/dialog_font_units.h"
#include "support/ui/wx_ui_services.h"

#include <wx/listbox.h>

namespace varnoth {

// hasVariations_ is kept until OnInitDialog, where it enables or disables the variations check.
SDlgPGNExport::SDlgPGNExport(wxWindow* parent, int fontSize, bool hasVariations,
                             UiServices* messages)
    : ModalDialog(parent, " PGN Export to Clipboard", fontSize, messages),
      hasVariations_(hasVariations) {}

void SDlgPGNExport::BuildControls() {
    AddGroupBox(0, "Move format", DialogRect{6, 4, 200, 70});
    int y = 16;
    // The radio buttons sit 13 units apart from y = 16. Only the first one (y == 16) carries
    // options.notation, which makes it the group's first button, and the group's value is the
    // index of the checked button.
    for (const PgnExportFormat& format : PgnExportFormats()) {
        AddRadio(format.control, std::string(format.caption), DialogRect{14, y, 196, y + 11},
                 y == 16 ? &options.notation : nullptr);
        y += 13;
    }
    y = 78;
    // Each check is tied to its own flag in options through a pointer to member. The checks start
    // at 78, below the group box that ends at 70, and sit 14 units apart.
    for (const PgnExportCheck& check : PgnExportChecks()) {
        AddCheck(check.control, std::string(check.caption), DialogRect{10, y, 230, y + 11},
                 &(options.*check.flag));
        y += 14;
    }
    AddAcceptCancel(230, y + 6);
}

bool SDlgPGNExport::OnInitDialog() {
    ModalDialog::OnInitDialog();
    // Including variations is offered only when the game has some. This runs after the base class
    // initialisation.
    EnableControl(kIncludeVariationsId, hasVariations_);
    return true;
}

SDlgReorder::SDlgReorder(wxWindow* parent, int fontSize, UiServices* messages)
    : ModalDialog(parent, " Reorder Games In Collection", fontSize, messages) {}

void SDlgReorder::BuildControls() {
    AddControl(kCtlListBox, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LBS_NOTIFY, 0,
               DialogRect{8, 8, 110, 86}, {}, kReorderListId);
    AddCheck(kReorderDescendingId, "In descending order", DialogRect{8, 92, 110, 104}, &descending);
    AddAcceptCancel(220, 8);
}

bool SDlgReorder::OnInitDialog() {
    // descending is cleared at every opening, whatever a previous run left in it.
    descending = 0;
    ModalDialog::OnInitDialog();
    if (auto* list = dynamic_cast<wxListBox*>(Control(kReorderListId))) {
        // The list is cleared first, so a second opening does not list the keys twice.
        list->Clear();
        for (const std::string_view key : ReorderKeys()) {
            list->Append(ScreenText(key));
        }
        list->SetSelection(0);
        // The keys are the list's from the start: the arrows choose a key at once.
        list->SetFocus();
    }
    return true;
}

void SDlgReorder::OnOK() {
    if (auto* list = dynamic_cast<wxListBox*>(Control(kReorderListId))) {
        // The list always has a row selected; a lost selection counts as the first key.
        sortKey = std::max(list->GetSelection(), 0);
    }
    ModalDialog::OnOK();
}

// form_ holds editable copies of the options, header and footer. custom_ refers to the caller's
// sixteen custom colours, so the colour chooser works on the caller's own set.
SDlgPrintOptions::SDlgPrintOptions(wxWindow* parent, int fontSize, const PrintOptions& options,
                                   const std::string& header, const std::string& footer,
                                   std::array<std::uint32_t, 16>& custom, UiServices* messages)
    : ModalDialog(parent, " RTF Format Options", fontSize, messages),
      form_(PrintOptionsForm::From(options, header, footer)), custom_(custom) {}

void SDlgPrintOptions::BuildControls() {
    // Left column: layout and moves; right column: game information, diagrams and the file.
    struct Place {
        int control;
        int column;
        int indent;
    };
    // Each entry places the check for a control id in column 0 or 1; an indent of 8 sets it under
    // the check before it.
    const Place places[] = {
        {3204, 0, 0}, {3206, 0, 0}, {3202, 0, 0}, {3240, 0, 0}, {3280, 0, 8},
        {3210, 0, 0}, {3215, 0, 0}, {3208, 0, 0}, {3216, 0, 8}, {3218, 1, 0},
        {3220, 1, 8}, {3222, 1, 8}, {3224, 1, 8}, {3226, 1, 8}, {3229, 1, 8},
        {3228, 1, 8}, {3238, 1, 0}, {3236, 1, 0}, {3235, 1, 0}, {3242, 1, 0},
    };
    // Each column keeps its own next free row, starting 8 units down.
    int rows[2] = {8, 8};
    // Finds a check's description by a linear search through PrintOptionChecks.
    const auto checkOf = [](int control) -> const PrintOptionCheck* {
        for (const PrintOptionCheck& check : PrintOptionChecks()) {
            if (check.control == control) {
                return &check;
            }
        }
        return nullptr;
    };
    for (const Place& place : places) {
        const PrintOptionCheck* check = checkOf(place.control);
        // For example, column 1 with indent 8 gives x = 8 + 236 + 8 = 252 and right edge 474.
        // Indented checks are narrower, and the right edges of a column line up.
        const int x = 8 + place.column * 236 + place.indent;
        int& y = rows[place.column];
        AddCheck(check->control, std::string(check->caption),
                 DialogRect{x, y, 8 + place.column * 236 + 230, y + 11},
                 &(form_.options.*check->flag));
        y += 13;
    }
    // Sizes, colour, header and footer under the left column.
    int y = rows[0] + 4;
    // The sizes row sits 4 units below the last check of the left column.
    AddLabel("Text size", DialogRect{8, y + 2, 80, y + 12});
    AddEdit(kPrintTextSizeId, DialogRect{82, y, 112, y + 13}, &form_.textSize);
    AddLabel("Board square size", DialogRect{120, y + 2, 192, y + 12});
    AddEdit(kPrintSquareSizeId, DialogRect{194, y, 224, y + 13}, &form_.squareSize);
    y += 18;
    AddPushButton(kPrintVariationsButtonId, "&Variations", DialogRect{8, y, 70, y + 14});
    // Only the rectangle is kept here; the colour swatch beside the Variations button is made from
    // it in OnInitDialog.
    sampleRect_ = DialogRect{74, y - 2, 124, y + 16};
    y += 20;
    const auto check = checkOf(3230);
    AddCheck(check->control, std::string(check->caption), DialogRect{8, y + 1, 60, y + 12},
             &(form_.options.*check->flag));
    AddEdit(kPrintHeaderTextId, DialogRect{62, y, 230, y + 13}, &form_.header);
    y += 17;
    const auto footerCheck = checkOf(3232);
    AddCheck(footerCheck->control, std::string(footerCheck->caption),
             DialogRect{8, y + 1, 60, y + 12}, &(form_.options.*footerCheck->flag));
    AddEdit(kPrintFooterTextId, DialogRect{62, y, 230, y + 13}, &form_.footer);
    y += 17;
    const auto temporary = checkOf(3244);
    // The last check goes below whichever column ends lower. For example, a left column ending at
    // 180 and a right one at 164 give 184, and the buttons then go 18 units lower, their right
    // edge at 474 like column 1's.
    const int bottom = std::max(y, rows[1]) + 4;
    AddCheck(temporary->control, std::string(temporary->caption),
             DialogRect{8, bottom, 466, bottom + 11}, &(form_.options.*temporary->flag));
    AddAcceptCancel(474, bottom + 18);
}

bool SDlgPrintOptions::OnInitDialog() {
    ModalDialog::OnInitDialog();
    // The dialog-unit rectangle is turned into pixels with the dialog's base units.
    const DialogRect r = MapDialogRect(sampleRect_, BaseUnits());
    const wxRect rect(r.left, r.top, r.Width(), r.Height());
    // The swatch is made once as a child of the dialog; later openings only move and size it. Its
    // callback reads form_ at each paint.
    if (!sample_) {
        sample_ = new SColourStatic(this, kPrintVariationsSampleId, rect, [this] {
            SwatchValues values;
            values.colour = form_.options.variationsColour;
            return values;
        });
    } else {
        sample_->SetSize(rect);
    }
    // bound_ keeps repeated openings from binding the handlers again, which would run each handler
    // more than once.
    if (!bound_) {
        bound_ = true;
        // Any check box change applies the rules again; Skip lets the event reach the other
        // handlers.
        Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
            ApplyEnableRules();
            event.Skip();
        });
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            // The Variations button is handled here and its event goes no further; every other
            // button, Accept and Cancel among them, is skipped on to the usual handling.
            if (event.GetId() == kPrintVariationsButtonId) {
                ChooseVariationsColour();
                return;
            }
            event.Skip();
        });
    }
    // Applying the rules once at opening makes the first enabled states match the stored options.
    ApplyEnableRules();
    return true;
}

void SDlgPrintOptions::ApplyEnableRules() {
    // The rules follow the boxes as they are ticked now.
    TransferDataFromWindow();
    // The header and footer edits and the dependent checks are each enabled or disabled by
    // PrintOptionEnabled on the options just read.
    for (const int control :
         {kPrintHeaderTextId, kPrintFooterTextId, 3280, 3216, 3220, 3222, 3224, 3226, 3229, 3228}) {
        EnableControl(control, PrintOptionEnabled(form_.options, control));
    }
}

void SDlgPrintOptions::ChooseVariationsColour() {
    std::uint32_t colour = form_.options.variationsColour;
    // The colour changes only when the chooser is confirmed; the refresh then repaints the swatch,
    // which reads the new colour.
    if (Messages().ChooseColour(colour, "Print Variations Colour", custom_)) {
        form_.options.variationsColour = colour;
        if (sample_) {
            sample_->Refresh();
        }
    }
}

void SDlgPrintOptions::OnOK() {
    // When the controls cannot be read into the form, the dialog stays open.
    if (!TransferDataFromWindow()) {
        return;
    }
    // form_.Accept checks the values; on an error the message is shown, the focus goes to the bad
    // field and the dialog stays open.
    if (const auto error = form_.Accept()) {
        ReportFieldError(*error, "SDlgPrintOptions::OnOK()");
        return;
    }
    ModalDialog::OnOK();
}

} // namespace varnoth
