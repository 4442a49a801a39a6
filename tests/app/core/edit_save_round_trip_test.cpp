// tests/app/core/edit_save_round_trip_test.cpp: random sequences of a user's edits (moves entered
// anywhere, promotions, side lines brought forward and deleted, truncation, texts, arrows,
// ratings, assessments, results, bookmarks, stored positions, the primary position, header
// values, games composed from a position) on a collection read from PGN or from ECH, then saved
// the way the main window saves, as PGN and as ECH. Each saved file is opened again: every game,
// edited or not, must come back with all that its format carries.
#include "app/core/branch_commands.h"
#include "app/core/compose_command.h"
#include "app/core/navigation_commands.h"
#include "game/collection_io.h"
#include "game/ech_saving.h"
#include "game/fen.h"
#include "game/move_entry.h"
#include "game/pgn_writer.h"
#include "tests/app/core/collection_fixture.h"
#include "tests/game/ech_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace varnoth {
namespace {

// Three games: the first read at once, the others only scanned until shown or saved.
constexpr const char* kGames =
    "[Event \"One\"]\r\n[Annotator \"Ann\"]\r\n[PlyCount \"5\"]\r\n\r\n"
    "1. e4 {Open} e5 (1... c5 {Sicilian} 2. Nf3 (2. c3) d6) 2. Nf3 $1 Nc6 3. Bb5 *\r\n\r\n"
    "[Event \"Two\"]\r\n[Result \"1-0\"]\r\n\r\n"
    "1. d4 d5 2. c4 (2. Nf3 Nf6 (2... c5)) e6 {Declined} 1-0\r\n\r\n"
    "[Event \"Three\"]\r\n[SetUp \"1\"]\r\n[FEN \"4k3/P7/8/8/8/8/4p3/4K3 w - - 0 50\"]\r\n\r\n"
    "50. a8=Q+ Kd7 *\r\n\r\n";

std::string EchGames() {
    UiServicesRecorder ui;
    ModelContext app{ui};
    LoadedCollection games(app);
    LoadCollection(games, FileBytes(kGames), "games.pgn", {.readAll = true, .format = kFormatPgn});
    MemorySink out;
    for (std::size_t i = 0; i < games.size(); ++i) {
        games[i].MarkChanged(kTreeChanged | kHeaderChanged);
        WriteEchGameForSave(games[i], "", out);
    }
    return out.bytes;
}

// Every node of game, the root first.
std::vector<NodeRef> AllNodes(const SGridFrame& game) {
    std::vector<NodeRef> nodes, todo{game.root()};
    while (!todo.empty()) {
        NodeRef ref = todo.back();
        todo.pop_back();
        for (; ref != kNoNode; ref = game.Node(ref).next()) {
            nodes.push_back(ref);
            for (const SBranchDetails* branch : game.app.branches.FindAll(ref))
                todo.push_back(branch->first);
        }
    }
    return nodes;
}

// What PGN carries of a game. Two things it cannot carry are set aside, as the program warns of
// them before saving: a line is written up to a position composed after the root, and the
// current node is not written. A result written as PGN is the game's one result: the Result tag
// and the main line's last move agree in the file (PGNResultOf), and a game without a primary
// node gets the main line's end as one (the termination marks it). The game is resolved so in
// place: it is taken only once everything has been saved.
std::string PgnView(SGridFrame& game) {
    const int result = PGNResultOf(game);
    const std::string tag = PGNResultTag(game);
    for (SSGFDetails::Field field :
         {SSGFDetails::Event, SSGFDetails::EventDate, SSGFDetails::Site, SSGFDetails::Date,
          SSGFDetails::Round, SSGFDetails::White, SSGFDetails::Black})
        if (game.header[field].empty())
            game.header.Set(field, "?");
    game.header.Set(SSGFDetails::Result, tag);
    const NodeRef end = MainLineEnd(game);
    if (result != 0)
        game.Node(end).setResult(result);
    if (game.primary() == kNoNode)
        game.SetPrimary(end);
    // A pre-move text of a move that continues a line is written after the comment of the move
    // before it, and so read back as more of that comment (the pre-move texts of the first
    // moves of side lines alone stay theirs).
    for (NodeRef ref : AllNodes(game)) {
        const NodeRef prev = game.Node(ref).prev();
        const std::string* pre = game.app.preTexts.FindFirst(ref);
        if (pre == nullptr || prev == kNoNode || game.Node(prev).next() != ref)
            continue;
        std::string text = *pre, none;
        game.SetComment(SGridFrame::kPreMoveText, 1, ref, &none);
        game.SetComment(SGridFrame::kCommentText, 0, prev, &text);
    }
    std::string dump = testing::DumpModel(game);
    dump.erase(dump.rfind("current "));
    return dump;
}

class EditSaveRoundTrip : public ::testing::Test, protected testing::ShownCollection {
  protected:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    NodeRef AnyNode() {
        const std::vector<NodeRef> nodes = AllNodes(Game());
        return nodes[static_cast<std::size_t>(Pick(static_cast<int>(nodes.size())))];
    }

