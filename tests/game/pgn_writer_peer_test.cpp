// Debian's pgn-extract reads what the PGN writer writes: random games with side lines,
// comments, NAGs, results and the program's "%" codes, in each layout, read without a
// diagnostic and with the same main-line moves, tag values that held line breaks, and damaged
// files saved whole or after a header edit. Skipped when pgn-extract is not installed.
#include "game/collection_io.h"
#include "game/pgn_writer.h"
#include "game_builder.h"
#include "pgn_extract_peer.h"
#include "pgn_writer_random_games.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace varnoth {
namespace {

namespace fs = std::filesystem;

using testing::FindPgnExtract;
using testing::ReadFile;

// The main line in the UCI form pgn-extract writes with -Wuci ("e2e4", "e7e8q").
std::string MainLineUci(const SGridFrame& game) {
    std::string moves;
    Board board;
    for (NodeRef ref = game.Node(game.root()).next(); ref != kNoNode; ref = game.Node(ref).next()) {
        const SMoveNode& node = game.Node(ref);
        const int from = node.fromSquare(), to = node.toSquare();
        if (!moves.empty())
            moves += ' ';
        moves += static_cast<char>('a' + from % 8);
        moves += static_cast<char>('0' + 8 - from / 8);
        moves += static_cast<char>('a' + to % 8);
        moves += static_cast<char>('0' + 8 - to / 8);
        if (node.moveKind() == kPromotion) {
            GetBoardAtNode(game.app, ref, board);
            const std::uint8_t piece = board[to];
            moves += piece & kQueen ? 'q' : piece & kRook ? 'r' : piece & kBishop ? 'b' : 'n';
        }
    }
    return moves;
}

TEST(PGNWriterPeer, PgnExtractReadsOurGamesWithoutErrorAndFindsTheSameMoves) {
    const std::string pgnExtract = FindPgnExtract();
    if (pgnExtract.empty())
        GTEST_SKIP() << "pgn-extract is not installed (Debian package pgn-extract)";

    const fs::path dir =
        fs::temp_directory_path() / ("varnoth-pgn-peer-" + std::to_string(getpid()));
    fs::create_directories(dir);
    testing::TestModel model;
    std::vector<std::string> expected;
    std::string file;
    testing::RandomGames random(20241212);
    for (int i = 0; i < 48; ++i) {
        SGridFrame game(model.app);
        const int plies = 20 + random.Pick(120); // drawn in a fixed order, whatever the compiler
        const int branches = random.Pick(6);
        random.Fill(game, plies, branches, /*details=*/true, /*codes=*/true);
        MemorySink sink;
        WritePGN(game, sink, /*variations=*/1, /*glyphs=*/0, /*codes=*/(i / 4) % 2,
                 /*layout=*/i % 4, {});
        file += sink.bytes;
        expected.push_back(MainLineUci(game));
    }
    std::ofstream(dir / "games.pgn", std::ios::binary) << file;

    const std::string command = "'" + pgnExtract +
                                "' -s --quiet -Wuci --notags --nomovenumbers "
                                "-C -N -V -w 1000000 -l '" +
                                (dir / "log.txt").string() + "' -o '" + (dir / "out.txt").string() +
                                "' '" + (dir / "games.pgn").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(ReadFile(dir / "log.txt"), "");

    std::vector<std::string> found;
    std::istringstream out(ReadFile(dir / "out.txt"));
    for (std::string line; std::getline(out, line);) {
        if (line.empty())
            continue;
        // The line ends with the result; the moves come before it.
        const std::size_t last = line.rfind(' ');
        std::string moves = last == std::string::npos ? std::string() : line.substr(0, last);
        for (char& c : moves) // promotion letters come in either case
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        found.push_back(moves);
    }
    EXPECT_EQ(found, expected);
    if (!HasFailure())
        fs::remove_all(dir);
}

// Games whose results stand where a result token would end the game early, or where the Result
// tag is missing or says otherwise: what we write, pgn-extract reads to the same main line with
// the same result, and without a complaint.
TEST(PGNWriterPeer, PgnExtractReadsTheWholeMainLineAndOneAgreeingResult) {
    const std::string pgnExtract = FindPgnExtract();
    if (pgnExtract.empty())
        GTEST_SKIP() << "pgn-extract is not installed (Debian package pgn-extract)";
    const fs::path dir =
        fs::temp_directory_path() / ("varnoth-pgn-peer-results-" + std::to_string(getpid()));
    fs::create_directories(dir);
    testing::TestModel model;
    testing::RandomGames random(20261213);
    std::vector<std::string> expected;
    std::string file;
    for (int i = 0; i < 24; ++i) {
        SGridFrame game(model.app);
        const int plies = 10 + random.Pick(60);
        const int branches = random.Pick(5);
        random.Fill(game, plies, branches, /*details=*/true, /*codes=*/true);
        // Results on moves the game goes on from, and a Result tag that is missing, unfinished
        // or other than the last move's.
        for (NodeRef ref : testing::RandomGames::AllNodes(game))
            if (random.Pick(5) == 0)
                game.Node(ref).setResult(1 + random.Pick(3));
        constexpr const char* kTags[] = {"", "*", "1-0", "0-1", "1/2-1/2"};
        game.header.Set(SSGFDetails::Result, kTags[random.Pick(5)]);
        MemorySink sink;
        WritePGN(game, sink, /*variations=*/1, /*glyphs=*/0, /*codes=*/i % 2, /*layout=*/i % 4, {});
        file += sink.bytes;
        constexpr const char* kResults[] = {"*", "1-0", "0-1", "1/2-1/2"};
        const std::string moves = MainLineUci(game);
        expected.push_back((moves.empty() ? "" : moves + " ") + kResults[PGNResultOf(game)]);
    }
    std::ofstream(dir / "games.pgn", std::ios::binary) << file;

    const std::string command = "'" + pgnExtract +
                                "' -s --quiet -Wuci --notags --nomovenumbers "
                                "-C -N -V -w 1000000 -l '" +
                                (dir / "log.txt").string() + "' -o '" + (dir / "out.txt").string() +
                                "' '" + (dir / "games.pgn").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(ReadFile(dir / "log.txt"), "");
    std::vector<std::string> found;
    std::istringstream out(ReadFile(dir / "out.txt"));
    for (std::string line; std::getline(out, line);) {
        if (line.empty())
            continue;
        for (char& c : line)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        found.push_back(line);
    }
    EXPECT_EQ(found, expected);
    if (!HasFailure())
        fs::remove_all(dir);
}

// Header values read from an ECH file keep their line breaks; a tag pair written with them ran
// over several lines, which pgn-extract reads as an unclosed value and a game of its own, the
// header lost. Each line end is written as a blank.
TEST(PGNWriterPeer, PgnExtractReadsTagValuesThatHeldLineBreaks) {
    const std::string pgnExtract = FindPgnExtract();
    if (pgnExtract.empty())
        GTEST_SKIP() << "pgn-extract is not installed (Debian package pgn-extract)";
    const fs::path dir =
        fs::temp_directory_path() / ("varnoth-pgn-peer-tags-" + std::to_string(getpid()));
    fs::create_directories(dir);
    testing::TestModel model;
    SGridFrame game(model.app);
    testing::Play(game, "e2", "e4");
    game.header.Set(SSGFDetails::White, "Smith\r\nJones");
    game.header.Set(SSGFDetails::Black, "Lee\nKim\r");
    game.header.Set(SSGFDetails::Event, "Club\r\n\r\nCup");
    game.header.Set(SSGFDetails::Annotator, "\rNobody");
    MemorySink sink;
    WritePGN(game, sink, /*variations=*/1, /*glyphs=*/0, /*codes=*/0, kPGNShort, {});
    std::ofstream(dir / "games.pgn", std::ios::binary) << sink.bytes;

    const std::string command = "'" + pgnExtract + "' -s --quiet -l '" +
                                (dir / "log.txt").string() + "' -o '" + (dir / "out.txt").string() +
                                "' '" + (dir / "games.pgn").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(ReadFile(dir / "log.txt"), "") << sink.bytes;
    const std::string out = ReadFile(dir / "out.txt");
    for (const char* tag : {"[White \"Smith Jones\"]", "[Black \"Lee Kim \"]",
                            "[Event \"Club  Cup\"]", "[Annotator \" Nobody\"]", "1. e4 *"})
        EXPECT_NE(out.find(tag), std::string::npos) << tag << "\n" << out;
    if (!HasFailure())
        fs::remove_all(dir);
}

// A line of pgn-extract's log with its words alone, less any "?": a game is named by its tag
// values, and we write the tags every game has, "?" when unknown.
std::string Words(const std::string& line) {
    std::istringstream words(line);
    std::string out;
    for (std::string word; words >> word;)
        if (word != "?")
            out += (out.empty() ? "" : " ") + word;
    return out;
}

// What pgn-extract says of a file, as a set of lines (Words) without the lines naming the file and
// line number (which differ between a file and its saved form).
std::set<std::string> Complaints(const std::string& pgnExtract, const fs::path& file) {
    const fs::path log = file.string() + ".log", out = file.string() + ".out";
    const std::string command = "'" + pgnExtract + "' -s --quiet -l '" + log.string() + "' -o '" +
                                out.string() + "' '" + file.string() + "'";
    std::system(command.c_str()); // its status says whether it complained; the log says what of
    std::set<std::string> lines;
    std::istringstream text(ReadFile(log));
    for (std::string line; std::getline(text, line);)
        if (!line.starts_with("File "))
            lines.insert(Words(line));
    return lines;
}

// The games pgn-extract wrote out of file (after Complaints).
std::size_t GamesFound(const fs::path& file) {
    return testing::EventTagsIn(ReadFile(file.string() + ".out"));
}

// Files with damaged tag lines, results the movetext contradicts, text among the tag pairs and a
// lone tag after a comment: saved whole or after a header edit of every game, what we write is
// read by pgn-extract without a complaint it did not make about the file itself (our reader
// reports the damage; the writer must not make a file other readers refuse).
TEST(PGNWriterPeer, PgnExtractReadsSavedDamagedFilesWithoutNewComplaints) {
    const std::string pgnExtract = FindPgnExtract();
    if (pgnExtract.empty())
        GTEST_SKIP() << "pgn-extract is not installed (Debian package pgn-extract)";
    const fs::path dir =
        fs::temp_directory_path() / ("varnoth-pgn-peer-saved-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const char* name :
         {"damaged-tag-lines.pgn", "result-tag-contradicts-movetext.pgn",
          "comment-and-8-bit-byte-before-a-lone-tag.pgn", "text-among-tag-pairs.pgn"}) {
        // A copy, so that pgn-extract's log and output go beside it.
        const fs::path original = dir / (std::string("original-") + name);
        fs::copy_file(fs::path(VARNOTH_TESTDATA) / "pgn" / name, original);
        const std::set<std::string> before = Complaints(pgnExtract, original);
        const std::size_t foundBefore = GamesFound(original);
        for (const bool headerOnly : {false, true}) {
            SCOPED_TRACE(std::string(name) + (headerOnly ? ", header edited" : ", saved whole"));
            testing::TestModel model;
            LoadedCollection games(model.app);
            ASSERT_GT(LoadCollection(games, FileBytes(ReadFile(original)), name,
                                     {.readAll = true, .format = kFormatPgn}),
                      0);
            for (std::size_t i = 0; i < games.size(); ++i) {
                if (headerOnly) {
                    games[i].header.Set(SSGFDetails::Annotator, "Editor");
                    games[i].MarkChanged(kHeaderChanged);
                } else {
                    games[i].MarkChanged(kTreeChanged);
                }
            }
            MemorySink saved;
            ASSERT_TRUE(SaveCollection(games, saved));
            const fs::path file = dir / (std::string(headerOnly ? "header-" : "whole-") + name);
            std::ofstream(file, std::ios::binary) << saved.bytes;
            // Written whole, every game is written from what was read of it: pgn-extract has
            // nothing to say of it at all.
            for (const std::string& complaint : Complaints(pgnExtract, file))
                EXPECT_TRUE(headerOnly && before.contains(complaint)) << complaint << "\nin:\n"
                                                                      << saved.bytes;
            // Every game we wrote is found; a header-only save keeps the text among the tag
            // pairs, where pgn-extract may see more games, as it did in the file itself.
            const std::size_t found = GamesFound(file);
            EXPECT_TRUE(found == games.size() || (headerOnly && found == foundBefore))
                << found << " games found\n"
                << ReadFile(file.string() + ".out");
        }
    }
    if (!HasFailure())
        fs::remove_all(dir);
}

} // namespace
} // namespace varnoth
