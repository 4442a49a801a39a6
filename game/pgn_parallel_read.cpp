// game/pgn_parallel_read.cpp: ReadPgnGamesInParallel. The text is cut where games probably
// begin; each piece is scanned on a thread of its own to find where its games begin and end, and
// the pieces must join up exactly as one scan from the start would find them. The games are
// then shared out by size and read in full, each thread with a context of its own, and handed
// to the collection in game order.
#include "game/pgn_parallel_read.h"

#include "game/model_context.h"
#include "game/pgn_reader.h"
#include "support/str_format.h"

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

// The message boxes of a thread, kept to be shown on the calling thread afterwards. A question
// (a box with more than an OK button, or the promotion chooser) cannot be answered for the user:
// the read is then left to one thread.
class KeptBoxes final : public UiServices {
  public:
    struct Box {
        std::string text;
        std::string caption;
        unsigned style;
        std::size_t game; // index of the game being read
    };

    int MessageBox(std::string_view text, std::string_view caption, unsigned style) override {
        if ((style & 0x0F) != MB_OK)
            asked = true;
        boxes.push_back({std::string(text), std::string(caption), style, game});
        return IDOK;
    }
    bool ChoosePromotion(int&) override {
        asked = true;
        return false;
    }

    std::vector<Box> boxes;
    std::size_t game = 0;
    bool asked = false;
};

// A context of one thread, with the settings of the one it reads for.
struct ThreadContext {
    explicit ThreadContext(const ModelContext& main) : app(ui) {
        app.settings = main.settings;
        app.openings = main.openings;
    }
    KeptBoxes ui;
    ModelContext app;
};

// ---- Finding the games

struct PieceScan {
    std::size_t from = 0;            // where the piece begins
    std::vector<std::size_t> starts; // where each game begins (its first character)
    std::vector<std::size_t> ends;   // where each game ends (where the reader went on)
    std::size_t cursor = 0;          // where the scan stopped
    bool noMoreGames = false;        // the reader found no game at cursor
    bool failed = false;
};

// Scans the games from piece.from on, as loading does, until a game ends at or after until.
void ScanPiece(const ModelContext& main, std::string_view text, std::string_view fileName,
               std::size_t until, PieceScan& piece) {
    try {
        ThreadContext context(main);
        ModelContext& app = context.app;
        PgnReaderSession session;
        // The scan reads no moves: one game record serves every game.
        SGridFrame scratch(app);
        std::size_t cursor = piece.from;
        int count = 0;
        while (cursor < until) {
            const std::size_t start = SkipBlanks(text, cursor);
            std::size_t next = start;
            Board board = app.startBoard;
            int errorsSeen = 0;
            std::int16_t changed = 0;
            if (!Do_FilePGN(scratch, board, kPgnScan, &changed, fileName, text, &next, &count,
                            &errorsSeen, session) ||
                next <= start) {
                piece.noMoreGames = true;
                break;
            }
            piece.starts.push_back(start);
            piece.ends.push_back(next);
            cursor = next;
            if (!app.readErrors.IsEmpty())
                app.readErrors.RemoveAll();
        }
        piece.cursor = cursor;
    } catch (...) {
        piece.failed = true;
    }
}

struct GameSpans {
    std::vector<std::size_t> starts;
    std::vector<std::size_t> ends;
};

// The games of text, found by scanning pieces of it on threads; nothing when the pieces do not
// join up as one scan would find them.
std::optional<GameSpans> FindGames(const ModelContext& main, std::string_view text,
                                   std::string_view fileName, unsigned pieces) {
    std::vector<PieceScan> scans(1);
    for (unsigned k = 1; k < pieces; ++k) {
        const std::size_t want = text.size() / pieces * k;
        if (want <= scans.back().from)
            continue;
        const std::size_t at = LikelyGameStart(text, want - 1);
        if (at == std::string_view::npos)
            break;
        if (at > scans.back().from) {
            scans.emplace_back();
            scans.back().from = at;
        }
    }
    std::vector<std::thread> threads;
    for (std::size_t k = 0; k < scans.size(); ++k) {
        const std::size_t until = k + 1 < scans.size() ? scans[k + 1].from : text.size();
        threads.emplace_back(ScanPiece, std::cref(main), text, fileName, until, std::ref(scans[k]));
    }
    for (std::thread& thread : threads)
        thread.join();

    GameSpans games;
    for (std::size_t k = 0; k < scans.size(); ++k) {
        const PieceScan& scan = scans[k];
        if (scan.failed)
            return std::nullopt;
        games.starts.insert(games.starts.end(), scan.starts.begin(), scan.starts.end());
        games.ends.insert(games.ends.end(), scan.ends.begin(), scan.ends.end());
        if (scan.noMoreGames)
            break;
        // The next piece counts only when one scan from the start would begin a game exactly
        // where it begins.
        if (k + 1 < scans.size() && scan.cursor != scans[k + 1].from)
            return std::nullopt;
    }
    return games;
}

