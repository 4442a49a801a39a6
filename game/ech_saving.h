// game/ech_saving.h: reading a scanned ECH game in full from the kept file text
// (LoadEchFromRollback), and writing a game of an ECH collection for saving, copying what the
// file already holds where that is still right (WriteEchGameForSave).
#pragma once

#include "game/game_record.h"
#include "support/line_count.h"

#include <string_view>

namespace varnoth {

/// Reads game, which an ECH load only scanned (loaded 0), in full from keptText (the whole text
/// of its file as loaded) from its text offset, with the standard start as the work board.
/// Errors go to game.app.readErrors under the game's place in its collection (listNumber).
/// Afterwards the game is loaded and its change flags are FlagsAfterRead of those before: a header
/// edited while the game was only scanned still counts as changed. Nothing happens for a loaded
/// game, an empty keptText or a text offset outside it. lines, when given, counts line numbers
/// over keptText from one re-read to the next (the games of a collection re-read in order then
/// walk its text once, whatever the number of errors); otherwise each error is counted from the
/// start of keptText.
void LoadEchFromRollback(SGridFrame& game, std::string_view keptText, LineCounter* lines = nullptr);

/// How WriteEchGameForSave writes a game.
struct EchGameSave {
    /// The game is its collection's current one, which its header names (WriteSGFHeader).
    bool current = false;
    /// A new header for a game whose header is unchanged but must now name another game as the
    /// file's current one, or no longer name this one.
    bool headerAnew = false;
    /// Another game is written after this one that did not follow it so in the file: text copied
    /// as it stands that ends inside a bracket, as the last game of a file may, gets its ")", so
    /// that the next game is not read as part of it. (A value left open always gets its "]".)
    bool closeOpenEnd = false;
};

/// Writes game as it is to be saved in an ECH collection loaded from keptText. When its text can
/// be copied (TextCanBeCopied, its extent within keptText): with its header unchanged and
/// how.headerAnew false, its text as kept; else a new header (WriteSGFHeader) and its kept text
/// from its movetext on. Otherwise WriteSGF. A scanned game is read
/// in full first wherever anything of it is written anew, so that its root's comment, arrows,
/// bookmark and slot are kept. Each game ends with an empty line.
/// With how.closeOpenEnd, a game whose copied text holds a NUL (which ends the text for a
/// reader) is written up to it, closed there; returned is what its text holds from the NUL on,
/// which the caller writes after the last game, so that it ends the text again and nothing is
/// lost. Otherwise returns an empty view.
std::string_view WriteEchGameForSave(SGridFrame& game, std::string_view keptText, ByteSink& out,
                                     EchGameSave how = {});

} // namespace varnoth
