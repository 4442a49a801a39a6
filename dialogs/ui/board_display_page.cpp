// dialogs/ui/board_display_page.cpp: SDlgColour, the board's colours, fonts, background style,
// display switches and chess font.
#include "dialogs/core/font_choice.h"
#include "dialogs/core/swatch.h"
#include "dialogs/ui/colour_dialog.h"
#include "dialogs/ui/font_sample.h"
#include "dialogs/ui/preference_pages.h"
#include "support/chooser_services.h"
#include "support/ui/wx_ui_services.h"
#include "support/ui_services.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcscreen.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace varnoth {

namespace {

// Pixels between a button and its sample, and between the two background samples.
constexpr int kSampleGap = 6;

// One colour row: the button's id and caption, the colour it edits, and its sample's control id,
// which SwatchKindOf lists as a plain sample.
struct ColourButton {
    int id;
    const char* caption;
    BoardColour which;
    int sample;
};

constexpr ColourButton kColourButtons[] = {
    {kBoardColourButtonId, "&Board", BoardColour::Grid, 742},
    {kForegroundButtonId, "&Foreground", BoardColour::Border, 750},
    {kBackgroundButtonId, "&Background", BoardColour::Background, 720},
    {kArrowButtonId, "&Arrow", BoardColour::Arrow, 770},
};

// Indexed by the grade option: radio i shows caption i and sets option i.
constexpr const char* kGradedCaptions[] = {"One Colour", "Graded by Luminescence",
                                           "Linear Grade ( Low )", "Linear Grade ( High )"};

struct SwitchBox {
    int id;
    const char* caption;
    // A member pointer used only to read the box's starting value; changes reach the form by the
    // box's id, not through this pointer.
    bool BoardDisplayValues::*flag;
};

constexpr SwitchBox kSwitches[] = {
    {kShowBoardMoveId, "Show board move", &BoardDisplayValues::showText},
    {kShowPlayersId, "Show players", &BoardDisplayValues::showPlayers},
    {kShowFileNameId, "Show file name", &BoardDisplayValues::showFile},
    {kDoubleArrowsId, "Double width arrows", &BoardDisplayValues::doubleArrow},
};

} // namespace

// Sets one text colour on the window and every descendant. It reaches only children that exist
// when it is called, so the constructor calls it last.
void ColourPageText(wxWindow* window) {
    window->SetForegroundColour(wxColour(0, 0, 48));
    for (wxWindow* child : window->GetChildren())
        ColourPageText(child);
}

int ScreenPixelsPerInch(int given) {
    // A positive given value wins; zero or less asks the screen for its vertical pixels per inch.
    return given > 0 ? given : wxScreenDC().GetPPI().y;
}

void RefreshAll(wxWindow* window) {
    // Repaints the whole tree, since one colour can show in several samples at once.
    window->Refresh();
    for (wxWindow* child : window->GetChildren())
        RefreshAll(child);
}

