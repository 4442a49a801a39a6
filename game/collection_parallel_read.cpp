// game/collection_parallel_read.cpp: LoadGamesInParallel. The text is cut where games probably
// begin; each piece is read on a thread of its own, with a context of its own and a collection
// reader of its own, and the pieces must join up exactly as one read from the start would find
// the games. Their nodes and details then go to the collection's context in game order, and each
// thread makes the records of its games the collection's; the calling thread appends them in
// order.
#include "game/collection_parallel_read.h"

#include "game/collection_reader.h"
#include "game/ech_reader.h"
#include "game/model_context.h"
#include "game/read_thread_context.h"

#include <algorithm>
#include <latch>
#include <malloc.h>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace varnoth {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    return at;
}

// Where a PGN game probably begins at or after from: a '[' that starts a line, after an empty
// line that follows a line not starting with '[' (the end of a movetext). npos when there is
// none. A guess only: the scans check it.
std::size_t LikelyPgnGameStart(std::string_view text, std::size_t from) {
    for (std::size_t at = text.find("\n[", from); at != std::string_view::npos;
         at = text.find("\n[", at + 1)) {
        std::size_t p = at; // the line end before the '['
        if (p > 0 && text[p - 1] == '\r')
            --p;
        if (p == 0 || text[p - 1] != '\n')
            continue; // the line before is not empty
        --p;          // the line end that ends the line before the empty one
        if (p > 0 && text[p - 1] == '\r')
            --p;
        const std::size_t lineEnd = p;
        const std::size_t lineStart = text.rfind('\n', lineEnd == 0 ? 0 : lineEnd - 1);
        const std::size_t first = lineStart == std::string_view::npos ? 0 : lineStart + 1;
        if (first < lineEnd && text[first] != '[')
            return at + 1;
    }
    return std::string_view::npos;
}

// Where an ECH game probably begins at or after from: a "(" that starts a line and whose first
// property is one only a game's root carries. npos when there is none. A guess only: the reads
// check it.
std::size_t LikelyEchGameStart(std::string_view text, std::size_t from) {
    for (std::size_t at = text.find("\n(", from); at != std::string_view::npos;
         at = text.find("\n(", at + 1))
        if (OpensEchGame(text, at + 1))
            return at + 1;
    return std::string_view::npos;
}

std::size_t LikelyGameStart(std::string_view text, int format, std::size_t from) {
    return format == kFormatEch ? LikelyEchGameStart(text, from) : LikelyPgnGameStart(text, from);
}

// ---- Reading the pieces

// One piece of the text, read on a thread of its own from where a game probably begins.
struct Piece {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t from = 0;  // where the piece begins
    std::size_t until = 0; // it takes the games that begin before this
    std::unique_ptr<ReadThreadContext> context;
    // Each game read, or null for one to be read again on the calling thread: one that raised
    // an error or a message box, whose number in the collection was not known here.
    std::vector<std::unique_ptr<SGridFrame>> games;
    // Where each game to be read again begins (its first character) and ends (where the reader
    // went on), in game order; a game read holds its place in the text itself.
    struct Span {
        std::size_t index = 0; // in games
        std::size_t start = 0;
        std::size_t end = 0;
    };
    std::vector<Span> again;
    std::size_t cursor = 0; // where the reading stopped (blanks after the last game not skipped)
    // The last game read here that carries the selected mark (an index in games), or none.
    std::size_t selected = kNone;
    // Set when the piece counts and its details are the collection's: the names its node blocks
    // have in the collection's pools, and the serial number its games follow.
    bool adopt = false;
    std::vector<std::uint32_t> newIds;
    std::uint32_t firstSerial = 0;
    bool unfinished = false;  // its thread ran out of memory making its games the collection's
    bool noMoreGames = false; // the reader found no game at cursor
    bool failed = false;
    // With packing, the packed stretches of the text read, in order from the piece's start to
    // cursor; unpacked is set when a stretch could not be packed.
    std::vector<PackedStretch> stretches;
    bool unpacked = false;
};

