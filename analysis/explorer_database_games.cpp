// analysis/explorer_database_games.cpp: the main lines of PGN games as plies of the Explorer
// games database.
#include "analysis/explorer_database_games.h"

#include "analysis/position_hash.h"
#include "game/attacks.h"
#include "game/collection_reader.h"
#include "game/fen.h"
#include "game/game_record.h"
#include "game/loaded_collection.h"
#include "game/model_context.h"
#include "game/move_notation.h"

#include <memory>
#include <optional>
#include <vector>

namespace varnoth {

namespace {

// Whether the side to move after a move stands in check.
bool InCheck(const Board& board, bool whiteMoved) {
    const int defender = whiteMoved ? kBlack : kWhite;
    int square = 0;
    if (CountKings(board, defender, &square) == 0)
        return false;
    int attacker = 0;
    return IsSquareAttacked(defender, board, square, &attacker) != 0;
}

} // namespace

void AddGameToExplorerDatabase(const ModelContext& app, const SGridFrame& game,
                               SExplorerDatabaseBuilder& builder) {
    NodeRef last = game.root();
    for (NodeRef at = game.Node(game.root()).next(); at != kNoNode; at = game.Node(at).next())
        last = at;
    // positions[d] is the position after the node at depth d of the main line.
    const std::vector<Board> positions = GetPositionsToNode(app, last);
    std::vector<SExplorerDatabaseBuilder::Ply> plies;
    NodeRef at = game.root();
    for (std::size_t depth = 1; depth < positions.size(); ++depth) {
        at = game.Node(at).next();
        const SMoveNode& node = game.Node(at);
        const int from = node.fromSquare();
        const int to = node.toSquare();
        if (node.composed() || from == to)
            continue;
        // A move word cannot name a promotion piece: the Explorer would play the move as a pawn
        // move and find nothing after it. The positions after the promotion are still filed.
        if ((positions[depth - 1][from] & kPawn) != 0 && (to / 8 == 0 || to / 8 == 7))
            continue;
        const bool whiteMoved = node.whiteMoved();
        plies.push_back({HashPosition(positions[depth - 1], whiteMoved ? 0 : 1),
                         ExplorerMoveWord(from, to, InCheck(positions[depth], whiteMoved))});
    }
    // The position after the last move counts the result too; a game without moves files none
    // (the side to move at its root is not known here).
    std::optional<std::uint32_t> finalKey;
    if (last != game.root())
        finalKey = HashPosition(positions.back(), game.Node(last).whiteMoved() ? 1 : 0);
    builder.AddGame(plies, finalKey, OutcomeOfResult(game.header[SSGFDetails::Result]));
}

int AddCollectionToExplorerDatabase(ModelContext& app, std::string_view text,
                                    std::string_view fileName, SExplorerDatabaseBuilder& builder) {
    // One game at a time: a large collection is never held whole.
    PgnReaderSession session;
    CollectionReader reader(app, text, kFormatPgn, std::string(fileName), session);
    while (const auto game = reader.Next(true))
        AddGameToExplorerDatabase(app, *game, builder);
    return reader.Count();
}

} // namespace varnoth
