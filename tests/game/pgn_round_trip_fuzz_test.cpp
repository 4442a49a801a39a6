// Differential fuzz driver for saving: any text is read as a PGN collection; saved unchanged, it
// must read back the same; then every game is written from its tree through the save path, that
// text read again and written again. The second writing must give the same bytes as the first, the
// games read back must hold what the first read held (less what PGN writes in another form on
// purpose, see Normalised), and the same games through ECH and back must write the same PGN. A
// header-only change saves the kept movetext, which must read back as the same tree. With clang it
// is also built as the libFuzzer program pgn_round_trip_fuzz; here it runs as a fixed-seed mutation
// loop over the PGN fixtures.
#include "ech_test_support.h"
#include "game/collection_io.h"
#include "game/ech_saving.h"
#include "game/pgn_safe_sink.h"
#include "game/pgn_writer.h"
#include "pgn_test_support.h"
#include "tests/fuzz_support.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace varnoth {
namespace {

struct Model {
    Model() { t.app.settings.pgnExtensions = true; }
    testing::TestModel t;
    LoadedCollection games{t.app};
};

int Load(Model& model, std::string_view text, int format) {
    return LoadCollection(model.games, FileBytes(text), "fuzz",
                          {.readAll = true, .format = format, .threads = 1});
}

// Every game of model saved as the collection's format with the given change flags.
std::string Save(Model& model, std::uint8_t flags) {
    for (std::size_t i = 0; i < model.games.size(); ++i)
        model.games[i].SetChangeFlags(flags);
    MemorySink out;
    SaveCollection(model.games, out);
    return out.bytes;
}

// Every game of model written from its tree in the collection's format, without the text
// outside the games that a save of the whole file keeps with them.
std::string SaveGames(Model& model) {
    for (std::size_t i = 0; i < model.games.size(); ++i) {
        model.games[i].SetChangeFlags(kTextCurrent | kTreeChanged);
        model.games[i].SetSelected(1);
    }
    MemorySink out;
    SaveCollection(model.games, out, {.selectedOnly = true});
    return out.bytes;
}

// Every game written as ECH from its tree, as saving into another format does.
std::string SaveAsEch(Model& model) {
    MemorySink out;
    for (std::size_t i = 0; i < model.games.size(); ++i) {
        model.games[i].SetChangeFlags(kTextCurrent | kTreeChanged);
        WriteEchGameForSave(model.games[i], {}, out);
    }
    return out.bytes;
}

// A game's dump (testing::DumpModel) without what PGN carries in another form by rule:
// - comments and pre-move texts are written in braces, a "{" or "}" inside as "[" or "]", and
//   their leading blanks are not kept by the reader;
// - tag values lose their leading blanks and line ends (the description, which escapes them,
//   excepted);
// - the current node is not written at all.
// Where a text ends up (a pre-move text on a move that continues its line is read as part of the
// comment before it) is made true of the first game by Resolve.
std::string Normalised(const SGridFrame& game) {
    std::string dump = testing::DumpModel(game);
    dump.erase(dump.rfind("current "));
    return dump;
}

// The moves and texts of a game's dump alone, the header and tag pairs left out: a header-only
// save writes a new tag section (as the full writer does) and makes the kept movetext's
// termination agree with the Result tag, which sets the result and the primary mark of the main
// line's end as a reader takes them from the termination.
std::string MovesAndTexts(const SGridFrame& game) {
    std::string dump = Normalised(game), out;
    for (std::size_t at = dump.find("\nflipped ") + 1; at < dump.size();) {
        std::size_t end = dump.find('\n', at);
        end = end == std::string::npos ? dump.size() : end + 1;
        std::string line = dump.substr(at, end - at);
        at = end;
        if (line == "  primary\n")
            continue;
        if (const std::size_t result = line.find(" result "); result != std::string::npos)
            line.erase(result, 9);
        out += line;
    }
    return out;
}

// A comment or pre-move text as PGN gives it back: a "{" or "}" is written as "[" or "]" (a
// brace would end the comment), a line of it that begins with "%" or with [Event " gets a blank
// in front (it would be read as an escape line, or as the next game), and the reader drops the
// blanks and line ends before its first character.
std::string CommentAsWritten(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i > 0 && (text[i - 1] == '\r' || text[i - 1] == '\n') &&
            (c == '%' || ((c == '[' || c == '{') && text.substr(i + 1, 7) == "Event \"")))
            out += ' ';
        out += c == '{' ? '[' : c == '}' ? ']' : c;
    }
    const std::size_t first = out.find_first_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : out.substr(first);
}

