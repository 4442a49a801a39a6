// Round trips through the PGN reader: a game read, written and read again is the same game, and
// writing it a second time gives the same bytes. On random games with side lines and details in
// every layout, and on annotated games written by hand.
#include "game/collection_reader.h"
#include "game/loaded_collection.h"
#include "game/pgn_collection_text.h"
#include "game/pgn_reader.h"
#include "game/pgn_writer.h"
#include "pgn_writer_random_games.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace varnoth {
namespace {

struct WriteOptions {
    int variations = 1, glyphs = 0, codes = 1, layout = kPGNShort;
};

// Every game of text, each read fully; any problem reported fails the test unless allowed.
std::vector<std::unique_ptr<SGridFrame>> ReadAll(ModelContext& app, std::string_view text,
                                                 bool errorsAllowed = false) {
    std::vector<std::unique_ptr<SGridFrame>> games;
    PgnReaderSession session;
    CollectionReader reader(app, text, kFormatPgn, "", session);
    while (auto game = reader.Next(true))
        games.push_back(std::move(game));
    if (!errorsAllowed) {
        EXPECT_FALSE(reader.ErrorsSeen()) << text;
    }
    return games;
}

std::string Write(const SGridFrame& game, const WriteOptions& o, std::string_view fileText = {}) {
    MemorySink sink;
    WritePGN(game, sink, o.variations, o.glyphs, o.codes, o.layout, fileText);
    return sink.bytes;
}

std::string Square(int square) {
    return {static_cast<char>('a' + square % 8), static_cast<char>('8' - square / 8)};
}

// What a PGN text can hold of a game, one line per node: the tree (main continuation first, side
// lines oldest first), each node's move, marks and texts, and, with codes, its "%" codes.
void DumpLine(const SGridFrame& game, NodeRef first, int depth, bool codes, std::string& out) {
    const ModelContext& app = game.app;
    for (NodeRef ref = first; ref != kNoNode; ref = game.Node(ref).next()) {
        const SMoveNode& n = game.Node(ref);
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ');
        out += n.prev() == kNoNode ? "root" : Square(n.fromSquare()) + Square(n.toSquare());
        out += " w" + std::to_string(n.whiteMoved()) + " k" + std::to_string(n.moveKind()) + " r" +
               std::to_string(n.rating()) + " a" + std::to_string(n.assessment()) + " res" +
               std::to_string(n.result()) + " x" + std::to_string(n.capture()) + " +" +
               std::to_string(n.check()) + " c" + std::to_string(n.composed());
        if (const std::string* pre = app.preTexts.FindFirst(ref))
            out += " pre{" + *pre + "}";
        if (const std::string* comment = app.comments.FindFirst(ref))
            out += " {" + *comment + "}";
        if (codes) {
            int bookmark = 0;
            if (game.FindBookmark(ref, &bookmark))
                out += " bm" + std::to_string(bookmark);
            out += " d" + std::to_string(n.diagram()) + " slot" +
                   std::to_string(game.FindStoredSlot(ref));
            for (const std::string* arrows : app.arrows.FindAll(ref))
                out += " arrows[" + *arrows + "]";
            if (ref == game.primary())
                out += " primary";
        }
        out += "\n";
        if (n.hasBranches()) {
            const std::vector<SBranchDetails*> branches = app.branches.FindAll(ref);
            for (auto it = branches.rbegin(); it != branches.rend(); ++it)
                DumpLine(game, (*it)->first, depth + 1, codes, out);
        }
    }
}

std::string Dump(const SGridFrame& game, bool codes) {
    // The writer fills the slots it always writes ("?", and "*" for the result).
    std::string out;
    for (int f = 0; f < SSGFDetails::kCount; ++f) {
        const auto field = static_cast<SSGFDetails::Field>(f);
        std::string value(game.header[field]);
        if (value.empty() && field == SSGFDetails::Result)
            value = "*";
        else if (value.empty() && field != SSGFDetails::Annotator &&
                 field != SSGFDetails::GameComment && field < SSGFDetails::BlackELO)
            value = "?";
        out += "[" + value + "]";
    }
    out += codes ? " flipped " + std::to_string(game.flipped) + "\n" : "\n";
    DumpLine(game, game.root(), 0, codes, out);
    return out;
}

const WriteOptions kEveryLayout[] = {
    {1, 0, 1, kPGNShort},       {1, 1, 1, kPGNLong},  {1, 0, 1, kPGNShortColumns},
    {1, 1, 1, kPGNLongColumns}, {1, 1, 0, kPGNShort}, {0, 0, 0, kPGNLong},
};

TEST(PGNWriterRoundTrip, RandomGamesReadBackTheSameInEveryLayout) {
    testing::TestModel model;
    testing::RandomGames random(7);
    for (int i = 0; i < 60; ++i) {
        const WriteOptions& o = kEveryLayout[i % std::size(kEveryLayout)];
        SCOPED_TRACE(::testing::Message() << "game " << i << " layout " << o.layout);
        SGridFrame game(model.app);
        // One draw after the other: the order of a call's arguments is the compiler's choice.
        const int plies = 10 + random.Pick(100);
        const int branches = o.variations ? random.Pick(8) : 0;
        random.Fill(game, plies, branches, /*details=*/true, /*codes=*/o.codes != 0);
        const std::string first = Write(game, o);
        auto read = ReadAll(model.app, first);
        ASSERT_EQ(read.size(), 1u) << first;
        EXPECT_EQ(Dump(*read[0], o.codes), Dump(game, o.codes)) << first;
        EXPECT_EQ(Write(*read[0], o), first);
    }
}

// Annotated games as people write them: line comments, nested side lines, NAGs and glyphs,
// move numbers in every form, a set-up position, and tags the program does not keep.
constexpr const char* kAnnotated = R"([Event "Club championship"]
[Site "Leeds"]
[Date "1998.03.14"]
[Round "5"]
[White "Miller, Anne"]
[Black "Okafor, James"]
[Result "1-0"]
[WhiteElo "2105"]
[BlackElo "1980"]
[ECO "C65"]
[PlyCount "39"]
[Annotator "Miller"]

{A Berlin that goes wrong for Black.} 1. e4 e5 2. Nf3 Nc6 3. Bb5 Nf6 4. d3 (4. O-O Nxe4 5. d4
Nd6 (5... Be7 6. Qe2 Nd6 7. Bxc6 bxc6 8. dxe5 Nb7) 6. Bxc6 dxc6 7. dxe5 Nf5 8. Qxd8+ Kxd8 {the
Berlin endgame}) 4... Bc5 5. c3 O-O 6. O-O d6 7. h3 a6 8. Ba4 Ba7 9. Re1 h6?! {Too slow.}
(9... Ne7! 10. Nbd2 Ng6 $14) 10. Nbd2 Re8 11. Nf1 Be6 12. Bc2 d5 13. exd5 Qxd5 14. Ng3 Rad8
15. Qe2 Qd6 16. Ne4 Nxe4 17. dxe4 f6 $2 (17... Bc4 18. Qe3 $16) 18. Be3 Bxe3 19. Qxe3 Qd3 $4
{Losing at once.} 20. Bxd3 1-0

[Event "Study"]
[Site "?"]
[Date "????.??.??"]
[Round "-"]
[White "White to play and draw"]
[Black "?"]
[Result "1/2-1/2"]
[SetUp "1"]
[FEN "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1"]

1. Kd2 Kd4 (1... Kf5 2. Ke3) 2. e3+ Ke4 3. Ke2 Ke5 ;a line comment
4. Kd3 Kd5 5. e4+ Ke5 6. Ke3 $11 1/2-1/2

[Event "Correspondence"]
[Site "?"]
[Date "2001.??.??"]
[Round "?"]
[White "Black, Ann"]
[Black "White, Bob"]
[Result "1/2-1/2"]

1. d4 d5 2. c4 e6 3. Nc3 Nf6 4. Bg5 Be7 5. e3 O-O 6. Nf3 Nbd7 7. Rc1 c6 8. Bd3 dxc4
9. Bxc4 Nd5 10. Bxe7 Qxe7 11. O-O Nxc3 12. Rxc3 e5 13. Qc2 e4 14. Nd2 Nf6 15. f3 exf3
16. Nxf3 Bg4 17. Ne5 Be6 18. Bxe6 Qxe6 19. Nf3 Rfe8 1/2-1/2
)";

