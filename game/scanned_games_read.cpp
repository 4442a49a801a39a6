// game/scanned_games_read.cpp: ReadScannedGames. The games to read are shared out in order, by
// the length of their text; each thread reads its share into a context of its own. The calling
// thread then gives each game read there the tree read, after its own tree (a root only) has
// gone, and reads the rest itself, in collection order. When every game ends up read, the kept
// text is packed as the reading goes on, a batch of games at a time.
#include "game/scanned_games_read.h"

#include "game/kept_game_text.h"
#include "game/model_context.h"
#include "game/pgn_collection_text.h"
#include "game/pgn_reader.h"
#include "game/read_thread_context.h"
#include "support/kept_text.h"
#include "support/processors.h"

#include <algorithm>
#include <malloc.h>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace varnoth {

namespace {

// The games of targets[begin, end), read on one thread.
struct Share {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::unique_ptr<ReadThreadContext> context;
    // The tree read of each game, or null for one to be read again on the calling thread.
    std::vector<std::unique_ptr<SGridFrame>> games;
    bool failed = false; // its thread could not start or ran out of memory: all read again
};

// A record of app with target's place in text (a collection's kept text in format), read in
// full as target would be; errors name it by target's place in its collection.
std::unique_ptr<SGridFrame> ReadApart(ModelContext& app, const SGridFrame& target,
                                      std::string_view text, int format,
                                      PgnReaderSession& session) {
    auto game = std::make_unique<SGridFrame>(app);
    game->textOffset = target.textOffset;
    game->textLength = target.textLength;
    game->listNumber = target.listNumber;
    game->loaded = 0;
    ReadScannedGame(*game, text, format, session);
    return game;
}

void ReadShare(const ModelContext& main, std::string_view text, int format,
               const std::vector<SGridFrame*>& targets, const std::shared_ptr<NodeSlabs>& slabs,
               Share& share) {
    try {
        share.context = std::make_unique<ReadThreadContext>(main, slabs);
        ModelContext& app = share.context->app;
        const CountedPrompts& ui = share.context->ui;
        PgnReaderSession session;
        share.games.reserve(share.end - share.begin);
        for (std::size_t i = share.begin; i < share.end; ++i) {
            const int prompts = ui.count;
            auto game = ReadApart(app, *targets[i], text, format, session);
            if (!app.readErrors.IsEmpty() || ui.count != prompts) {
                // Its errors name the game by its number in the collection: read again there.
                app.readErrors.RemoveAll();
                game.reset();
            }
            share.games.push_back(std::move(game));
        }
    } catch (...) {
        share.failed = true;
    }
}

// Shares of about the same amount of text, count at most, each of at least one game.
std::vector<Share> CutShares(const std::vector<SGridFrame*>& targets, std::size_t bytes,
                             unsigned count) {
    std::vector<Share> shares;
    std::size_t taken = 0;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        taken += targets[i]->textLength;
        const std::size_t want = bytes / count * (shares.size() + 1);
        if (taken >= want || i + 1 == targets.size()) {
            Share& share = shares.emplace_back();
            share.begin = begin;
            share.end = i + 1;
            begin = i + 1;
        }
    }
    return shares;
}

// Reads every share of targets on a thread of its own, their nodes carved from slabs they share.
void ReadSharesOnThreads(const ModelContext& app, std::string_view text, int format,
                         const std::vector<SGridFrame*>& targets, std::vector<Share>& shares) {
    const auto slabs = std::make_shared<NodeSlabs>();
    std::vector<std::thread> workers;
    for (Share& share : shares) {
        try {
            workers.emplace_back(ReadShare, std::cref(app), text, format, std::cref(targets),
                                 std::cref(slabs), std::ref(share));
        } catch (const std::system_error&) {
            share.failed = true; // no more threads: its games are read on the calling one
        }
    }
    for (std::thread& worker : workers)
        worker.join();
}

// Gives the games of share, read on its thread, their trees: their own trees go, the share's
// nodes and details become the collection's, each game's line records filed under its serial.
void AdoptShare(ModelContext& app, const std::vector<SGridFrame*>& targets, Share& share) {
    ModelContext& from = share.context->app;
    // A game's line records are filed under its serial number, which the tree read takes over.
    std::vector<std::uint32_t> serialOf(from.lastGameSerial + 1, 0);
    std::vector<std::uint8_t> flagsBefore(share.games.size(), 0);
    for (std::size_t j = 0; j < share.games.size(); ++j) {
        if (share.games[j] == nullptr)
            continue;
        SGridFrame& target = *targets[share.begin + j];
        // Releasing the moves marks the tree as changed; what counts is what was recorded before.
        flagsBefore[j] = target.changeFlags();
        target.ReleaseMoves();
        serialOf[share.games[j]->serial] = target.serial;
    }
    const std::vector<std::uint32_t> newIds =
        MoveReadNodes(from, app, [&](std::uint32_t key) { return serialOf[key]; });
    for (std::size_t j = 0; j < share.games.size(); ++j) {
        if (share.games[j] == nullptr)
            continue;
        SGridFrame& target = *targets[share.begin + j];
        target.TakeMovesOf(std::move(*share.games[j]), newIds);
        target.SetChangeFlags(FlagsAfterRead(flagsBefore[j]));
        target.loaded = 1;
        // Reading may turn the board (a code met after the first move, which the scan did not
        // reach); it never turns it back.
        if (share.games[j]->flipped != 0)
            target.flipped = 1;
    }
    // The records read go with the context, which holds nothing of them any more.
    share.games.clear();
}

