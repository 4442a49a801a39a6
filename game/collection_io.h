// game/collection_io.h: the collection as a file sees it: a file's bytes loaded into a collection
// (format told, first game read in full, the others scanned, problems listed), a scanned game read
// when it is needed, and the collection saved to a byte sink, as every save and export does.
#pragma once

#include "game/loaded_collection.h"
#include "support/byte_sink.h"
#include "support/file_bytes.h"

#include <cstddef>
#include <cstdint>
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

/// Why LoadCollectionFromFile loaded nothing.
enum class CollectionFileFailure {
    None,
    Unreadable,     ///< the file could not be read (shown through app.ui)
    NotACollection, ///< the file holds nothing that is PGN or ECH
};

/// Loads the collection file at path: its bytes as LoadCollectionFile gives them (a UTF-16 file
/// converted to UTF-8; a failure is shown through app.ui), made ready by CleanCollectionText,
/// then LoadCollection with the path as the file's name. Unless options name a format, a file
/// of padding alone (OnlyPadding) or of no format GetFileFormat knows is refused. Nothing when
/// the file could not be loaded, *failure (when given) then saying why; the collection is then
/// left as it was.
std::optional<int> LoadCollectionFromFile(LoadedCollection& collection,
                                          const std::filesystem::path& path,
                                          const CollectionLoadOptions& options = {},
                                          CollectionFileFailure* failure = nullptr);

/// Game index of collection with its moves: a game that was only scanned is read in full from the
/// kept text first (LoadFromRollback).
SGridFrame& GameInFull(LoadedCollection& collection, std::size_t index);

/// How SaveCollection writes.
struct CollectionSaveOptions {
    /// kFormatPgn or kFormatEch; -1 for the collection's own (PGN for a collection without one).
    int format = -1;
    /// Only the games whose selected flag is set.
    bool selectedOnly = false;
    /// The long layout for PGN games written from their trees.
    bool longAlgebraic = false;
    /// Lines written anew end as the lines of the kept text do: as its first line that ends in
    /// LF (CR LF or LF alone), in CR alone when it holds CR but no LF, in LF alone when it has
    /// no line end (or there is none), so that a file is never left with lines of two kinds;
    /// off, in CR LF as the writers write them.
    bool lineEndsOfFile = false;
    /// ECH: the file written names collection.current as its current game: a game copied from
    /// the kept text whose being named there (its serial number is fileCurrentSerial) differs
    /// from its being current now gets a new header. Off, headers are copied as they stand.
    bool nameCurrentGame = false;
    /// The serial number of the game the loaded file names as its current one (0 for none).
    std::uint32_t fileCurrentSerial = 0;
};

/// What SaveCollection wrote.
struct CollectionSaved {
    int games = 0;         ///< the number of games written
    std::size_t bytes = 0; ///< the number of bytes written
};

/// Writes the games of collection (all, or the selected ones) in order to out in options.format.
/// A game whose text can be copied (TextCanBeCopied) is copied from the kept text when the format
/// is the collection's, with a new header in front of its kept movetext when its header changed;
/// any other game is written from its move tree, a game only scanned being read in full first
/// (those on every processor before writing begins). Runs of kept text reach out as single
/// writes, other bytes in large ones (KeptTextSink). All the games in the collection's format are
/// the whole file: then what the kept text holds outside its games (KeptTextOutsideGames) is
/// written as it stands, its front before the games and its tail after them. Nothing, with
/// nothing written, when the kept text is packed and cannot be unpacked.
std::optional<CollectionSaved> SaveCollection(LoadedCollection& collection, ByteSink& out,
                                              const CollectionSaveOptions& options = {});

} // namespace varnoth
