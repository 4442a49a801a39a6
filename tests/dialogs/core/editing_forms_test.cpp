// tests/dialogs/core/editing_forms_test.cpp: the small editing dialogs' tables, the PGN export
// block's layout, the move number field and the main line's branch check.
#include "dialogs/core/editing_forms.h"
#include "dialogs/core/text_import.h"
#include "support/ui_services_recorder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <set>

namespace varnoth {
namespace {

// Sixteen distinct fields and sixteen distinct controls mean no header string is bound twice and
// no control edits two fields; the table below then checks each control against its field.
TEST(EditingForms, GameDetailsShowEveryHeaderStringOnceAndSetEventsThree) {
    std::set<int> fields;
    std::set<int> controls;
    for (const HeaderEdit& edit : GameDetailsEdits()) {
        fields.insert(edit.field);
        controls.insert(edit.control);
    }
    EXPECT_EQ(fields.size(), 16u);
    EXPECT_EQ(controls.size(), 16u);
    struct Expected {
        int control;
        SSGFDetails::Field field;
    };
    // Each expected pair must sit together in one entry of the table; the order of the entries is
    // not checked.
    for (const Expected& e : {Expected{1260, SSGFDetails::Black},
                              {1261, SSGFDetails::White},
                              {1262, SSGFDetails::Site},
                              {1265, SSGFDetails::Annotator},
                              {1263, SSGFDetails::Result},
                              {1264, SSGFDetails::Date},
                              {1274, SSGFDetails::Event},
                              {1267, SSGFDetails::GameComment},
                              {1280, SSGFDetails::EventDate},
                              {1268, SSGFDetails::BlackELO},
                              {1269, SSGFDetails::WhiteELO},
                              {1270, SSGFDetails::Opening},
                              {1272, SSGFDetails::ECO},
                              {1276, SSGFDetails::Round},
                              {1277, SSGFDetails::Board},
                              {1278, SSGFDetails::TimeControl}}) {
        bool found = false;
        for (const HeaderEdit& edit : GameDetailsEdits()) {
            found = found || (edit.control == e.control && edit.field == e.field);
        }
        EXPECT_TRUE(found) << e.control;
    }
    // The events dialog edits three fields, in this order: event, event date, site.
    ASSERT_EQ(SetEventsEdits().size(), 3u);
    EXPECT_EQ(SetEventsEdits()[0].field, SSGFDetails::Event);
    EXPECT_EQ(SetEventsEdits()[1].field, SSGFDetails::EventDate);
    EXPECT_EQ(SetEventsEdits()[2].field, SSGFDetails::Site);
}

// The options block is five 32-bit fields, twenty bytes; each check's member pointer is located by
// writing 7 through it and reading the block back as five ints, so a check bound to the wrong
// member shows its 7 at another offset. Offset 12 is left out of the rows because it holds the
// format, tested further down.
TEST(EditingForms, PgnExportBlockIsFiveFieldsInItsOrder) {
    static_assert(sizeof(PGNExportOptions) == 20);
    struct Row {
        int control;
        std::size_t offset;
    };
    const Row rows[] = {{3108, 0}, {3114, 4}, {3120, 8}, {3116, 16}};
    ASSERT_EQ(PgnExportChecks().size(), std::size(rows));
    for (const Row& row : rows) {
        const PgnExportCheck* check = nullptr;
        for (const PgnExportCheck& c : PgnExportChecks()) {
            check = c.control == row.control ? &c : check;
        }
        ASSERT_NE(check, nullptr) << row.control;
        PGNExportOptions options;
        // The other four fields must read 0, so this relies on a default-constructed block being
        // all zero.
        options.*(check->flag) = 7;
        std::int32_t fields[5];
        // Copying the bytes out with memcpy reads the block as ints without casting its address; i
        // * 4 turns an index into a byte offset, so field 2 is offset 8.
        std::memcpy(fields, &options, sizeof fields);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(fields[i], i * 4 == row.offset ? 7 : 0) << row.control << " field " << i;
        }
    }
    // The format radios give 0..3 in this order; the format lies at offset 12.
    const int formats[] = {3102, 3103, 3106, 3104};
    ASSERT_EQ(PgnExportFormats().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(PgnExportFormats()[i].control, formats[i]);
    }
    // notation is the member at offset 12, so the 3 written here shows up as the fourth int.
    PGNExportOptions options;
    options.notation = 3;
    std::int32_t fields[5];
    std::memcpy(fields, &options, sizeof fields);
    EXPECT_EQ(fields[3], 3);
}

// Each case starts from a fresh form whose text defaults to "0" and whose number is preset to 7; a
// refused text must leave that 7 in place. Spaces around the digits are accepted, while a sign, a
// decimal point, an empty text, 10000 and 4294967297 (which would wrap to 1 in 32 bits) are
// refused.
TEST(EditingForms, MoveNumberIsANumberInRange) {
    struct Case {
        const char* text;
        bool accepted;
        std::uint32_t number;
    };
    const Case cases[] = {{"0", true, 0},           {"35", true, 35}, {" 9999 ", true, 9999},
                          {"10000", false, 7},      {"", false, 7},   {"3.5", false, 7},
                          {"4294967297", false, 7}, {"+3", false, 7}};
    for (const Case& c : cases) {
        MoveToForm form;
        EXPECT_EQ(form.text, "0");
        form.moveNumber = 7;
        form.text = c.text;
        // Accept gives an empty optional when the text is taken and otherwise an error naming the
        // control to go back to.
        const auto error = form.Accept();
        EXPECT_EQ(!error, c.accepted) << c.text;
        EXPECT_EQ(form.moveNumber, c.number) << c.text;
        if (error) {
            EXPECT_EQ(error->control, kMoveNumberId);
        }
    }
}

// Game a's main line has no side line; game b has one leaving at Black's first move.
TEST(EditingForms, VariationsAreOfferedOnlyWhenTheMainLineBranches) {
    UiServicesRecorder ui;
    ModelContext app(ui);
    bool errors = false;
    ImportedGames games = ReadPgnImport(app,
                                        "[White \"a\"]\n\n1. e4 e5 2. Nf3 *\n\n"
                                        "[White \"b\"]\n\n1. e4 e5 (1... c5 2. Nf3) 2. Nf3 *\n",
                                        false, errors);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_FALSE(errors);
    EXPECT_FALSE(MainLineHasBranches(*games[0], games[0]->root()));
    EXPECT_TRUE(MainLineHasBranches(*games[1], games[1]->root()));
    // From Black's first move on, the side line that leaves before it is behind.
    const SGridFrame& branching = *games[1];
    // Two next() steps from the root reach the node of Black's first move, and the check runs from
    // there on.
    EXPECT_FALSE(MainLineHasBranches(
        branching, branching.Node(branching.Node(branching.root()).next()).next()));
}

// A reorder choice's key is a position in this list, so index 3 is Black Player.
TEST(EditingForms, ReorderKeysInListOrder) {
    const std::vector<std::string_view> keys(ReorderKeys().begin(), ReorderKeys().end());
    EXPECT_EQ(keys, (std::vector<std::string_view>{"ECO", "Opening", "White Player", "Black Player",
                                                   "Date", "Event"}));
}

} // namespace
} // namespace varnoth
