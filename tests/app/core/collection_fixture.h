// tests/app/core/collection_fixture.h: a shown collection without a window, for the tests of the
// main window's commands: PGN text loaded into it (the first game read, the rest scanned), a
// display that counts what it is asked, and nodes named by their numbered move text.
#pragma once

#include "app/core/collection_document.h"
#include "app/core/game_selection.h"
#include "game/collection_io.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "game/move_notation.h"
#include "game/tree_check.h"
#include "support/ui_services_recorder.h"
#include "tests/game/loaded_game.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace varnoth::testing {

/// The window's side of showing: counts each request.
class CountingDisplay final : public GameDisplay {
  public:
    void RepaintBoard() override { ++calls["RepaintBoard"]; }
    void ShowBoard() override { ++calls["ShowBoard"]; }
    void RefreshMovePane() override { ++calls["RefreshMovePane"]; }
    void RepaintMovePane() override { ++calls["RepaintMovePane"]; }
    void ShowMovePane() override { ++calls["ShowMovePane"]; }
    void ResetMovePaneScroll() override { firstLine = 0; }
    int MovePaneFirstLine() const override { return firstLine; }
    void SetMovePaneFirstLine(int line) override { firstLine = line; }
    void ShowNodeComments() override { ++calls["ShowNodeComments"]; }
    void ShowPreviewNode() override { ++calls["ShowPreviewNode"]; }
    void SetCaption(const std::string& text) override { caption = text; }

    std::map<std::string, int> calls;
    std::string caption;
    int firstLine = 0;
};

/// A document's collection used as a pointer to the one it holds now (a load replaces it).
struct CollectionOf {
    CollectionDocument& document;
    LoadedCollection* operator->() const { return &document.Collection(); }
    LoadedCollection& operator*() const { return document.Collection(); }
};

class ShownCollection {
  public:
    /// Replaces the collection by the games of pgn and shows the first.
    void Load(const std::string& pgn) {
        document.Replace(std::make_unique<LoadedCollection>(model));
        ASSERT_GT(LoadCollection(*collection, FileBytes(pgn), "test.pgn"), 0);
        shown.SelectGame(0, false);
        ui.boxes.clear();
        modified = false;
    }

    SGridFrame& Game() { return *collection->current; }

    /// The node of the current game whose numbered move text is name ("1. e4", "1... e5");
    /// "root" for the root.
    NodeRef Node(const std::string& name) { return NodeByMoveText(Game(), name); }
    std::string Name(NodeRef node) { return MoveTextOf(Game(), node); }
    /// The main line's moves as text.
    std::string MainLine() { return MainLineText(Game()); }
    /// CheckTrees over every game of the collection.
    std::string CheckAllTrees() const {
        std::vector<const SGridFrame*> games;
        for (std::size_t i = 0; i < collection->size(); ++i)
            games.push_back(&(*collection)[i]);
        return CheckTrees(games);
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> out;
        for (const auto& box : ui.boxes)
            out.push_back(box.text);
        return out;
    }

    UiServicesRecorder ui;
    ModelContext model{ui};
    CollectionDocument document{model};
    CollectionOf collection{document};
    bool& modified = document.modified;
    bool& arrowsChanged = document.arrowsChanged;
    Board& board = document.board;
    int& sideToMove = document.sideToMove;
    CountingDisplay display;
    GameSelection shown{document, display};
};

} // namespace varnoth::testing