TEST(PGNWriterRoundTrip, AnnotatedGamesReadWrittenAndReadAgainAreTheSame) {
    for (const WriteOptions& o : kEveryLayout) {
        SCOPED_TRACE(::testing::Message() << "layout " << o.layout << " glyphs " << o.glyphs);
        testing::TestModel model;
        const std::string text = kAnnotated;
        auto first = ReadAll(model.app, text);
        ASSERT_EQ(first.size(), 3u);
        for (const auto& game : first) {
            const std::string written = Write(*game, o, text);
            auto again = ReadAll(model.app, written);
            ASSERT_EQ(again.size(), 1u) << written;
            const SGridFrame& copy = *again[0];
            if (o.variations) {
                EXPECT_EQ(Dump(copy, o.codes), Dump(*game, o.codes)) << written;
            }
            // Writing it a second time gives the same bytes, the file text given each time.
            EXPECT_EQ(Write(copy, o, written), written);
        }
    }
}

TEST(PGNWriterRoundTrip, TagsTheHeaderDoesNotKeepSurviveASave) {
    testing::TestModel model;
    const std::string text = kAnnotated;
    auto games = ReadAll(model.app, text);
    ASSERT_EQ(games.size(), 3u);
    SGridFrame& game = *games[0];
    game.SetChangeFlags(kTextCurrent | kTreeChanged);
    MemorySink sink;
    SaveGameAsPGN(sink, game, text);
    EXPECT_NE(
        sink.bytes.find("[ECO \"C65\"]\r\n[Annotator \"Miller\"]\r\n[PlyCount \"39\"]\r\n\r\n"),
        std::string::npos)
        << sink.bytes;
    EXPECT_NE(sink.bytes.find("[WhiteElo \"2105\"]\r\n[BlackElo \"1980\"]\r\n"), std::string::npos);

    // Kept with the game, they are written without the file's text too (a pasted game, or a
    // game saved into a new file) and read back again.
    const std::string pasted = Write(game, WriteOptions{}, {});
    EXPECT_NE(pasted.find("[Annotator \"Miller\"]\r\n[PlyCount \"39\"]\r\n\r\n"), std::string::npos)
        << pasted;
    auto again = ReadAll(model.app, pasted);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]->ExtraTags(), "[PlyCount \"39\"]");
    EXPECT_EQ(again[0]->header[SSGFDetails::Annotator], "Miller");
}

} // namespace
} // namespace varnoth

