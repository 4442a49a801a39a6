// game/scanned_games_read.h: reading in full, on several threads, the games of a collection that
// were only scanned, with the same outcome as reading them one after the other.
#pragma once

#include "game/collection_parallel_read.h"
#include "game/loaded_collection.h"

#include <cstddef>
#include <functional>

namespace varnoth {

/// The text read between packings of the kept text when ReadScannedGames packs it as it reads:
/// the plain text of a batch and the trees read from it are held at once (batches four times as
/// large raised the peak after reading every game of an 86 MB collection from 3.0 to 3.2 times
/// the file).
inline constexpr std::size_t kScannedBatchBytes = std::size_t{4} << 20;

/// Reads in full every game of collection that was only scanned and that wanted (when given)
/// accepts, exactly as LoadFromRollback on each of them in collection order does: the same trees,
/// details, bookmarks and stored positions, change flags (a change recorded before stays), reading
/// errors in game order and message boxes; headers, extra tag pairs, serial numbers and places in
/// the text stay. For a PGN collection with a plain kept text the games are shared out among up to
/// threads threads (0: one per processor), each given at least minBytesPerThread of text; each
/// thread reads its games into a context of its own, whose nodes and details then go to the
/// collection's, game by game in order. A game that raised an error or a message box there is
/// read again on the calling thread, which reports it. When every game of the collection has been
/// read afterwards, the kept text ends up packed (LoadedCollection::PackKeptText); for a PGN
/// collection whose games lie in the text in collection order it is packed while the games are
/// read, batchBytes of text at a time, so that its plain text and the trees read from it are never
/// held in full at once. Returns the number of games read.
int ReadScannedGames(LoadedCollection& collection,
                     const std::function<bool(const SGridFrame&)>& wanted = {},
                     unsigned threads = 0, std::size_t minBytesPerThread = kMinBytesPerThread,
                     std::size_t batchBytes = kScannedBatchBytes);

/// What VisitScannedGames hands over for each game: the game, only scanned, and a record read in
/// full from its text, which goes once the visit returns.
using ScannedGameVisit = std::function<void(SGridFrame& game, SGridFrame& read)>;

/// For a command that needs the moves of every game only for a moment: reads each game of
/// collection that was only scanned as ReadScannedGames does (the same trees, reading errors in
/// game order and message boxes), but into a record apart from the game, and calls visit with
/// the two in collection order. The record and its tree go once visit returns; the game stays
/// scanned, its tree, change flags and the kept text as they were. A batch of games of about
/// batchBytes of text is read at a time, shared out among up to threads threads, so that only
/// one batch's trees are ever held. A game whose text lies outside the kept text is not visited,
/// as LoadFromRollback leaves it. Returns the number of games visited.
int VisitScannedGames(LoadedCollection& collection, const ScannedGameVisit& visit,
                      unsigned threads = 0, std::size_t minBytesPerThread = kMinBytesPerThread,
                      std::size_t batchBytes = kScannedBatchBytes);

} // namespace varnoth