SDlgColour::SDlgColour(wxWindow* parent, const BoardDisplayValues& start,
                       const std::array<bool, 5>& installed, BoardDisplayForm::ShowOnBoard show,
                       PreferenceChoosers& choosers)
    : wxPanel(parent, 700), form_(start, installed, std::move(show)), choosers_(choosers) {
    auto* page = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);

    // The four colours, each with its sample; the background's second sample shows the grade.
    auto* colours = new wxStaticBoxSizer(wxVERTICAL, this, "Colours");
    for (const ColourButton& button : kColourButtons) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        auto* press = new wxButton(colours->GetStaticBox(), button.id, button.caption);
        // which is captured per button, so each lambda chooses the colour of its own row.
        press->Bind(wxEVT_BUTTON,
                    [this, which = button.which](wxCommandEvent&) { ChooseColour(which); });
        row->Add(press, 0, wxALIGN_CENTER_VERTICAL);
        const BoardColour which = button.which;
        // The sample asks the form for its colour each time the callback runs, so it follows the
        // form without being handed new values. Grade 0 is passed for these plain samples.
        auto* sample = new SColourStatic(colours->GetStaticBox(), button.sample,
                                         wxRect(0, 0, 60, 26), [this, which] {
                                             return SwatchValues{form_.ColourOf(which), 0};
                                         });
        sample->SetMinSize(wxSize(60, 26));
        row->Add(sample, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, kSampleGap);
        if (which == BoardColour::Background) {
            // The second background sample reads both the colour and the grade option when called,
            // so a new grade or a new background colour shows after a repaint.
            auto* graded = new SColourStatic(
                colours->GetStaticBox(), kBackgroundSwatchId, wxRect(0, 0, 90, 26), [this] {
                    return SwatchValues{form_.Values().backgroundColour,
                                        form_.Values().gradedOption};
                });
            graded->SetMinSize(wxSize(90, 26));
            row->Add(graded, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, kSampleGap);
        }
        colours->Add(row, 0, wxALL, 3);
    }
    top->Add(colours, 0, wxALL | wxEXPAND, 4);

    // The background style.
    auto* grades = new wxStaticBoxSizer(wxVERTICAL, this, "Background");
    for (int i = 0; i < 4; ++i) {
        // Radio ids step by two from kGradedOptionFirstId, so the fourth is kGradedOptionFirstId +
        // 6. wxRB_GROUP on the first makes the four one group.
        auto* radio = new wxRadioButton(grades->GetStaticBox(), kGradedOptionFirstId + 2 * i,
                                        kGradedCaptions[i], wxDefaultPosition, wxDefaultSize,
                                        i == 0 ? wxRB_GROUP : 0);
        // Only the radio matching the stored option starts checked; an option outside 0 to 3
        // leaves none checked.
        radio->SetValue(form_.Values().gradedOption == i);
        radio->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
            form_.SetGradedOption(i);
            // Only the graded sample depends on the option, so only it is found by id and
            // repainted. FindWindow gives null when it is absent, and then nothing is repainted.
            if (wxWindow* graded = FindWindow(kBackgroundSwatchId))
                graded->Refresh();
        });
        grades->Add(radio, 0, wxALL, 3);
    }
    top->Add(grades, 0, wxALL | wxEXPAND, 4);
    page->Add(top);

    // The two text fonts with their samples, in the foreground colour on the board colour.
    auto* fonts = new wxStaticBoxSizer(wxVERTICAL, this, "Fonts");
    const struct {
        int button;
        const char* caption;
        int sample;
        const char* text;
        LOGFONT BoardDisplayValues::*font;
    } fontRows[] = {
        {kTextFontButtonId, "&Text Font", kTextFontSampleId, "White Move",
         &BoardDisplayValues::textFont},
        {kCoordinatesFontButtonId, "&AH Font", kCoordinatesFontSampleId, "A-H, 1-8",
         &BoardDisplayValues::coordinatesFont},
    };
    for (const auto& font : fontRows) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        auto* press = new wxButton(fonts->GetStaticBox(), font.button, font.caption);
        press->Bind(wxEVT_BUTTON, [this, id = font.button](wxCommandEvent&) { ChooseFont(id); });
        row->Add(press, 0, wxALIGN_CENTER_VERTICAL);
        auto* sample = new FontSample(
            fonts->GetStaticBox(), font.sample, font.text, [this, member = font.font] {
                const BoardDisplayValues& v = form_.Values();
                return FontSampleLook{v.*member, v.borderColour, v.gridColour};
            });
        sample->SetMinSize(wxSize(180, 30));
        row->Add(sample, 1, wxLEFT | wxALIGN_CENTER_VERTICAL, kSampleGap);
        fonts->Add(row, 0, wxALL | wxEXPAND, 3);
    }
    page->Add(fonts, 0, wxALL | wxEXPAND, 4);

    // The display switches and the chess font.
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    auto* switches = new wxBoxSizer(wxVERTICAL);
    for (const SwitchBox& item : kSwitches) {
        auto* box = new wxCheckBox(this, item.id, item.caption);
        box->SetValue(form_.Values().*item.flag);
        box->Bind(wxEVT_CHECKBOX, [this, id = item.id](wxCommandEvent& event) {
            form_.SetSwitch(id, event.IsChecked());
        });
        switches->Add(box, 0, wxALL, 3);
    }
    bottom->Add(switches, 0, wxALL, 4);
    auto* chess = new wxStaticBoxSizer(wxVERTICAL, this, "Chess Font");
    auto* combo = new wxChoice(chess->GetStaticBox(), kChessFontComboId);
    // Entries are listed in the form's order, so the combo's index is the one SelectFont and
    // FontSelection use.
    for (const ChessFontEntry& entry : form_.FontEntries())
        combo->Append(wxString::FromUTF8(entry.name));
    combo->SetSelection(form_.FontSelection());
    combo->Bind(wxEVT_CHOICE,
                [this](wxCommandEvent& event) { form_.SelectFont(event.GetSelection()); });
    chess->Add(combo, 0, wxALL | wxEXPAND, 3);
    bottom->Add(chess, 1, wxALL | wxALIGN_TOP, 4);
    page->Add(bottom, 0, wxEXPAND);

    ColourPageText(this);
    SetSizer(page);
}

void SDlgColour::ChooseColour(BoardColour which) {
    // colour is both the value the chooser starts from and, when the chooser returns true, the
    // picked value.
    std::uint32_t colour = form_.ColourOf(which);
    // Cancelling the chooser returns before anything changes.
    if (!choosers_.ui.ChooseColour(colour, BoardDisplayForm::ChooserCaption(which),
                                   choosers_.custom))
        return;
    if (form_.SetColour(which, colour))
        RefreshAll(this); // the samples and the font samples' paper and ink
}

void SDlgColour::ChooseFont(int control) {
    const BoardDisplayValues& values = form_.Values();
    // Any control other than the text-font button edits the coordinates font.
    const LOGFONT& now = control == kTextFontButtonId ? values.textFont : values.coordinatesFont;
    // The same ppi is used both ways: to turn the current LOGFONT into chooser details, and to
    // turn the chosen details, with the current font, back into a LOGFONT.
    const int ppi = ScreenPixelsPerInch(choosers_.pixelsPerInch);
    SFontDetails details = ChooserFontOf(now, ppi);
    if (!choosers_.fonts.ChooseFont(details, false))
        return;
    form_.SetFont(control, LogFontOfChoice(details, now, ppi));
    // Only the sample of the edited font is repainted, since the other sample does not change.
    if (wxWindow* sample =
            FindWindow(control == kTextFontButtonId ? kTextFontSampleId : kCoordinatesFontSampleId))
        sample->Refresh();
}

} // namespace varnoth