// A tag value as PGN gives it back: each line end as a blank (a tag pair stands on one line), and
// the reader drops leading blanks. Brackets stand as they are.
std::string TagAsWritten(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n')
            continue;
        out += c == '\r' || c == '\n' ? ' ' : c;
    }
    const std::size_t first = out.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : out.substr(first);
}

// text with the bytes that end a reader's text (NUL, 0x1A) as the writer puts them out: "?", with a
// warning to the user.
std::string Safe(std::string text) {
    std::replace_if(text.begin(), text.end(), IsTextEndByte, kPgnEndByteReplacement);
    return text;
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

// What a game written as PGN states of itself, made true of game: texts and tag values as
// written (above), with "?" for the bytes that end a reader's text (Safe); the tags that are always
// written hold "?" when empty, the Result tag and the main line's last move hold the one result
// the game is written with (PGNResultOf), and a game without a primary node has the main line's
// end as one, as the termination makes it for a reader.
void Resolve(SGridFrame& game) {
    // A NAG before the first move has no move to follow in PGN: the root's rating and
    // assessment are not written.
    game.Node(game.root()).setRating(0);
    game.Node(game.root()).setAssessment(0);
    for (int f = 0; f < SSGFDetails::kCount; ++f) {
        const auto field = static_cast<SSGFDetails::Field>(f);
        // The description's pair escapes its line ends and keeps its leading blanks.
        const std::string value(game.header[field]);
        game.header.Set(field,
                        Safe(field == SSGFDetails::GameComment ? value : TagAsWritten(value)));
    }
    game.SetExtraTags(Safe(std::string(game.ExtraTags())));
    for (NodeRef ref : AllNodes(game)) {
        for (std::string* text :
             {game.app.comments.FindFirst(ref), game.app.preTexts.FindFirst(ref)})
            if (text != nullptr)
                *text = Safe(CommentAsWritten(*text));
        for (std::string* arrows : game.app.arrows.FindAll(ref))
            *arrows = Safe(std::move(*arrows));
    }
    // PGN gives a pre-move text to the first move of a side line only. A move that continues its
    // line gets one when a side line repeats it ("1. e4 e5 ({E} e5)"); written before that move,
    // the text is read as part of the comment of the move before, after that move's own.
    for (NodeRef ref : AllNodes(game)) {
        const NodeRef next = game.Node(ref).next();
        std::string* pre = next == kNoNode ? nullptr : game.app.preTexts.FindFirst(next);
        if (pre == nullptr)
            continue;
        std::string text = std::move(*pre), none;
        game.SetComment(SGridFrame::kPreMoveText, 1, next, &none);
        game.SetComment(SGridFrame::kCommentText, 0, ref, &text);
    }
    for (SSGFDetails::Field field :
         {SSGFDetails::Event, SSGFDetails::EventDate, SSGFDetails::Site, SSGFDetails::Date,
          SSGFDetails::Round, SSGFDetails::White, SSGFDetails::Black})
        if (game.header[field].empty())
            game.header.Set(field, "?");
    const int result = PGNResultOf(game);
    game.header.Set(SSGFDetails::Result, PGNResultTag(game));
    const NodeRef end = MainLineEnd(game);
    if (result != 0)
        game.Node(end).setResult(result);
    if (game.primary() == kNoNode)
        game.SetPrimary(end);
}

// The first line where two dumps differ, with the line before it, for a short report.
std::string FirstDifference(const std::string& want, const std::string& got) {
    std::size_t at = 0, lineStart = 0, previousLine = 0;
    while (at < want.size() && at < got.size() && want[at] == got[at]) {
        if (want[at] == '\n') {
            previousLine = lineStart;
            lineStart = at + 1;
        }
        ++at;
    }
    const auto line = [&](const std::string& text) {
        return text.substr(lineStart, text.find('\n', lineStart) - lineStart);
    };
    return "after: " + want.substr(previousLine, lineStart - previousLine) +
           "want:  " + line(want) + "\ngot:   " + line(got) + "\n";
}

std::string RoundTripOneInput(const std::string& text) {
    Model first;
    const int count = Load(first, text, kFormatPgn);
    // Saved unchanged, every game is copied as it stands in the text, whatever bytes it holds,
    // and reads back as it was read.
    {
        const std::string copied = Save(first, kTextCurrent);
        Model copy;
        if (Load(copy, copied, kFormatPgn) != count)
            return "the games copied read as another number of games:\n" + copied;
        for (std::size_t i = 0; i < first.games.size(); ++i)
            if (Normalised(first.games[i]) != Normalised(copy.games[i]))
                return "game " + std::to_string(i + 1) +
                       " copied unchanged reads back otherwise:\n" +
                       FirstDifference(Normalised(first.games[i]), Normalised(copy.games[i])) +
                       copied;
    }
    const std::string headerText = Save(first, kTextCurrent | kHeaderChanged);
    const std::string written = Save(first, kTextCurrent | kTreeChanged);
    // A header-only save copies the movetext's bytes as they stand, a NUL included.
    std::vector<std::string> moves;
    for (std::size_t i = 0; i < first.games.size(); ++i)
        moves.push_back(MovesAndTexts(first.games[i]));
    for (std::size_t i = 0; i < first.games.size(); ++i)
        Resolve(first.games[i]);
    // Written again as resolved, the first games give what the games read back must write.
    const std::string resolved = Save(first, kTextCurrent | kTreeChanged);

    Model second;
    if (Load(second, written, kFormatPgn) != count)
        return "the text written reads as another number of games:\n" + written;
    for (std::size_t i = 0; i < first.games.size(); ++i) {
        if (Normalised(first.games[i]) != Normalised(second.games[i]))
            return "game " + std::to_string(i + 1) + " reads back otherwise:\n" +
                   FirstDifference(Normalised(first.games[i]), Normalised(second.games[i])) +
                   written;
    }
    const std::string again = Save(second, kTextCurrent | kTreeChanged);
    if (again != resolved)
        return "a second writing differs from the first:\n" + FirstDifference(resolved, again);

    // Through ECH and back: everything PGN carries is carried by ECH too.
    Model ech;
    const std::string echText = SaveAsEch(second);
    if (Load(ech, echText, kFormatEch) != count)
        return "the ECH written reads as another number of games:\n" + echText;
    bool irregular = false;
    for (std::size_t i = 0; i < second.games.size(); ++i) {
        // The PGN reader takes a move that leaves a check on the board unanswered (old texts
        // hold such moves); ECH marks it irregular, as a move the board refuses, and PGN is then
        // written up to it, with a warning.
        int bookmarks = 0;
        if (ech.games[i].HasIrregularMoves(ech.games[i].root(), 1, &bookmarks) &&
            !second.games[i].HasIrregularMoves(second.games[i].root(), 1, &bookmarks)) {
            irregular = true;
            continue;
        }
        if (Normalised(ech.games[i]) != Normalised(second.games[i]))
            return "game " + std::to_string(i + 1) + " differs through ECH:\n" +
                   FirstDifference(Normalised(second.games[i]), Normalised(ech.games[i])) + echText;
    }
    ech.games.format = kFormatPgn;
    if (!irregular && SaveGames(ech) != SaveGames(second))
        return "the games read from ECH write another PGN:\n" + echText;

    // A header-only change keeps the movetext, which reads back as the same tree; saved so
    // again, it gives the same bytes.
    Model headerBack;
    if (Load(headerBack, headerText, kFormatPgn) != count)
        return "a header-only save reads as another number of games:\n" + headerText;
    if (const std::string again = Save(headerBack, kTextCurrent | kHeaderChanged);
        again != headerText)
        return "a second header-only save differs from the first:\n" +
               FirstDifference(headerText, again);
    // A game whose FEN could not be set up was read without its moves: the header, which keeps
    // no FEN of its own, is written without it, and the kept moves then read as bad text.
    std::string fatalFen;
    for (const std::string& error : first.t.app.readErrors.Texts())
        if (error.starts_with("Error in game number ") &&
            error.find("The FEN string is invalid") != std::string::npos)
            fatalFen += error.substr(0, error.find(','));
    for (std::size_t i = 0; i < first.games.size(); ++i) {
        if (fatalFen.find("game number " + std::to_string(i + 1) + " ") != std::string::npos)
            continue;
        // Text the reader could not take as moves runs to the end of the game's text, and is kept
        // as a comment: a termination added after it is read as part of it.
        if (moves[i].find("Varnoth: bad PGN -") != std::string::npos)
            continue;
        if (MovesAndTexts(headerBack.games[i]) != moves[i])
            return "game " + std::to_string(i + 1) +
                   " reads back otherwise after a header-only save:\n" +
                   FirstDifference(moves[i], MovesAndTexts(headerBack.games[i])) + headerText;
    }
    return {};
}

} // namespace
} // namespace varnoth

