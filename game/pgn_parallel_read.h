// game/pgn_parallel_read.h: reading every game of a loaded PGN text in full on several threads,
// with the same outcome as reading them one after the other on one.
#pragma once

#include "game/loaded_collection.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace varnoth {

/// The number of processors this process may run on (at least 1).
unsigned AvailableProcessors();

/// The least text a thread is given: a smaller share costs more to hand out than to read.
inline constexpr std::size_t kMinBytesPerThread = 256 * 1024;

/// Reads every game of collection's kept text (plain PGN; the collection holds no game yet, its
/// reader session and app.readErrors are as a load leaves them before the first game) in full,
/// on up to threads threads (each given at least minBytesPerThread of the text), exactly as
/// LoadCollection with readAll does on one: the same games in the same order with the same trees,
/// details, serial numbers, places in the text and change flags, and the same reading errors in
/// game order under fileName. Each thread reads into a context of its own; the games, their nodes
/// and details are handed to collection.app in game order at the end, and the message boxes the
/// threads raised are shown then, on the calling thread (the bracket warning once per load).
///
/// Nothing, with collection and app unchanged, when the text is too small to share out, when
/// the games cannot be told apart without reading them in order (the places where the text is
/// split are not where games begin), or when a thread met a question it cannot answer or ran
/// out of memory: the caller then reads on one thread. Otherwise the number of games.
std::optional<int> ReadPgnGamesInParallel(LoadedCollection& collection, std::string_view fileName,
                                          unsigned threads,
                                          std::size_t minBytesPerThread = kMinBytesPerThread);

} // namespace varnoth
