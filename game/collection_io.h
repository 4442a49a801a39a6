// game/collection_io.h: the collection as a file sees it: a file's bytes loaded into a collection
// (format told, first game read in full, the others scanned, problems listed), a scanned game read
// when it is needed, and the collection saved to a byte sink.
#pragma once

#include "game/loaded_collection.h"
#include "support/byte_sink.h"
#include "support/file_bytes.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

namespace varnoth {

struct CollectionLoadOptions {
    /// Read every game in full, not only the first.
    bool readAll = false;
    /// kFormatPgn or kFormatEch to read the text in that format without looking; -1 tells the
    /// format by GetFileFormat.
    int format = -1;
    /// The threads that loading a PGN or ECH text may use: 0 for as many as there are processors
    /// the program may run on, 1 for the calling thread alone. The games loaded are the same
    /// whatever the number.
    unsigned threads = 0;
    /// With readAll: the kept text ends up packed (LoadedCollection::PackKeptText), and a load on
    /// several threads packs it as it reads, so that the plain text and the trees read from it
    /// are never held in full at once.
    bool packText = false;
};

/// Loads bytes into collection, which must hold no game: the bytes become its kept text, its
/// format is told (GetFileFormat, unless options name one) and its games are read in file
/// order, the first in full and each later one scanned (or, with readAll, read in full), each
/// with its place in the text and change flags kTextCurrent (CollectionReader). The collection's
/// current game is the ECH game that carries the selected mark (null when none does; the window
/// that shows the collection chooses then). app.readErrors is emptied first and then lists the
/// problems met, under fileName
/// ("" for none). Returns the number of games.
int LoadCollection(LoadedCollection& collection, FileBytes bytes, std::string_view fileName,
                   const CollectionLoadOptions& options = {});

/// Loads the collection file at path: its bytes as LoadCollectionFile gives them (a UTF-16 file
/// converted to UTF-8; a failure is shown through app.ui), then LoadCollection with the path as
/// the file's name. Nothing when the file could not be loaded; the collection is then left
/// as it was.
std::optional<int> LoadCollectionFromFile(LoadedCollection& collection,
                                          const std::filesystem::path& path,
                                          const CollectionLoadOptions& options = {});

/// Game index of collection with its moves: a game that was only scanned is read in full from the
/// kept text first (LoadFromRollback).
SGridFrame& GameInFull(LoadedCollection& collection, std::size_t index);

/// Writes every game of collection to out in its format (PGN for a collection without one), as
/// saving does: an unchanged game is copied from the kept text, a game whose header alone changed
/// gets a new header before its kept movetext, and any other game is written from its move tree
/// (a game that was only scanned is read in full first, keeping its change flags). False, with
/// nothing written, when the kept text is packed and cannot be unpacked.
bool SaveCollection(LoadedCollection& collection, ByteSink& out);

} // namespace varnoth