// Reads targets (scanned games of collection, bytes of text in all) in full, in collection order,
// shared out among up to threads threads; sets *threaded when threads read some of them. Returns
// the number of games read.
int ReadTargets(LoadedCollection& collection, std::vector<SGridFrame*> targets, std::size_t bytes,
                unsigned threads, std::size_t minBytesPerThread, bool* threaded) {
    const std::string_view text = collection.keptText.view();
    if (threads > bytes / minBytesPerThread)
        threads = static_cast<unsigned>(bytes / minBytesPerThread);

    std::vector<Share> shares;
    const int format = collection.format;
    if ((format == kFormatPgn || format == kFormatEch) && !text.empty() && threads >= 2) {
        // A game whose text lies outside the kept text is left alone, as LoadFromRollback does.
        std::vector<SGridFrame*> inText;
        for (SGridFrame* game : targets)
            if (ReadableScannedGame(*game, text, format))
                inText.push_back(game);
        targets = std::move(inText);
        shares = CutShares(targets, bytes, threads);
    }
    if (shares.size() >= 2) {
        *threaded = true;
        ModelContext& app = collection.app;
        ReadSharesOnThreads(app, text, format, targets, shares);
        bool adopted = false;
        for (Share& share : shares) {
            if (!share.failed) {
                AdoptShare(app, targets, share);
                adopted = true;
            }
        }
        if (adopted) {
            // Reading changes trees, which empties the node lists of the tree walks. The roots
            // the games had are free now.
            app.branchEnds.Clear();
            app.commentNodes.Clear();
            app.pools.FreeEmptyPools();
        }
    }
    // The rest, in collection order: those the threads left, or all of them.
    int read = 0;
    for (SGridFrame* game : targets) {
        if (game->loaded == 0)
            LoadFromRollback(collection, *game);
        read += game->loaded != 0 ? 1 : 0;
    }
    return read;
}

// What is given back of a packed stretch only once the games after it are read: its end, at which
// a reader may look back.
constexpr std::size_t kLookBackBytes = std::size_t{8} << 10;

// Whether reading targets leaves every game of collection read from its plain PGN text, the games
// following one another in the text as in the collection: the text read can then be packed and
// given back as the reading goes on.
bool PacksAsItReads(const LoadedCollection& collection, const std::vector<SGridFrame*>& targets) {
    const std::string_view text = collection.keptText.view();
    if (collection.format != kFormatPgn || text.empty() || targets.empty())
        return false;
    std::size_t scanned = 0;
    for (std::size_t i = 0; i < collection.size(); ++i)
        scanned += collection[i].loaded == 0 ? 1 : 0;
    if (scanned != targets.size())
        return false;
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (!ReadableScannedGame(*targets[i], text, kFormatPgn) ||
            (i > 0 && targets[i]->textOffset <= targets[i - 1]->textOffset))
            return false;
    return true;
}

// Reads targets as ReadTargets does, a batch of games at a time, and packs the text of each batch
// once it is read, giving its memory back, on a thread of its own while the next batch is read; at
// the end the packed stretches become the kept text's packed form. When a stretch cannot be
// packed, the text is put back and packed whole at the end.
int ReadAndPack(LoadedCollection& collection, const std::vector<SGridFrame*>& targets,
                unsigned threads, std::size_t minBytesPerThread, std::size_t batchBytes,
                bool* threaded) {
    KeptText& kept = collection.keptText;
    const std::string_view text = kept.view();
    // Reading again a game that raised an error counts its lines from the start of the text:
    // they are counted before the text they lie in goes.
    PgnReaderSession& session = collection.pgnSession;
    session.Begin(text, false);
    StretchPacker packer;
    std::vector<PackedStretch> stretches;
    bool packing = true;
    std::size_t packedUntil = 0;
    // The stretch being packed: it reads and gives back only text before what is read next.
    std::optional<PackedStretch> packed;
    bool pending = false;
    std::jthread packingThread;
    const auto takePacked = [&] {
        if (!pending)
            return;
        if (packingThread.joinable())
            packingThread.join();
        pending = false;
        if (!packed) {
            packing = false;
            return;
        }
        // The games after the stretches before it are read: all of their text goes.
        if (!stretches.empty())
            kept.GiveBack(stretches.back(), stretches.back().until);
        stretches.push_back(std::move(*packed));
        packed.reset();
    };
    int read = 0;
    for (std::size_t first = 0; first < targets.size();) {
        std::size_t last = first, bytes = 0;
        while (last < targets.size() && (last == first || bytes < batchBytes))
            bytes += targets[last++]->textLength;
        read += ReadTargets(collection,
                            {targets.begin() + static_cast<std::ptrdiff_t>(first),
                             targets.begin() + static_cast<std::ptrdiff_t>(last)},
                            bytes, threads, minBytesPerThread, threaded);
        first = last;
        takePacked();
        const std::size_t until = last < targets.size() ? targets[last]->textOffset : text.size();
        if (!packing || until <= packedUntil)
            continue;
        const std::size_t keep =
            std::max(packedUntil, until > kLookBackBytes ? until - kLookBackBytes : 0);
        session.LineAt(keep);
        pending = true;
        try {
            packingThread =
                std::jthread([&kept, &packer, &packed, from = packedUntil, until, keep] {
                    packed = kept.PackStretch(packer, from, until, from, keep);
                });
        } catch (const std::system_error&) {
            packed = kept.PackStretch(packer, packedUntil, until, packedUntil, keep); // no thread
        }
        packedUntil = until;
    }
    takePacked();
    bool allRead = true;
    for (std::size_t i = 0; i < collection.size(); ++i)
        allRead = allRead && collection[i].loaded != 0;
    if (packing && allRead && packedUntil == text.size() && kept.AdoptPackedStretches(stretches))
        return read;
    for (PackedStretch& stretch : stretches)
        if (!kept.Restore(stretch))
            throw std::bad_alloc();
    collection.PackKeptText();
    return read;
}

} // namespace

