// game/collection_io.cpp: LoadCollection, LoadCollectionFromFile, GameInFull and SaveCollection.
#include "game/collection_io.h"

#include "game/collection_parallel_read.h"
#include "game/collection_reader.h"
#include "game/ech_saving.h"
#include "game/model_context.h"
#include "game/pgn_collection_text.h"
#include "game/pgn_writer.h"
#include "support/load_file.h"

#include <string>
#include <utility>

namespace varnoth {

int LoadCollection(LoadedCollection& collection, FileBytes bytes, std::string_view fileName,
                   const CollectionLoadOptions& options) {
    ModelContext& app = collection.app;
    app.readErrors.RemoveAll();
    collection.keptText = KeptText(std::move(bytes));
    const std::string_view text = collection.keptText.view();
    collection.format = options.format >= 0 ? options.format : GetFileFormat(text);
    collection.pgnSession = PgnReaderSession();
    if (collection.format == kFormatPgn || collection.format == kFormatEch) {
        const unsigned threads = options.threads != 0 ? options.threads : AvailableProcessors();
        if (const std::optional<int> count =
                LoadGamesInParallel(collection, fileName, options.readAll, threads,
                                    kMinBytesPerThread, options.packText))
            return *count;
    }
    CollectionReader reader(app, text, collection.format, std::string(fileName),
                            collection.pgnSession);
    while (auto game = reader.Next(options.readAll || collection.size() == 0))
        collection.Append(std::move(game));
    collection.current = reader.Selected();
    if (options.readAll && options.packText)
        collection.PackKeptText();
    return static_cast<int>(collection.size());
}

std::optional<int> LoadCollectionFromFile(LoadedCollection& collection,
                                          const std::filesystem::path& path,
                                          const CollectionLoadOptions& options) {
    std::optional<FileBytes> bytes = LoadCollectionFile(collection.app.ui, path);
    if (!bytes)
        return std::nullopt;
    return LoadCollection(collection, std::move(*bytes), path.string(), options);
}

SGridFrame& GameInFull(LoadedCollection& collection, std::size_t index) {
    SGridFrame& game = collection[index];
    LoadFromRollback(collection, game);
    return game;
}

bool SaveCollection(LoadedCollection& collection, ByteSink& out) {
    FileBytes scratch;
    const std::string_view kept = collection.keptText.Text(scratch);
    if (kept.empty() && !collection.keptText.empty())
        return false;
    for (std::size_t i = 0; i < collection.size(); ++i) {
        SGridFrame& game = collection[i];
        if (collection.format == kFormatEch) {
            WriteEchGameForSave(game, kept, out);
            continue;
        }
        // Only an unchanged game or a header change can be written without the move tree.
        const std::uint8_t flags = game.changeFlags;
        if (!game.loaded && flags != kTextCurrent && flags != (kTextCurrent | kHeaderChanged)) {
            LoadFromRollback(collection, game);
            game.changeFlags = flags;
        }
        SaveGameAsPGN(out, game, kept);
    }
    return true;
}

} // namespace varnoth
