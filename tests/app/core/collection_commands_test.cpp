// tests/app/core/collection_commands_test.cpp: the collection commands on a small collection:
// the menu states, the order after adding, pasting and importing, deleting down to one game,
// removing marked games, a new collection, a game from a FEN string (one that cannot be read
// included), reordering by each key, and every message.
#include "app/core/collection_commands.h"
#include "app/core/command_table.h"
#include "game/collection_order.h"
#include "game/game_record.h"
#include "game/navigation_targets.h"
#include "game/node_positions.h"
#include "game/tree_check.h"
#include "tests/app/core/collection_fixture.h"
#include "tests/support/scratch_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace varnoth {
namespace {

// Builds one game's PGN text: the Event tag line, then tags, then an empty line, the moves and
// another empty line, all with CRLF ends. PgnGame("A") gives "[Event \"A\"]\r\n\r\n1. e4
// *\r\n\r\n".
std::string PgnGame(const std::string& event, const std::string& tags = "",
                    const std::string& moves = "1. e4 *") {
    // tags goes straight in before the CRLF that ends the tag section, so each tag passed must
    // carry its own "\r\n", as the reordering test's tags do.
    return "[Event \"" + event + "\"]\r\n" + tags + "\r\n" + moves + "\r\n\r\n";
}

class CollectionTest : public ::testing::Test, protected testing::ShownCollection {
  protected:
    // Only commands registered here are reached by Dispatch and IsEnabled; tests that call
    // commands members directly skip the table's enabled checks.
    void SetUp() override { commands.Register(table); }

