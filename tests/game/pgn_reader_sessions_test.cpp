// Tests that the PGN reader keeps what it knows of a text with the collection that holds the
// text: two collections read at once, on one thread in turns or on two threads, give each the
// line numbers and the one bracket warning that reading it alone gives.
#include "game/pgn_reader.h"
#include "game_builder.h"
#include "pgn_test_support.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace varnoth::testing {
namespace {

// Three games: unbalanced variation brackets in the first and third (a box for the first, a
// list entry for both), a bad move in the second; padding moves each further down the text, so
// that line numbers differ between texts.
std::string Collection(int padding) {
    const std::string blank(static_cast<std::size_t>(padding), '\n');
    return blank + "[Event \"One\"]\n\n1. e4 e5 (1... c5 2. Nf3 *\n\n" + blank +
           "[Event \"Two\"]\n\n1. d4 d5 2. Qxf7 Nf6 *\n\n" + blank +
           "[Event \"Three\"]\n\n1. c4 e5 (1... c5 2. Nf3 *\n";
}

// What a load leaves: the error list and the boxes shown.
struct Outcome {
    std::vector<std::string> errors;
    std::vector<std::string> boxes;
    std::vector<std::string> games;
};

// A collection read game by game, each fully, with the collection's own reader session.
struct Load {
    TestModel model;
    LoadedCollection games{model.app};
    std::string text;
    std::size_t cursor = 0;
    int count = 0, errorsSeen = 0;

    explicit Load(std::string t) : text(std::move(t)) {}

    // Reads the next game; false at the end of the text.
    bool Step() {
        auto game = std::make_unique<SGridFrame>(model.app);
        Board board = model.app.startBoard;
        std::int16_t changed = 0;
        if (!Do_FilePGN(*game, board, kPgnFullRead, &changed, "games.pgn", text, &cursor, &count,
                        &errorsSeen, games.pgnSession))
            return false;
        games.Append(std::move(game));
        return true;
    }

    Outcome Result() const {
        Outcome outcome{model.app.readErrors.Texts(), {}, {}};
        for (const auto& box : model.ui.boxes)
            outcome.boxes.push_back(box.text);
        for (std::size_t i = 0; i < games.size(); ++i)
            outcome.games.push_back(DumpGame(games[i]));
        return outcome;
    }
};

// The collection read alone.
Outcome Alone(const std::string& text) {
    Load load(text);
    while (load.Step()) {
    }
    return load.Result();
}

void ExpectSame(const Outcome& got, const Outcome& want) {
    EXPECT_EQ(got.errors, want.errors);
    EXPECT_EQ(got.boxes, want.boxes);
    EXPECT_EQ(got.games, want.games);
}

TEST(PgnReaderSessions, CollectionsReadInTurnsKeepTheirOwnLinesAndWarning) {
    const std::string textA = Collection(0), textB = Collection(7);
    const Outcome wantA = Alone(textA), wantB = Alone(textB);
    ASSERT_EQ(wantA.boxes.size(), 1u);     // the first game's brackets; the third's are listed
    ASSERT_NE(wantA.errors, wantB.errors); // the line numbers differ

    ASSERT_EQ(wantA.games.size(), 3u);
    Load a(textA), b(textB);
    for (bool more = true; more;) {
        more = a.Step();
        more = b.Step() || more;
    }
    ExpectSame(a.Result(), wantA);
    ExpectSame(b.Result(), wantB);
}

TEST(PgnReaderSessions, TwoThreadsReadCollectionsAtOnce) {
    const std::string texts[2] = {Collection(1), Collection(40)};
    const Outcome want[2] = {Alone(texts[0]), Alone(texts[1])};
    constexpr int kRounds = 30;
    std::vector<Outcome> got[2];
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round)
                got[t].push_back(Alone(texts[t]));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < 2; ++t) {
        SCOPED_TRACE(t);
        ASSERT_EQ(got[t].size(), static_cast<std::size_t>(kRounds));
        for (const Outcome& outcome : got[t])
            ExpectSame(outcome, want[t]);
    }
}

} // namespace
} // namespace varnoth::testing
