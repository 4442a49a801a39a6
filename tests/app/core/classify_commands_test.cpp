// tests/app/core/classify_commands_test.cpp: the header commands on a collection read on demand:
// classifying every game (the question before reading scanned games, the counts told), the
// current game alone, the event information for every game, and one game's information dialog
// with its further PGN tags.
#include "app/core/classify_commands.h"
#include "app/core/command_table.h"
#include "game/collection_io.h"
#include "game/opening_lookup_fake.h"
#include "game/scanned_games_read.h"
#include "support/byte_sink.h"
#include "tests/app/core/collection_fixture.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

// Three games: an open game, a closed one, and one whose opening the table does not know.
constexpr const char* kGames =
    "[Event \"One\"]\r\n[White \"Anna\"]\r\n[Black \"Bert\"]\r\n[Round \"3\"]\r\n"
    "[Annotation \"by hand\"]\r\n\r\n1. e4 e5 2. Nf3 *\r\n\r\n"
    "[Event \"Two\"]\r\n[White \"Carl\"]\r\n[Black \"Dora\"]\r\n\r\n1. d4 d5 *\r\n\r\n"
    "[Event \"Three\"]\r\n[White \"Emil\"]\r\n[Black \"Fay\"]\r\n\r\n1. h4 *\r\n\r\n";

class ClassifyTest : public ::testing::Test, protected testing::ShownCollection {
  protected:
    void SetUp() override {
        model.openings = &openings;
        Load(kGames);
        commands.Register(table);
    }
    std::string Field(std::size_t game, SSGFDetails::Field f) {
        return std::string((*collection)[game].header[f]);
    }

    OpeningLookupFake openings{{{"C20\te2e4e7e5\tKing's pawn game", "", false},
                                {"D00\td2d4d7d5\tQueen's pawn game", "", false}}};
    std::optional<HeaderFields> event;
    std::optional<HeaderFields> details;
    HeaderFields shownStrings;
    std::string shownTags;
    ClassifyCommands commands{
        shown, ClassifyServices{ui, [this] { return event; },
                                [this](const HeaderFields& strings, const std::string& tags) {
                                    shownStrings = strings;
                                    shownTags = tags;
                                    return details;
                                }}};
    CommandTable table;
};

TEST(ClassifyTexts, ReportsAndQuestionsInTheirExactWords) {
    EXPECT_EQ(ClassifyAllReport(1, 0), "ECO classification for one game was fetched\r\n\r\n"
                                       "Unchanged: 0 games");
    EXPECT_EQ(ClassifyAllReport(2, 1), "ECO classifications for 2 games were fetched\r\n\r\n"
                                       "Unchanged: 1 game");
    EXPECT_EQ(ClassifyAllReport(0, 1), "Unchanged ECO classifications.  1 game");
    EXPECT_EQ(ClassifyAllReport(0, 7), "Unchanged ECO classifications.  7 games");
    EXPECT_EQ(LoadAllQuestion(10000),
              "10000 games in the collection have not yet been loaded from the rollback "
              "segment.  All will need to be loaded so that ECO classifications can be "
              "obtained.\r\n\r\nLoad all 10000 games?");
    EXPECT_EQ(LoadAllQuestion(10001), "10001 games in the collection have not yet been loaded "
                                      "from the rollback segment.  All will need to be loaded "
                                      "so that ECO classifications can be obtained.\r\n\r\nLoad "
                                      "all 10001 games?\r\n\r\n( This may take some time. )");
}

