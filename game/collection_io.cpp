// game/collection_io.cpp: LoadCollection, LoadCollectionFromFile, GameInFull and SaveCollection.
#include "game/collection_io.h"

#include "game/collection_file_bytes.h"
#include "game/collection_parallel_read.h"
#include "game/collection_reader.h"
#include "game/ech_saving.h"
#include "game/kept_game_text.h"
#include "game/kept_text_sink.h"
#include "game/model_context.h"
#include "game/pgn_collection_text.h"
#include "game/pgn_writer.h"
#include "game/scanned_games_read.h"
#include "support/load_file.h"

#include <algorithm>
#include <string>
#include <utility>

namespace varnoth {

namespace {

// How the lines of a file's text end, as lines written anew into it are to end.
enum class FileLineEnds { CrLf, Lf, Cr };

// The line ends of kept: those of its first line that ends in LF (CR LF or LF alone); CR alone
// when it holds no LF but a CR; LF alone when it has no line end (a new collection has no text).
FileLineEnds LineEndsOf(std::string_view kept) {
    const std::size_t lf = kept.find('\n');
    if (lf == std::string_view::npos)
        return kept.find('\r') == std::string_view::npos ? FileLineEnds::Lf : FileLineEnds::Cr;
    return lf > 0 && kept[lf - 1] == '\r' ? FileLineEnds::CrLf : FileLineEnds::Lf;
}

// Whether next followed first directly in the text both were read from, and both are copied
// from it, next from its first byte on (its header unchanged): what lay between them in the file
// then lies between them in the save.
bool FollowedInFile(const SGridFrame& first, const SGridFrame& next) {
    return TextCanBeCopied(first) && TextCanBeCopied(next) &&
           (next.changeFlags() & kHeaderChanged) == 0 &&
           first.textOffset + std::uint64_t{first.textLength} == next.textOffset;
}

// Whether next, an ECH game, stood after first in kept, the text both were read from, with
// blanks alone between them: a game that ends open there was read as it ends, the next game
// beginning where its "(" is.
bool EchFollowedInFile(const SGridFrame& first, const SGridFrame& next, std::string_view kept) {
    if (KeptGameText(first, kept).empty() || KeptGameText(next, kept).empty())
        return false;
    const std::uint64_t end = first.textOffset + std::uint64_t{first.textLength};
    return end <= next.textOffset &&
           kept.substr(end, next.textOffset - end).find_first_not_of(" \t\r\n") ==
               std::string_view::npos;
}

} // namespace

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
                                          const CollectionLoadOptions& options,
                                          CollectionFileFailure* failure) {
    CollectionFileFailure ignored;
    CollectionFileFailure& why = failure != nullptr ? *failure : ignored;
    why = CollectionFileFailure::Unreadable;
    std::optional<FileBytes> bytes = LoadCollectionFile(collection.app.ui, path);
    if (!bytes)
        return std::nullopt;
    FileBytes text = CleanCollectionText(std::move(*bytes));
    CollectionLoadOptions told = options;
    if (told.format < 0)
        told.format = OnlyPadding(text.view()) ? kFormatEmpty : GetFileFormat(text.view());
    if (told.format == kFormatEmpty) {
        why = CollectionFileFailure::NotACollection;
        return std::nullopt;
    }
    why = CollectionFileFailure::None;
    return LoadCollection(collection, std::move(text), path.string(), told);
}

SGridFrame& GameInFull(LoadedCollection& collection, std::size_t index) {
    SGridFrame& game = collection[index];
    LoadFromRollback(collection, game);
    return game;
}

