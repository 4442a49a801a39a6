// Fuzz driver for the Explorer's games database: the file's container unpacked (UnpackImage), and
// an unpacked image searched and its records read into the Explorer's rows (SExplorerGames,
// BuildContinuations, ExplorerRows) for the start position and the positions after its moves.
// With clang it is also built as the libFuzzer program explorer_games_fuzz, whose inputs are
// unpacked images (the seeds in tests/data/fuzz/explorer_games_fuzz); here it runs as a
// fixed-seed mutation loop over the images of small databases.
#include "analysis/explorer_games.h"
#include "analysis/packed_image.h"
#include "tests/analysis/explorer_test_support.h"
#include "tests/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace varnoth {
namespace {

constexpr std::string_view kInitials = "KQRBN";

// The rows of a position and of the positions after the first moves of its list, as the
// Explorer shows them when the user follows a move; a fault as text.
std::string ShowPosition(const SExplorerGames& games, const Board& board, bool blackToMove,
                         int depth) {
    const std::vector<SExplorerMove> moves =
        BuildContinuations(board, blackToMove, games, nullptr, kInitials);
    if (moves.size() > 127)
        return "a record gives more moves than its count can hold";
    for (const ExplorerRow& row : ExplorerRows(moves, board, blackToMove))
        for (int cell = 2; cell <= 4; ++cell)
            if (!row[cell].empty() && std::stoul(row[cell]) > 100)
                return "a share above 100%: " + row[cell];
    if (depth == 0)
        return "";
    for (std::size_t i = 0; i < moves.size() && i < 4; ++i) {
        Board after = board;
        ExplorerMoveText(ExplorerMoveWord(moves[i].from, moves[i].to, false), after, kInitials);
        if (std::string fault = ShowPosition(games, after, !blackToMove, depth - 1); !fault.empty())
            return fault;
    }
    return "";
}

// The input as a database file must unpack or be refused with a reason; as an unpacked image it
// must be searched and shown without reading outside it (the sanitizers catch that).
std::string ReadOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::optional<std::vector<std::uint8_t>> unpacked =
        UnpackImage(std::span(data, size), &error);
    if (!unpacked && error.empty())
        return "a refused database gives no reason";

    const SExplorerGames games(std::vector<std::uint8_t>(data, data + size));
    // Keys at every fourth byte: the entries of an image whose keys are not those of real
    // positions are looked up too.
    for (std::size_t at = 0; at + 4 <= size && at < 1024; at += 4) {
        const std::uint32_t key =
            data[at] | data[at + 1] << 8 | data[at + 2] << 16 | std::uint32_t{data[at + 3]} << 24;
        if (const std::optional<SExplorerRecord> record = games.Find(key);
            record && record->moves.size() > 127)
            return "a record gives more moves than its count can hold";
    }
    return ShowPosition(games, testing::BoardOf(testing::kStartPosition), false, 2);
}

} // namespace
} // namespace varnoth

#ifdef VARNOTH_LIBFUZZER

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return varnoth::testing::ReportFuzzFault(varnoth::ReadOneInput(data, size));
}

#else

#include "tests/support/fuzz_seeds.h"

namespace varnoth {
namespace {

TEST(ExplorerGamesFuzz, MutatedDatabasesReadCleanly) {
    const SExplorerDatabaseBuilder small = testing::SmallExplorerDatabase();
    const std::vector<std::vector<std::uint8_t>> seeds = {small.Image(), small.FileBytes(),
                                                          SExplorerDatabaseBuilder().Image()};
    testing::RunMutations(seeds, 3000, [](const std::vector<std::uint8_t>& input) {
        return ReadOneInput(input.data(), input.size());
    });
}

} // namespace
} // namespace varnoth

#endif
