// game/pgn_collection_text.h: the two operations in front of the game readers: telling an ECH
// collection text from a PGN one, and reading a game that was only scanned from the collection's
// kept text.
#pragma once

#include "game/loaded_collection.h"

#include <string_view>

namespace varnoth {

/// kFormatEmpty for an empty text; kFormatEch when the first 100 characters hold a property
/// GM[Chess] or GM[3] ("GM" in capitals, the value compared without regard to case, blanks and
/// line ends inside the brackets left out); otherwise kFormatPgn. Looks at no more than 100
/// characters, so that opening a large file does not read it twice.
int GetFileFormat(std::string_view text);

/// Reads game, which was only scanned (loaded flag 0), from collection.keptText at its text
/// offset, building its move tree; errors go to app.readErrors (without the file name). The
/// game is then loaded and its change flags are FlagsAfterRead of those before: read from the
/// file, keeping a change (of its header) recorded while it was only scanned. Nothing happens
/// without kept text, for a loaded game, or for an offset past the kept text. An ECH collection's
/// game is read by the ECH reader (LoadEchFromRollback).
void LoadFromRollback(LoadedCollection& collection, SGridFrame& game);

/// LoadFromRollback with the parts of a collection it uses: game, only scanned, read in full from
/// text (the kept text of a collection in format) with session as the PGN reader's session (for
/// an ECH text, its line count: PgnReaderSession::EchLines).
/// Several threads may read games of one text at once, each into a context and with a session of
/// its own.
void ReadScannedGame(SGridFrame& game, std::string_view text, int format,
                     PgnReaderSession& session);

/// Whether ReadScannedGame reads game, which a load of text in format only scanned: an ECH game
/// whose text offset lies inside text, a PGN game whose offset lies no further than its end.
bool ReadableScannedGame(const SGridFrame& game, std::string_view text, int format);

} // namespace varnoth
