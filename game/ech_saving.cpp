// game/ech_saving.cpp: LoadEchFromRollback and WriteEchGameForSave.
#include "game/ech_saving.h"

#include "game/ech_reader.h"
#include "support/byte_sink.h"

#include <string_view>

namespace varnoth {

namespace {

// Appends text to out.
void Put(ByteSink& out, std::string_view text) {
    out.Write(text.data(), text.size());
}

// The game's text within keptText, or an empty view when its recorded extent does not fit.
std::string_view KeptGameText(const SGridFrame& game, std::string_view keptText) {
    if (game.textLength == 0 || game.textOffset > keptText.size() ||
        game.textLength > keptText.size() - game.textOffset)
        return {};
    return keptText.substr(game.textOffset, game.textLength);
}

} // namespace

void LoadEchFromRollback(SGridFrame& game, std::string_view keptText) {
    if (game.loaded != 0 || keptText.empty() || game.textOffset >= keptText.size())
        return;
    // The reader sees the text up to the end of this game only, when its extent is known.
    std::string_view text = keptText;
    if (!KeptGameText(game, keptText).empty())
        text = keptText.substr(0, game.textOffset + game.textLength);
    Board board = game.app.startBoard;
    std::size_t cursor = game.textOffset;
    std::int16_t changed = 0;
    Do_FileSGF(game, board, kEchReRead, &changed, text, &cursor, /*fileName=*/nullptr,
               /*gameNumber=*/1, /*selectedOut=*/nullptr);
    game.changeFlags = kTextCurrent | (game.changeFlags & kHeaderChanged);
    game.loaded = 1;
}

void WriteEchGameForSave(SGridFrame& game, std::string_view keptText, ByteSink& out) {
    const std::string_view kept = KeptGameText(game, keptText);
    if (!kept.empty() && game.changeFlags == kTextCurrent) {
        Put(out, kept);
        Put(out, "\r\n\r\n");
        return;
    }
    if (game.loaded == 0)
        LoadEchFromRollback(game, keptText);
    // A game without moves or variations has no movetext offset: its kept text after the
    // header is only the closing bracket, which a whole new game replaces just as well.
    if (!kept.empty() && game.changeFlags == (kTextCurrent | kHeaderChanged) &&
        game.movetextOffset > 0 && static_cast<std::size_t>(game.movetextOffset) < kept.size()) {
        game.WriteSGFHeader(out);
        Put(out, kept.substr(static_cast<std::size_t>(game.movetextOffset)));
        Put(out, "\r\n\r\n");
        return;
    }
    game.WriteSGF(out);
}

} // namespace varnoth
