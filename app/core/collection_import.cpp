// app/core/collection_import.cpp: games of other texts read in full (ReadGamesInFull) and
// CollectionCommands::ImportFiles, which inserts those of files after a game of the collection.
#include "app/core/collection_commands.h"
#include "game/collection_reader.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "game/pgn_collection_text.h"
#include "support/load_file.h"
#include "support/str_format.h"
#include "support/ui_services.h"

#include <algorithm>
#include <cstring>

namespace varnoth {

namespace {

// A file that holds NUL bytes is UTF-16 text without a byte-order mark (or damaged): its NUL,
// 0xFE and 0xFF bytes are dropped, as loading a collection does. Any other text stays as it is.
std::string ImportText(const FileBytes& bytes) {
    const char* data = bytes.data();
    std::string text(data, bytes.size());
    if (std::memchr(data, '\0', bytes.size()) != nullptr)
        std::erase_if(text, [](char c) { return c == '\0' || c == '\xFE' || c == '\xFF'; });
    return text;
}

} // namespace

PastedGames ReadGamesInFull(ModelContext& model, std::string_view text, int format,
                            const std::string& name) {
    PastedGames read;
    PgnReaderSession session;
    CollectionReader reader(model, text, format, name, session);
    while (std::unique_ptr<SGridFrame> game = reader.Next(true)) {
        DetachPastedGame(*game);
        read.push_back(std::move(game));
    }
    return read;
}

void DetachPastedGame(SGridFrame& game) {
    game.textOffset = 0;
    game.textLength = 0;
    game.movetextOffset = 0;
    game.SetChangeFlags(kTreeChanged | kHeaderChanged);
    game.SetSelected(0);
}

std::optional<std::size_t> CollectionCommands::ImportFiles(const std::vector<std::string>& paths,
                                                           std::size_t after) {
    ModelContext& model = shown_.Model();
    LoadedCollection& games = Games();
    constexpr const char* caption = "CollImport()";
    model.readErrors.RemoveAll();
    std::optional<std::size_t> result;
    for (const std::string& path : paths) {
        if (path.empty())
            continue;
        const std::optional<FileBytes> bytes = LoadCollectionFile(model.ui, path);
        if (!bytes)
            continue;
        const std::string text = ImportText(*bytes);
        const int format = GetFileFormat(text);
        if (format != kFormatPgn && format != kFormatEch) {
            services_.ui.MessageBox(
                strformat("'%s'\r\n\r\nFile is not recognised as being either a PGN or ECH file",
                          path.c_str()),
                caption, MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        shown_.Display().ResetMovePaneScroll();
        // The file's text is not kept: its games are written from their trees when saved.
        PastedGames read = ReadGamesInFull(model, text, format, path);
        // The file's games go directly after the given game in file order, all in one step.
        const int count = static_cast<int>(read.size());
        games.InsertAll(after + 1, std::move(read));
        result.reset();
        if (count == 0)
            continue;
        result = after + 1;
        shown_.Document().modified = true;
        services_.ui.MessageBox(
            count == 1
                ? strformat("'%s'\n\nFile imported.\r\n1 game was loaded.", path.c_str())
                : strformat("'%s'\n\nFile imported.\r\n%d games were loaded.", path.c_str(), count),
            caption, MB_OK | MB_ICONINFORMATION);
    }
    if (!model.readErrors.IsEmpty())
        model.readErrors.Display(model.ui, model.settings.tempDirectory, "Varnoth",
                                 model.settings.fileViewer);
    return result;
}

} // namespace varnoth
