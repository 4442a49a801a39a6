// game/ech_saving.cpp: LoadEchFromRollback and WriteEchGameForSave.
#include "game/ech_saving.h"

#include "game/ech_reader.h"
#include "game/ech_tokens.h"
#include "game/ech_writer.h"
#include "game/kept_game_text.h"
#include "support/byte_sink.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace varnoth {

namespace {

// Appends text to out.
void Put(ByteSink& out, std::string_view text) {
    out.Write(text.data(), text.size());
}

// Appends what closes kept, a game's text copied as it stands, where it ends open, as the last
// game of a file may: the "]" of a value left open (after a backslash of its own when the value
// ends in one that would escape the "]"), always, since the line ends written after the game
// would otherwise become part of the value; with brackets, the ")" of each open bracket, the
// game's own included, so that the next game's "(" is not read as a side line of it. A reader
// reads the game closed so as it read it open.
void PutClosing(ByteSink& out, std::string_view kept, bool brackets) {
    EchTokenizer tokens(kept, 0);
    int open = 0;
    bool openValue = false;
    for (EchToken token = tokens.Next(); token.kind != EchTokenKind::End; token = tokens.Next()) {
        if (token.kind == EchTokenKind::VariationOpen)
            ++open;
        else if (token.kind == EchTokenKind::VariationClose && open > 0)
            --open;
        openValue = token.kind == EchTokenKind::Property && token.offset >= kept.size();
    }
    std::string closing;
    if (openValue) {
        const std::size_t lastOther = kept.find_last_not_of('\\');
        const std::size_t backslashes =
            kept.size() - (lastOther == std::string_view::npos ? 0 : lastOther + 1);
        closing = backslashes % 2 == 1 ? "\\]" : "]";
    }
    if (brackets)
        closing.append(static_cast<std::size_t>(open), ')');
    Put(out, closing);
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

std::string_view WriteEchGameForSave(SGridFrame& game, std::string_view keptText, ByteSink& out,
                                     EchGameSave how) {
    const std::string_view kept = KeptGameText(game, keptText);
    const bool copyable = !kept.empty() && TextCanBeCopied(game);
    // Text copied as it stands. A value left open runs to the end of the text read, so that only
    // the last game read may end in one; only it and a game closed for the next are looked at.
    // A NUL ends the text for a reader: what the game's extent holds from it on goes after the
    // last game when another follows this one, or the games after the NUL would be lost.
    std::string_view heldBack;
    const auto putCopied = [&](std::size_t from) {
        std::string_view text = kept;
        if (const std::size_t nul = kept.find('\0');
            how.closeOpenEnd && nul != std::string_view::npos) {
            heldBack = kept.substr(nul);
            text = kept.substr(0, nul);
        }
        Put(out, text.substr(std::min(from, text.size())));
        if (how.closeOpenEnd || game.textOffset + kept.size() == keptText.size())
            PutClosing(out, text, how.closeOpenEnd);
        Put(out, "\r\n\r\n");
    };
    if (copyable && !how.headerAnew && (game.changeFlags() & kHeaderChanged) == 0) {
        putCopied(0);
        return heldBack;
    }
    if (game.loaded == 0)
        LoadEchFromRollback(game, keptText);
    // A game without moves or variations has no movetext offset: its kept text after the
    // header is only the closing bracket, which a whole new game replaces just as well.
    if (copyable && game.movetextOffset > 0 &&
        static_cast<std::size_t>(game.movetextOffset) < kept.size()) {
        WriteSGFHeader(game, out, how.current);
        putCopied(static_cast<std::size_t>(game.movetextOffset));
        return heldBack;
    }
    WriteSGF(game, out, how.current);
    return {};
}

} // namespace varnoth