    // A legal move at the current node (a promotion to any piece), as the board enters it.
    void EnterRandomMove() {
        SGridFrame& game = Game();
        Board at;
        GetBoardAtNode(model, game.current(), at);
        game.FindKings(at);
        const std::uint8_t side = game.Node(game.current()).whiteMoved() ? kBlack : kWhite;
        std::vector<std::pair<int, int>> moves;
        for (int from = 0; from < 64; ++from) {
            if (!(at[from] & side))
                continue;
            for (int to = 0; to < 64; ++to) {
                std::string message;
                if (to != from &&
                    game.IsMoveValid(at, side, {from % 8, from / 8}, {to % 8, to / 8}, &message))
                    moves.emplace_back(from, to);
            }
        }
        std::shuffle(moves.begin(), moves.end(), rng);
        constexpr std::uint8_t kPieces[] = {kQueen, kRook, kBishop, kKnight};
        for (const auto& [from, to] : moves) {
            const bool promotes = (at[from] & kPawn) && (to / 8 == 0 || to / 8 == 7);
            Board board = at;
            const MoveRequest move{
                {from % 8, from / 8}, {to % 8, to / 8}, promotes ? kPieces[Pick(4)] : kNoPromotion};
            if (EnterMove(model, board, game, move, kEntryInteractive, side).entered)
                return;
        }
    }

    // Words with bytes that need care in either format; no braces and no blank at either end,
    // which PGN writes in another form.
    std::string Words() {
        static const char* const kWords[] = {"good",      "a ] b",         "back\\slash", "(idea)",
                                             "with;semi", "line\r\nbreak", "$1",          "1-0",
                                             "%XP[]",     "Z\xfcrich",     "\"q\""};
        std::string text = kWords[Pick(11)];
        for (int n = Pick(3); n > 0; --n)
            text += std::string(" ") + kWords[Pick(11)];
        return text;
    }

    void Step() {
        SGridFrame& game = Game();
        const NodeRef anyNode = AnyNode();
        int op = Pick(24);
        if (op >= 16)
            op = 0; // moves most often, so that trees grow and side lines nest
        lastOp = op;
        switch (op) {
        case 0:
            EnterRandomMove();
            break;
        case 1: // another node shown
            shown.GoToNode(anyNode, false);
            break;
        case 2: // a line brought forward and gone to, as recalling a stored position does
            if (game.PromoteLine(anyNode))
                game.MarkChanged(kTreeChanged);
            shown.GoToNode(anyNode, false);
            break;
        case 3:
            branches.DeleteBranch(game.current(), /*ask=*/false);
            break;
        case 4:
            if (game.current() != game.root())
                navigation.Truncate(game.current(), /*ask=*/false);
            break;
        case 5: { // a comment or a pre-move text typed (neither format keeps one on the root)
            const int kind = Pick(2) && anyNode != game.root() ? SGridFrame::kPreMoveText
                                                               : SGridFrame::kCommentText;
            std::string text = Words();
            game.SetComment(kind, 1, anyNode, &text);
            game.MarkChanged(kTreeChanged);
            break;
        }
        case 6: { // an arrow drawn
            const std::string arrow =
                std::string(Pick(2) ? "G" : "R") + "e2e" + std::to_string(1 + Pick(8)) + ",Ya1h8";
            model.arrows.EraseAll(anyNode);
            model.arrows.Insert(anyNode, std::make_unique<std::string>(arrow));
            game.Node(anyNode).setHasArrows(true);
            game.MarkChanged(kTreeChanged);
            break;
        }
        case 7: // a rating and an assessment
            if (anyNode != game.root()) {
                game.Node(anyNode).setRating(Pick(7));
                game.Node(anyNode).setAssessment(Pick(6));
                game.MarkChanged(kTreeChanged);
            }
            break;
        case 8: { // a result, every other on its path taken away as the result command does
            for (NodeRef at = game.Node(anyNode).prev(); at != kNoNode; at = game.Node(at).prev())
                game.Node(at).setResult(0);
            for (NodeRef at = game.Node(anyNode).next(); at != kNoNode; at = game.Node(at).next())
                game.Node(at).setResult(0);
            if (anyNode != game.root())
                game.Node(anyNode).setResult(Pick(4));
            game.MarkChanged(kTreeChanged);
            break;
        }
        case 9:
            game.SetBookmark(anyNode, Pick(3) == 0 ? 0 : 1 + Pick(20));
            break;
        case 10:
            game.StorePosition('0' + Pick(10), anyNode);
            break;
        case 11:
            game.SetPrimary(anyNode);
            game.MarkChanged(kTreeChanged);
            break;
        case 12: // a header value edited, the tree left alone
            game.header.Set(Pick(2) ? SSGFDetails::White : SSGFDetails::Round,
                            Pick(2) ? "Smith \"Jr\" \\" : "Zo\xeb");
            game.MarkChanged(kHeaderChanged);
            shown.Document().modified = true;
            break;
        case 13: // another game shown
            shown.SelectGame(static_cast<std::size_t>(Pick(static_cast<int>(collection->size()))),
                             true);
            break;
        case 14: { // a new game composed from a position
            static const char* const kPositions[] = {
                "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1",
                "r3k2r/pppq1ppp/8/8/8/8/PPPQ1PPP/R3K2R b KQkq - 3 12",
                "8/5k2/8/3N4/8/8/2K5/8 w - - 10 60",
                "4k3/1P6/8/8/8/8/6p1/4K3 b - - 0 41",
            };
            Composition chosen;
            std::string message;
            int fatal = 0;
            const char* fen = kPositions[Pick(4)];
            CheckFEN(fen, &message, &chosen.position, &fatal);
            FENToBoard(fen, chosen.position.board);
            chosen.newGame = true;
            GetBoardAtNode(model, game.current(), board);
            sideToMove = game.Node(game.current()).whiteMoved() ? kBlack : kWhite;
            Compose(input, ui, [&](const Board&, int) { return chosen; });
            break;
        }
        case 15: // a diagram mark
            game.Node(anyNode).setDiagram(Pick(2) == 0);
            game.MarkChanged(kTreeChanged);
            break;
        }
    }

