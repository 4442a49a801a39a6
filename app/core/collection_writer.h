// app/core/collection_writer.h: the games of the main window's collection written out as a file
// holds them: unchanged games copied from the kept file text, changed headers written anew in
// front of kept moves, every other game written from its move tree; and the check for what PGN
// cannot hold.
#pragma once

#include "game/loaded_collection.h"
#include "support/byte_sink.h"

#include <cstddef>
#include <cstdint>

namespace varnoth {

/// What is written.
struct CollectionWrite {
    bool selectedOnly = false;  ///< only the games whose selected flag is set
    int format = kFormatPgn;    ///< kFormatPgn or kFormatEch
    bool longAlgebraic = false; ///< the long layout for PGN games written from their trees
    /// The serial number of the game the loaded ECH file names as current (0 for none): when
    /// that game, or the current game, is copied unchanged into ECH, its header is written anew
    /// so that the file names the game that is current now.
    std::uint32_t fileCurrentSerial = 0;
};

/// Writes the games of collection in order to out as request says. A game is copied from the
/// kept text when the output format is the collection's, its text is known and it is unchanged
/// or only its header changed; a game only scanned is read in full when it must be written
/// from its tree. Runs of kept text reach out as single writes, other bytes in large ones
/// (KeptTextSink). Lines written anew end as the first line of the kept text does, in LF alone
/// when there is none. Returns the number of games written, or -1 (nothing written) when the kept
/// text is packed and cannot be unpacked; *bytes, when given, becomes the number of bytes
/// written.
int WriteCollectionGames(LoadedCollection& collection, const CollectionWrite& request,
                         ByteSink& out, std::size_t* bytes = nullptr);

/// Whether a game that would be written (all, or the selected ones) holds an irregular move or
/// an inner composition, examining each game's tree as it stands with its side lines;
/// *bookmarks is set when an examined game has bookmarks. Stops at the first such game.
bool HasIrregularGames(const LoadedCollection& collection, bool selectedOnly, bool* bookmarks);

} // namespace varnoth