TEST_F(ClassifyTest, ScannedGamesAreReadAfterOneQuestionClassifiedCountedAndLetGo) {
    ASSERT_EQ((*collection)[1].loaded, 0);
    ui.AnswerBoxes({IDCANCEL});
    table.Dispatch(kCmdClassifyAll);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "FrameWin::CmFetchAllECO()");
    EXPECT_EQ(ui.boxes[0].text, LoadAllQuestion(2));
    EXPECT_EQ((*collection)[1].loaded, 0); // cancelled: nothing read
    EXPECT_EQ(Field(0, SSGFDetails::ECO), "");

    table.Dispatch(kCmdClassifyAll);
    EXPECT_EQ(Field(0, SSGFDetails::ECO), "C20");
    EXPECT_EQ(Field(1, SSGFDetails::Opening), "Queen's pawn game");
    EXPECT_EQ(Field(2, SSGFDetails::ECO), "");
    ASSERT_EQ(ui.boxes.size(), 3u); // the question, then the report: no box per game
    EXPECT_EQ(ui.boxes[2].text, ClassifyAllReport(2, 1));
    EXPECT_TRUE(modified);
    // The scanned games were read only to be classified: they stay scanned, with a changed
    // header, and the kept text stays as it was.
    EXPECT_EQ((*collection)[1].loaded, 0);
    EXPECT_EQ((*collection)[1].changeFlags(), kTextCurrent | kHeaderChanged);
    EXPECT_EQ((*collection)[2].loaded, 0);
    EXPECT_EQ((*collection)[2].changeFlags(), kTextCurrent);
    EXPECT_FALSE(collection->keptText.packed());
    EXPECT_EQ(CheckAllTrees(), "");
    // Saved, the classified game keeps its movetext under its new tag pairs.
    MemorySink saved;
    ASSERT_TRUE(SaveCollection(*collection, saved));
    EXPECT_NE(saved.bytes.find("[Opening \"Queen's pawn game\"]\r\n[ECO \"D00\"]\r\n"),
              std::string::npos);
    EXPECT_NE(saved.bytes.find("\r\n\r\n1. d4 d5 *\r\n\r\n[Event \"Three\"]"), std::string::npos);

    // A second time the question comes again, and nothing changes.
    modified = false;
    table.Dispatch(kCmdClassifyAll);
    ASSERT_EQ(ui.boxes.size(), 5u);
    EXPECT_EQ(ui.boxes[3].text, LoadAllQuestion(2));
    EXPECT_EQ(ui.boxes[4].text, "Unchanged ECO classifications.  3 games");
    EXPECT_FALSE(modified);

    // Once every game is read, nothing is asked.
    ReadScannedGames(*collection);
    table.Dispatch(kCmdClassifyAll);
    ASSERT_EQ(ui.boxes.size(), 6u);
    EXPECT_EQ(ui.boxes[5].text, "Unchanged ECO classifications.  3 games");
    EXPECT_EQ(CheckAllTrees(), "");
}

TEST_F(ClassifyTest, TheCurrentGameIsClassifiedWithItsReport) {
    table.Dispatch(kCmdClassifyCurrent);
    EXPECT_EQ(Field(0, SSGFDetails::ECO), "C20");
    EXPECT_TRUE(modified);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "SGridFrame::FetchECO()");
    modified = false;
    table.Dispatch(kCmdClassifyCurrent); // unchanged now
    EXPECT_FALSE(modified);
    EXPECT_EQ(ui.boxes.size(), 2u);
}

TEST_F(ClassifyTest, EventInformationGoesToEveryGame) {
    table.Dispatch(kCmdSetEvent); // cancelled
    EXPECT_FALSE(modified);
    EXPECT_TRUE(ui.boxes.empty());

    event.emplace();
    (*event)[SSGFDetails::Event] = "Open";
    (*event)[SSGFDetails::EventDate] = "2026.12.13";
    (*event)[SSGFDetails::White] = "ignored";
    table.Dispatch(kCmdSetEvent);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Field(i, SSGFDetails::Event), "Open");
        EXPECT_EQ(Field(i, SSGFDetails::EventDate), "2026.12.13");
        EXPECT_EQ(Field(i, SSGFDetails::Site), "");
        EXPECT_TRUE((*collection)[i].changeFlags() & kHeaderChanged);
    }
    EXPECT_EQ(Field(0, SSGFDetails::White), "Anna");
    EXPECT_TRUE(modified);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "FrameWin::CmSetEvent()");
    EXPECT_EQ(ui.boxes[0].text, "Event information for 3 games were changed");

    Load("[Event \"Solo\"]\r\n\r\n1. e4 *\r\n\r\n");
    table.Dispatch(kCmdSetEvent);
    EXPECT_EQ(ui.boxes.back().text, "Event information for one game was changed");
}

TEST_F(ClassifyTest, GameDetailsShowTheFurtherTagsAndTakeOnlyAChange) {
    SGridFrame& first = (*collection)[0];
    EXPECT_FALSE(commands.EditGameDetails(first)); // cancelled
    EXPECT_EQ(shownStrings[SSGFDetails::White], "Anna");
    EXPECT_EQ(shownTags, "[Annotation \"by hand\"]");

    details = shownStrings; // accepted unchanged
    EXPECT_FALSE(commands.EditGameDetails(first));
    EXPECT_FALSE(modified);

    (*details)[SSGFDetails::White] = "Anna Maria";
    display.caption.clear();
    table.Dispatch(kCmdGameDetails);
    EXPECT_EQ(Field(0, SSGFDetails::White), "Anna Maria");
    EXPECT_EQ(Field(0, SSGFDetails::Round), "3");
    EXPECT_TRUE(first.changeFlags() & kHeaderChanged);
    EXPECT_TRUE(modified);
    EXPECT_NE(display.caption.find("Anna Maria"), std::string::npos) << display.caption;

    // A game only scanned shows its tags from the kept text too.
    SGridFrame& second = (*collection)[1];
    ASSERT_EQ(second.loaded, 0);
    details.reset();
    commands.EditGameDetails(second);
    EXPECT_EQ(shownStrings[SSGFDetails::Black], "Dora");
    EXPECT_EQ(shownTags, "");
}

} // namespace
} // namespace varnoth