int ReadScannedGames(LoadedCollection& collection,
                     const std::function<bool(const SGridFrame&)>& wanted, unsigned threads,
                     std::size_t minBytesPerThread, std::size_t batchBytes) {
    std::vector<SGridFrame*> targets;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < collection.size(); ++i) {
        SGridFrame& game = collection[i];
        if (game.loaded == 0 && (!wanted || wanted(game))) {
            targets.push_back(&game);
            bytes += game.textLength;
        }
    }
    if (threads == 0)
        threads = AvailableProcessors();
    if (minBytesPerThread == 0)
        minBytesPerThread = 1;
    bool threaded = false;
    int read = 0;
    if (PacksAsItReads(collection, targets)) {
        read = ReadAndPack(collection, targets, threads, minBytesPerThread, batchBytes, &threaded);
    } else {
        read = ReadTargets(collection, std::move(targets), bytes, threads, minBytesPerThread,
                           &threaded);
        // Once every game is read, the text is needed only to copy unchanged games.
        if (read > 0)
            collection.PackKeptText();
    }
    if (threaded) {
        // What the threads' contexts freed would otherwise stay resident in their heap arenas
        // for as long as the program runs.
        ::malloc_trim(0);
    }
    return read;
}

int VisitScannedGames(LoadedCollection& collection, const ScannedGameVisit& visit, unsigned threads,
                      std::size_t minBytesPerThread, std::size_t batchBytes) {
    const std::string_view text = collection.keptText.view();
    const int format = collection.format;
    std::vector<SGridFrame*> targets;
    for (std::size_t i = 0; i < collection.size(); ++i)
        if (ReadableScannedGame(collection[i], text, format))
            targets.push_back(&collection[i]);
    if (threads == 0)
        threads = AvailableProcessors();
    if (minBytesPerThread == 0)
        minBytesPerThread = 1;
    bool threaded = false;
    int visited = 0;
    for (std::size_t first = 0; first < targets.size();) {
        std::size_t last = first, bytes = 0;
        while (last < targets.size() && (last == first || bytes < batchBytes))
            bytes += targets[last++]->textLength;
        const std::vector<SGridFrame*> batch(targets.begin() + static_cast<std::ptrdiff_t>(first),
                                             targets.begin() + static_cast<std::ptrdiff_t>(last));
        first = last;
        // The threads' records, by place in the batch (null: read here).
        std::vector<Share> shares;
        const unsigned count =
            static_cast<unsigned>(std::min<std::size_t>(threads, bytes / minBytesPerThread));
        if (count >= 2) {
            shares = CutShares(batch, bytes, count);
            ReadSharesOnThreads(collection.app, text, format, batch, shares);
            threaded = true;
        }
        // A game no thread read is read here, into the collection's own context.
        bool readHere = false;
        const auto visitReadHere = [&](SGridFrame& game) {
            visit(game, *ReadApart(collection.app, game, text, format, collection.pgnSession));
            readHere = true;
        };
        std::size_t at = 0;
        for (Share& share : shares) {
            for (std::size_t i = share.begin; i < share.end; ++i, ++at, ++visited) {
                SGridFrame* read = share.failed ? nullptr : share.games[i - share.begin].get();
                if (read != nullptr)
                    visit(*batch[i], *read);
                else
                    visitReadHere(*batch[i]);
            }
            // The share's records and nodes go before the next share is visited.
            share.games.clear();
            share.context.reset();
        }
        for (; at < batch.size(); ++at, ++visited)
            visitReadHere(*batch[at]);
        // The slots of the records read here are found free again only once counted: the next
        // batch takes them instead of new blocks.
        if (readHere)
            collection.app.pools.FreeEmptyPools();
    }
    if (threaded)
        ::malloc_trim(0);
    return visited;
}

} // namespace varnoth
