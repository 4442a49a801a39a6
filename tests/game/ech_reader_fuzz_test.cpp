// Fuzz driver for the ECH reader and writer. With clang it is also built as the libFuzzer
// program ech_reader_fuzz (run it as `ech_reader_fuzz NEW_CORPUS_DIR tests/data/ech`); here it
// runs as a fixed-seed mutation loop over the fixtures and a few small texts.
#include "game/ech_reader.h"
#include "game/ech_saving.h"
#include "game/ech_writer.h"
#include "game/game_record.h"
#include "game/tree_check.h"
#include "support/byte_sink.h"
#include "support/ui_services_recorder.h"
#include "tests/fuzz_support.h"
#include "tests/game/ech_test_support.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace varnoth {
namespace {

constexpr int kMaxGames = 200;

std::string Written(const SGridFrame& game) {
    MemorySink sink;
    WriteSGF(game, sink);
    return sink.bytes;
}

struct ReadGames {
    std::vector<std::string> whole; // each game as written
    std::vector<std::string> trees; // the same without its header strings
    std::vector<std::string> dumps; // everything the model holds of each game (DumpModel)
};

// Reads every game of text in mode (scanned games are then re-read) and writes each, or gives
// a fault.
ReadGames ReadAll(const std::string& text, int mode, std::string* fault) {
    UiServicesRecorder ui;
    ModelContext app(ui);
    std::vector<std::unique_ptr<SGridFrame>> games;
    ReadGames written;
    std::size_t cursor = 0;
    std::int16_t changed = 0;
    SGridFrame* selected = nullptr;
    std::string name = "fuzz.ech";
    while (games.size() < kMaxGames) {
        auto game = std::make_unique<SGridFrame>(app);
        Board board = app.startBoard;
        const std::size_t start = cursor;
        if (!Do_FileSGF(*game, board, games.empty() ? kEchFullRead : mode, &changed, text, &cursor,
                        &name, static_cast<int>(games.size()) + 1, &selected))
            break;
        if (cursor <= start || cursor > text.size()) {
            *fault = "the cursor did not advance within the text";
            return {};
        }
        game->textOffset = static_cast<std::uint32_t>(start);
        game->textLength = static_cast<std::uint32_t>(cursor - start);
        game->SetChangeFlags(kTextCurrent);
        games.push_back(std::move(game));
    }
    for (auto& game : games) {
        LoadEchFromRollback(*game, text);
        written.dumps.push_back(testing::DumpModel(*game));
        written.whole.push_back(Written(*game));
        MemorySink saved;
        WriteEchGameForSave(*game, text, saved);
        game->header.Clear();
        written.trees.push_back(Written(*game));
    }
    std::vector<const SGridFrame*> all;
    for (const auto& game : games)
        all.push_back(game.get());
    if (std::string broken = CheckTrees(all); !broken.empty())
        *fault = "a read leaves a broken tree: " + broken;
    return written;
}

// Reads one input in full and by scanning; a scan followed by re-reading must give the trees a
// full read gives (header strings after the first move are read only in full), and what the
// writer makes of a game must read back to a game that writes the same text again.
std::string ReadOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string fault;
    const std::vector<std::string> full = ReadAll(text, kEchFullRead, &fault).trees;
    if (!fault.empty())
        return fault;
    const std::vector<std::string> scanned = ReadAll(text, kEchScan, &fault).trees;
    if (!fault.empty())
        return fault;
    if (scanned.size() != full.size())
        return "a scan finds another number of games than a full read";
    for (std::size_t i = 0; i < full.size(); ++i)
        if (scanned[i] != full[i])
            return "a scan and re-read differs from a full read:\n" + full[i] + "\n----\n" +
                   scanned[i];
    // What was read is written; read back, it is the same game and writes the same bytes.
    const ReadGames first = ReadAll(text, kEchFullRead, &fault);
    for (std::size_t i = 0; i < first.whole.size(); ++i) {
        const std::string& once = first.whole[i];
        const ReadGames twice = ReadAll(once, kEchFullRead, &fault);
        if (!fault.empty())
            return fault;
        if (twice.whole.size() != 1)
            return "a written game does not read back as one game:\n" + once;
        if (twice.dumps[0] != first.dumps[i])
            return "a written game reads back as another game:\n" + once + "\n----\n" +
                   first.dumps[i] + "\n----\n" + twice.dumps[0];
        if (twice.whole[0] != once)
            return "writing a game read back from the writer changes it:\n" + once + "\n----\n" +
                   twice.whole[0];
        for (const char stop : {'\0', '\x1A'})
            if (once.find(stop) != std::string::npos)
                return "the writer wrote a byte where readers stop:\n" + once;
    }
    return {};
}

} // namespace
} // namespace varnoth

#ifdef VARNOTH_LIBFUZZER

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return varnoth::testing::ReportFuzzFault(varnoth::ReadOneInput(data, size));
}

#else

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>

namespace varnoth {
namespace {

// Pieces of ECH that make mutations reach the reader's corners.
constexpr std::string_view kPieces[] = {"(",   ")",       "[",         "]",    "\\",
                                        "W[]", "B[e7e5]", "FN[8/8/8]", "XV[]", "XS[]",
                                        "C[",  "AR[x]",   "XN[3]",     "BM[]", {"\0", 1}};

std::string Fixture(const char* name) {
    std::ifstream file(std::string(VARNOTH_TESTDATA) + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(EchReaderFuzz, MutatedTextsReadWithoutFaults) {
    const std::vector<std::string> seeds = {
        Fixture("ech/scanned-games-with-root-details.ech"),
        Fixture("ech/written-by-the-writer.ech"),
        "(;GM[Chess]PW[A]W[e2e4]B[e7e5])",
        "(W[e2e4](B[e7e5](W[g1f3])(W[f2f4]))(B[c7c5]))",
        "(FN[4k3/P7/8/8/8/8/8/4K3 w - - 0 1]W[a7a8Q]XV[]FN[4k3/8/8/8/8/8/4R3/4K3 b - - 0 1])",
    };
    ASSERT_GT(seeds[0].size(), 100u);
    ASSERT_GT(seeds[1].size(), 100u);

    std::mt19937 rng(20261212);
    for (int round = 0; round < 1500; ++round) {
        std::string input = seeds[rng() % seeds.size()];
        for (unsigned m = 1 + rng() % 4; m > 0; --m)
            testing::Mutate(input, rng, 24, kPieces);
        const std::string fault =
            ReadOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        ASSERT_TRUE(fault.empty()) << fault << "\nin round " << round << " on:\n" << input;
    }
}

} // namespace
} // namespace varnoth

#endif
