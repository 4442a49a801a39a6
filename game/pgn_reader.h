// game/pgn_reader.h: Do_FilePGN, the PGN reader: one game of a collection's text read into a
// game record, fully, as a scan (header and extent only), or again from the kept text.
#pragma once

#include "game/board_codes.h"
#include "game/game_record.h"
#include "game/pgn_reader_session.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varnoth {

/// The caption of the reader's message box (the one about unbalanced variation brackets).
inline constexpr const char* kPgnReaderCaption = "Do_FilePGN()";

// Reading modes.
inline constexpr int kPgnFullRead = 0; // header and move tree
inline constexpr int kPgnScan = 1;     // header and extent only: no move is played
inline constexpr int kPgnReRead = 2;   // the move tree of a scanned game; its header stays

/// Reads the game whose text starts at *cursor in text (the whole loaded text, of which nothing
/// past text.size() or a 0x1A end mark is read) into game, a new game or, for kPgnReRead, the
/// game scanned from this text before. board must hold the standard start position; the moves
/// are played on it. *changed is set to 1 when a move changes the tree. fileName (empty when there
/// is none) names the file in error messages. *gameCount is the number of games read so far (for a
/// re-read, the game's place in its collection less one); the game's number in messages is that
/// + 1.
///
/// Returns 0, changing nothing, when from *cursor on the text holds no game: only blanks, tabs,
/// CR and LF, or text with neither a tag pair nor a move token. Otherwise returns 1, also when
/// errors were found: *cursor is then where the next game begins (its "[" or the end of the
/// text), *gameCount the game's number, and game.movetextOffset the distance from the game's
/// first character (a leading byte-order mark counts) to its first character after the tag
/// section, or to its end when it has no movetext. Errors go to app.readErrors and set
/// *errorsSeen to 1; unbalanced variation brackets are shown in a message box once per loaded
/// text, and added to app.readErrors each time. When the text stops at a 0x1A end mark with more
/// than blanks, end marks and NUL bytes after it, the call that returns 0 there adds a warning
/// (once per loaded text) that the rest was not read.
///
/// session holds what the reader knows of the loaded text from one call to the next (line
/// numbers, the end mark, whether the bracket box was shown); it starts afresh for a new text or
/// when a full read or scan starts with *gameCount 0. Calls that share a session must not run at
/// once; readers with sessions of their own may run on different threads, each with its own
/// ModelContext.
int Do_FilePGN(SGridFrame& game, Board& board, int mode, std::int16_t* changed,
               std::string_view fileName, std::string_view text, std::size_t* cursor,
               int* gameCount, int* errorsSeen, PgnReaderSession& session);

} // namespace varnoth
