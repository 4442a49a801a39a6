// tests/dialogs/ui/option_dialogs_test.cpp: the PGN export, reorder and RTF options dialogs and
// the text import dialog, driven through their controls and ended from code.
#include "dialog_test_support.h"
#include "dialogs/core/editing_forms.h"
#include "dialogs/ui/colour_dialog.h"
#include "dialogs/ui/option_dialogs.h"
#include "dialogs/ui/text_import_dialog.h"
#include "support/ui/tab_edit.h"
#include "support/ui_services_recorder.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>

namespace varnoth {
namespace {

using testing::Click;
using testing::RunModal;
using testing::TextOf;
using testing::Tick;
using testing::Type;

// Goes through dynamic_cast, so a control that is not a wxCheckBox, or a null control, reads as
// unticked and fails the expectation instead of crashing.
bool Checked(wxWindow* control) {
    auto* box = dynamic_cast<wxCheckBox*>(control);
    return box && box->GetValue();
}

// Each of sizes 7 and 12 runs with and without side lines; only the enabled state of the
// variations box should follow branches, while its ticked value set beforehand must come back
// unchanged either way.
TEST(OptionDialogs, PgnExportGreysVariationsWithoutSideLinesButKeepsTheirValue) {
    for (const int size : {7, 12}) {
        for (const bool branches : {false, true}) {
            SDlgPGNExport dialog(nullptr, size, branches);
            // These option fields are set before the dialog opens, so the controls' first state is
            // read from them.
            dialog.options.includeVariations = 1;
            dialog.options.notation = 1;
            // RunModal runs the lambda while the dialog is modal; the lambda must end it by
            // clicking OK, and the code returned is the one the dialog ended with.
            const int code = RunModal<SDlgPGNExport>(dialog, [&](SDlgPGNExport& open) {
                EXPECT_EQ(open.GetTitle(), " PGN Export to Clipboard");
                // With branches false the box is greyed, yet the next check still wants it ticked:
                // disabling it does not clear it.
                EXPECT_EQ(open.Control(kIncludeVariationsId)->IsEnabled(), branches);
                EXPECT_TRUE(Checked(open.Control(kIncludeVariationsId)));
                // Notation 1 shows as control 3103 selected; the checks after the run tie choosing
                // 3104 to notation 3.
                EXPECT_TRUE(dynamic_cast<wxRadioButton*>(open.Control(3103))->GetValue());
                // For example, size 7 without branches gives "pgn_export_7_no_variations", and
                // size 12 with branches gives "pgn_export_12".
                const std::string shot =
                    "pgn_export_" + std::to_string(size) + (branches ? "" : "_no_variations");
                testing::ExpectNothingClipped(open, shot);
                testing::Screenshot(open, shot);
                testing::Choose(open.Control(3104));
                Tick(open.Control(3114), true);
                Click(open.Control(IDOK));
            });
            EXPECT_EQ(code, IDOK);
            // Still 1 in the pass where branches is false and the box could not be changed.
            EXPECT_EQ(dialog.options.includeVariations, 1);
            EXPECT_EQ(dialog.options.notation, 3);
            EXPECT_EQ(dialog.options.glyphs, 1);
            // Preview is never touched in the lambda and stays 0.
            EXPECT_EQ(dialog.options.preview, 0);
        }
    }
}

// Accepting at sizes 7 and 12 without touching anything gives key 0 ascending; then, at size 8,
// list entry 4 and descending are chosen.
TEST(OptionDialogs, ReorderGivesTheSelectedKeyAndDirection) {
    for (const int size : {7, 12}) {
        SDlgReorder untouched(nullptr, size);
        EXPECT_EQ(RunModal<SDlgReorder>(
                      untouched,
                      [&](SDlgReorder& open) {
                          EXPECT_EQ(open.GetTitle(), " Reorder Games In Collection");
                          auto* list = dynamic_cast<wxListBox*>(open.Control(kReorderListId));
                          // Six sort keys; entry 2 reads "White Player" and the first entry is
                          // selected on opening.
                          ASSERT_EQ(list->GetCount(), 6u);
                          EXPECT_EQ(list->GetString(2), "White Player");
                          EXPECT_EQ(list->GetSelection(), 0);
                          const std::string shot = "reorder_" + std::to_string(size);
                          testing::ExpectNothingClipped(open, shot);
                          testing::Screenshot(open, shot);
                          Click(open.Control(IDOK));
                      }),
                  IDOK);
        EXPECT_EQ(untouched.sortKey, 0);
        EXPECT_EQ(untouched.descending, 0);
    }
    SDlgReorder dialog(nullptr, 8);
    EXPECT_EQ(RunModal<SDlgReorder>(
                  dialog,
                  [](SDlgReorder& open) {
                      // SetSelection on a wxListBox sends no selection event, so sortKey 4 below
                      // shows that the dialog reads the list when OK is pressed.
                      dynamic_cast<wxListBox*>(open.Control(kReorderListId))->SetSelection(4);
                      Tick(open.Control(kReorderDescendingId), true);
                      Click(open.Control(IDOK));
                  }),
              IDOK);
    EXPECT_EQ(dialog.sortKey, 4);
    EXPECT_EQ(dialog.descending, 1);
}

// Checks the first enable states and values taken from a default PrintOptions, then greys controls
// by unticking the boxes they depend on, answers the colour chooser from code, and refuses a text
// size of 0 while the dialog stays open.
TEST(OptionDialogs, RtfOptionsFollowTheEnableRulesAndKeepDisabledValues) {
    for (const int size : {7, 12}) {
        UiServicesRecorder messages;
        // The first colour request gets 0x123456, which comes back as variationsColour.
        messages.AnswerColours({0x123456});
        std::array<std::uint32_t, 16> custom{};
        PrintOptions options;
        // Message boxes and colour choosers go through messages, so nothing real opens and their
        // captions can be read back.
        SDlgPrintOptions dialog(nullptr, size, options, "Title", "Foot", custom, &messages);
        const int code = RunModal<SDlgPrintOptions>(dialog, [&](SDlgPrintOptions& open) {
            EXPECT_EQ(open.GetTitle(), " RTF Format Options");
            // Defaults: "Indent main line moves" is ticked, so "Indent comments" is greyed.
            EXPECT_FALSE(open.Control(3280)->IsEnabled());
            EXPECT_TRUE(open.Control(3220)->IsEnabled());
            // The size edit starts at 10, and the header edit holds the "Title" argument.
            EXPECT_EQ(TextOf(open.Control(kPrintTextSizeId)), "10");
            EXPECT_EQ(TextOf(open.Control(kPrintHeaderTextId)), "Title");
            // Each entry pairs a checkbox id with a pointer to a member flag of PrintOptions;
            // every box must match its flag being non-zero, and the id is streamed so a failure
            // names the control.
            for (const PrintOptionCheck& check : PrintOptionChecks()) {
                EXPECT_EQ(Checked(open.Control(check.control)), options.*check.flag != 0)
                    << check.control;
            }
            const std::string shot = "rtf_options_" + std::to_string(size);
            testing::ExpectNothingClipped(open, shot);
            testing::Screenshot(open, shot);

            // Unticking 3218 greys each of the six boxes listed next, yet every one stays ticked.
            Tick(open.Control(3218), false);
            for (const int sub : {3220, 3222, 3224, 3226, 3229, 3228}) {
                EXPECT_FALSE(open.Control(sub)->IsEnabled()) << sub;
                EXPECT_TRUE(Checked(open.Control(sub))) << sub;
            }
            // Unticking 3240 enables 3280, the reverse of the default state checked at the top.
            Tick(open.Control(3240), false);
            EXPECT_TRUE(open.Control(3280)->IsEnabled());
            // Greys the header edit; out.header is 0 afterwards, while Header() still gives back
            // "Title".
            Tick(open.Control(3230), false);
            EXPECT_FALSE(open.Control(kPrintHeaderTextId)->IsEnabled());

            // Exactly one colour request is made, with this caption, and it takes the queued
            // 0x123456.
            Click(open.Control(kPrintVariationsButtonId));
            EXPECT_EQ(messages.colourCaptions, std::vector<std::string>{"Print Variations Colour"});

            // A size of 0 is refused at OK: the dialog stays modal and records one box; after 12
            // is typed, OK closes it.
            Type(open.Control(kPrintTextSizeId), "0");
            Click(open.Control(IDOK));
            EXPECT_TRUE(open.IsModal());
            ASSERT_EQ(messages.boxes.size(), 1u);
            EXPECT_EQ(messages.boxes[0].caption, "SDlgPrintOptions::OnOK()");
            Type(open.Control(kPrintTextSizeId), "12");
            Click(open.Control(IDOK));
        });
        EXPECT_EQ(code, IDOK);
        const PrintOptions& out = dialog.Options();
        EXPECT_EQ(out.gameInformation, 0);
        EXPECT_EQ(out.date, 1); // disabled, kept and stored
        EXPECT_EQ(out.indentMainLine, 0);
        EXPECT_EQ(out.header, 0);
        EXPECT_EQ(out.textSize, 12);
        EXPECT_EQ(out.variationsColour, 0x123456u);
        // Neither value is set by any step of this test, so both come through unchanged from the
        // PrintOptions the dialog was given.
        EXPECT_EQ(out.notEdited0, 6);
        EXPECT_EQ(out.notEdited76, 1);
        EXPECT_EQ(dialog.Header(), "Title");
    }
}

// Two games are pasted; 2. Qxf7 cannot be played after 1. e4 e5, because the queen on d1 has no
// line to f7, so reading the text yields an error.
TEST(OptionDialogs, TextImportReadsPastedGamesAndOffersTheErrors) {
    const std::string text =
        "[White \"A\"]\n\n1. e4 e5 2. Qxf7 Nc6 *\n\n[White \"B\"]\n\n1. d4 *\n";
    for (const int size : {7, 12}) {
        UiServicesRecorder ui;
        ModelContext app(ui);
        std::optional<DialogRect> stored;
        // The first callable supplies a saved rectangle (none here); the second receives the
        // rectangle to store.
        SDlgComment dialog(nullptr, kImportPgn, size, &app,
                           {[] { return std::optional<DialogRect>(); },
                            [&stored](const DialogRect& r) { stored = r; }});
        dialog.text = text;
        const int code = RunModal<SDlgComment>(dialog, [&](SDlgComment& open) {
            EXPECT_EQ(open.GetTitle(), " PGN Import");
            // The brace-fixing control exists for PGN import; the FEN import below expects it to
            // be absent.
            EXPECT_TRUE(open.Control(kImportFixBracesId)->IsShown());
            EXPECT_EQ(open.Edit()->GetValue().utf8_string(), text);
            const std::string shot = "text_import_pgn_" + std::to_string(size);
            testing::ExpectNothingClipped(open, shot);
            testing::Screenshot(open, shot);
            // Not the list, then Cancel at the question: back to the text, no games kept.
            ui.AnswerBoxes({IDNO, IDCANCEL});
            Click(open.Control(IDOK));
            EXPECT_TRUE(open.IsModal());
            EXPECT_TRUE(open.games.empty());
            ASSERT_EQ(ui.boxes.size(), 2u);
            EXPECT_EQ(ui.boxes[0].caption, "SErrorList::Display()");
            EXPECT_EQ(ui.boxes[1].caption, "OnOK()");
            // The same first answer, then IDOK at the question: the dialog closes and keeps both
            // games, including the one whose move was refused.
            ui.AnswerBoxes({IDNO, IDOK});
            Click(open.Control(IDOK));
        });
        EXPECT_EQ(code, IDOK);
        ASSERT_EQ(dialog.games.size(), 2u);
        EXPECT_EQ(dialog.games[1]->header[SSGFDetails::White], "B");
        dialog.games.clear();
    }
}

// The saved rectangle spans 5000 to 5500 across, 500 wide; the dialog must reopen on this display
// with its right edge at 1280 or less and its width of 500 kept.
TEST(OptionDialogs, FenImportReturnsTheTextAsTypedAndComesBackWhereItWasPlaced) {
    for (const int size : {7, 12}) {
        std::optional<DialogRect> stored;
        // A rectangle saved on a display that has gone comes back onto this one.
        SDlgComment dialog(nullptr, kImportFen, size, nullptr,
                           {[] {
                                return std::optional<DialogRect>(DialogRect{5000, 40, 5500, 340});
                            },
                            [&stored](const DialogRect& r) { stored = r; }});
        dialog.text = "preset";
        // Contains a tab, and dialog.text must equal it byte for byte after OK.
        const std::string typed = "8/8/8/8/8/8/8/K6k w - -\t0 1";
        const int code = RunModal<SDlgComment>(dialog, [&](SDlgComment& open) {
            EXPECT_EQ(open.GetTitle(), " FEN Import");
            EXPECT_EQ(open.Control(kImportFixBracesId), nullptr);
            EXPECT_EQ(open.Edit()->GetValue(), "preset");
            const wxRect rect = open.GetScreenRect();
            EXPECT_LE(rect.GetRight(), 1280);
            EXPECT_EQ(rect.width, 500);
            const std::string shot = "text_import_fen_" + std::to_string(size);
            testing::ExpectNothingClipped(open, shot);
            testing::Screenshot(open, shot);
            // A tab stop every 16 template units (within the toolkit's rounding through
            // millimetres).
            open.Edit()->ChangeValue("a\tb\tc");
            for (int i = 0; i < 10; ++i) {
                wxTheApp->Yield(true);
            }
            // In "a\tb\tc", b sits at position 2 and c at 4, each just after a tab, so their x
            // distance is one tab stop, that is, 16 dialog units across converted with the
            // dialog's base units; for a stop of 32 pixels the tolerance is 32 / 20 + 1 = 2.
            const int stop = MapDialogRect(DialogRect{0, 0, 16, 0}, open.BaseUnits()).Width();
            EXPECT_NEAR(open.Edit()->PositionToCoords(4).x - open.Edit()->PositionToCoords(2).x,
                        stop, stop / 20 + 1);
            open.Edit()->SetValue(typed);
            // Resized before OK, so the store callback receives this width, 520, rather than the
            // 500 the dialog opened with.
            open.SetSize(wxSize(520, 330));
            Click(open.Control(IDOK));
        });
        EXPECT_EQ(code, IDOK);
        EXPECT_EQ(dialog.text, typed);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->Width(), 520);
    }
}

} // namespace
} // namespace varnoth
