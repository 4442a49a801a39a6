// game/opening_classify.cpp: FetchECO and LoadECOAndFetch, which fill a game's ECO
// and Opening strings from the opening table by the main line's move order or positions,
// OpeningFetchMessage, the words that tell it, and SplitOpeningLine, which takes a line of that
// table apart.
#include "game/opening_classify.h"

#include "game/game_record.h"
#include "game/move_notation.h"
#include "game/opening_lookup.h"
#include "support/str_format.h"
#include "support/text_encoding.h"

#include <optional>
#include <string>
#include <vector>

namespace varnoth {

namespace {

// Caps the main-line walk at 36 plies, 18 moves per side; plies past it are never looked up.
constexpr int kMaxClassifiedPlies = 36;

// Returns the first index at or after at that is not a TAB, or text.size(), so a run of TABs
// counts as one separator.
std::size_t SkipTabs(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] == '\t')
        ++at;
    return at;
}

// The main line's first plies (at most 36), root excluded.
std::vector<NodeRef> MainLinePlies(const SGridFrame& game) {
    std::vector<NodeRef> plies;
    for (NodeRef node = game.Node(game.root()).next();
         node != kNoNode && plies.size() < kMaxClassifiedPlies; node = game.Node(node).next())
        plies.push_back(node);
    return plies;
}

// Extends the move string by one ply at a time and asks the table after each ply. A hit replaces
// any earlier one, and a ply with no line does not stop the walk, so the deepest matching prefix
// wins.
std::optional<OpeningLine> ByMoveOrder(SGridFrame& game, OpeningLookup& openings) {
    std::optional<OpeningLine> deepest;
    std::string moves;
    for (const NodeRef node : MainLinePlies(game)) {
        const SMoveNode& move = game.Node(node);
        for (const int square : {move.fromSquare(), move.toSquare()}) {
            // Square to text: file is square % 8 and rank is 8 - square / 8; e.g. square 52 gives
            // 'a' + 4 = 'e' and '0' + 8 - 6 = '2', "e2".
            moves += static_cast<char>('a' + square % 8);
            moves += static_cast<char>('0' + 8 - square / 8);
        }
        if (const auto line = openings.LineForMoves(moves))
            deepest = line;
    }
    return deepest;
}

// Same deepest-wins rule as ByMoveOrder, but matching the position after each ply, so a different
// move order that reaches a table position still classifies.
std::optional<OpeningLine> ByTransposition(SGridFrame& game, OpeningLookup& openings) {
    std::optional<OpeningLine> deepest;
    const std::vector<NodeRef> plies = MainLinePlies(game);
    if (plies.empty())
        return deepest;
    // One forward pass gives the position after every ply (index = depth, the root being 0).
    const std::vector<Board> positions = GetPositionsToNode(game.app, plies.back());
    // positions[i + 1] is the board after plies[i]; the second bound keeps the index in range if
    // fewer boards come back than plies.
    for (std::size_t i = 0; i < plies.size() && i + 1 < positions.size(); ++i) {
        // After a white move it is black's turn, so whiteMoved gives the side to move.
        const bool blackToMove = game.Node(plies[i]).whiteMoved();
        if (const auto line = openings.LineForPosition(positions[i + 1], blackToMove))
            deepest = line;
    }
    return deepest;
}

} // namespace

// Worked trace: "B00\t\te2e4\tName\r\n" cuts at LF, code "B00" ends at index 3, SkipTabs jumps to
// 5, moves "e2e4" ends at 9, and the name runs from 10 up to the CR.
OpeningLine SplitOpeningLine(std::string_view text) {
    const std::string_view line = text.substr(0, text.find('\n'));
    OpeningLine fields;
    std::size_t at = line.find('\t');
    fields.code = line.substr(0, at);
    // Without any TAB the whole line is the code, and moves and name stay empty.
    if (at == std::string_view::npos)
        return fields;
    at = SkipTabs(line, at);
    // find gives npos when no TAB follows; min clamps that to the line's end.
    const std::size_t movesEnd = std::min(line.find('\t', at), line.size());
    fields.moves = line.substr(at, movesEnd - at);
    at = SkipTabs(line, movesEnd);
    const std::size_t nameEnd = std::min(line.find_first_of("\t\r", at), line.size());
    fields.name = line.substr(at, nameEnd - at);
    return fields;
}