std::optional<CollectionSaved> SaveCollection(LoadedCollection& collection, ByteSink& target,
                                              const CollectionSaveOptions& options) {
    const int format = options.format >= 0               ? options.format
                       : collection.format == kFormatEch ? kFormatEch
                                                         : kFormatPgn;
    const bool sameFormat = format == collection.format;
    const auto wanted = [&](const SGridFrame& game) {
        return !options.selectedOnly || game.IsSelected();
    };
    // The games only scanned that are written from their trees are read first, on every
    // processor; a change recorded before a read stays recorded (FlagsAfterRead).
    if (!collection.keptText.empty()) {
        ReadScannedGames(collection, [&](const SGridFrame& game) {
            return wanted(game) && !(sameFormat && TextCanBeCopied(game));
        });
    }
    FileBytes scratch;
    const std::string_view kept = collection.keptText.Text(scratch);
    if (kept.empty() && !collection.keptText.empty())
        return std::nullopt;
    KeptTextSink out(target, kept);
    // What is written anew ends its lines as the file does, so that a file is never left with
    // lines of two kinds.
    if (options.lineEndsOfFile) {
        const FileLineEnds ends = LineEndsOf(kept);
        if (ends == FileLineEnds::Lf)
            out.WriteLfLineEnds();
        else if (ends == FileLineEnds::Cr)
            out.WriteCrLineEnds();
    }
    const std::string_view ownText = sameFormat ? kept : std::string_view();
    // The whole collection saved in its file's format keeps what the file holds outside its
    // games, as it stands: the blank lines before them, and after them the text that was not
    // read (behind an end mark), so that a save loses nothing of the file and the error list
    // that told of that text stays true. A save of some games, or in the other format, writes
    // the games alone.
    const KeptTextEdges edges = !options.selectedOnly && sameFormat
                                    ? KeptTextOutsideGames(kept, collection.gamesEnd)
                                    : KeptTextEdges{};
    out.Write(edges.front.data(), edges.front.size());
    CollectionSaved saved;
    const SGridFrame* previous = nullptr;
    std::size_t next = 0; // the next game written after the one at i, or the collection's size
    // What an ECH game's text held from a NUL on, held back for the end (WriteEchGameForSave).
    std::string_view heldBack;
    for (std::size_t i = 0; i < collection.size(); ++i) {
        SGridFrame& game = collection[i];
        if (!wanted(game))
            continue;
        // A game copied as it stands may end as only the last game of a file may: without a
        // line end, inside a comment or side line, without a termination (tag pairs alone). A
        // game after it that did not follow it so in the file begins on a line of its own, after
        // what closes the one before: "*[Event" would be one token, an open comment would take
        // the games after it, and tag pairs after tag pairs would be one game. Two games that
        // followed each other in the file, both copied, stay as they were read.
        if (saved.games > 0 && !(sameFormat && FollowedInFile(*previous, game))) {
            if (format == kFormatPgn && CopiedAsItStands(*previous, ownText))
                CloseCopiedGame(out, *previous, ownText, out.AtLineStart());
            if (!out.AtLineStart())
                out.Write("\r\n", 2);
        }
        if (format == kFormatEch) {
            // The file names its current game in that game's header: a header copied from the
            // file must not name a game that is no longer current, nor miss the current one.
            const bool current = collection.current == &game;
            const bool named =
                options.fileCurrentSerial != 0 && game.serial == options.fileCurrentSerial;
            // A game copied as it stands is closed where it ends open, as the last game of a
            // file may, when a game that did not follow it so in the file comes after it.
            for (next = std::max(next, i + 1); next < collection.size(); ++next)
                if (wanted(collection[next]))
                    break;
            const bool closeOpenEnd =
                next < collection.size() && !EchFollowedInFile(game, collection[next], ownText);
            const std::string_view held =
                WriteEchGameForSave(game, ownText, out,
                                    {.current = current,
                                     .headerAnew = options.nameCurrentGame && named != current,
                                     .closeOpenEnd = closeOpenEnd});
            if (!held.empty())
                heldBack = held;
        } else {
            SaveGameAsPGN(out, game, ownText, options.longAlgebraic);
        }
        previous = &game;
        ++saved.games;
    }
    out.Write(heldBack.data(), heldBack.size());
    out.Write(edges.tail.data(), edges.tail.size());
    out.Flush();
    saved.bytes = out.Written();
    return saved;
}

} // namespace varnoth