// The text read between packings of the kept text while reading. The plain text of a stretch
// stays in memory until it is packed, on every reading thread at once: larger stretches pack a
// little smaller (2 MB by 1 per cent, 4 MB by 1.5) but raise a read's peak memory by more.
constexpr std::size_t kStretchBytes = std::size_t{1} << 20;
// What is never given back of a packed stretch: the end of each, which the reader may look back
// at when it reads on, and the start of every piece but the first, which the thread before it
// reads into when it finds where its own last game ends.
constexpr std::size_t kLookBackBytes = std::size_t{8} << 10;
constexpr std::size_t kReadAcrossBytes = std::size_t{64} << 10;

// Whether game number index (from 0) of the text is read in full, not scanned.
bool InFull(bool readAll, std::size_t index) {
    return readAll || index == 0;
}

// Reads the games of piece, as loading does (firstOfText: the piece begins with the text's first
// game), until a game ends at or after until. With packing (the collection's kept text), the
// text read is packed a stretch at a time and its memory given back. With slabs, node blocks are
// carved from them.
void ReadPiece(const ModelContext& main, std::string_view text, int format,
               std::string_view fileName, bool readAll, bool firstOfText, KeptText* packing,
               std::shared_ptr<NodeSlabs> slabs, Piece& piece) {
    try {
        piece.context = std::make_unique<ReadThreadContext>(main, std::move(slabs));
        ModelContext& app = piece.context->app;
        const CountedPrompts& ui = piece.context->ui;
        PgnReaderSession session;
        CollectionReader reader(app, text, format, std::string(fileName), session);
        reader.GoOnFrom(piece.from, 0);
        // Line numbers go only into reports that are dropped here; counting them from the start
        // of the text would read what other threads give back.
        reader.CountLinesFrom(piece.from);
        std::size_t cursor = piece.from;
        std::size_t stretchFrom = piece.from;
        const std::size_t keepUntil =
            firstOfText ? 0 : std::min(piece.until, piece.from + kReadAcrossBytes);
        StretchPacker packer;
        const auto pack = [&](std::size_t until) {
            const std::size_t releaseUntil = std::min(until, piece.until);
            std::optional<PackedStretch> stretch = packing->PackStretch(
                packer, stretchFrom, until, std::max(stretchFrom, keepUntil),
                releaseUntil > kLookBackBytes ? releaseUntil - kLookBackBytes : 0);
            if (stretch)
                piece.stretches.push_back(std::move(*stretch));
            else
                piece.unpacked = true;
            stretchFrom = until;
        };
        while (SkipBlanks(text, cursor) < piece.until) {
            if (packing != nullptr && cursor - stretchFrom >= kStretchBytes)
                pack(cursor);
            const int prompts = ui.count;
            std::unique_ptr<SGridFrame> game =
                reader.Next(InFull(readAll, firstOfText ? piece.games.size() : 1));
            if (game == nullptr) {
                piece.noMoreGames = true;
                break;
            }
            cursor = reader.Cursor();
            if (reader.ErrorsSeen() || ui.count != prompts) {
                app.readErrors.RemoveAll();
                reader.ForgetErrors();
                piece.again.push_back({piece.games.size(), game->textOffset, cursor});
                piece.games.push_back(nullptr);
                continue;
            }
            if (reader.LastSelected())
                piece.selected = piece.games.size();
            piece.games.push_back(std::move(game));
        }
        // The blanks before the next piece are this one's, so that the pieces' stretches cover
        // the text without a gap.
        if (!piece.noMoreGames && SkipBlanks(text, cursor) == piece.until)
            cursor = piece.until;
        piece.cursor = cursor;
        if (packing != nullptr && cursor > stretchFrom)
            pack(cursor);
        // The list lives until the collection has taken the games, through the read's peak:
        // without the room its growth left over.
        piece.games.shrink_to_fit();
    } catch (...) {
        piece.failed = true;
    }
}

// The pieces of text, each to be read from where a game probably begins; count pieces at most,
// of about the same size.
std::vector<Piece> CutPieces(std::string_view text, int format, unsigned count) {
    std::vector<Piece> pieces(1);
    for (unsigned k = 1; k < count; ++k) {
        const std::size_t want = text.size() / count * k;
        if (want <= pieces.back().from)
            continue;
        const std::size_t at = LikelyGameStart(text, format, want - 1);
        if (at == std::string_view::npos)
            break;
        if (at > pieces.back().from) {
            pieces.emplace_back();
            pieces.back().from = at;
        }
    }
    for (std::size_t k = 0; k < pieces.size(); ++k)
        pieces[k].until = k + 1 < pieces.size() ? pieces[k + 1].from : text.size();
    return pieces;
}