    /// Loads games named by the letters of names ("ABC": events "A", "B", "C").
    void LoadNamed(const std::string& names) {
        std::string text;
        for (char name : names)
            text += PgnGame(std::string(1, name));
        // Load replaces the whole collection, shows the first game and clears modified and the
        // recorded boxes.
        Load(text);
    }
    /// The events of the collection in order, the current one in brackets.
    std::string Order() {
        std::string out;
        for (std::size_t i = 0; i < collection->size(); ++i) {
            SGridFrame& game = (*collection)[i];
            std::string name(game.header[SSGFDetails::Event]);
            // A game added or made by the commands has no Event, so "_" keeps it visible in the
            // order string.
            if (name.empty())
                name = "_";
            // The current game is found by address, so the brackets mark exactly the game
            // collection->current points at.
            out += &game == collection->current ? "[" + name + "]" : name;
        }
        return out;
    }
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path file = scratch.path() / name;
        // Binary mode keeps "\r\n" and NUL bytes exactly as given.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    testing::ScratchFolder scratch;
    // Each optional answers one dialog of the services; an empty optional is taken as a cancelled
    // dialog, which the import and FEN tests show leaves the collection as it was.
    std::optional<std::vector<std::string>> importPaths;
    std::optional<std::string> fenText;
    std::optional<ReorderChoice> reorder;
    // Answers the services' question whether there are unsaved changes, which chooses the
    // new-collection prompt.
    bool unsaved = false;
    // The lambdas capture this and read the fields when called, so a test changes a dialog's
    // answer by assigning the field before dispatch; the fields are declared above so they exist
    // when commands is built.
    CollectionCommands commands{shown, CollectionServices{ui,
                                                          [this] { return unsaved; },
                                                          [this] { return fenText; },
                                                          {},
                                                          [this] { return importPaths; },
                                                          [this] { return reorder; },
                                                          {}}};
    CommandTable table;
};

TEST_F(CollectionTest, MenuStatesNeedMoreThanOneGame) {
    LoadNamed("AB");
    EXPECT_TRUE(table.IsEnabled(kCmdDeleteGame));
    EXPECT_TRUE(table.IsEnabled(kCmdReorder));
    // A direct call: with one game left, both Delete and Reorder become disabled while Add stays
    // enabled.
    commands.DeleteGame();
    EXPECT_FALSE(table.IsEnabled(kCmdDeleteGame));
    EXPECT_FALSE(table.IsEnabled(kCmdReorder));
    EXPECT_TRUE(table.IsEnabled(kCmdAddGame));
}

TEST_F(CollectionTest, AddedAndPastedGamesStandWhereTheyShould) {
    LoadNamed("XY");
    table.Dispatch(kCmdAddGame);
    // An added game goes first and becomes current.
    EXPECT_EQ(Order(), "[_]XY");
    EXPECT_TRUE(modified);
    // Index 1 is X in "_XY".
    shown.SelectGame(1, false);

    PastedGames pasted;
    for (const char* name : {"A", "B", "C"}) {
        pasted.push_back(std::make_unique<SGridFrame>(model));
        pasted.back()->header.Set(SSGFDetails::Event, name);
    }
    commands.AddPastedGames(std::move(pasted));
    // Pasted games stand after the current X in reverse order, so the last one pasted, C, is the
    // first after X and becomes current.
    EXPECT_EQ(Order(), "_X[C]BAY");
    EXPECT_EQ(BoxTexts().back(), "PGN data imported.\r\n\r\n3 games were loaded.");
    EXPECT_EQ(ui.boxes.back().caption, "FrameWin::CmCollAddPGN()");
    pasted.push_back(std::make_unique<SGridFrame>(model));
    commands.AddPastedGames(std::move(pasted));
    // One game gives the singular wording.
    EXPECT_EQ(BoxTexts().back(), "PGN data imported.\r\n\r\n1 game was loaded.");
    // The one game pasted, with no event, goes right after the current C and becomes current.
    EXPECT_EQ(Order(), "_XC[_]BAY");
}

TEST_F(CollectionTest, ImportedFilesStandAfterTheCurrentGameLaterFilesFirst) {
    LoadNamed("XY");
    const auto f1 = Write("f1.pgn", PgnGame("A", "", "1. d4 {kept} d5 *") + PgnGame("B"));
    const auto f2 = Write("f2.pgn", PgnGame("C") + PgnGame("D"));
    // Nothing but NUL bytes: no text is left once they are dropped.
    const auto odd = Write("nul.pgn", std::string(4, '\0'));
    // Five paths but four messages: the empty path is passed over without one.
    importPaths = {f1.string(), "", odd.string(), (scratch.path() / "missing.pgn").string(),
                   f2.string()};
    table.Dispatch(kCmdImportFiles);
    // Each file's games go right after X, so f2's C and D end before f1's A and B, and the first
    // game of the last file read becomes current.
    EXPECT_EQ(Order(), "X[C]DABY");
    EXPECT_TRUE(modified);
    const std::vector<std::string> texts = BoxTexts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "'" + f1.string() + "'\n\nFile imported.\r\n2 games were loaded.");
    EXPECT_EQ(texts[1], "'" + odd.string() +
                            "'\r\n\r\nFile is not recognised as being either a PGN or ECH file");
    // Only the file name is checked here, since the rest of the text comes from the file reader.
    EXPECT_NE(texts[2].find("missing.pgn"), std::string::npos); // the reader's own failure
    EXPECT_EQ(texts[3], "'" + f2.string() + "'\n\nFile imported.\r\n2 games were loaded.");
    EXPECT_EQ(ui.boxes[0].caption, "CollImport()");
    // Imported games are read in full and keep nothing of the file's text.
    SGridFrame& a = (*collection)[3];
    // Index 3 is A, after X, C and D.
    EXPECT_EQ(a.loaded, 1);
    EXPECT_EQ(a.textLength, 0u);
    // The node after the root is d4, and its comment "kept" came from f1's text.
    EXPECT_TRUE(a.Node(a.Node(a.root()).next()).hasComment());
    // An empty string means CheckTrees found no fault in any game.
    EXPECT_EQ(CheckAllTrees(), "");

