// The Explorer's search on the games database built from the whole master-games collection: the
// continuations (moves and the counts after each; the openings, which come from another table,
// are left out on both sides) of every position along the main lines of 1,000 of its games,
// found in place in the unpacked image. The peer is
// the same search over the same records held in a hash map (what loading the database into memory
// would give), in paired rounds; the ratio is our processor time over the peer's. Also reported:
// microseconds a position, and the database file's and image's size against the PGN text's.
#include "analysis/explorer_database_games.h"
#include "analysis/explorer_games.h"
#include "analysis/explorer_moves.h"
#include "analysis/packed_image.h"
#include "analysis/position_hash.h"
#include "bench/paired_rounds.h"
#include "game/collection_io.h"
#include "game/node_positions.h"
#include "tests/game/game_builder.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <unordered_map>
#include <vector>

namespace varnoth {
namespace {

struct Position {
    Board board;
    bool blackToMove;
};

struct Setup {
    std::unique_ptr<SExplorerGames> games;
    std::unordered_map<std::uint32_t, SExplorerRecord> records; // the peer's copy
    std::vector<Position> positions;
    std::size_t fileBytes = 0;
    std::size_t pgnBytes = 0;
};

/// Builds the database from the collection, then walks 1,000 games spread over it for positions.
const Setup* TheSetup(benchmark::State& state) {
    static std::unique_ptr<Setup> setup;
    static bool tried = false;
    if (tried)
        return setup.get();
    tried = true;
    const bench::MasterGames& master = bench::TheMasterGames();
    if (master.text.empty()) {
        bench::Fail(state, "the master-games collection is missing");
        return nullptr;
    }
    auto s = std::make_unique<Setup>();
    s->pgnBytes = master.text.size();
    {
        testing::TestModel model;
        SExplorerDatabaseBuilder builder;
        AddCollectionToExplorerDatabase(model.app, master.text, master.path, builder);
        const std::vector<std::uint8_t> file = builder.FileBytes();
        s->fileBytes = file.size();
        std::string error;
        auto image = UnpackImage(file, &error);
        if (!image) {
            bench::Fail(state, "the database does not unpack: " + error);
            return nullptr;
        }
        s->games = std::make_unique<SExplorerGames>(std::move(*image));
    }

    // 1,000 games spread over the collection: the position before each move of the main line.
    testing::TestModel model;
    LoadedCollection collection(model.app);
    if (!LoadCollectionFromFile(collection, master.path, {.readAll = true})) {
        bench::Fail(state, "the collection does not load");
        return nullptr;
    }
    const std::size_t step = std::max<std::size_t>(1, collection.size() / 1000);
    for (std::size_t g = 0, n = 0; g < collection.size() && n < 1000; g += step, ++n) {
        const SGridFrame& game = collection[g];
        NodeRef last = game.root();
        for (NodeRef at = game.Node(game.root()).next(); at != kNoNode; at = game.Node(at).next())
            last = at;
        const std::vector<Board> boards = GetPositionsToNode(model.app, last);
        NodeRef at = game.root();
        for (std::size_t depth = 1; depth < boards.size(); ++depth) {
            at = game.Node(at).next();
            s->positions.push_back({boards[depth - 1], !game.Node(at).whiteMoved()});
        }
    }
    // The peer's hash map holds the records of every position the search will look up.
    for (const Position& p : s->positions) {
        const std::uint32_t key = HashPosition(p.board, p.blackToMove ? 1 : 0);
        const auto record = s->games->Find(key);
        if (!record)
            continue;
        s->records.emplace(key, *record);
        for (const std::uint16_t word : record->moves) {
            Board after = p.board;
            ExplorerMoveText(word, after, "KQRBNP");
            const std::uint32_t next = HashPosition(after, p.blackToMove ? 0 : 1);
            if (const auto nextRecord = s->games->Find(next))
                s->records.emplace(next, *nextRecord);
        }
    }
    setup = std::move(s);
    return setup.get();
}

/// The peer: the same continuations found in the hash map.
std::size_t PeerContinuations(const Setup& s, const Position& p) {
    const auto found = s.records.find(HashPosition(p.board, p.blackToMove ? 1 : 0));
    if (found == s.records.end())
        return 0;
    std::vector<SExplorerMove> moves;
    for (const std::uint16_t word : found->second.moves) {
        Board after = p.board;
        SExplorerMove move;
        move.text = ExplorerMoveText(word, after, "KQRBNP");
        const auto next = s.records.find(HashPosition(after, p.blackToMove ? 0 : 1));
        if (next != s.records.end()) {
            move.whiteWins = next->second.whiteWins;
            move.blackWins = next->second.blackWins;
            move.draws = next->second.draws;
        }
        move.total = move.whiteWins + move.blackWins + move.draws;
        auto place = moves.begin();
        while (place != moves.end() && place->total >= move.total)
            ++place;
        moves.insert(place, std::move(move));
    }
    return moves.size();
}

void BM_ExplorerContinuations(benchmark::State& state) {
    const Setup* s = TheSetup(state);
    if (s == nullptr) {
        for (auto _ : state)
            break;
        return;
    }
    std::size_t sink = 0;
    const bench::RoundTimes t = bench::PairedRounds(
        state, 1,
        [&] {
            for (const Position& p : s->positions)
                sink += PeerContinuations(*s, p);
        },
        [&] {
            for (const Position& p : s->positions)
                sink +=
                    BuildContinuations(p.board, p.blackToMove, *s->games, nullptr, "KQRBNP").size();
        });
    benchmark::DoNotOptimize(sink);
    bench::ReportRounds(state, "BM_ExplorerContinuations", "in place / hash map", t);
    state.counters["positions"] = static_cast<double>(s->positions.size());
    state.counters["us_per_position"] = t.ours / t.runsEach / s->positions.size() * 1e6;
    state.counters["db_file_MB"] = s->fileBytes / 1e6;
    state.counters["image_MB"] = s->games->ImageSize() / 1e6;
    state.counters["pgn_MB"] = s->pgnBytes / 1e6;
    state.counters["file_over_pgn"] = static_cast<double>(s->fileBytes) / s->pgnBytes;
}
BENCHMARK(BM_ExplorerContinuations)->Iterations(bench::kRounds)->UseManualTime();

} // namespace
} // namespace varnoth

int main(int argc, char** argv) {
    return varnoth::bench::PairedBenchMain(argc, argv);
}