    std::string Save(int format) {
        MemorySink out;
        EXPECT_TRUE(SaveCollection(
            *collection, out, {.format = format, .lineEndsOfFile = true, .nameCurrentGame = true}));
        return out.bytes;
    }

    std::mt19937 rng;
    int lastOp = -1;
    BranchCommands branches{shown, ui};
    BoardInput input{shown, [](int) { return false; }};
    NavigationCommands navigation{shown, NavigationServices{ui, [] { return std::nullopt; }}};
};

TEST_F(EditSaveRoundTrip, EditedGamesComeBackFromBothFormats) {
    model.settings.pgnExtensions = true;
    const std::string ech = EchGames();
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        rng.seed(seed);
        Load(seed % 2 ? std::string(kGames) : ech);
        const int steps = 10 + Pick(150);
        for (int step = 0; step < steps; ++step) {
            Step();
            ASSERT_EQ(CheckAllTrees(), "") << "step " << step << " edit " << lastOp;
        }
        const std::string asPgn = Save(kFormatPgn), asEch = Save(kFormatEch);

        // ECH carries everything, the current node of the main line too.
        for (const auto& [text, format] : {std::pair{asEch, kFormatEch}, {asPgn, kFormatPgn}}) {
            SCOPED_TRACE(format == kFormatEch ? "saved as ECH" : "saved as PGN");
            UiServicesRecorder otherUi;
            ModelContext other{otherUi};
            other.settings.pgnExtensions = true;
            LoadedCollection back(other);
            ASSERT_EQ(
                LoadCollection(back, FileBytes(text), "saved", {.readAll = true, .format = format}),
                static_cast<int>(collection->size()))
                << text;
            EXPECT_TRUE(other.readErrors.IsEmpty()) << text;
            for (std::size_t i = 0; i < collection->size(); ++i) {
                SCOPED_TRACE(::testing::Message() << "game " << i);
                SGridFrame& game = GameInFull(*collection, i);
                if (format == kFormatEch) {
                    std::string want = testing::DumpModel(game), got = testing::DumpModel(back[i]);
                    // The current node is kept by the file for the current game alone.
                    want.erase(want.rfind("current "));
                    got.erase(got.rfind("current "));
                    EXPECT_EQ(got, want) << text;
                } else {
                    int bookmarks = 0;
                    if (game.HasIrregularMoves(game.root(), 1, &bookmarks))
                        continue; // cut at a composed position, with a warning
                    EXPECT_EQ(PgnView(back[i]), PgnView(game)) << text;
                }
            }
        }
        if (HasFailure())
            return;
    }
}

} // namespace
} // namespace varnoth