// ---- Reading the games

struct GameErrors {
    std::size_t game;
    std::vector<std::string> texts;
};

struct ThreadRead {
    std::size_t first = 0; // index of its first game
    std::size_t count = 0;
    std::unique_ptr<ThreadContext> context;
    std::vector<std::unique_ptr<SGridFrame>> games;
    std::vector<GameErrors> errors;
    bool failed = false;
};

// Reads games [read.first, read.first + read.count) in full, each as the reader reads it in a
// load from the start, and checks that each ends where the scan found its end.
void ReadGames(const ModelContext& main, std::string_view text, std::string_view fileName,
               const GameSpans& spans, ThreadRead& read) {
    try {
        read.context = std::make_unique<ThreadContext>(main);
        ModelContext& app = read.context->app;
        // The list is never empty, so that the reader does not put the file's name first: that
        // is done once, when the errors are handed over.
        app.readErrors.Add(std::string(), 0);
        PgnReaderSession session;
        read.games.reserve(read.count);
        for (std::size_t i = read.first; i < read.first + read.count; ++i) {
            read.context->ui.game = i;
            auto game = std::make_unique<SGridFrame>(app);
            Board board = app.startBoard;
            std::size_t cursor = spans.starts[i];
            int count = static_cast<int>(i);
            int errorsSeen = 0;
            std::int16_t changed = 0;
            if (!Do_FilePGN(*game, board, kPgnFullRead, &changed, fileName, text, &cursor, &count,
                            &errorsSeen, session) ||
                cursor != spans.ends[i] || read.context->ui.asked) {
                read.failed = true;
                return;
            }
            game->textOffset = static_cast<std::uint32_t>(spans.starts[i]);
            game->textLength = static_cast<std::uint32_t>(spans.ends[i] - spans.starts[i]);
            game->changeFlags = kTextCurrent;
            read.games.push_back(std::move(game));
            if (app.readErrors.GetCount() > 1) {
                const std::vector<std::string>& texts = app.readErrors.Texts();
                read.errors.push_back({i, {texts.begin() + 1, texts.end()}});
                app.readErrors.RemoveAll();
                app.readErrors.Add(std::string(), 0);
            }
        }
    } catch (...) {
        read.failed = true;
    }
}

