// tests/game/parallel_read_support.h: what the tests of reading on several threads compare: a
// few thousand games with the reader's quirks, and what a read leaves (games, errors, message
// boxes, saved text) that the one-thread read must equal.
#pragma once

#include "game/collection_io.h"
#include "game/collection_parallel_read.h"
#include "game/ech_writer.h"
#include "game/pgn_writer.h"
#include "game/tree_check.h"
#include "game_builder.h"
#include "pgn_test_support.h"
#include "pgn_writer_random_games.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace varnoth::testing {

inline std::string PgnFixture(const std::string& name) {
    std::ifstream in(std::string(VARNOTH_TESTDATA) + "pgn/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Random games with side lines, comments and codes, as the writer writes them; every seventh
// has a move that names no square in its movetext, so that errors fall all over the text.
inline std::string RandomGamesText(int count, bool damaged = true) {
    TestModel model;
    RandomGames random(20261213);
    std::string text;
    for (int i = 0; i < count; ++i) {
        SGridFrame game(model.app);
        random.Fill(game, 10 + i % 30, i % 4, true, i % 3 == 0);
        MemorySink sink;
        game.MarkChanged(kTreeChanged | kHeaderChanged);
        SaveGameAsPGN(sink, game, "");
        std::string pgn = sink.bytes;
        if (damaged && i % 7 == 3) {
            const std::size_t at = pgn.find(' ', pgn.find("\r\n\r\n") + pgn.size() / 3);
            if (at != std::string::npos)
                pgn.insert(at, " Zz9");
        }
        text += pgn + "\r\n";
    }
    return text;
}

// A few thousand games: the fixtures of the reader's quirks (errors, unbalanced brackets, a
// fatal FEN, an unclosed comment, Latin-1 bytes, other line ends, extra tag pairs) many times over
// between the random games, a byte-order mark first and an end mark with text after it last.
inline const std::string& ManyGames() {
    static const std::string text = [] {
        const std::string random = RandomGamesText(1500);
        std::string quirks;
        for (const char* name :
             {"variations-comments-codes.pgn", "fatal-fen-then-more-games.pgn",
              "unbalanced-variation-brackets.pgn", "unclosed-comment-before-next-game.pgn",
              "latin1-bytes-kept.pgn", "explorer-four-games.pgn"})
            quirks += PgnFixture(name) + "\n\n";
        // A clean game with tag pairs the header has no field for.
        quirks += "[Event \"Extra tags\"]\n[PlyCount \"4\"]\n[WhiteTitle \"GM\"]\n\n"
                  "1. e4 e5 2. Nf3 Nc6 *\n\n";
        std::string all = "\xEF\xBB\xBF";
        const std::size_t piece = random.size() / 60;
        for (std::size_t at = 0; at < random.size();) {
            std::size_t end = random.find("\r\n[Event", at + piece);
            end = end == std::string::npos ? random.size() : end + 2;
            all += random.substr(at, end - at) + quirks;
            at = end;
        }
        return all + PgnFixture("dos-end-mark.pgn");
    }();
    return text;
}

inline std::string EchFixture(const std::string& name) {
    std::ifstream in(std::string(VARNOTH_TESTDATA) + "ech/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each game of pgn (read in full) as the ECH writer writes it, an empty line after it.
inline std::vector<std::string> WrittenAsEch(const std::string& pgn) {
    TestModel model;
    LoadedCollection games(model.app);
    LoadCollection(games, FileBytes(pgn), "", {.readAll = true, .threads = 1});
    std::vector<std::string> out;
    for (std::size_t i = 0; i < games.size(); ++i) {
        MemorySink sink;
        WriteSGF(games[i], sink);
        out.push_back(sink.bytes);
    }
    return out;
}

// A few thousand ECH games: the master slice three times and random games with side lines,
// comments and codes, as the writer writes them, with the ECH reader's quirks between them and
// in them: a move that names no square (an error that cuts its branch), moves the board would
// refuse, a game left unclosed before the next, a board turned after the first move, two games
// that carry the selected mark, the hand-written fixtures (a bad move in a nested variation, a
// selected game) and a NUL with text after it last.
inline const std::string& ManyEchGames() {
    static const std::string text = [] {
        const std::string master = PgnFixture("master-slice-with-openings.pgn");
        const std::vector<std::string> games =
            WrittenAsEch(master + master + master + RandomGamesText(1500, false));
        const std::string quirks = EchFixture("scanned-games-with-root-details.ech") + "\n\n" +
                                   EchFixture("written-by-the-writer.ech") + "\r\n\r\n";
        std::string all;
        for (std::size_t i = 0; i < games.size(); ++i) {
            std::string game = games[i];
            const std::size_t move = game.find("\r\nW[", game.size() / 2);
            if (i % 9 == 4 && move != std::string::npos)
                game.insert(move + 2, "B[z9z9]\r\n");
            else if (i % 11 == 5 && move != std::string::npos)
                game.insert(move + 2, "W[h1h8] B[a8a1]\r\n");
            else if (i % 97 == 50 && move != std::string::npos)
                game.insert(move + 2, "XF[]\r\n");
            else if (i % 200 == 150 && game.ends_with(")\r\n\r\n"))
                game.erase(game.size() - 5, 1);
            if (i == 700 || i == 1800)
                game.insert(game.find("GM[Chess]") + 9, "XS[]");
            all += game;
            if (i % 60 == 30)
                all += quirks;
        }
        return all + std::string("\r\n\0 text after a NUL\r\n", 22);
    }();
    return text;
}

// What a read leaves that the one-thread read must equal.
struct ReadOutcome {
    int count = 0;
    std::vector<std::string> games; // DumpGame, with serial, place and flags
    std::vector<std::string> errors;
    std::vector<int> errorGames;
    std::vector<std::string> boxes;
    std::uint32_t lastSerial = 0;
    int current = 0;            // the current game's number; 0 for none
    std::string saved;          // saved as loaded
    std::string savedFromTrees; // saved with every game written from its tree
    std::string treeFault;
};

// What DumpGame leaves out: the line records, the link and stored slots (nodes named by their
// place in the walk from the root, main continuation first), the king squares and the extra tag
// pairs.
inline std::string DumpGameParts(const SGridFrame& game) {
    std::unordered_map<NodeRef, int> place;
    std::vector<NodeRef> pending{game.root()};
    while (!pending.empty()) {
        NodeRef ref = pending.back();
        pending.pop_back();
        for (; ref != kNoNode; ref = game.Node(ref).next()) {
            place.emplace(ref, static_cast<int>(place.size()));
            if (game.Node(ref).hasBranches())
                for (const SBranchDetails* line : game.app.branches.FindAll(ref))
                    pending.push_back(line->first);
        }
    }
    const auto name = [&](NodeRef ref) {
        const auto at = place.find(ref);
        return ref == kNoNode      ? std::string("-")
               : at == place.end() ? std::string("?")
                                   : std::to_string(at->second);
    };
    std::string out = "link " + name(game.link()) + " lines";
    for (const SBranchDetails* line : game.app.lines.FindAll(game.serial))
        out += " " + name(line->first) + ".." + name(line->last) +
               (line == game.currentLine() ? "*" : "");
    out += " kings " + std::to_string(game.blackKing) + "," + std::to_string(game.whiteKing);
    if (const StoredSlots* slots = game.bookmarks.Slots(); slots != nullptr)
        for (const NodeRef slot : *slots)
            out += " slot " + name(slot);
    for (const SBookmarkDetails& b : game.bookmarks)
        out += " bookmark@" + name(b.node);
    return out + " extra " + std::string(game.ExtraTags()) + "\n";
}

inline ReadOutcome Outcome(TestModel& model, LoadedCollection& games, int count) {
    ReadOutcome out;
    out.count = count;
    std::vector<const SGridFrame*> all;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const SGridFrame& game = games[i];
        all.push_back(&game);
        out.games.push_back(DumpGame(game) + DumpGameParts(game) + "serial " +
                            std::to_string(game.serial) + " at " + std::to_string(game.textOffset) +
                            "+" + std::to_string(game.textLength) + " flags " +
                            std::to_string(game.changeFlags()) + " number " +
                            std::to_string(game.listNumber));
    }
    out.treeFault = CheckTrees(all);
    out.errors = model.app.readErrors.Texts();
    out.errorGames = model.app.readErrors.GameNumbers();
    for (const UiServicesRecorder::Box& box : model.ui.boxes)
        out.boxes.push_back(box.caption + "|" + box.text);
    out.lastSerial = model.app.lastGameSerial;
    out.current = games.current != nullptr ? games.GetGameNumber(*games.current) : 0;
    MemorySink saved;
    EXPECT_TRUE(SaveCollection(games, saved));
    out.saved = saved.bytes;
    for (std::size_t i = 0; i < games.size(); ++i)
        games[i].MarkChanged(kTreeChanged);
    MemorySink fromTrees;
    EXPECT_TRUE(SaveCollection(games, fromTrees));
    out.savedFromTrees = fromTrees.bytes;
    return out;
}

inline void ExpectSame(const ReadOutcome& one, const ReadOutcome& many) {
    EXPECT_EQ(one.count, many.count);
    ASSERT_EQ(one.games.size(), many.games.size());
    for (std::size_t i = 0; i < one.games.size(); ++i)
        ASSERT_EQ(one.games[i], many.games[i]) << "game " << i + 1;
    EXPECT_EQ(one.errors, many.errors);
    EXPECT_EQ(one.errorGames, many.errorGames);
    EXPECT_EQ(one.boxes, many.boxes);
    EXPECT_EQ(one.lastSerial, many.lastSerial);
    EXPECT_EQ(one.current, many.current);
    EXPECT_EQ(one.saved, many.saved);
    EXPECT_EQ(one.savedFromTrees, many.savedFromTrees);
    EXPECT_EQ(many.treeFault, "");
}

// Loads text (named fileName, in format) on one thread with every game read and the kept text
// packed, then on 3 and 8 threads packing the text as it is read: the threads' load must keep
// the text whole and leave what the one-thread load leaves.
inline void ExpectPackingLoadEqualsOneThread(const std::string& text, const char* fileName,
                                             int format) {
    TestModel oneModel;
    LoadedCollection one(oneModel.app);
    const int oneCount = LoadCollection(one, FileBytes(text), fileName,
                                        {.readAll = true, .threads = 1, .packText = true});
    EXPECT_TRUE(one.keptText.packed());
    const ReadOutcome expected = Outcome(oneModel, one, oneCount);
    for (const unsigned threads : {3u, 8u}) {
        SCOPED_TRACE(threads);
        TestModel model;
        LoadedCollection loaded(model.app);
        loaded.keptText = KeptText(FileBytes(text));
        loaded.format = format;
        const std::optional<int> count =
            LoadGamesInParallel(loaded, fileName, true, threads, 1, true);
        ASSERT_TRUE(count.has_value());
        ASSERT_TRUE(loaded.keptText.packed());
        FileBytes scratch;
        EXPECT_TRUE(loaded.keptText.Text(scratch) == text);
        ExpectSame(expected, Outcome(model, loaded, *count));
    }
}

} // namespace varnoth::testing