    // Cancelled: nothing happens.
    importPaths.reset();
    // Cleared so that the check below sees whether the cancelled import showed anything.
    ui.boxes.clear();
    table.Dispatch(kCmdImportFiles);
    EXPECT_EQ(Order(), "X[C]DABY");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(CollectionTest, TheCollectionWindowsImportMarksThePresentGames) {
    LoadNamed("XY");
    importPaths = {Write("f.pgn", PgnGame("A")).string()};
    commands.OnCollImport(std::nullopt);
    // With no game index given the import adds nothing.
    EXPECT_EQ(Order(), "[X]Y");
    commands.OnCollImport(1);
    // The imported A is added at the end, not after the current game.
    EXPECT_EQ(Order(), "[X]YA"); // the current game stays
    // The games present before the import are marked; the new one is not.
    EXPECT_TRUE((*collection)[0].IsSelected());
    EXPECT_TRUE((*collection)[1].IsSelected());
    EXPECT_FALSE((*collection)[2].IsSelected());
    commands.OnSelectGame(2);
    // Selecting index 2 makes the imported game current.
    EXPECT_EQ(Order(), "XY[A]");
}

TEST_F(CollectionTest, DeletingGamesDownToOne) {
    LoadNamed("ABC");
    shown.SelectGame(2, false);
    // Only the first question is answered No, so that delete is cancelled; the later ones get the
    // recorder's default answer, and the orders below show they went ahead.
    ui.AnswerBoxes({IDNO});
    table.Dispatch(kCmdDeleteGame);
    EXPECT_EQ(Order(), "AB[C]");
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Warning.\nAbout to remove the current game "
                                                   "from the collection.\n\nDo you wish to "
                                                   "continue?"});
    EXPECT_EQ(ui.boxes[0].caption, "CmCollDelete()");
    table.Dispatch(kCmdDeleteGame); // the last game: the new last becomes current
    EXPECT_EQ(Order(), "A[B]");
    shown.SelectGame(0, false);
    table.Dispatch(kCmdDeleteGame); // the first: the next one
    EXPECT_EQ(Order(), "[B]");
    EXPECT_TRUE(modified);
    EXPECT_FALSE(table.IsEnabled(kCmdDeleteGame));
    ui.boxes.clear();
    // With one game left a direct call neither removes it nor asks anything.
    commands.DeleteGame();
    EXPECT_EQ(Order(), "[B]");
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(CheckAllTrees(), "");
}

TEST_F(CollectionTest, RemovingMarkedGames) {
    struct Case {
        const char* marked;
        std::size_t current;
        const char* after;
    };
    const Case cases[] = {
        {"", 1, "A[B]CDE"},  // nothing marked: nothing happens
        {"BD", 2, "A[C]E"},  // the current game stays
        {"BC", 1, "A[D]E"},  // the next game kept
        {"DE", 4, "AB[C]"},  // none after: the last kept
        {"ABCDE", 2, "[_]"}, // all: one new game
    };
    for (const Case& c : cases) {
        LoadNamed("ABCDE");
        // A letter maps to its game's index: 'D' - 'A' is 3.
        for (const char* m = c.marked; *m; ++m)
            (*collection)[static_cast<std::size_t>(*m - 'A')].SetSelected(1);
        // The current game is chosen after marking, so each case controls which game is current
        // when the marked ones go.
        shown.SelectGame(c.current, false);
        commands.RemoveMarkedGames();
        EXPECT_EQ(Order(), c.after) << c.marked;
        // Only a removal sets modified; the empty case leaves it false since LoadNamed cleared it.
        EXPECT_EQ(modified, *c.marked != 0) << c.marked;
        EXPECT_EQ(CheckAllTrees(), "");
    }
}