// How many of the pieces read count: those that join up as one read from the start finds the
// games, up to one that found no more games. Nothing when they do not join up or a thread
// failed.
std::optional<std::size_t> JoinedPieces(std::string_view text, const std::vector<Piece>& pieces) {
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (pieces[k].failed)
            return std::nullopt;
        if (pieces[k].noMoreGames)
            return k + 1;
        // The next piece counts only when one read from the start would begin a game exactly
        // where it begins.
        if (k + 1 < pieces.size() && SkipBlanks(text, pieces[k].cursor) != pieces[k + 1].from)
            return std::nullopt;
    }
    return pieces.size();
}

// Hands the nodes and details of piece to collection's context, its first game being game number
// first + 1 with serial number serial + first + 1, and keeps the new names of its nodes.
void AdoptDetails(ModelContext& app, Piece& piece, std::size_t first, std::uint32_t serial) {
    // The piece's games have serial numbers 1, 2, ... in its context, in game order.
    piece.firstSerial = serial + static_cast<std::uint32_t>(first);
    const std::uint32_t firstSerial = piece.firstSerial;
    piece.newIds = MoveReadNodes(piece.context->app, app,
                                 [&](std::uint32_t key) { return firstSerial + key; });
}

// Makes each game read of piece a game of app (whose context holds the piece's nodes and
// details now), on the piece's thread: each record made takes the place the one it replaces
// leaves in the thread's memory.
// A game made already (by an earlier call that ran out of memory) is left as it is.
void AdoptGames(ModelContext& app, Piece& piece) {
    for (std::size_t j = 0; j < piece.games.size(); ++j) {
        if (piece.games[j] == nullptr || &piece.games[j]->app == &app)
            continue;
        const std::uint32_t gameSerial = piece.firstSerial + static_cast<std::uint32_t>(j) + 1;
        auto game =
            std::make_unique<SGridFrame>(app, std::move(*piece.games[j]), gameSerial, piece.newIds);
        piece.games[j] = std::move(game);
    }
}

// The two stages of the threads: each reads its piece, then waits to be told whether its games
// become the collection's, and makes them so.
struct Stages {
    explicit Stages(std::ptrdiff_t pieces) : read(pieces) {}
    std::latch read;     // counted down as each piece has been read (or will not be)
    std::latch adopt{1}; // counted down once the pieces that count are marked (Piece::adopt)
};

