// game/collection_parallel_read.h: loading the games of a collection text (PGN or ECH) on several
// threads, with the same outcome as reading them one after the other on one.
#pragma once

#include "game/loaded_collection.h"
#include "support/processors.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace varnoth {

/// The least text a thread is given: a smaller share costs more to hand out than to read.
inline constexpr std::size_t kMinBytesPerThread = 256 * 1024;

/// Loads the games of collection's kept text (plain PGN or ECH, as collection.format says; the
/// collection holds no game yet, and its reader session and app.readErrors are as LoadCollection
/// leaves them before the first game) on up to threads threads, each given at least
/// minBytesPerThread of the text, exactly as LoadCollection does on one: every game read in full
/// with readAll, else the first in full and the others scanned (an ECH game that carries the
/// selected mark read in full all the same); the same games in the same order with the same
/// trees, details, serial numbers, places in the text and change flags, the same reading errors
/// under fileName, the same message boxes and the same current game (the last ECH game that
/// carries the selected mark). Each thread reads a piece of the text into a context of its own;
/// the games, their nodes and details are handed to collection.app in game order at the end. A
/// game that raised an error or a message box is read again then, on the calling thread, since
/// its number in the collection was not known before.
///
/// Nothing, with collection and app unchanged, when the text is too small to share out, when
/// the pieces do not join up as one read from the start finds the games (a piece did not begin
/// where a game begins), or when a thread ran out of memory: the caller then reads on one
/// thread. Otherwise the number of games.
///
/// With readAll and packText, the kept text is packed as the games are read, a stretch at a time
/// by each thread, whose plain bytes are then given back; it ends up packed (as
/// LoadedCollection::PackKeptText packs it) and the plain text and the trees read from it are
/// never held in full at once. Text that is read again is put back first.
std::optional<int> LoadGamesInParallel(LoadedCollection& collection, std::string_view fileName,
                                       bool readAll, unsigned threads,
                                       std::size_t minBytesPerThread = kMinBytesPerThread,
                                       bool packText = false);

} // namespace varnoth
