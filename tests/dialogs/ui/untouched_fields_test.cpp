// tests/dialogs/ui/untouched_fields_test.cpp: the dialogs that edit stored texts (the game
// information, the renames of a player and of an event) given texts that an edit cannot show as
// they stand (Latin-1, Latin-1 beside UTF-8, NUL, 0xFF, invalid UTF-8): accepted, a field nobody
// edited gives back its bytes as they were, an edited field what the edit holds.
#include "dialog_test_support.h"
#include "dialogs/ui/game_details_dialog.h"
#include "dialogs/ui/small_edit_dialogs.h"
#include "tests/case_names.h"

#include <wx/textctrl.h>

namespace varnoth {
namespace {

using testing::Click;
using testing::RunModal;
using testing::TextOf;
using testing::Type;

struct ByteCase {
    const char* name;
    std::string bytes; // a stored text
    std::string shown; // what an edit shows of it (UTF-8)
};

void PrintTo(const ByteCase& c, std::ostream* out) {
    *out << c.name;
}

const ByteCase kCases[] = {
    {"Latin-1", "M\xFCller", "M\xC3\xBCller"},
    // Not UTF-8 as a whole, so shown as Windows-1252 throughout: the UTF-8 pair as two letters.
    {"Latin-1 and UTF-8",
     "Bl\xE9"
     "ck caf\xC3\xA9",
     "Bl\xC3\xA9"
     "ck caf\xC3\x83\xC2\xA9"},
    {"NUL", std::string("Ev\0ent", 6), "Event"},
    {"0xFF", "\xFF", "\xC3\xBF"},
    {"invalid UTF-8", "\xC3\x28\x81",
     "\xC3\x83("
     "\xC2\x81"},
};

enum class Action { AcceptUnchanged, OtherFieldEdited, ThisFieldEdited };

const char* NameOf(Action action) {
    switch (action) {
    case Action::AcceptUnchanged:
        return "accepted unchanged";
    case Action::OtherFieldEdited:
        return "another field edited";
    case Action::ThisFieldEdited:
        return "this field edited";
    }
    return "";
}

/// Types text at the end of what the edit shows, as a user adds to it.
void TypeAtEnd(wxWindow* control, const std::string& text) {
    auto* edit = dynamic_cast<wxTextCtrl*>(control);
    ASSERT_NE(edit, nullptr);
    edit->SetInsertionPointEnd();
    edit->WriteText(wxString::FromUTF8(text));
}

class UntouchedFields : public ::testing::TestWithParam<ByteCase> {};

TEST_P(UntouchedFields, GameInformationGivesBackOnlyTheEditedStrings) {
    const ByteCase& c = GetParam();
    // Every string holds the case's bytes but White, which another edit changes.
    HeaderStrings stored;
    stored.fill(c.bytes);
    stored[SSGFDetails::White] = "Plain, White";
    constexpr int kWhiteId = 1261, kBlackId = 1260;
    for (const Action action :
         {Action::AcceptUnchanged, Action::OtherFieldEdited, Action::ThisFieldEdited}) {
        SCOPED_TRACE(NameOf(action));
        SDlgGameDetails dialog(nullptr, 8, nullptr);
        dialog.strings = stored;
        EXPECT_EQ(RunModal<SDlgGameDetails>(dialog,
                                            [&](SDlgGameDetails& open) {
                                                EXPECT_EQ(TextOf(open.Control(kBlackId)), c.shown);
                                                if (action == Action::OtherFieldEdited)
                                                    Type(open.Control(kWhiteId), "Typed, White");
                                                if (action == Action::ThisFieldEdited)
                                                    TypeAtEnd(open.Control(kBlackId), " typed");
                                                Click(open.Control(IDOK));
                                            }),
                  IDOK);
        HeaderStrings expected = stored;
        if (action == Action::OtherFieldEdited)
            expected[SSGFDetails::White] = "Typed, White";
        if (action == Action::ThisFieldEdited)
            expected[SSGFDetails::Black] = c.shown + " typed";
        for (int f = 0; f < SSGFDetails::kCount; ++f)
            EXPECT_EQ(dialog.strings[static_cast<std::size_t>(f)],
                      expected[static_cast<std::size_t>(f)])
                << "string " << f;
    }
}

TEST_P(UntouchedFields, RenamesGiveBackOnlyTheEditedNames) {
    const ByteCase& c = GetParam();
    for (const Action action : {Action::AcceptUnchanged, Action::ThisFieldEdited}) {
        SCOPED_TRACE(NameOf(action));
        SDlgEditPlayerName player(nullptr, 8, c.bytes);
        EXPECT_EQ(RunModal<SDlgEditPlayerName>(player,
                                               [&](SDlgEditPlayerName& open) {
                                                   EXPECT_EQ(TextOf(open.Control(2324)), c.shown);
                                                   if (action == Action::ThisFieldEdited)
                                                       TypeAtEnd(open.Control(2324), " typed");
                                                   Click(open.Control(IDOK));
                                               }),
                  IDOK);
        EXPECT_EQ(player.name, c.bytes);
        EXPECT_EQ(player.newName, action == Action::ThisFieldEdited ? c.shown + " typed" : c.bytes);
    }
    // The event, its place and its date all hold the case's bytes; the place or the event is
    // edited.
    for (const Action action :
         {Action::AcceptUnchanged, Action::OtherFieldEdited, Action::ThisFieldEdited}) {
        SCOPED_TRACE(NameOf(action));
        SDlgEditEventDetails details(nullptr, 8, SEvent(c.bytes, c.bytes, c.bytes));
        EXPECT_EQ(RunModal<SDlgEditEventDetails>(details,
                                                 [&](SDlgEditEventDetails& open) {
                                                     if (action == Action::OtherFieldEdited)
                                                         Type(open.Control(3340), "Typed place");
                                                     if (action == Action::ThisFieldEdited)
                                                         TypeAtEnd(open.Control(3320), " typed");
                                                     Click(open.Control(IDOK));
                                                 }),
                  IDOK);
        EXPECT_EQ(details.event.event, c.bytes);
        EXPECT_EQ(details.event.site, c.bytes);
        EXPECT_EQ(details.event.eventDate, c.bytes);
        EXPECT_EQ(details.newEvent,
                  action == Action::ThisFieldEdited ? c.shown + " typed" : c.bytes);
        EXPECT_EQ(details.newSite, action == Action::OtherFieldEdited ? "Typed place" : c.bytes);
        EXPECT_EQ(details.newEventDate, c.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, UntouchedFields, ::testing::ValuesIn(kCases), testing::CaseName());

} // namespace
} // namespace varnoth
