// dialogs/ui/tree_fonts_page.cpp: SDlgFont, the move list's and comments' fonts and the move list's
// colours, with samples that follow each choice.
#include "dialogs/core/font_choice.h"
#include "dialogs/ui/colour_dialog.h"
#include "dialogs/ui/font_sample.h"
#include "dialogs/ui/preference_pages.h"
#include "support/chooser_services.h"
#include "support/ui_services.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace varnoth {

// Builds the page as three boxed groups stacked in one vertical sizer. The samples and swatches
// keep no values of their own: their lambdas read form_ whenever they draw, so a Refresh after a
// change shows the current choice.
SDlgFont::SDlgFont(wxWindow* parent, const TreeFontsValues& start, PreferenceChoosers& choosers)
    : wxPanel(parent, 900), form_(start), choosers_(choosers) {
    auto* page = new wxBoxSizer(wxVERTICAL);

    // The move list's font: its base font in the text colour and the moves' copy in the moves
    // colour, both on the background colour.
    auto* moveList = new wxStaticBoxSizer(wxHORIZONTAL, this, "Movelist Fonts");
    auto* movesButton = new wxButton(moveList->GetStaticBox(), kMoveListFontButtonId, "&Font");
    moveList->Add(movesButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    // The base sample uses the main font in the text colour and the moves sample uses the moves
    // font in the moves colour, both on the box colour, so one background choice changes both.
    auto* baseSample =
        new FontSample(moveList->GetStaticBox(), kMoveListSampleId, "AaBbYyZz", [this] {
            const TreeFontsValues& v = form_.Values();
            return FontSampleLook{v.main, v.textColour, v.boxColour};
        });
    auto* movesSample = new FontSample(moveList->GetStaticBox(), kMovesSampleId, "Bd1-b3", [this] {
        const TreeFontsValues& v = form_.Values();
        return FontSampleLook{v.moves, v.movesColour, v.boxColour};
    });
    for (FontSample* sample : {baseSample, movesSample}) {
        sample->SetMinSize(wxSize(150, 30));
        moveList->Add(sample, 1, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    }
    page->Add(moveList, 0, wxALL | wxEXPAND, 4);

    auto* comments = new wxStaticBoxSizer(wxHORIZONTAL, this, "Comment Font");
    auto* commentButton = new wxButton(comments->GetStaticBox(), kCommentFontButtonId, "&Font");
    comments->Add(commentButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    auto* commentSample =
        new FontSample(comments->GetStaticBox(), kCommentSampleId, "AaBbYyZz", [this] {
            const TreeFontsValues& v = form_.Values();
            // Unlike the move-list samples, the comment sample draws on fixed colours rather than
            // the form's, so only the comment font changes it.
            return FontSampleLook{v.comment, 0, 0xFFFFFF};
        });
    commentSample->SetMinSize(wxSize(150, 30));
    comments->Add(commentSample, 1, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    page->Add(comments, 0, wxALL | wxEXPAND, 4);
    // Both Font buttons share one handler; the id captured at bind time tells ChooseFont which of
    // the two fonts to replace.
    for (wxButton* button : {movesButton, commentButton})
        button->Bind(wxEVT_BUTTON,
                     [this, id = button->GetId()](wxCommandEvent&) { ChooseFont(id); });

    // The colours, the moves, high move and branch each with its Bold and Italic boxes.
    auto* colours = new wxStaticBoxSizer(wxVERTICAL, this, "Colours");
    wxWindow* group = colours->GetStaticBox();
    // The last argument of each ColourRow call becomes the swatch's window id.
    colours->Add(ColourRow(group, kTextColourButtonId, "&Text", TreeColour::Text, 940), 0, wxALL,
                 2);
    wxSizer* moves = ColourRow(group, kMovesColourButtonId, "&Moves", TreeColour::Moves, 944);
    // Only the moves, high move and branch rows get Bold and Italic boxes, added to the right of
    // the button and swatch.
    AddStyleBoxes(group, moves, MoveFont::Moves, kMovesBoldId, kMovesItalicId);
    colours->Add(moves, 0, wxALL, 2);
    wxSizer* high =
        ColourRow(group, kHighMoveColourButtonId, "&High Move", TreeColour::HighMove, 984);
    AddStyleBoxes(group, high, MoveFont::HighMove, kHighMoveBoldId, kHighMoveItalicId);
    colours->Add(high, 0, wxALL, 2);
    wxSizer* branch = ColourRow(group, kBranchColourButtonId, "&Branch", TreeColour::Branch, 994);
    AddStyleBoxes(group, branch, MoveFont::Branch, kBranchBoldId, kBranchItalicId);
    colours->Add(branch, 0, wxALL, 2);
    colours->Add(ColourRow(group, kBoxColourButtonId, "&Background", TreeColour::Box, 948), 0,
                 wxALL, 2);
    page->Add(colours, 0, wxALL | wxEXPAND, 4);

    ColourPageText(this);
    SetSizer(page);
}

// Returns a horizontal row holding a 100-pixel-wide button and a 60 by 26 swatch. The swatch asks
// form_.ColourOf(which) each time it paints, so it needs no update call of its own.
wxSizer* SDlgFont::ColourRow(wxWindow* parent, int button, const char* caption, TreeColour which,
                             int sample) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* press = new wxButton(parent, button, caption, wxDefaultPosition, wxSize(100, -1));
    press->Bind(wxEVT_BUTTON, [this, which](wxCommandEvent&) { ChooseColour(which); });
    row->Add(press, 0, wxALIGN_CENTER_VERTICAL);
    auto* swatch = new SColourStatic(parent, sample, wxRect(0, 0, 60, 26),
                                     [this, which] { return SwatchValues{form_.ColourOf(which)}; });
    swatch->SetMinSize(wxSize(60, 26));
    row->Add(swatch, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 6);
    return row;
}

void SDlgFont::AddStyleBoxes(wxWindow* parent, wxSizer* row, MoveFont which, int boldId,
                             int italicId) {
    // The loop runs twice, Bold first and then Italic, so each row reads button, swatch, Bold,
    // Italic. Each box starts from the form's current style.
    for (const bool bold : {true, false}) {
        auto* box = new wxCheckBox(parent, bold ? boldId : italicId, bold ? "Bold" : "Italic");
        box->SetValue(bold ? form_.Bold(which) : form_.Italic(which));
        box->Bind(wxEVT_CHECKBOX, [this, which, bold](wxCommandEvent& event) {
            if (bold)
                form_.SetBold(which, event.IsChecked());
            else
                form_.SetItalic(which, event.IsChecked());
            // Only the moves sample draws a font these boxes change; high move and branch have no
            // sample, so nothing else is redrawn.
            if (which == MoveFont::Moves)
                FindWindow(kMovesSampleId)->Refresh();
        });
        row->Add(box, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 10);
    }
}

// The chooser starts from the current colour and edits it in place. Cancelling returns early and
// leaves the form unchanged.
void SDlgFont::ChooseColour(TreeColour which) {
    std::uint32_t colour = form_.ColourOf(which);
    if (!choosers_.ui.ChooseColour(colour, TreeFontsForm::ChooserCaption(which), choosers_.custom))
        return;
    // The whole page is redrawn only when SetColour returns true.
    if (form_.SetColour(which, colour))
        RefreshAll(this);
}

void SDlgFont::ChooseFont(int control) {
    const TreeFontsValues& values = form_.Values();
    // The move-list button seeds the chooser with the main font. Any other id is taken as the
    // comment button.
    const LOGFONT now = control == kMoveListFontButtonId ? values.main : values.comment;
    // The same ppi converts the font into the chooser's details and back again, so both
    // conversions use one scale.
    const int ppi = ScreenPixelsPerInch(choosers_.pixelsPerInch);
    SFontDetails details = ChooserFontOf(now, ppi);
    if (!choosers_.fonts.ChooseFont(details, false))
        return;
    // The previous font goes in along with the chooser's details when the chosen font is built.
    const LOGFONT chosen = LogFontOfChoice(details, now, ppi);
    if (control == kMoveListFontButtonId)
        form_.TakeMoveListFont(chosen);
    else
        form_.TakeCommentFont(chosen);
    RefreshAll(this);
}

} // namespace varnoth
