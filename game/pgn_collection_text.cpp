// game/pgn_collection_text.cpp: GetFileFormat and LoadFromRollback.
#include "game/pgn_collection_text.h"

#include "game/ech_saving.h"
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

void LoadFromRollback(LoadedCollection& collection, SGridFrame& game) {
    const std::string_view text = collection.keptText.view();
    if (collection.format == kFormatEch) {
        LoadEchFromRollback(game, text);
        return;
    }
    if (text.empty() || game.loaded || collection.format != kFormatPgn ||
        game.textOffset > text.size())
        return;
    ModelContext& app = collection.app;
    Board board = app.startBoard;
    std::size_t cursor = game.textOffset;
    int count = 0, errorsSeen = 0;
    std::int16_t changed = 0;
    Do_FilePGN(game, board, kPgnReRead, &changed, "", text, &cursor, &count, &errorsSeen,
               collection.pgnSession);
    game.changeFlags = kTextCurrent | (game.changeFlags & kHeaderChanged);
    game.loaded = 1;
}

} // namespace varnoth