#ifdef VARNOTH_LIBFUZZER

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return varnoth::testing::ReportFuzzFault(
        varnoth::RoundTripOneInput(std::string(reinterpret_cast<const char*>(data), size)));
}

#else

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <sstream>
#include <vector>

namespace varnoth {
namespace {

// Pieces of PGN that make mutations reach the writer's corners.
constexpr std::string_view kPieces[] = {
    "(",
    ")",
    "{",
    "}",
    "[",
    "]",
    "\"",
    "\\\"",
    "\n%",
    "\n%XN[",
    "\n%AR[",
    "$",
    ";",
    "O-O",
    "--",
    "1-0",
    "*",
    "\r",
    "\n",
    " ",
    "e8Q",
    "=N",
    "$14",
    "!?",
    "\n%XR[",
    "\n%BM[1]",
    "[Event \"",
    "[FEN \"",
    "8/8/8/8/8/8/8/3kK3 w - - 0 1",
    "[SetUp \"1\"]",
    "[Remark \"x\"]\n",
};

// The inputs the libFuzzer program found faults with, kept as its seeds: each holds its fault's
// quirk in a few bytes (the file's name says which).
TEST(PgnRoundTripFuzz, TheInputsOfFaultsFoundRoundTrip) {
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VARNOTH_TESTDATA) +
                                                                 "fuzz/pgn_round_trip_fuzz")) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(RoundTripOneInput(text), "") << entry.path().filename();
        ++inputs;
    }
    EXPECT_GE(inputs, 5);
}

TEST(PgnRoundTripFuzz, MutatedTextsWriteTheSameTwice) {
    std::vector<std::string> seeds;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(VARNOTH_TESTDATA) + "pgn")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        seeds.push_back(text.str());
    }
    ASSERT_GE(seeds.size(), 5u);
    std::sort(seeds.begin(), seeds.end());

    for (const std::string& seed : seeds)
        ASSERT_EQ(RoundTripOneInput(seed), "");
    std::mt19937 rng(20261214);
    for (int round = 0; round < 150; ++round) {
        std::string input = seeds[rng() % seeds.size()];
        for (unsigned m = 1 + rng() % 6; m > 0; --m)
            testing::Mutate(input, rng, 40, kPieces);
        const std::string fault = RoundTripOneInput(input);
        ASSERT_TRUE(fault.empty()) << fault << "\nin round " << round << ":\n" << input;
    }
}

} // namespace
} // namespace varnoth

#endif
