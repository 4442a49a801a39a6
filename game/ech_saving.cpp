// game/ech_saving.cpp: LoadEchFromRollback and WriteEchGameForSave.
#include "game/ech_saving.h"

#include "game/ech_reader.h"
#include "game/ech_writer.h"
#include "game/kept_game_text.h"
#include "support/byte_sink.h"

#include <string_view>

namespace varnoth {

namespace {

// Appends text to out.
void Put(ByteSink& out, std::string_view text) {
    out.Write(text.data(), text.size());
}

} // namespace

void LoadEchFromRollback(SGridFrame& game, std::string_view keptText, LineCounter* lines) {
    if (game.loaded != 0 || keptText.empty() || game.textOffset >= keptText.size())
        return;
    // The reader sees the text up to the end of this game only, when its extent is known.
    std::string_view text = keptText;
    if (!KeptGameText(game, keptText).empty())
        text = keptText.substr(0, game.textOffset + game.textLength);
    // The read marks the tree as changed while it builds it; what counts is what was recorded
    // before.
    const std::uint8_t before = game.changeFlags();
    Board board = game.app.startBoard;
    std::size_t cursor = game.textOffset;
    std::int16_t changed = 0;
    Do_FileSGF(game, board, kEchReRead, &changed, text, &cursor, /*fileName=*/nullptr,
               static_cast<int>(game.listNumber), /*selectedOut=*/nullptr, lines);
    game.SetChangeFlags(FlagsAfterRead(before));
    game.loaded = 1;
}

void WriteEchGameForSave(SGridFrame& game, std::string_view keptText, ByteSink& out,
                         EchGameSave how) {
    const std::string_view kept = KeptGameText(game, keptText);
    const bool copyable = !kept.empty() && TextCanBeCopied(game);
    if (copyable && !how.headerAnew && (game.changeFlags() & kHeaderChanged) == 0) {
        Put(out, kept);
        Put(out, "\r\n\r\n");
        return;
    }
    if (game.loaded == 0)
        LoadEchFromRollback(game, keptText);
    // A game without moves or variations has no movetext offset: its kept text after the
    // header is only the closing bracket, which a whole new game replaces just as well.
    if (copyable && game.movetextOffset > 0 &&
        static_cast<std::size_t>(game.movetextOffset) < kept.size()) {
        WriteSGFHeader(game, out, how.current);
        Put(out, kept.substr(static_cast<std::size_t>(game.movetextOffset)));
        Put(out, "\r\n\r\n");
        return;
    }
    WriteSGF(game, out, how.current);
}

} // namespace varnoth
