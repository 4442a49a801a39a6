// game/clipboard_text.cpp: a game's PGN text with the export options, and whether PGN can hold
// the game whole, for the Copy PGN command.
#include "game/game_record.h"
#include "game/pgn_writer.h"
#include "support/byte_sink.h"

namespace varnoth {

bool PGNTextNeedsWarning(const SGridFrame& game, const PGNExportOptions& options) {
    int bookmarks = 0;
    return game.HasIrregularMoves(game.root(), options.includeVariations, &bookmarks);
}

std::string GamePGNText(const SGridFrame& game, const PGNExportOptions& options,
                        std::string_view keptText) {
    MemorySink sink;
    WritePGN(game, sink, options.includeVariations, options.glyphs, options.extensions,
             options.notation, keptText);
    return std::move(sink.bytes);
}

} // namespace varnoth