std::optional<OpeningFetch> LoadECOAndFetch(SGridFrame& game) {
    OpeningLookup* openings = game.app.openings;
    // Build is tried only when the table is not built yet; a null table or a failed build yields
    // nothing.
    if (openings == nullptr || (!openings->IsBuilt() && !openings->Build()))
        return std::nullopt;
    return FetchECO(game);
}

// Checks run in order: composed start, then no moves (outcome keeps its default kNoMoves), then
// the lookup.
OpeningFetch ClassifyMainLine(SGridFrame& read) {
    OpeningFetch fetched;
    const SMoveNode& start = read.Node(read.root());
    if (start.composed()) {
        fetched.outcome = OpeningFetch::kComposedStart;
        return fetched;
    }
    if (start.next() == kNoNode)
        return fetched;

    ModelContext& app = read.app;
    std::optional<OpeningLine> line;
    // The table is never built here; an unbuilt or absent table leaves line empty, which reports
    // kNotFound.
    if (app.openings != nullptr && app.openings->IsBuilt())
        line = app.settings.ecoByTransposition ? ByTransposition(read, *app.openings)
                                               : ByMoveOrder(read, *app.openings);
    // A line lacking a code or a name counts as not found, so the header is never set to an empty
    // ECO or Opening.
    if (!line || line->code.empty() || line->name.empty()) {
        fetched.outcome = OpeningFetch::kNotFound;
        return fetched;
    }

    fetched.outcome = OpeningFetch::kFound;
    // The line's fields are views into the table's text and are copied into the fetch's strings
    // here.
    fetched.code = line->code;
    fetched.name = line->name;
    fetched.moves = line->moves;
    return fetched;
}

void TakeOpening(OpeningFetch& fetched, SGridFrame& game) {
    if (fetched.outcome != OpeningFetch::kFound)
        return;
    SSGFDetails& header = game.header;
    // Both strings are compared, and both are rewritten and the header marked changed when either
    // differs; otherwise changed stays false.
    fetched.changed =
        header[SSGFDetails::ECO] != fetched.code || header[SSGFDetails::Opening] != fetched.name;
    if (fetched.changed) {
        header.Set(SSGFDetails::ECO, fetched.code);
        header.Set(SSGFDetails::Opening, fetched.name);
        game.MarkChanged(kHeaderChanged);
    }
}

OpeningFetch FetchECO(SGridFrame& game) {
    OpeningFetch fetched = ClassifyMainLine(game);
    TakeOpening(fetched, game);
    return fetched;
}

std::string OpeningFetchMessage(const OpeningFetch& fetched, const SGridFrame& game, int number) {
    switch (fetched.outcome) {
    case OpeningFetch::kComposedStart:
        return "Unable to identify opening.  Starting position is a composed position.";
    case OpeningFetch::kNoMoves:
        return {};
    // number 0 leaves out the game number and players.
    case OpeningFetch::kNotFound:
        // Each name is made screen text by itself, as the two may be of different encodings.
        return number == 0 ? std::string("Opening classification could not be found")
                           : strformat("Opening classification could not be found\n\nGame "
                                       "number = %d\nPlayers = '%s'/'%s'",
                                       number, TextAsUtf8(game.header[SSGFDetails::White]).c_str(),
                                       TextAsUtf8(game.header[SSGFDetails::Black]).c_str());
    case OpeningFetch::kFound:
        break;
    }
    // The table holds four characters per ply, so size / 4 counts plies: "e2e4e7e5" gives 2.
    return strformat("%s\n%s\n\n%s\nMoves = %d%s", fetched.code.c_str(), fetched.name.c_str(),
                     fetched.moves.c_str(), static_cast<int>(fetched.moves.size() / 4),
                     fetched.changed ? "" : "\n\nNo change");
}

} // namespace varnoth
