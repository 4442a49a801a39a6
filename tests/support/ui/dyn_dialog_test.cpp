// tests/support/ui/dyn_dialog_test.cpp: dialogs built in memory on the display: every kind of
// control made and placed in pixels from dialog units, data exchange with its refusals, the
// messages for unknown and failed controls, Escape, commands for the owner, and modeless runs.
// Every run is ended from code inside its own loop.
#include "support/dialog_controls.h"
#include "support/ui/dialog_font_units.h"
#include "support/ui/dyn_dialog.h"
#include "support/ui_services_recorder.h"

#include <functional>
#include <gtest/gtest.h>
#include <wx/animate.h>
#include <wx/app.h>
#include <wx/bmpcbox.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

namespace varnoth {
namespace {

// The style common to every control in these tests; each test adds the control's own style bits to
// it.
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

/// Runs the dialog; while it is up, during() runs inside its loop, and whatever is still open
/// afterwards is ended with wxID_ABORT so that no test can wait on it.
int RunWhileUp(CDynDialogEx& dialog, std::function<void()> during) {
    // CallAfter queues the lambda, so it runs only once DoModal's loop is handling events. If
    // during() ended the dialog, IsModal is false and no abort is sent; otherwise wxID_ABORT ends
    // it, so the returned code shows which happened.
    wxTheApp->CallAfter([&dialog, during] {
        during();
        if (dialog.IsModal()) {
            dialog.EndModal(wxID_ABORT);
        }
    });
    // Returns the code that ended the loop, such as IDOK from a clicked button or wxID_ABORT.
    return dialog.DoModal();
}

void Click(wxWindow* button) {
    ASSERT_NE(button, nullptr);
    // The event carries the button's id and object as a real click's would, and it is processed at
    // once, so the dialog's handlers have run when Click returns.
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void PressEscape(wxWindow* window) {
    // The key goes to the given control's handler; the Escape test relies on the dialog seeing it
    // from its child.
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(key);
}

TEST(DynDialog, EveryKindOfControlIsMadeAndPlacedFromDialogUnits) {
    UiServicesRecorder messages;
    CDynDialogEx dialog(nullptr, &messages);
    // The dialog units used to place every control come from this font, as the check against
    // MeasureBaseUnits below confirms.
    dialog.SetDialogFont(10, "DejaVu Sans");
    dialog.SetWindowTitle("All controls");
    struct Kind {
        std::uint32_t type;
        std::uint32_t style;
        wxClassInfo* expected;
    };
    // Each entry pairs a kind and style with the class it must produce; the button kind alone
    // yields four classes depending on its BS_ style.
    const Kind kinds[] = {
        {kCtlButton, BS_DEFPUSHBUTTON, wxCLASSINFO(wxButton)},
        {kCtlButton, BS_AUTOCHECKBOX, wxCLASSINFO(wxCheckBox)},
        {kCtlButton, BS_AUTORADIOBUTTON | WS_GROUP, wxCLASSINFO(wxRadioButton)},
        {kCtlButton, BS_GROUPBOX, wxCLASSINFO(wxStaticBox)},
        {kCtlEdit, WS_BORDER | ES_NUMBER, wxCLASSINFO(wxTextCtrl)},
        {kCtlStatic, SS_RIGHT, wxCLASSINFO(wxStaticText)},
        {kCtlStatic, SS_ETCHEDHORZ, wxCLASSINFO(wxStaticLine)},
        {kCtlListBox, LBS_SORT, wxCLASSINFO(wxListBox)},
        {kCtlScrollBar, SBS_VERT, wxCLASSINFO(wxScrollBar)},
        {kCtlComboBox, CBS_DROPDOWNLIST, wxCLASSINFO(wxComboBox)},
        {kCtlUpDown, 0, wxCLASSINFO(wxSpinButton)},
        {kCtlProgress, PBS_SMOOTH, wxCLASSINFO(wxGauge)},
        {kCtlHotKey, 0, wxCLASSINFO(wxTextCtrl)},
        {kCtlListView, LVS_REPORT, wxCLASSINFO(wxListCtrl)},
        {kCtlTreeView, TVS_HASBUTTONS | TVS_HASLINES, wxCLASSINFO(wxTreeCtrl)},
        {kCtlTab, 0, wxCLASSINFO(wxNotebook)},
        {kCtlAnimate, 0, wxCLASSINFO(wxAnimationCtrl)},
        {kCtlRichEdit, ES_MULTILINE, wxCLASSINFO(wxTextCtrl)},
        {kCtlIpAddress, 0, wxCLASSINFO(wxTextCtrl)},
        {kCtlComboBoxEx, 0, wxCLASSINFO(wxBitmapComboBox)},
    };
    std::vector<std::uint32_t> ids;
    int column = 0;
    // column alternates 0, 1, 0, ..., and row is half the count so far; for example, the fourth
    // kind (index 3) gets row 1 in column 1, with rect {130, 42, 230, 72}, 30 units high and 4
    // below the one above.
    for (const Kind& kind : kinds) {
        // Two columns: the first of rows without a rectangle, the second of rows 30 units high.
        const int row = static_cast<int>(ids.size()) / 2;
        // Without a rectangle, AddControl places the control itself.
        std::optional<DialogRect> rect;
        if (column == 1) {
            rect = DialogRect{130, 8 + 34 * row, 230, 38 + 34 * row};
        }
        // The ids come back in order, so ids[i] belongs to kinds[i].
        ids.push_back(dialog.AddControl(kind.type, "Item", kChild | kind.style, 0, rect));
        column = 1 - column;
    }
    // A template control with the explicit id IDOK returns that id (1). The header counts 1 item
    // after twenty AddControl calls, so only template controls are counted in it.
    const std::uint32_t closeId = dialog.AddTemplateControl("BUTTON", "Close", 0x50010000, 0,
                                                            DialogRect{240, 8, 290, 22}, {}, IDOK);
    EXPECT_EQ(closeId, 1u);
    EXPECT_EQ(dialog.Template().Header().itemCount, 1);

    // The checks run inside the loop, where the controls exist.
    const int code = RunWhileUp(dialog, [&] {
        const DialogBaseUnits units = dialog.BaseUnits();
        EXPECT_EQ(units, MeasureBaseUnits(DialogFont(10, "DejaVu Sans")));
        EXPECT_GT(units.x, 3);
        // These lower bounds rule out zero or degenerate units.
        EXPECT_GT(units.y, 8);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            wxWindow* window = dialog.Control(ids[i]);
            ASSERT_NE(window, nullptr) << "control " << i;
            EXPECT_TRUE(window->IsKindOf(kinds[i].expected))
                << "control " << i << " is a " << window->GetClassInfo()->GetClassName();
            // DialogItems() follow the same order as ids. Each item's rectangle in dialog units,
            // including one AddControl chose, maps to the window's pixel rectangle.
            const DialogRect px = MapDialogRect(dialog.DialogItems()[i]->Item().rect, units);
            EXPECT_EQ(window->GetRect(), wxRect(px.left, px.top, px.Width(), px.Height()))
                << "control " << i;
            // Every control takes the dialog font's 10 points.
            EXPECT_EQ(window->GetFont().GetPointSize(), 10);
        }
        // The client area is the controls' bounds and half a margin, in pixels.
        const DynDialogHeader& header = dialog.Template().Header();
        // Header sizes are in dialog units: x scales by units.x / 4 and y by units.y / 8. With cx
        // 300 and units.x 6, for example, the client width is 450 pixels.
        EXPECT_EQ(dialog.GetClientSize(),
                  wxSize(MulDiv(header.cx, units.x, 4), MulDiv(header.cy, units.y, 8)));
        // The Close button's right edge at 290 is the farthest of all controls, plus half the
        // margin.
        EXPECT_EQ(header.cx, 290 + dialog.Template().Margin() / 2);
        // The BS_DEFPUSHBUTTON control becomes the default item.
        EXPECT_EQ(dialog.GetDefaultItem(), dialog.Control(ids[0]));
        // Clicking Close ends the run with IDOK, so no abort is needed.
        Click(dialog.Control(IDOK));
    });
    EXPECT_EQ(code, IDOK);
    // No message box means every kind was made.
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(dialog.GetTitle(), "All controls");
}

TEST(DynDialog, VariablesReachTheControlsAndComeBackOnlyWhenAccepted) {
    std::string number = "42";
    std::string label = "Moves:";
    int checked = 1;
    int radio = 2;
    int position = 5000;
    CDynDialogEx dialog(nullptr);
    // Each pointer links a variable to the control with the given id: its value fills the control
    // when shown and is written back on acceptance.
    dialog.AddControl(kCtlEdit, "", kChild | WS_BORDER | ES_NUMBER, 0, std::nullopt, &number, 3001);
    dialog.AddControl(kCtlStatic, "", kChild, 0, std::nullopt, &label, 3002);
    dialog.AddControl(kCtlButton, "Flip", kChild | BS_AUTOCHECKBOX, 0, std::nullopt, &checked,
                      3003);
    // Only the first of the three radio buttons has WS_GROUP and the link; the int holds the
    // checked button's index in the group, so 2 checks the third (3006).
    for (std::uint32_t i = 0; i < 3; ++i) {
        dialog.AddControl(kCtlButton, "Side", kChild | BS_AUTORADIOBUTTON | (i ? 0 : WS_GROUP), 0,
                          std::nullopt, i ? DynDataLink{} : DynDataLink{&radio}, 3004 + i);
    }
    // WS_GROUP here closes the radio group before the scroll bar.
    dialog.AddControl(kCtlScrollBar, "", kChild | WS_GROUP, 0, std::nullopt, &position, 3007);
    dialog.AddControl(kCtlButton, "OK", kChild | BS_DEFPUSHBUTTON, 0, std::nullopt, {}, IDOK);

    const int code = RunWhileUp(dialog, [&] {
        auto* edit = static_cast<wxTextCtrl*>(dialog.Control(3001));
        EXPECT_EQ(edit->GetValue(), "42");
        EXPECT_EQ(static_cast<wxStaticText*>(dialog.Control(3002))->GetLabel(), "Moves:");
        EXPECT_TRUE(static_cast<wxCheckBox*>(dialog.Control(3003))->GetValue());
        EXPECT_FALSE(static_cast<wxRadioButton*>(dialog.Control(3004))->GetValue());
        EXPECT_TRUE(static_cast<wxRadioButton*>(dialog.Control(3006))->GetValue());
        auto* bar = static_cast<wxScrollBar*>(dialog.Control(3007));
        // The linked 5000 need not fit the bar's range; only a thumb inside the range is required.
        EXPECT_LE(bar->GetThumbPosition(), bar->GetRange());

        // A number edit refuses letters: the dialog stays, the variables keep their values.
        edit->ChangeValue("12a");
        // The check box is changed before the refused OK to show that the refusal writes back no
        // variable.
        static_cast<wxCheckBox*>(dialog.Control(3003))->SetValue(false);
        Click(dialog.Control(IDOK));
        // Still modal: the letters in a number edit refuse acceptance, and neither the edit's nor
        // the check box's variable is written.
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(number, "42");
        EXPECT_EQ(checked, 1);

        edit->ChangeValue("77");
        static_cast<wxRadioButton*>(dialog.Control(3004))->SetValue(true);
        // Position 30, thumb 10, range 100, page 10; the accepted position is what reaches the
        // variable.
        bar->SetScrollbar(30, 10, 100, 10);
        Click(dialog.Control(IDOK));
        // An accepted OK ends the loop from within during().
        EXPECT_FALSE(dialog.IsModal());
    });
    EXPECT_EQ(code, IDOK);
    EXPECT_EQ(number, "77");
    // The static text was never changed, so its variable keeps its value.
    EXPECT_EQ(label, "Moves:");
    EXPECT_EQ(checked, 0);
    // The first button of the group was checked, so the index is 0.
    EXPECT_EQ(radio, 0);
    EXPECT_EQ(position, 30);
}

TEST(DynDialog, NumberEditsTakeDigitsAsTyped) {
    std::string number;
    CDynDialogEx dialog(nullptr);
    dialog.AddControl(kCtlEdit, "", kChild | ES_NUMBER, 0, std::nullopt, &number, 3101);
    RunWhileUp(dialog, [&] {
        auto* edit = static_cast<wxTextCtrl*>(dialog.Control(3101));
        struct Key {
            int code;
            bool passes;
        };
        // Digits and backspace pass; letters, minus and space are refused.
        for (const Key& key : {Key{'7', true}, Key{'x', false}, Key{'-', false},
                               Key{WXK_BACK, true}, Key{' ', false}}) {
            wxKeyEvent typed(wxEVT_CHAR);
            typed.m_keyCode = key.code;
            // Both the key code and the character are set, so a filter reading either sees the
            // key.
            typed.m_uniChar = static_cast<wxChar>(key.code);
            typed.SetEventObject(edit);
            // A refused key is consumed before the control sees it; a passed one is skipped on.
            edit->GetEventHandler()->ProcessEvent(typed);
            // A skipped event is one the filter let through to the control.
            EXPECT_EQ(typed.GetSkipped(), key.passes) << "key " << key.code;
        }
    });
}

TEST(DynDialog, UnknownClassesAndFailedControlsAreReportedAndTheRestStillMade) {
    UiServicesRecorder messages;
    CDynDialogEx dialog(nullptr, &messages);
    std::string text = "untouched";
    // This class name is reported at once, while adding, with the application's display name as
    // the caption.
    dialog.AddControlOfClass("Edit", "", kChild, 0, std::nullopt, &text, 3201);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "NOCONTROL");
    EXPECT_EQ(messages.boxes[0].caption, wxTheApp->GetAppDisplayName().utf8_string());
    // A window object of another class than the kind's cannot become the control.
    dialog.AddControl(kCtlListBox, "", kChild, 0, std::nullopt, new wxTreeCtrl, 3202);
    // A kind with this number is not made either.
    dialog.AddControl(200, "", kChild, 0, std::nullopt, {}, 3203);
    // A window object without a parent: the dialog adopts it as the control and becomes its
    // parent.
    auto* list = new wxListBox;
    dialog.AddControlOfClass("LISTBOX", "", kChild, 0, std::nullopt, list, 3204);
    dialog.AddControlOfClass("BUTTON", "Cancel", kChild, 0, std::nullopt, {}, IDCANCEL);