namespace varnoth {
namespace {

// The whole master-games collection (beside the repository, too large for every run): each game
// written, read again and compared, and written a second time. Run it with
// --gtest_also_run_disabled_tests --gtest_filter='*MasterGames*'.
TEST(PGNWriterRoundTrip, DISABLED_MasterGamesReadBackTheSame) {
    const std::string packed =
        std::string(VARNOTH_TESTDATA) + "../../../shared/data/master-games.pgn.xz";
    std::string text;
    if (FILE* pipe = popen(("xz -dc '" + packed + "' 2>/dev/null").c_str(), "r")) {
        char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        pclose(pipe);
    }
    if (text.empty())
        GTEST_SKIP() << "the collection is missing: " << packed;
    testing::TestModel model;
    auto games = ReadAll(model.app, text);
    EXPECT_EQ(games.size(), 145716u);
    int differences = 0;
    const WriteOptions o{1, 0, 1, kPGNShort};
    for (const auto& game : games) {
        const std::string written = Write(*game, o, text);
        testing::TestModel again;
        auto copy = ReadAll(again.app, written);
        if (copy.size() != 1 || Dump(*copy[0], true) != Dump(*game, true) ||
            Write(*copy[0], o, written) != written) {
            if (++differences <= 6) {
                if (copy.size() != 1)
                    ADD_FAILURE() << copy.size() << " games in\n" << written;
                else if (Dump(*copy[0], true) != Dump(*game, true))
                    EXPECT_EQ(Dump(*copy[0], true), Dump(*game, true)) << written;
                else
                    EXPECT_EQ(Write(*copy[0], o, written), written);
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

} // namespace
} // namespace varnoth

namespace varnoth {
namespace {

// Every game of text, each read fully, errors allowed (the text may be damaged).
std::vector<std::unique_ptr<SGridFrame>> ReadDamaged(ModelContext& app, std::string_view text) {
    return ReadAll(app, text, true);
}

// What a written game states of a game: the tags it always writes, the Result tag and the main
// line's last result resolved to one result (PGNResultOf), and, when the game names no primary
// move, the main line's last move, which the termination makes the primary one for a reader.
void Resolve(SGridFrame& game) {
    // The tags the writer always writes, "?" when empty.
    for (SSGFDetails::Field field :
         {SSGFDetails::Event, SSGFDetails::EventDate, SSGFDetails::Site, SSGFDetails::Date,
          SSGFDetails::Round, SSGFDetails::White, SSGFDetails::Black}) {
        if (game.header[field].empty())
            game.header.Set(field, "?");
    }
    const int result = PGNResultOf(game);
    game.header.Set(SSGFDetails::Result, PGNResultTag(game));
    const NodeRef end = MainLineEnd(game);
    if (result != 0)
        game.Node(end).setResult(result);
    if (game.primary() == kNoNode)
        game.SetPrimary(end);
}

// PGN -> game -> PGN -> game: the game read from the written text holds everything the first
// held (as resolved), the second write gives the same bytes, and the text reads without error.
// A NUL byte read from a text cannot be written back: the writer puts "?" in its place.
std::string DumpWritten(const SGridFrame& game, bool codes) {
    std::string dump = Dump(game, codes);
    std::replace(dump.begin(), dump.end(), '\0', '?');
    return dump;
}

void CheckRoundTrip(ModelContext& app, SGridFrame& game, const WriteOptions& o) {
    const std::string first = Write(game, o);
    Resolve(game);
    const int errorsBefore = static_cast<int>(app.readErrors.GetCount());
    auto again = ReadAll(app, first);
    ASSERT_EQ(again.size(), 1u) << first;
    EXPECT_EQ(static_cast<int>(app.readErrors.GetCount()), errorsBefore) << first;
    EXPECT_EQ(Dump(*again[0], o.codes != 0), DumpWritten(game, o.codes != 0)) << first;
    const std::string second = Write(*again[0], o);
    EXPECT_EQ(second, first);
    auto third = ReadAll(app, second);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(Dump(*third[0], o.codes != 0), Dump(*again[0], o.codes != 0));
}

TEST(PGNRoundTripProperty, RandomGamesWithResultsAnywhereKeepEverything) {
    testing::TestModel model;
    testing::RandomGames random(20261213);
    constexpr const char* kTags[] = {"", "*", "?", "1-0", "0-1", "1/2-1/2"};
    for (int i = 0; i < 80; ++i) {
        const WriteOptions& o = kEveryLayout[i % 4]; // side lines and codes, every layout
        SCOPED_TRACE(::testing::Message() << "game " << i << " layout " << o.layout);
        SGridFrame game(model.app);
        const int plies = 5 + random.Pick(80);
        const int branches = random.Pick(10);
        random.Fill(game, plies, branches, /*details=*/true, /*codes=*/true);
        // Results on any move, a Result tag of any kind, and 8-bit bytes in texts.
        for (NodeRef ref : testing::RandomGames::AllNodes(game)) {
            if (random.Pick(6) == 0)
                game.Node(ref).setResult(1 + random.Pick(3));
        }
        game.header.Set(SSGFDetails::Result, kTags[random.Pick(6)]);
        game.header.Set(SSGFDetails::Site, "Z\xfcrich \xe9t\xe9 \"q\" \\");
        CheckRoundTrip(model.app, game, o);
    }
}

// Damaged texts as they come from other programs and old files: each is read (with its errors),
// and what was read then goes through the round trip without loss.
TEST(PGNRoundTripProperty, DamagedGamesKeepWhatWasReadThroughTheRoundTrip) {
    using namespace std::string_literals;
    const std::string kDamaged[] = {
        "[White \"\"Chess Guru\"\"]\n[Nick \"\"Guru\"\"]\n\n1. e4 e5 *\n",
        "[Event \"x\"]\n\n1. f3 e5 2. g4 Qh4# 0-1\n",
        "[Event \"x\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 (2. Nf3 Nc6 3. Bb5) 1-0\n",
        "[Event \"x\"]\n\n1. e4 e5 1-0 2. Nf3 0-1 Nc6 1/2-1/2\n",
        "[Event \"x\"]\n\n1. e4 (1. d4 (1. c4 e5 2. Nf3 *\n",
        "[Event \"x\"]\n\n1. e4 ) e5 )) 2. Nf3 *\n",
        "[Event \"x\"]\n\n1. e4 e5 (1... c5 2. Qh9 Nc6) 2. Nf3 Nc6 3. Bb9 a6 *\n",
        "[Event \"x\"]\n\n1. e4 {unclosed comment\n2. d4 *\n",
        "[Event \"x\"]\n[Site]\n[Round \"\"]\n[Black \"  B \"]\n\n1. e4 } ] e5 *\n",
        "[Event \"N\0L\"]\n\n{N\0L} 1. e4 {\0} e5 *\n"s, // NUL bytes kept in the text
        "[Event \"x\"]\n[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 40\"]\n\n40... Kd7 "
        "41. e4 Ke6 1/2-1/2\n",
        "[Event \"x\"]\n\n%XP[]\n1. e4\n%BM[2]\n%XR[0-1]\n1... e5 2. Nf3\n%XR[junk\n *\n",
    };
    for (const std::string& text : kDamaged) {
        SCOPED_TRACE(text);
        for (const WriteOptions& o : {kEveryLayout[0], kEveryLayout[3]}) {
            testing::TestModel model;
            auto games = ReadDamaged(model.app, text);
            ASSERT_EQ(games.size(), 1u);
            model.app.readErrors.RemoveAll();
            CheckRoundTrip(model.app, *games[0], o);
        }
    }
}

} // namespace
} // namespace varnoth
