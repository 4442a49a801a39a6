// app/core/pgn_copy.h: the Copy PGN command's work on one game: the question before a game that
// PGN cannot hold whole, then its PGN text on the clipboard or in the game-file viewer, with the
// messages that tell how it went.
#pragma once

#include "game/model_settings.h"

#include <string_view>

namespace varnoth {

class SGridFrame;
class TextClipboard;

/// Writes game as PGN with the export options (side lines, glyphs, "%" codes and layout as the
/// options say; keptText is the loaded PGN file's text, empty when there is none). First, when
/// the game (its main line, or with side lines when they are included) holds an irregular move
/// or an inner composition, asks through the game's context whether to go on; "No" writes
/// nothing. With preview the bytes go unchanged into a new file "PG*.pgn" in the temporary
/// folder, handed to the "FileViewer" program (the file stays for the viewer); otherwise the
/// text goes to clipboard as UTF-8 (each line that is not valid UTF-8 read as Windows-1252) and
/// the user is told its length. Failures are told the user; the game never changes.
void CopyGamePGN(const SGridFrame& game, const PGNExportOptions& options, std::string_view keptText,
                 TextClipboard& clipboard);

} // namespace varnoth
