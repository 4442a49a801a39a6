// app/core/collection_writer.cpp: WriteCollectionGames and HasIrregularGames.
#include "app/core/collection_writer.h"

#include "app/core/kept_text_sink.h"
#include "game/ech_saving.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "game/pgn_collection_text.h"
#include "game/pgn_writer.h"
#include "game/scanned_games_read.h"
#include "support/file_bytes.h"

namespace varnoth {

namespace {

// Sets a model setting for the life of the object and puts the old value back.
class SettingOverride {
  public:
    SettingOverride(bool& setting, bool value) : setting_(setting), old_(setting) {
        setting_ = value;
    }
    ~SettingOverride() { setting_ = old_; }
    SettingOverride(const SettingOverride&) = delete;
    SettingOverride& operator=(const SettingOverride&) = delete;

  private:
    bool& setting_;
    bool old_;
};

// Whether lines written anew end in LF alone: when the file's first line does, or there is no
// file text (a new collection).
bool UsesLfLineEnds(std::string_view kept) {
    const std::size_t lf = kept.find('\n');
    return lf == std::string_view::npos || lf == 0 || kept[lf - 1] != '\r';
}

bool Copyable(const SGridFrame& game) {
    return game.textLength != 0 && (game.changeFlags == kTextCurrent ||
                                    game.changeFlags == (kTextCurrent | kHeaderChanged));
}

} // namespace

int WriteCollectionGames(LoadedCollection& collection, const CollectionWrite& request,
                         ByteSink& target, std::size_t* bytes) {
    // The games only scanned that are written from their trees are read first, on every
    // processor; one whose change flags a read would alter is left to be read as it is written.
    if (!collection.keptText.empty()) {
        const bool sameFormat = request.format == collection.format;
        ReadScannedGames(collection, [&](const SGridFrame& game) {
            return (!request.selectedOnly || game.IsSelected()) &&
                   !(sameFormat && Copyable(game)) &&
                   (game.changeFlags == kTextCurrent ||
                    game.changeFlags == (kTextCurrent | kHeaderChanged));
        });
    }
    FileBytes scratch;
    const std::string_view kept = collection.keptText.Text(scratch);
    if (kept.empty() && !collection.keptText.empty())
        return -1;
    KeptTextSink out(target, kept);
    // What is written anew ends its lines as the file does, so that a file is never left with
    // lines of both kinds.
    if (UsesLfLineEnds(kept))
        out.WriteLfLineEnds();
    SettingOverride layout(collection.app.settings.pgnLongAlgebraic, request.longAlgebraic);
    const bool sameFormat = request.format == collection.format;
    int games = 0;
    for (std::size_t i = 0; i < collection.size(); ++i) {
        SGridFrame& game = collection[i];
        if (request.selectedOnly && !game.IsSelected())
            continue;
        const bool copy = !kept.empty() && sameFormat && Copyable(game);
        if (!copy && game.loaded == 0 && !kept.empty()) {
            // Read from the kept text; a header changed while the game was only scanned stays.
            const std::uint8_t flags = game.changeFlags;
            LoadFromRollback(collection, game);
            game.changeFlags = flags;
        }
        if (request.format == kFormatEch) {
            // The file names its current game in that game's header: a header copied from the
            // file must not name a game that is no longer current, nor miss the current one.
            const bool wasNamed =
                request.fileCurrentSerial != 0 && game.serial == request.fileCurrentSerial;
            const bool isCurrent = collection.current == &game;
            const std::uint8_t flags = game.changeFlags;
            if (copy && flags == kTextCurrent && wasNamed != isCurrent)
                game.changeFlags = kTextCurrent | kHeaderChanged;
            WriteEchGameForSave(game, sameFormat ? kept : std::string_view(), out);
            game.changeFlags = flags;
        } else {
            SaveGameAsPGN(out, game, sameFormat ? kept : std::string_view());
        }
        ++games;
    }
    out.Flush();
    if (bytes != nullptr)
        *bytes = out.Written();
    return games;
}

bool HasIrregularGames(const LoadedCollection& collection, bool selectedOnly, bool* bookmarks) {
    int marks = 0;
    for (std::size_t i = 0; i < collection.size(); ++i) {
        const SGridFrame& game = collection[i];
        if (selectedOnly && !game.IsSelected())
            continue;
        if (game.HasIrregularMoves(game.root, 1, &marks)) {
            *bookmarks = marks != 0;
            return true;
        }
    }
    *bookmarks = marks != 0;
    return false;
}

} // namespace varnoth
