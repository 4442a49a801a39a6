// game/pgn_parallel_read.cpp: ReadPgnGamesInParallel. The text is cut where games probably
// begin; each piece is scanned on a thread of its own to find where its games begin and end, and
// the pieces must join up exactly as one scan from the start would find them. The games are
// then shared out by size and read in full, each thread with a context of its own, and handed
// to the collection in game order.
#include "game/pgn_parallel_read.h"

#include "game/model_context.h"
#include "game/pgn_reader.h"

#include <memory>
#include <sched.h>
#include <string>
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

// Where a game probably begins at or after from: a '[' that starts a line, after an empty line
// that follows a line not starting with '[' (the end of a movetext). npos when there is none.
// A guess only: the scans check it.
std::size_t LikelyGameStart(std::string_view text, std::size_t from) {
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

// The prompts of a thread: counted, never shown. The game that raised one is read again on the
// calling thread, which shows it.
class CountedPrompts final : public UiServices {
  public:
    int MessageBox(std::string_view, std::string_view, unsigned) override {
        ++count;
        return IDOK;
    }
    bool ChoosePromotion(int&) override {
        ++count;
        return false;
    }

    int count = 0;
};

// A context of one thread, with the settings of the one it reads for.
struct ThreadContext {
    explicit ThreadContext(const ModelContext& main) : app(ui) {
        app.settings = main.settings;
        app.openings = main.openings;
    }
    CountedPrompts ui;
    ModelContext app;
};

// ---- Reading the pieces

// One piece of the text, read on a thread of its own from where a game probably begins.
struct Piece {
    std::size_t from = 0;  // where the piece begins
    std::size_t until = 0; // it takes the games that begin before this
    std::unique_ptr<ThreadContext> context;
    // Each game read, or null for one to be read again on the calling thread: one that raised
    // an error or a message box, whose number in the collection was not known here.
    std::vector<std::unique_ptr<SGridFrame>> games;
    std::vector<std::size_t> starts; // where each game begins (its first character)
    std::vector<std::size_t> ends;   // where each game ends (where the reader went on)
    std::size_t cursor = 0;          // where the reading stopped
    bool noMoreGames = false;        // the reader found no game at cursor
    bool failed = false;
};

// The reading mode of game number index (from 0) of the text.
int ModeOf(bool readAll, std::size_t index) {
    return readAll || index == 0 ? kPgnFullRead : kPgnScan;
}

// Reads the games of piece, as loading does (firstIndex: the index the piece's first game has if
// the piece begins with the text's first game, else none), until a game ends at or after until.
void ReadPiece(const ModelContext& main, std::string_view text, std::string_view fileName,
               bool readAll, bool firstOfText, Piece& piece) {
    try {
        piece.context = std::make_unique<ThreadContext>(main);
        ModelContext& app = piece.context->app;
        const CountedPrompts& ui = piece.context->ui;
        PgnReaderSession session;
        std::size_t cursor = piece.from;
        int count = 0;
        while (cursor < piece.until) {
            const std::size_t start = SkipBlanks(text, cursor);
            std::size_t next = start;
            auto game = std::make_unique<SGridFrame>(app);
            Board board = app.startBoard;
            int errorsSeen = 0;
            std::int16_t changed = 0;
            const int prompts = ui.count;
            const int mode = ModeOf(readAll, firstOfText ? static_cast<std::size_t>(count) : 1);
            if (!Do_FilePGN(*game, board, mode, &changed, fileName, text, &next, &count,
                            &errorsSeen, session) ||
                next <= start) {
                piece.noMoreGames = true;
                break;
            }
            piece.starts.push_back(start);
            piece.ends.push_back(next);
            cursor = next;
            if (errorsSeen != 0 || !app.readErrors.IsEmpty() || ui.count != prompts) {
                app.readErrors.RemoveAll();
                piece.games.push_back(nullptr);
                continue;
            }
            game->textOffset = static_cast<std::uint32_t>(start);
            game->textLength = static_cast<std::uint32_t>(next - start);
            game->changeFlags = kTextCurrent;
            piece.games.push_back(std::move(game));
        }
        piece.cursor = cursor;
    } catch (...) {
        piece.failed = true;
    }
}

// Reads the pieces on threads; true when they join up as one read from the start finds the
// games, the pieces after one that found no more games being dropped.
bool ReadPieces(const ModelContext& main, std::string_view text, std::string_view fileName,
                bool readAll, unsigned count, std::vector<Piece>& pieces) {
    pieces.resize(1);
    for (unsigned k = 1; k < count; ++k) {
        const std::size_t want = text.size() / count * k;
        if (want <= pieces.back().from)
            continue;
        const std::size_t at = LikelyGameStart(text, want - 1);
        if (at == std::string_view::npos)
            break;
        if (at > pieces.back().from) {
            pieces.emplace_back();
            pieces.back().from = at;
        }
    }
    for (std::size_t k = 0; k < pieces.size(); ++k)
        pieces[k].until = k + 1 < pieces.size() ? pieces[k + 1].from : text.size();
    std::vector<std::thread> threads;
    for (std::size_t k = 0; k < pieces.size(); ++k)
        threads.emplace_back(ReadPiece, std::cref(main), text, fileName, readAll, k == 0,
                             std::ref(pieces[k]));
    for (std::thread& thread : threads)
        thread.join();
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (pieces[k].failed)
            return false;
        if (pieces[k].noMoreGames) {
            pieces.resize(k + 1);
            return true;
        }
        // The next piece counts only when one read from the start would begin a game exactly
        // where it begins.
        if (k + 1 < pieces.size() && pieces[k].cursor != pieces[k + 1].from)
            return false;
    }
    return true;
}

