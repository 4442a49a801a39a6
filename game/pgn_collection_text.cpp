// game/pgn_collection_text.cpp: GetFileFormat, and reading a scanned game from the kept text.
#include "game/pgn_collection_text.h"

#include "game/ech_saving.h"
#include "game/kept_game_text.h"
#include "game/pgn_reader.h"

#include <cctype>
#include <string>

namespace varnoth {

int GetFileFormat(std::string_view text) {
    if (text.empty())
        return kFormatEmpty;
    // Every character looked at uses up one of the 100.
    const std::size_t limit = text.size() < 100 ? text.size() : 100;
    std::size_t p = 0;
    while (p < limit) {
        if (!(text[p] == 'G' && p + 1 < limit && text[p + 1] == 'M')) {
            ++p;
            continue;
        }
        p += 2;
        while (p < limit && text[p] != '[')
            ++p;
        while (p < limit && text[p] == '[')
            ++p;
        std::string value;
        while (p < limit && text[p] != ']') {
            if (text[p] != '\r' && text[p] != '\n' && text[p] != ' ')
                value += static_cast<char>(std::tolower(static_cast<unsigned char>(text[p])));
            ++p;
        }
        if (p < limit && (value == "chess" || value == "3"))
            return kFormatEch;
    }
    return kFormatPgn;
}

bool ReadableScannedGame(const SGridFrame& game, std::string_view text, int format) {
    if (game.loaded != 0 || text.empty())
        return false;
    if (format == kFormatEch)
        return game.textOffset < text.size();
    return format == kFormatPgn && game.textOffset <= text.size();
}

void ReadScannedGame(SGridFrame& game, std::string_view text, int format,
                     PgnReaderSession& session) {
    if (format == kFormatEch) {
        // Line numbers are counted on from the last game re-read from this text.
        session.Begin(text, false);
        LoadEchFromRollback(game, text, &session.EchLines());
        return;
    }
    if (!ReadableScannedGame(game, text, format))
        return;
    // The read marks the tree as changed while it builds it; what counts is what was recorded
    // before.
    const std::uint8_t before = game.changeFlags();
    Board board = game.app.startBoard;
    std::size_t cursor = game.textOffset;
    // Errors name the game by its place in its collection.
    int count = static_cast<int>(game.listNumber) - 1, errorsSeen = 0;
    std::int16_t changed = 0;
    Do_FilePGN(game, board, kPgnReRead, &changed, "", text, &cursor, &count, &errorsSeen, session);
    game.SetChangeFlags(FlagsAfterRead(before));
    game.loaded = 1;
}

void LoadFromRollback(LoadedCollection& collection, SGridFrame& game) {
    ReadScannedGame(game, collection.keptText.view(), collection.format, collection.pgnSession);
}

} // namespace varnoth
