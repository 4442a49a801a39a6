// tests/game/loaded_game.h: a game read from PGN text for the tests of the tree's edits and
// searches, its nodes named by their numbered move text ("1. e4", "1... e5", "root").
#pragma once

#include "game/collection_io.h"
#include "game/game_record.h"
#include "game/loaded_collection.h"
#include "game/model_context.h"
#include "game/move_notation.h"
#include "support/ui_services_recorder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace varnoth::testing {

/// The node of game whose numbered move text is name; "root" for the root. A test failure and
/// kNoNode when no line of game holds it.
inline NodeRef NodeByMoveText(const SGridFrame& game, const std::string& name) {
    if (name == "root")
        return game.root();
    for (const SBranchDetails* line : game.app.lines.FindAll(game.serial))
        for (NodeRef at = line->first; at != kNoNode; at = game.Node(at).next())
            if (at != game.root() && GetNumberedMoveText(game.app, at, 1) == name)
                return at;
    ADD_FAILURE() << "no node " << name;
    return kNoNode;
}

/// The numbered move text of node; "root" for the root, "(none)" for kNoNode.
inline std::string MoveTextOf(const SGridFrame& game, NodeRef node) {
    if (node == game.root())
        return "root";
    return node == kNoNode ? "(none)" : GetNumberedMoveText(game.app, node, 1);
}

/// The main line's moves as numbered move text, separated by blanks.
inline std::string MainLineText(const SGridFrame& game) {
    std::string out;
    for (NodeRef at = game.Node(game.root()).next(); at != kNoNode; at = game.Node(at).next())
        out += (out.empty() ? "" : " ") + GetNumberedMoveText(game.app, at, 1);
    return out;
}

/// The first game of a PGN text, read in full, with the model that holds it.
class LoadedGame {
  public:
    /// Replaces the collection by the games of pgn; the first becomes the current game.
    void Load(const std::string& pgn) {
        collection = std::make_unique<LoadedCollection>(model);
        ASSERT_GT(LoadCollection(*collection, FileBytes(pgn), "test.pgn"), 0);
        collection->current = &GameInFull(*collection, 0);
    }

    SGridFrame& Game() { return *collection->current; }
    NodeRef Node(const std::string& name) { return NodeByMoveText(Game(), name); }
    std::string Name(NodeRef node) { return MoveTextOf(Game(), node); }
    std::string MainLine() { return MainLineText(Game()); }

    UiServicesRecorder ui;
    ModelContext model{ui};
    std::unique_ptr<LoadedCollection> collection;
};

} // namespace varnoth::testing