// The threads of the pieces, let go on and joined however the calling thread leaves.
struct Workers {
    explicit Workers(Stages& s) : stages(s) {}
    ~Workers() {
        Release();
        for (std::thread& thread : threads)
            thread.join();
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;
    void Release() {
        if (!released)
            stages.adopt.count_down();
        released = true;
    }

    Stages& stages;
    std::vector<std::thread> threads;
    bool released = false;
};

void RunPiece(ModelContext& main, std::string_view text, int format, std::string_view fileName,
              bool readAll, bool firstOfText, KeptText* packing,
              const std::shared_ptr<NodeSlabs>& slabs, Piece& piece, Stages& stages) {
    ReadPiece(main, text, format, fileName, readAll, firstOfText, packing, slabs, piece);
    stages.read.count_down();
    stages.adopt.wait();
    if (!piece.adopt)
        return;
    try {
        AdoptGames(main, piece);
    } catch (...) {
        piece.unfinished = true;
    }
}

// Appends the games of piece to collection in order, first being the number of games before
// them. A game left to be read again is read here by reader (the collection's, on the calling
// thread): its errors and message boxes come in game order. *selected becomes each game that
// carries the selected mark.
void AppendGames(LoadedCollection& collection, CollectionReader& reader, bool readAll, Piece& piece,
                 std::size_t first, SGridFrame** selected) {
    ModelContext& app = collection.app;
    auto again = piece.again.begin();
    for (std::size_t j = 0; j < piece.games.size(); ++j) {
        if (piece.games[j] != nullptr) {
            if (j == piece.selected)
                *selected = piece.games[j].get();
            collection.Append(std::move(piece.games[j]));
            continue;
        }
        const std::size_t index = first + j;
        app.lastGameSerial = piece.firstSerial + static_cast<std::uint32_t>(j);
        const Piece::Span span = *again++;
        reader.GoOnFrom(span.start, static_cast<int>(index));
        std::unique_ptr<SGridFrame> game = reader.Next(InFull(readAll, index));
        if (game == nullptr) {
            // Read on a thread, the game cannot fail to be read here; if it did, it keeps its
            // place.
            game = std::make_unique<SGridFrame>(app);
        } else if (reader.LastSelected()) {
            *selected = game.get();
        }
        game->textOffset = static_cast<std::uint32_t>(span.start);
        game->textLength = static_cast<std::uint32_t>(span.end - span.start);
        game->SetChangeFlags(kTextCurrent);
        collection.Append(std::move(game));
    }
    // Their memory goes now, not when the read ends: the collection holds the games.
    piece.games = std::vector<std::unique_ptr<SGridFrame>>();
    piece.again = std::vector<Piece::Span>();
}

// Puts the text the piece gave back into the kept text again. The text cannot be had without
// it: a failure (the packed bytes are checked) is reported as memory that could not be had.
void RestoreText(KeptText& kept, Piece& piece) {
    for (PackedStretch& stretch : piece.stretches)
        if (!kept.Restore(stretch))
            throw std::bad_alloc();
}

// Whether the plain text is read again after the pieces that count (pieces) have been read: the
// text after their last game is more than blanks (the read at the end may report it), a game is
// to be read again here, or a stretch could not be packed (the text is then packed whole).
bool TextReadAgain(std::string_view text, const std::vector<Piece>& pieces) {
    bool again = SkipBlanks(text, pieces.back().cursor) < text.size();
    for (const Piece& piece : pieces)
        again = again || piece.unpacked || !piece.again.empty();
    return again;
}

// Gives back what is left of the plain text that the pieces packed, when it is not read again:
// the ends of the stretches and the starts of the pieces, kept while the threads read. The blanks
// after the last game stay for the read at the end, and the stretch before them keeps its end,
// which the reader may look back at.
void GiveBackPackedText(KeptText& kept, std::vector<Piece>& pieces) {
    for (Piece& piece : pieces) {
        for (PackedStretch& stretch : piece.stretches) {
            const bool last = &piece == &pieces.back() && &stretch == &piece.stretches.back();
            kept.GiveBack(stretch, last && stretch.until > kLookBackBytes
                                       ? stretch.until - kLookBackBytes
                                       : stretch.until);
        }
    }
}

// Makes the pieces' packed stretches, and the text after the last game packed here, the kept
// text's packed form; else packs it whole, as after a load on one thread.
void PackKeptText(KeptText& kept, std::vector<Piece>& pieces) {
    std::vector<PackedStretch> stretches;
    bool whole = true;
    for (Piece& piece : pieces) {
        whole = whole && !piece.unpacked;
        for (PackedStretch& stretch : piece.stretches)
            stretches.push_back(std::move(stretch));
        piece.stretches.clear();
    }
    const std::size_t tail = pieces.back().cursor;
    if (whole && tail < kept.size()) {
        std::optional<PackedStretch> last = kept.PackStretch(tail, kept.size(), 0, 0);
        whole = last.has_value();
        if (last)
            stretches.push_back(std::move(*last));
    }
    if (whole && kept.AdoptPackedStretches(stretches))
        return;
    for (PackedStretch& stretch : stretches)
        if (!kept.Restore(stretch))
            throw std::bad_alloc();
    kept.Pack();
}

} // namespace