// Hands the games of read, with their nodes and details, to collection, the first of them with
// serial number serial + 1; then its errors and message boxes.
void HandOver(LoadedCollection& collection, std::string_view fileName, ThreadRead& read,
              std::uint32_t serial) {
    ModelContext& app = collection.app;
    ModelContext& from = read.context->app;
    const std::vector<std::uint32_t> newIds = app.pools.AdoptBlocks(from.pools);
    const auto rename = [&](std::uint32_t node) { return NodePools::RenameNode(node, newIds); };
    const auto keep = [](const auto*) {};
    from.preTexts.MoveEntriesTo(app.preTexts, rename, keep);
    from.comments.MoveEntriesTo(app.comments, rename, keep);
    from.arrows.MoveEntriesTo(app.arrows, rename, keep);
    from.composed.MoveEntriesTo(app.composed, rename, keep);
    from.branches.MoveEntriesTo(app.branches, rename, keep);
    // The thread's games have serial numbers 1, 2, ... in its context.
    from.lines.MoveEntriesTo(
        app.lines, [&](std::uint32_t key) { return serial + key; },
        [&](SBranchDetails* line) {
            line->first = rename(line->first);
            line->last = rename(line->last);
        });
    for (std::size_t j = 0; j < read.games.size(); ++j) {
        collection.Append(std::make_unique<SGridFrame>(
            app, std::move(*read.games[j]), serial + static_cast<std::uint32_t>(j) + 1, newIds));
        read.games[j].reset();
    }
    for (GameErrors& errors : read.errors) {
        const int number = static_cast<int>(errors.game) + 1;
        for (std::string& text : errors.texts) {
            if (app.readErrors.IsEmpty() && !fileName.empty())
                app.readErrors.Add(strformat("\r\n%s", std::string(fileName).c_str()), number);
            app.readErrors.Add(std::move(text), number);
        }
    }
    for (const KeptBoxes::Box& box : read.context->ui.boxes) {
        // Each thread warned of the first game with unbalanced brackets it read; the user is
        // warned once per load.
        if (box.caption == kPgnReaderCaption && !collection.pgnSession.FirstBracketWarning())
            continue;
        app.ui.MessageBox(box.text, box.caption, box.style);
    }
    read.games.clear();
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

std::optional<int> ReadPgnGamesInParallel(LoadedCollection& collection, std::string_view fileName,
                                          unsigned threads, std::size_t minBytesPerThread) {
    const std::string_view text = collection.keptText.view();
    if (minBytesPerThread == 0)
        minBytesPerThread = 1;
    const std::size_t most = text.size() / minBytesPerThread;
    if (threads > most)
        threads = static_cast<unsigned>(most);
    if (threads < 2 || collection.size() != 0 || collection.format != kFormatPgn)
        return std::nullopt;
    ModelContext& app = collection.app;
    const std::optional<GameSpans> spans = FindGames(app, text, fileName, threads);
    if (!spans)
        return std::nullopt;
    const std::size_t gameCount = spans->starts.size();
    if (gameCount == 0)
        return std::nullopt;

    // Each thread gets a run of games of about the same size in bytes.
    std::vector<ThreadRead> reads;
    const std::size_t textBytes = spans->ends.back() - spans->starts.front();
    for (std::size_t i = 0; i < gameCount;) {
        const std::size_t share = (textBytes + threads - 1) / threads;
        const std::size_t limit = spans->starts[i] + share;
        ThreadRead read;
        read.first = i;
        while (i < gameCount &&
               (read.count == 0 || spans->ends[i] <= limit || reads.size() + 1 == threads)) {
            ++read.count;
            ++i;
        }
        reads.push_back(std::move(read));
    }
    std::vector<std::thread> workers;
    for (ThreadRead& read : reads)
        workers.emplace_back(ReadGames, std::cref(app), text, fileName, std::cref(*spans),
                             std::ref(read));
    for (std::thread& worker : workers)
        worker.join();
    for (const ThreadRead& read : reads)
        if (read.failed)
            return std::nullopt;

    const std::uint32_t serial = app.lastGameSerial;
    for (ThreadRead& read : reads)
        HandOver(collection, fileName, read, serial + static_cast<std::uint32_t>(read.first));
    app.lastGameSerial = serial + static_cast<std::uint32_t>(gameCount);
    // The move entry state is left as the last game's read leaves it.
    const MoveEntryState& entry = reads.back().context->app.entry;
    app.entry.from = entry.from;
    app.entry.to = entry.to;
    app.entry.moveMessage = entry.moveMessage;
    // Reading changes trees, which empties the node lists of the tree walks.
    app.branchEnds.Clear();
    app.commentNodes.Clear();

    // The reader is asked once more where the games end, as a read from the start does: that
    // call reports text hidden behind an end mark.
    SGridFrame last(app);
    Board board = app.startBoard;
    std::size_t cursor = spans->ends.back();
    int count = static_cast<int>(gameCount);
    int errorsSeen = 0;
    std::int16_t changed = 0;
    Do_FilePGN(last, board, kPgnFullRead, &changed, fileName, text, &cursor, &count, &errorsSeen,
               collection.pgnSession);
    return static_cast<int>(gameCount);
}

} // namespace varnoth