TEST_F(CollectionTest, ANewCollectionHasOneGameAndNoFile) {
    LoadNamed("ABC");
    document.SetPath("/somewhere/games.pgn");
    modified = true;
    unsaved = true;
    // Answering No to the unsaved-changes prompt keeps the three games.
    ui.AnswerBoxes({IDNO});
    table.Dispatch(kCmdNewCollection);
    EXPECT_EQ(Order(), "[A]BC");
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Unsaved changes will be lost.\r\nDo you wish "
                                                   "to create an empty collection?"});
    // Without unsaved changes the shorter prompt is asked and, with the default answer, goes
    // ahead.
    unsaved = false;
    table.Dispatch(kCmdNewCollection);
    EXPECT_EQ(BoxTexts().back(), "Create an empty collection?");
    EXPECT_EQ(ui.boxes.back().caption, "CmCollEmpty()");
    EXPECT_EQ(Order(), "[_]");
    EXPECT_TRUE(document.Path().empty());
    EXPECT_FALSE(modified);
    // The new collection's one game uses a single pool slot, its root, so nothing of A, B and C is
    // left in the pools.
    EXPECT_EQ(model.pools.CountUsedSlots(), 1); // the new game's root
}

TEST_F(CollectionTest, AGameFromAFenString) {
    LoadNamed("XY");
    // Index 1 is Y.
    shown.SelectGame(1, false);
    fenText = "8/8/8/4k3/8/8/4P3/4K3 b - - 0 30";
    table.Dispatch(kCmdAddFen);
    // The FEN game takes the current game's place, so Y moves back one and the new game becomes
    // current.
    EXPECT_EQ(Order(), "X[_]Y");
    // A FEN that could be read shows no message.
    EXPECT_TRUE(ui.boxes.empty());
    SGridFrame& game = Game();
    EXPECT_TRUE(game.Node(game.root()).composed());
    // The side to move comes from the "b" field of the FEN.
    EXPECT_EQ(sideToMove, kBlack);
    EXPECT_EQ(game.GetFENAtNode(game.root(), board), "8/8/8/4k3/8/8/4P3/4K3 b - - 0 30");
    // The move number 30 from the FEN belongs to the root, so searching for move 30 finds the
    // root.
    EXPECT_EQ(FindMoveNumber(game, 30).first, game.root());

    fenText = "";
    table.Dispatch(kCmdAddFen);
    fenText.reset();
    table.Dispatch(kCmdAddFen);
    // Both an empty string and a cancelled dialog add no game.
    EXPECT_EQ(Order(), "X[_]Y");
}

TEST_F(CollectionTest, AFenThatCannotBeReadGivesTheEmptyBoard) {
    LoadNamed("X");
    for (const char* fen : {"not a position", "rnbqkbnr/pppppppp/8/8"}) {
        fenText = fen;
        ui.boxes.clear();
        table.Dispatch(kCmdAddFen);
        ASSERT_EQ(ui.boxes.size(), 1u) << fen;
        // rfind with position 0 only matches at the start, so this checks that the message begins
        // with the quoted FEN and a blank line.
        EXPECT_EQ(ui.boxes[0].text.rfind("'" + std::string(fen) + "'\r\n\r\n", 0), 0u);
        EXPECT_EQ(ui.boxes[0].caption, "FrameWin::CmCollAddFEN()");
        SGridFrame& game = Game();
        // Even an unreadable FEN leaves a composed record on the root, holding an empty board.
        const FENExtras* record = model.composed.FindFirst(game.root());
        ASSERT_NE(record, nullptr) << fen;
        EXPECT_EQ(record->board, Board{});
        EXPECT_EQ(board, Board{});
        // With no pieces there is no king, so both king squares hold the no-king value.
        EXPECT_EQ(game.whiteKing, kNoKingSquare);
        EXPECT_EQ(game.blackKing, kNoKingSquare);
        // What shows and walks it finds a position.
        EXPECT_EQ(game.GetFENAtNode(game.root(), board), "8/8/8/8/8/8/8/8 w - - 0 1");
        EXPECT_EQ(FindMoveNumber(game, 0).first, game.root()); // the composed root, move 1, White
        // With no white king on the board, White is reported not in check.
        EXPECT_EQ(game.IsKingInCheck(kWhite, board), 0);
        EXPECT_EQ(CheckAllTrees(), "") << fen;
    }
    // Each failed FEN still adds a game in front of the current one, so two new games stand before
    // X.
    EXPECT_EQ(Order(), "[_]_X");
}

