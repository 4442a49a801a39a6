// game/pgn_writer_save.cpp: SaveGameAsPGN, one game of a collection saved as PGN: copied from
// the loaded text when it is unchanged, a new tag section in front of its kept movetext when
// only its header changed, else written whole.
#include "game/pgn_safe_sink.h"
#include "game/pgn_writer.h"

namespace varnoth {

void SaveGameAsPGN(ByteSink& rawOut, const SGridFrame& game, std::string_view keptText) {
    WriteSafely(rawOut, game, [&](ByteSink& out) {
        const bool sliceInside = !keptText.empty() && game.textLength != 0 &&
                                 game.textOffset <= keptText.size() &&
                                 game.textLength <= keptText.size() - game.textOffset;
        if (sliceInside) {
            const std::string_view own = keptText.substr(game.textOffset, game.textLength);
            if (game.changeFlags == kTextCurrent) {
                out.Write(own.data(), own.size());
                return;
            }
            if (game.changeFlags == (kTextCurrent | kHeaderChanged) && game.movetextOffset >= 0 &&
                static_cast<std::uint32_t>(game.movetextOffset) <= game.textLength) {
                game.WritePGNHeader(out, /*writeAP=*/0, keptText);
                if (game.movetextOffset > 0) {
                    const std::string_view movetext = own.substr(game.movetextOffset);
                    out.Write(movetext.data(), movetext.size());
                }
                return;
            }
        }
        const ModelSettings& settings = game.app.settings;
        game.WritePGN(out, /*variations=*/1, /*glyphs=*/0, settings.pgnExtensions ? 1 : 0,
                      settings.pgnLongAlgebraic ? kPGNLong : kPGNShort, keptText);
    });
}

} // namespace varnoth
