// dialogs/ui/small_edit_dialogs.cpp: the move number, player name and event details dialogs.
#include "dialogs/ui/small_edit_dialogs.h"

#include "support/dialog_controls.h"

namespace varnoth {

SDlgMoveTo::SDlgMoveTo(wxWindow* parent, int fontSize, UiServices* messages)
    : ModalDialog(parent, " Go To Move Number", fontSize, messages) {}

void SDlgMoveTo::BuildControls() {
    AddLabel("Move number", DialogRect{8, 12, 70, 22});
    AddEdit(kMoveNumberId, DialogRect{72, 10, 120, 23}, &form_.text);
    AddAcceptCancel(124, 32);
}

void SDlgMoveTo::OnOK() {
    if (!TransferDataFromWindow()) {
        return;
    }
    if (const auto error = form_.Accept()) {
        ReportFieldError(*error, "SDlgMoveTo::OnOK()");
        return;
    }
    ModalDialog::OnOK();
}

SDlgEditPlayerName::SDlgEditPlayerName(wxWindow* parent, int fontSize, const std::string& name,
                                       UiServices* messages)
    : ModalDialog(parent, " Edit Player Name", fontSize, messages), name(name), newName(name) {}

void SDlgEditPlayerName::BuildControls() {
    AddLabel("Name", DialogRect{8, 12, 58, 22});
    // The name as it stands is shown for reference only: the new name is the one worked in.
    AddEdit(2322, DialogRect{60, 10, 230, 23}, &name, ES_READONLY);
    AddLabel("New name", DialogRect{8, 30, 58, 40});
    AddEdit(2324, DialogRect{60, 28, 230, 41}, &newName);
    AddAcceptCancel(230, 50);
}

bool SDlgEditPlayerName::OnInitDialog() {
    ModalDialog::OnInitDialog();
    if (wxWindow* edit = Control(2324))
        edit->SetFocus();
    return true;
}

SDlgEditEventDetails::SDlgEditEventDetails(wxWindow* parent, int fontSize, const SEvent& event,
                                           UiServices* messages)
    : ModalDialog(parent, " Edit Event Details", fontSize, messages), event(event),
      newEvent(event.event), newSite(event.site), newEventDate(event.eventDate) {}

void SDlgEditEventDetails::BuildControls() {
    AddLabel("Now", DialogRect{62, 6, 180, 15});
    AddLabel("New", DialogRect{186, 6, 304, 15});
    struct Row {
        const char* label;
        int oldId;
        std::string* oldValue;
        int newId;
        std::string* newValue;
    };
    const Row rows[] = {{"Event", 3310, &event.event, 3320, &newEvent},
                        {"Place", 3330, &event.site, 3340, &newSite},
                        {"Event Date", 3350, &event.eventDate, 3360, &newEventDate}};
    int y = 18;
    for (const Row& row : rows) {
        AddLabel(row.label, DialogRect{8, y + 2, 58, y + 12});
        // The values as they stand are shown for reference only: they name the games to change,
        // and the new values are the ones worked in.
        AddEdit(row.oldId, DialogRect{60, y, 180, y + 13}, row.oldValue, ES_READONLY);
        AddEdit(row.newId, DialogRect{184, y, 304, y + 13}, row.newValue);
        y += 18;
    }
    AddAcceptCancel(304, y + 4);
}

bool SDlgEditEventDetails::OnInitDialog() {
    ModalDialog::OnInitDialog();
    if (wxWindow* edit = Control(3320))
        edit->SetFocus();
    return true;
}

} // namespace varnoth