// Hands the games of piece, with their nodes and details, to collection, its first game being
// game number first + 1 with serial number serial + first + 1. A game left to be read again is
// read here, with the collection's context and reader session: its errors and message boxes
// come in game order.
// True when the piece's last game was read here.
bool HandOver(LoadedCollection& collection, std::string_view fileName, bool readAll, Piece& piece,
              std::size_t first, std::uint32_t serial) {
    ModelContext& app = collection.app;
    ModelContext& from = piece.context->app;
    const std::vector<std::uint32_t> newIds = app.pools.AdoptBlocks(from.pools);
    const auto rename = [&](std::uint32_t node) { return NodePools::RenameNode(node, newIds); };
    const auto keep = [](const auto*) {};
    from.preTexts.MoveEntriesTo(app.preTexts, rename, keep);
    from.comments.MoveEntriesTo(app.comments, rename, keep);
    from.arrows.MoveEntriesTo(app.arrows, rename, keep);
    from.composed.MoveEntriesTo(app.composed, rename, keep);
    from.branches.MoveEntriesTo(app.branches, rename, keep);
    // The piece's games have serial numbers 1, 2, ... in its context, in game order.
    const std::uint32_t firstSerial = serial + static_cast<std::uint32_t>(first);
    from.lines.MoveEntriesTo(
        app.lines, [&](std::uint32_t key) { return firstSerial + key; },
        [&](SBranchDetails* line) {
            line->first = rename(line->first);
            line->last = rename(line->last);
        });
    const std::string name(fileName);
    bool lastReadHere = false;
    for (std::size_t j = 0; j < piece.games.size(); ++j) {
        const std::uint32_t gameSerial = firstSerial + static_cast<std::uint32_t>(j) + 1;
        if (piece.games[j] != nullptr) {
            collection.Append(
                std::make_unique<SGridFrame>(app, std::move(*piece.games[j]), gameSerial, newIds));
            piece.games[j].reset();
            lastReadHere = false;
            continue;
        }
        const std::size_t index = first + j;
        app.lastGameSerial = gameSerial - 1;
        auto game = std::make_unique<SGridFrame>(app);
        Board board = app.startBoard;
        std::size_t cursor = piece.starts[j];
        int count = static_cast<int>(index);
        int errorsSeen = 0;
        std::int16_t changed = 0;
        Do_FilePGN(*game, board, ModeOf(readAll, index), &changed, name, collection.keptText.view(),
                   &cursor, &count, &errorsSeen, collection.pgnSession);
        game->textOffset = static_cast<std::uint32_t>(piece.starts[j]);
        game->textLength = static_cast<std::uint32_t>(piece.ends[j] - piece.starts[j]);
        game->changeFlags = kTextCurrent;
        collection.Append(std::move(game));
        lastReadHere = true;
    }
    piece.games.clear();
    return lastReadHere;
}

} // namespace

unsigned AvailableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware > 0 ? hardware : 1;
}

std::optional<int> LoadPgnGamesInParallel(LoadedCollection& collection, std::string_view fileName,
                                          bool readAll, unsigned threads,
                                          std::size_t minBytesPerThread) {
    const std::string_view text = collection.keptText.view();
    if (minBytesPerThread == 0)
        minBytesPerThread = 1;
    const std::size_t most = text.size() / minBytesPerThread;
    if (threads > most)
        threads = static_cast<unsigned>(most);
    if (threads < 2 || collection.size() != 0 || collection.format != kFormatPgn)
        return std::nullopt;
    ModelContext& app = collection.app;
    std::vector<Piece> pieces;
    if (!ReadPieces(app, text, fileName, readAll, threads, pieces))
        return std::nullopt;

    const std::uint32_t serial = app.lastGameSerial;
    std::size_t gameCount = 0;
    bool lastReadHere = false;
    for (Piece& piece : pieces) {
        if (!piece.starts.empty())
            lastReadHere = HandOver(collection, fileName, readAll, piece, gameCount, serial);
        gameCount += piece.starts.size();
    }
    app.lastGameSerial = serial + static_cast<std::uint32_t>(gameCount);
    // The move entry state is left as the last game's read leaves it.
    if (!lastReadHere) {
        const MoveEntryState& entry = pieces.back().context->app.entry;
        app.entry.from = entry.from;
        app.entry.to = entry.to;
        app.entry.moveMessage = entry.moveMessage;
    }
    // Reading changes trees, which empties the node lists of the tree walks.
    app.branchEnds.Clear();
    app.commentNodes.Clear();

    // The reader is asked once more where the games end, as a read from the start does: that
    // call reports text hidden behind an end mark.
    SGridFrame last(app);
    Board board = app.startBoard;
    std::size_t cursor = pieces.back().cursor;
    int count = static_cast<int>(gameCount);
    int errorsSeen = 0;
    std::int16_t changed = 0;
    Do_FilePGN(last, board, ModeOf(readAll, gameCount), &changed, fileName, text, &cursor, &count,
               &errorsSeen, collection.pgnSession);
    return static_cast<int>(gameCount);
}

} // namespace varnoth
