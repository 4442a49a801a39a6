// Fuzz driver for the PGN reader in its three modes. With clang it is also built as the
// libFuzzer program pgn_reader_fuzz (run it as `pgn_reader_fuzz NEW_CORPUS_DIR tests/data/pgn`);
// here it runs as a fixed-seed mutation loop over the PGN fixtures.
#include "game/tree_check.h"
#include "game_builder.h"
#include "pgn_test_support.h"
#include "tests/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace varnoth {
namespace {

// The first broken invariant of the trees of every game of games.
std::string CheckCollection(const LoadedCollection& games) {
    std::vector<const SGridFrame*> all;
    for (std::size_t i = 0; i < games.size(); ++i)
        all.push_back(&games[i]);
    return CheckTrees(all);
}

// Reads text as a load does (first game fully, the rest scanned, then each re-read) and as a
// full read of every game. Any difference between the two is a fault, returned as text (empty
// when the input was handled well); a crash or an out-of-bounds read is caught by the
// sanitizers.
std::string ReadOneInput(const std::string& text) {
    testing::TestModel fullModel, scanModel;
    LoadedCollection full(fullModel.app), scanned(scanModel.app);
    const int count = testing::LoadPgnText(full, text, "fuzz.pgn", kPgnFullRead);
    if (testing::LoadPgnText(scanned, text, "fuzz.pgn", kPgnScan) != count)
        return "a scan finds another number of games";
    for (std::size_t i = 0; i < scanned.size(); ++i) {
        SGridFrame& game = scanned[i];
        if (game.textOffset != full[i].textOffset || game.textLength != full[i].textLength)
            return "a scan finds another extent for game " + std::to_string(i + 1);
        if (game.textOffset + game.textLength > text.size())
            return "a game's extent passes the end of the text";
        LoadFromRollback(scanned, game);
        if (testing::DumpGame(game) != testing::DumpGame(full[i]))
            return "a re-read differs from the full read of game " + std::to_string(i + 1);
    }
    if (std::string fault = CheckCollection(full); !fault.empty())
        return "a full read leaves a broken tree: " + fault;
    if (std::string fault = CheckCollection(scanned); !fault.empty())
        return "a scan and re-read leave a broken tree: " + fault;
    return {};
}

} // namespace
} // namespace varnoth

#ifdef VARNOTH_LIBFUZZER

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return varnoth::testing::ReportFuzzFault(
        varnoth::ReadOneInput(std::string(reinterpret_cast<const char*>(data), size)));
}

#else

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <vector>

namespace varnoth {
namespace {

// Pieces of PGN that make mutations reach the reader's corners.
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
    "\n%BM[",
    "\n%XP[]",
    "$",
    ";",
    "O-O",
    "--",
    "-+",
    "1-0",
    "*",
    "\x1A",
    "\r",
    "\n",
    " ",
    "[Event \"",
    "[FEN \"",
    "8/8/8/8/8/8/8/3kK3 w - - 0 1",
    "e8=Q",
    "PxP",
    "nf3",
    "!?",
    "\xEF\xBB\xBF",
};

TEST(PgnReaderFuzz, MutatedTextsReadTheSameInEveryMode) {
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

    std::mt19937 rng(20261212);
    for (int round = 0; round < 1500; ++round) {
        std::string input = seeds[rng() % seeds.size()];
        for (unsigned m = 1 + rng() % 6; m > 0; --m)
            testing::Mutate(input, rng, 40, kPieces);
        const std::string fault = ReadOneInput(input);
        ASSERT_TRUE(fault.empty()) << fault << " in round " << round << ":\n" << input;
    }
}

} // namespace
} // namespace varnoth

#endif