TEST_F(CollectionTest, ReorderingByEachKey) {
    Load(PgnGame("E1", "[White \"smith\"]\r\n[Date \"2001.01.01\"]\r\n[ECO \"B20\"]\r\n") +
         PgnGame("E2", "[White \"Adams\"]\r\n[EventDate \"1999.??.??\"]\r\n") +
         PgnGame("E3", "[White \"de Vries\"]\r\n[Date \"2001.01.01\"]\r\n[ECO \"A00\"]\r\n") +
         PgnGame("E4", "[White \"Smith\"]\r\n") +
         PgnGame("E5", "[White \"Adams\"]\r\n[Date \"1850.??.??\"]\r\n"));
    // Index 3 is E4, which stays current through every reordering.
    shown.SelectGame(3, false);
    struct Case {
        int key;
        bool descending;
        const char* order;
        const char* message;
    };
    // Each case starts from the order the one before it left, so the expected orders depend on the
    // order of the cases.
    const Case cases[] = {
        {kOrderWhite, false, "E2E5E3[E4]E1", "Completed.  Reordered 5 games, by white player"},
        {kOrderWhite, true, "E1[E4]E3E2E5",
         "Completed.  Reordered 5 games, by white player ( in descending order )"},
        {kOrderDate, false, "[E4]E5E2E1E3", "Completed.  Reordered 5 games, by date"},
        {kOrderDate, true, "E1E3E2E5[E4]",
         "Completed.  Reordered 5 games, by date ( in descending order )"},
        {kOrderEco, false, "E2E5[E4]E3E1", "Completed.  Reordered 5 games, by ECO"},
        {kOrderEvent, false, "E1E2E3[E4]E5", "Completed.  Reordered 5 games, by event"},
    };
    for (const Case& c : cases) {
        ui.boxes.clear();
        reorder = ReorderChoice{c.key, c.descending};
        table.Dispatch(kCmdReorder);
        EXPECT_EQ(Order(), c.order) << c.key << c.descending;
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(ui.boxes[0].caption, "FrameWin::ReorderGames()");
    }
    EXPECT_TRUE(modified);
    EXPECT_EQ((*collection)[1].loaded, 0); // games are ordered by their scanned headers

    // A key every game leaves empty, and a key that does not exist, change nothing.
    for (const auto& [key, word] : {std::pair{kOrderOpening, "opening"}, std::pair{9, ""}}) {
        ui.boxes.clear();
        commands.ReorderGames(key, false);
        EXPECT_EQ(Order(), "E1E2E3[E4]E5");
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Unable to sort.  The chosen parameter ( " +
                                                       std::string(word) +
                                                       " ) is empty for all games of the "
                                                       "collection."});
    }
}

TEST_F(CollectionTest, StatisticsSayWhenThereIsNothingToShow) {
    LoadNamed("A");
    (*collection)[0].header.Clear();
    struct Case {
        int command;
        const char* caption;
        const char* text;
    };
    const Case cases[] = {
        {kCmdOpenings, "FrameWin::CmOpenings()",
         "No openings could be found for any of the games in the collection."},
        {kCmdEvents, "FrameWin::CmEvents()",
         "No event information could be found for any of the games in the collection."},
        {kCmdPlayers, "FrameWin::CmPlayers()", "No players could be found"},
    };
    for (const Case& c : cases) {
        ui.boxes.clear();
        // Dispatch returns true because the command ran, even though it only showed a message.
        EXPECT_TRUE(table.Dispatch(c.command));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, c.text);
        EXPECT_EQ(ui.boxes[0].caption, c.caption);
    }
    // With something to show, the window is needed: there is none yet.
    (*collection)[0].header.Set(SSGFDetails::Site, "Here");
    // Once a game has a Site, Events has something to show and needs the games window, which does
    // not exist yet, so it is disabled; Openings still has nothing to show and stays enabled.
    EXPECT_FALSE(table.IsEnabled(kCmdEvents));
    EXPECT_TRUE(table.IsEnabled(kCmdOpenings));
    EXPECT_FALSE(table.IsEnabled(kCmdDisplayGames));
}

} // namespace
} // namespace varnoth