std::optional<int> LoadGamesInParallel(LoadedCollection& collection, std::string_view fileName,
                                       bool readAll, unsigned threads,
                                       std::size_t minBytesPerThread, bool packText) {
    const std::string_view text = collection.keptText.view();
    if (minBytesPerThread == 0)
        minBytesPerThread = 1;
    const std::size_t most = text.size() / minBytesPerThread;
    if (threads > most)
        threads = static_cast<unsigned>(most);
    const int format = collection.format;
    if (threads < 2 || collection.size() != 0 || (format != kFormatPgn && format != kFormatEch))
        return std::nullopt;
    ModelContext& app = collection.app;
    KeptText* const packing = readAll && packText ? &collection.keptText : nullptr;
    std::vector<Piece> pieces = CutPieces(text, format, threads);
    const std::shared_ptr<NodeSlabs> slabs = readAll ? std::make_shared<NodeSlabs>() : nullptr;
    Stages stages(static_cast<std::ptrdiff_t>(pieces.size()));
    std::optional<std::size_t> counted;
    const std::uint32_t serial = app.lastGameSerial;
    std::size_t gameCount = 0;
    {
        Workers workers(stages);
        bool started = true;
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            try {
                workers.threads.emplace_back(RunPiece, std::ref(app), text, format, fileName,
                                             readAll, k == 0, packing, std::cref(slabs),
                                             std::ref(pieces[k]), std::ref(stages));
            } catch (const std::system_error&) {
                // No more threads: the pieces not started will not be read, and nothing counts.
                started = false;
                stages.read.count_down(static_cast<std::ptrdiff_t>(pieces.size() - k));
                break;
            }
        }
        stages.read.wait();
        if (started)
            counted = JoinedPieces(text, pieces);
        // When all the pieces count and the text is not read again, what the threads kept of
        // it goes before the details are brought together.
        if (packing != nullptr && counted == pieces.size() && !TextReadAgain(text, pieces))
            GiveBackPackedText(*packing, pieces);
        // The nodes and details of the pieces that count become the collection's, in game order;
        // then the threads make their games the collection's, each record taking the place the one
        // it replaces leaves in the thread's memory.
        for (std::size_t k = 0; counted && k < *counted; ++k) {
            AdoptDetails(app, pieces[k], gameCount, serial);
            gameCount += pieces[k].games.size();
            pieces[k].adopt = true;
        }
        workers.Release();
    }
    // The text given back is put back where it is read again: all of it when the read is left
    // to one thread, and what the pieces that do not count read; all of it when a game is read
    // again here (its errors' line numbers are counted from the start), when the text after the
    // last game is more than blanks (the read below may report it), or when a stretch could not
    // be packed (the text is then packed whole at the end).
    if (!counted) {
        for (Piece& piece : pieces)
            RestoreText(collection.keptText, piece);
        return std::nullopt;
    }
    for (std::size_t k = *counted; k < pieces.size(); ++k)
        RestoreText(collection.keptText, pieces[k]);
    pieces.resize(*counted);
    if (packing != nullptr && TextReadAgain(text, pieces))
        for (Piece& piece : pieces)
            RestoreText(collection.keptText, piece);
    // What a thread could not finish is finished here; running out of memory here too throws,
    // as reading on one thread would.
    for (Piece& piece : pieces)
        if (piece.unfinished)
            AdoptGames(app, piece);
    collection.Reserve(gameCount);
    // The collection's reader, for the games read again here and the end of the text: it counts
    // line numbers from the start of the text once over all of them.
    CollectionReader reader(app, text, format, std::string(fileName), collection.pgnSession);
    SGridFrame* selected = nullptr;
    std::size_t appended = 0;
    for (Piece& piece : pieces) {
        const std::size_t count = piece.games.size();
        if (count != 0)
            AppendGames(collection, reader, readAll, piece, appended, &selected);
        appended += count;
    }
    collection.current = selected;
    app.lastGameSerial = serial + static_cast<std::uint32_t>(gameCount);
    // Reading changes trees, which empties the node lists of the tree walks.
    app.branchEnds.Clear();
    app.commentNodes.Clear();

    // The reader is asked once more where the games end, as a read from the start does: that
    // call reports text hidden behind an end mark (PGN) or after a NUL (ECH).
    reader.GoOnFrom(pieces.back().cursor, static_cast<int>(gameCount));
    reader.Next(InFull(readAll, gameCount));
    if (packing != nullptr)
        PackKeptText(collection.keptText, pieces);
    // What the threads' contexts and working buffers freed would otherwise stay resident in
    // their heap arenas for as long as the program runs.
    pieces.clear();
    ::malloc_trim(0);
    return static_cast<int>(gameCount);
}

} // namespace varnoth