    const int code = RunWhileUp(dialog, [&] {
        EXPECT_EQ(dialog.Control(3201), nullptr);
        EXPECT_EQ(dialog.Control(3202), nullptr);
        EXPECT_EQ(dialog.Control(3203), nullptr);
        EXPECT_EQ(dialog.Control(3204), list);
        EXPECT_EQ(list->GetParent(), &dialog);
        // Cancel ends the run with IDCANCEL.
        Click(dialog.Control(IDCANCEL));
    });
    EXPECT_EQ(code, IDCANCEL);
    // The two failures are reported while the dialog makes its controls during the run, after the
    // message from adding.
    ASSERT_EQ(messages.boxes.size(), 3u);
    EXPECT_EQ(messages.boxes[1].text, "Failed to create DlgItem");
    EXPECT_EQ(messages.boxes[2].text, "Failed to create DlgItem");
    // A control that was never made writes nothing to its variable, and a cancelled run does not
    // either.
    EXPECT_EQ(text, "untouched");
}

TEST(DynDialog, EscapeCancelsAndOtherCommandsReachTheOwner) {
    auto* owner = new wxFrame(nullptr, wxID_ANY, "owner");
    std::vector<int> heard;
    // The owner records every button command that reaches it.
    owner->Bind(wxEVT_BUTTON, [&heard](wxCommandEvent& event) { heard.push_back(event.GetId()); });
    std::string text = "kept";
    {
        // This scope ends the dialog before the owner is destroyed.
        CDynDialogEx dialog(owner);
        dialog.AddControl(kCtlEdit, "", kChild, 0, std::nullopt, &text, 3301);
        dialog.AddControl(kCtlButton, "Apply", kChild, 0, std::nullopt, {}, 3302);
        dialog.AddControl(kCtlButton, "Close", kChild, 0, std::nullopt, {}, IDOK);
        const int code = RunWhileUp(dialog, [&] {
            // A button with an id other than OK or Cancel leaves the dialog up and sends its
            // command to the owner.
            Click(dialog.Control(3302));
            EXPECT_TRUE(dialog.IsModal());
            static_cast<wxTextCtrl*>(dialog.Control(3301))->ChangeValue("changed");
            // Escape cancels even without a Cancel button.
            PressEscape(dialog.Control(3301));
        });
        EXPECT_EQ(code, IDCANCEL);
    }
    // Only Apply's command reaches the owner; Escape's cancel does not.
    EXPECT_EQ(heard, std::vector<int>{3302});
    // The edit was changed, but the cancelled run writes nothing back.
    EXPECT_EQ(text, "kept");
    // Destroy only schedules deletion; ProcessIdle carries it out before the test ends.
    owner->Destroy();
    wxTheApp->ProcessIdle();
}

TEST(DynDialog, ModelessDialogShowsAndGoesWithItsWindowWhenAccepted) {
    std::string text = "before";
    // On the heap, since a modeless dialog goes with its window once accepted.
    auto* dialog = new CDynDialogEx(nullptr);
    dialog->SetModeless(true);
    dialog->AddControl(kCtlEdit, "", kChild, 0, std::nullopt, &text, 3401);
    dialog->AddControl(kCtlButton, "OK", kChild, 0, std::nullopt, {}, IDOK);
    bool destroyed = false;
    dialog->Bind(wxEVT_DESTROY, [&destroyed, dialog](wxWindowDestroyEvent& event) {
        destroyed = destroyed || event.GetEventObject() == dialog;
        // Skip lets the destroy event's default handling continue.
        event.Skip();
    });
    // For a modeless dialog, DoModal returns 1 at once and leaves it shown, not modal.
    EXPECT_EQ(dialog->DoModal(), 1);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(dialog->IsModal());
    static_cast<wxTextCtrl*>(dialog->Control(3401))->ChangeValue("after");
    Click(dialog->Control(IDOK));
    // Idle processing carries out the dialog's pending destruction after the accepted OK.
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(destroyed);
    // The edit's value was written back before the dialog went.
    EXPECT_EQ(text, "after");
}

TEST(DynDialog, EachRunGrowsTheDialogAndMakesOnlyNewControls) {
    CDynDialogEx dialog(nullptr);
    dialog.AddControl(kCtlButton, "OK", kChild, 0, std::nullopt, {}, IDOK);
    const int half = dialog.Template().Margin() / 2;
    wxWindow* first = nullptr;
    // The first run's OK window is remembered to compare with the second run's.
    RunWhileUp(dialog, [&] { first = dialog.Control(IDOK); });
    const int width = dialog.Template().Header().cx;
    dialog.AddControl(kCtlButton, "More", kChild, 0, std::nullopt, {}, 3501);
    RunWhileUp(dialog, [&] {
        // The same window object shows that controls from the earlier run are kept; only the new
        // one is made, for two children in all.
        EXPECT_EQ(dialog.Control(IDOK), first);
        EXPECT_NE(dialog.Control(3501), nullptr);
        EXPECT_EQ(dialog.GetChildren().size(), 2u);
    });
    // The second run widens the header by half the margin beyond the first run's width.
    EXPECT_EQ(dialog.Template().Header().cx, width + half);
}

} // namespace
} // namespace varnoth
