// tests/dialogs/ui/editing_dialogs_test.cpp: the small editing dialogs opened in the dialog font
// at sizes 7 and 12, given values through their controls and accepted or cancelled from code.
#include "dialog_test_support.h"
#include "dialogs/ui/game_details_dialog.h"
#include "dialogs/ui/option_dialogs.h"
#include "dialogs/ui/small_edit_dialogs.h"
#include "support/ui_services_recorder.h"

#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace varnoth {
namespace {

using testing::Click;
using testing::RunModal;
using testing::TextOf;
using testing::Type;

// Runs for font sizes 7 and 12, each with and without extra tags. Every string is preset to "value
// N", with N its field index, so each control's text shows which field it holds.
TEST(EditingDialogs, GameInformationShowsAndTakesBackTheSixteenStrings) {
    const std::string tags = "[WhiteTitle \"GM\"]\n[PlyCount \"41\"]";
    for (const int size : {7, 12}) {
        for (const bool withTags : {true, false}) {
            SDlgGameDetails dialog(nullptr, size, withTags ? &tags : nullptr);
            for (int f = 0; f < SSGFDetails::kCount; ++f) {
                dialog.strings[static_cast<std::size_t>(f)] = "value " + std::to_string(f);
            }
            const std::string shot =
                "game_details_" + std::string(withTags ? "tags_" : "") + std::to_string(size);
            int height = 0;
            const int code = RunModal<SDlgGameDetails>(dialog, [&](SDlgGameDetails& open) {
                EXPECT_EQ(open.GetTitle(), " Game Information");
                EXPECT_EQ(open.GetFont().GetPointSize(), size);
                // Each entry pairs a control id with the field index it edits.
                for (const HeaderEdit& edit : GameDetailsEdits()) {
                    EXPECT_EQ(TextOf(open.Control(edit.control)),
                              "value " + std::to_string(edit.field));
                }
                // Control gives null when the dialog has no such control, as when no tags were
                // passed.
                wxWindow* extra = open.Control(kExtraTagsId);
                if (withTags) {
                    ASSERT_NE(extra, nullptr);
                    // Shown, but read-only: only the sixteen strings are taken back.
                    EXPECT_FALSE(dynamic_cast<wxTextCtrl*>(extra)->IsEditable());
                    EXPECT_EQ(TextOf(extra), tags);
                } else {
                    EXPECT_EQ(extra, nullptr);
                }
                // Recorded while the dialog is up, for the check once it has ended.
                height = open.GetClientSize().y;
                testing::ExpectNothingClipped(open, shot);
                testing::Screenshot(open, shot);
                // The checks after the dialog show that control 1261 edits the White string and
                // 1267 the game comment.
                Type(open.Control(1261), "Carlsen, M.");
                Type(open.Control(1267), "A long description of the game");
                Click(open.Control(IDOK));
            });
            EXPECT_EQ(code, IDOK);
            EXPECT_EQ(dialog.strings[SSGFDetails::White], "Carlsen, M.");
            EXPECT_EQ(dialog.strings[SSGFDetails::GameComment], "A long description of the game");
            // Black, field 0, was not typed into, so it keeps its preset "value 0".
            EXPECT_EQ(dialog.strings[SSGFDetails::Black], "value 0");
            // The extra tags come back exactly as given, or empty when none were passed.
            EXPECT_EQ(dialog.ExtraTags(), withTags ? tags : "");
            EXPECT_GT(height, 0);
        }
    }
}

TEST(EditingDialogs, GameInformationCancelsOnF9) {
    SDlgGameDetails dialog(nullptr, 8, nullptr);
    EXPECT_EQ(RunModal<SDlgGameDetails>(dialog,
                                        [](SDlgGameDetails& open) {
                                            // The text typed here must not be taken back, because
                                            // F9 cancels.
                                            Type(open.Control(1261), "changed");
                                            wxKeyEvent key(wxEVT_CHAR_HOOK);
                                            key.m_keyCode = WXK_F9;
                                            // The char hook is sent to the edit control, not the
                                            // dialog, yet the dialog still ends, as the IsModal
                                            // check shows.
                                            testing::Send(open.Control(1261), key);
                                            EXPECT_FALSE(open.IsModal());
                                        }),
              IDCANCEL);
    // Cancelling leaves the White string as it was before the dialog: empty.
    EXPECT_EQ(dialog.strings[SSGFDetails::White], "");
}

// Only the three event strings are written; White stays empty as a check that no other field is
// touched.
TEST(EditingDialogs, SetEventsEditsThreeStrings) {
    for (const int size : {7, 12}) {
        SDlgSetEvents dialog(nullptr, size);
        EXPECT_EQ(RunModal<SDlgSetEvents>(dialog,
                                          [&](SDlgSetEvents& open) {
                                              EXPECT_EQ(open.GetTitle(), " Set Event Information");
                                              const std::string shot =
                                                  "set_events_" + std::to_string(size);
                                              testing::ExpectNothingClipped(open, shot);
                                              testing::Screenshot(open, shot);
                                              Type(open.Control(1150), "Club Championship");
                                              Type(open.Control(1160), "2026.03.01");
                                              Type(open.Control(1161), "Leeds");
                                              Click(open.Control(IDOK));
                                          }),
                  IDOK);
        EXPECT_EQ(dialog.strings[SSGFDetails::Event], "Club Championship");
        EXPECT_EQ(dialog.strings[SSGFDetails::EventDate], "2026.03.01");
        EXPECT_EQ(dialog.strings[SSGFDetails::Site], "Leeds");
        EXPECT_EQ(dialog.strings[SSGFDetails::White], "");
    }
}

TEST(EditingDialogs, MoveNumberOutsideItsRangeIsRefusedAndTheDialogStaysOpen) {
    for (const int size : {7, 12}) {
        UiServicesRecorder messages;
        // The recorder is passed in so that the refusal's message can be read back.
        SDlgMoveTo dialog(nullptr, size, &messages);
        const int code = RunModal<SDlgMoveTo>(dialog, [&](SDlgMoveTo& open) {
            EXPECT_EQ(open.GetTitle(), " Go To Move Number");
            EXPECT_EQ(TextOf(open.Control(kMoveNumberId)), "0");
            const std::string shot = "move_to_" + std::to_string(size);
            testing::ExpectNothingClipped(open, shot);
            testing::Screenshot(open, shot);
            // 100000 is above 9999, the highest number allowed, so Accept shows the message and
            // the dialog stays open.
            Type(open.Control(kMoveNumberId), "100000");
            Click(open.Control(IDOK));
            EXPECT_TRUE(open.IsModal());
            ASSERT_EQ(messages.boxes.size(), 1u);
            EXPECT_EQ(messages.boxes[0].text, "Please enter an integer between 0 and 9999.");
            EXPECT_EQ(messages.boxes[0].caption, "SDlgMoveTo::OnOK()");
            // A number in range is then accepted and ends the dialog with IDOK.
            Type(open.Control(kMoveNumberId), "23");
            Click(open.Control(IDOK));
        });
        EXPECT_EQ(code, IDOK);
        // MoveNumber is compared with an unsigned 23.
        EXPECT_EQ(dialog.MoveNumber(), 23u);
    }
}

// A game's extra tags are one pair a line, and each pair is made screen text by itself: a value
// of Windows-1252 beside one of UTF-8 both show as meant.
TEST(EditingDialogs, GameInformationShowsExtraTagsOfDifferentEncodingsAsMeant) {
    // The tag lines are separated by \r\n. The first line's bytes are not valid UTF-8; the second
    // line's are.
    const std::string tags = "[WhiteTeam \"M\xFCnchen \x80\"]\r\n[BlackTeam \"Z\xC3\xBCrich\"]";
    SDlgGameDetails dialog(nullptr, 8, &tags);
    std::string shown;
    EXPECT_EQ(RunModal<SDlgGameDetails>(dialog,
                                        [&](SDlgGameDetails& open) {
                                            shown = TextOf(open.Control(kExtraTagsId));
                                            Click(open.Control(IDCANCEL));
                                        }),
              IDCANCEL);
    // Only the first line is re-encoded to UTF-8; the second line and the \r\n between them pass
    // unchanged.
    EXPECT_EQ(shown,
              "[WhiteTeam \"M\xC3\xBCnchen \xE2\x82\xAC\"]\r\n[BlackTeam \"Z\xC3\xBCrich\"]");
}

TEST(EditingDialogs, PlayerNameAndEventDetailsStartAsGivenAndReturnTheNewValues) {
    for (const int size : {7, 12}) {
        // Both name fields start with the given name: 2322 shows the current name and 2324 takes
        // the new one.
        SDlgEditPlayerName player(nullptr, size, "Tal, M.");
        EXPECT_EQ(RunModal<SDlgEditPlayerName>(player,
                                               [&](SDlgEditPlayerName& open) {
                                                   EXPECT_EQ(open.GetTitle(), " Edit Player Name");
                                                   EXPECT_EQ(TextOf(open.Control(2322)), "Tal, M.");
                                                   EXPECT_EQ(TextOf(open.Control(2324)), "Tal, M.");
                                                   const std::string shot =
                                                       "player_name_" + std::to_string(size);
                                                   testing::ExpectNothingClipped(open, shot);
                                                   testing::Screenshot(open, shot);
                                                   Type(open.Control(2324), "Tal, Mikhail");
                                                   Click(open.Control(IDOK));
                                               }),
                  IDOK);
        // name keeps the name given, and only newName takes the typed text.
        EXPECT_EQ(player.name, "Tal, M.");
        EXPECT_EQ(player.newName, "Tal, Mikhail");

        // The event, site and date each appear twice: 3310, 3330 and 3350 show them as they stand,
        // and 3320, 3340 and 3360 take new values.
        SEvent event("Open", "Riga", "1960.??.??");
        SDlgEditEventDetails details(nullptr, size, event);
        EXPECT_EQ(RunModal<SDlgEditEventDetails>(
                      details,
                      [&](SDlgEditEventDetails& open) {
                          EXPECT_EQ(open.GetTitle(), " Edit Event Details");
                          for (const auto& [id, value] : {std::pair{3310, "Open"},
                                                          {3320, "Open"},
                                                          {3330, "Riga"},
                                                          {3340, "Riga"},
                                                          {3350, "1960.??.??"},
                                                          {3360, "1960.??.??"}}) {
                              EXPECT_EQ(TextOf(open.Control(id)), value) << id;
                          }
                          const std::string shot = "event_details_" + std::to_string(size);
                          testing::ExpectNothingClipped(open, shot);
                          testing::Screenshot(open, shot);
                          Type(open.Control(3340), "Riga, Latvia");
                          Type(open.Control(3360), "1960.03.15");
                          Click(open.Control(IDOK));
                      }),
                  IDOK);
        EXPECT_EQ(details.event.site, "Riga");
        // The new event was not typed into, so it stays as offered.
        EXPECT_EQ(details.newEvent, "Open");
        EXPECT_EQ(details.newSite, "Riga, Latvia");
        EXPECT_EQ(details.newEventDate, "1960.03.15");

        SDlgEditPlayerName cancelled(nullptr, size, "Tal, M.");
        EXPECT_EQ(RunModal<SDlgEditPlayerName>(cancelled,
                                               [](SDlgEditPlayerName& open) {
                                                   Type(open.Control(2324), "X");
                                                   Click(open.Control(IDCANCEL));
                                               }),
                  IDCANCEL);
        // A cancelled dialog leaves newName as the name given, not the typed X.
        EXPECT_EQ(cancelled.newName, "Tal, M.");
    }
}

/// Types keys as a user would into the dialog that is up: the pointer rests on it, so that it
/// has the keyboard, and the keys are handled before this returns.
void TypeInto(wxWindow& dialog, const std::function<void(wxUIActionSimulator&)>& keys) {
    // The pointer is moved 4 pixels inside the dialog's top-left corner. About 200 ms of event
    // handling before the keys and after them lets the window take the keyboard and then handle
    // every key.
    wxUIActionSimulator user;
    user.MouseMove(dialog.GetScreenRect().GetPosition() + wxPoint(4, 4));
    dialog.Raise();
    for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    keys(user);
    for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

// Types real keys, so it runs on an X server of its own (see tests/CMakeLists.txt). The keys a
// user types first go to the field worked in first: the arrow keys choose the reorder key, a new
// player name replaces the one offered and a new event the event offered, while the values as
// they stand cannot be changed.
TEST(EditingDialogs, RealKeyTheFirstFieldWorkedInTakesTheKeys) {
    SDlgReorder reorder(nullptr, 8);
    EXPECT_EQ(RunModal<SDlgReorder>(reorder,
                                    [](SDlgReorder& open) {
                                        TypeInto(open, [](wxUIActionSimulator& user) {
                                            // Two Down presses leave sortKey at 2, as checked
                                            // after the dialog.
                                            user.Char(WXK_DOWN);
                                            user.Char(WXK_DOWN);
                                        });
                                        Click(open.Control(IDOK));
                                    }),
              IDOK);
    EXPECT_EQ(reorder.sortKey, 2);

    SDlgEditPlayerName player(nullptr, 8, "Tal, M.");
    EXPECT_EQ(RunModal<SDlgEditPlayerName>(
                  player,
                  [](SDlgEditPlayerName& open) {
                      // The field holding the current name cannot be edited, so typed text has to
                      // go to the new-name field.
                      EXPECT_FALSE(dynamic_cast<wxTextCtrl*>(open.Control(2322))->IsEditable());
                      TypeInto(open, [](wxUIActionSimulator& user) { user.Text("Petrosian"); });
                      Click(open.Control(IDOK));
                  }),
              IDOK);
    EXPECT_EQ(player.name, "Tal, M.");
    EXPECT_EQ(player.newName, "Petrosian");

    SDlgEditEventDetails details(nullptr, 8, SEvent("Open", "Riga", "1960.??.??"));
    EXPECT_EQ(RunModal<SDlgEditEventDetails>(
                  details,
                  [](SDlgEditEventDetails& open) {
                      for (const int id : {3310, 3330, 3350})
                          EXPECT_FALSE(dynamic_cast<wxTextCtrl*>(open.Control(id))->IsEditable())
                              << id;
                      // Only the new-event field takes the typed text; the new site and date keep
                      // the values offered.
                      TypeInto(open, [](wxUIActionSimulator& user) { user.Text("Tata"); });
                      Click(open.Control(IDOK));
                  }),
              IDOK);
    EXPECT_EQ(details.event.event, "Open");
    EXPECT_EQ(details.newEvent, "Tata");
    EXPECT_EQ(details.newSite, "Riga");
    EXPECT_EQ(details.newEventDate, "1960.??.??");
}

} // namespace
} // namespace varnoth
