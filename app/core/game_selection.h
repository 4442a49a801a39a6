// app/core/game_selection.h: GameSelection, the main window's showing of its collection without
// the windows: selecting a game (reading a scanned game on demand), going to a node, the
// information line, the caption and the repaint combinations, asked of the window through
// GameDisplay.
#pragma once

#include "app/core/collection_document.h"
#include "game/move_node.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace varnoth {

class ModelContext;

/// What showing a game asks of the window. The move-list pane, the comment windows and the
/// preview belong to the window; each call does what its name says, or nothing when the window
/// has no such part.
class GameDisplay {
  public:
    virtual ~GameDisplay() = default;
    /// The board with its surround into the back buffer.
    virtual void RepaintBoard() = 0;
    /// The board area from the back buffer to the screen.
    virtual void ShowBoard() = 0;
    /// The move list's lines built again.
    virtual void RefreshMovePane() = 0;
    /// The move list drawn into the back buffer.
    virtual void RepaintMovePane() = 0;
    /// The move list from the back buffer to the screen.
    virtual void ShowMovePane() = 0;
    /// The move list follows the current move again.
    virtual void ResetMovePaneScroll() = 0;
    /// The move list's first visible line, kept per game across game switches.
    virtual int MovePaneFirstLine() const = 0;
    virtual void SetMovePaneFirstLine(int line) = 0;
    /// The comment and pre-move comment windows show the current node.
    virtual void ShowNodeComments() = 0;
    /// An open preview window shows the current node.
    virtual void ShowPreviewNode() = 0;
    /// The window's caption.
    virtual void SetCaption(const std::string& caption) = 0;
};

class GameSelection {
  public:
    /// Shows document, which must outlive the selection, through display.
    GameSelection(CollectionDocument& document, GameDisplay& display);

    /// Makes the game at index current and shows it: the pane's scroll is kept in the old game
    /// when keepScroll (clear it when the old game is going away) and reset when the game
    /// changes; the comment and branch-end lists and the reading errors are emptied; a game only
    /// scanned is read from the kept text now, its reading errors offered for viewing; then the
    /// board, side to move, information line, move list, comment windows, preview and caption.
    /// An index past the end does nothing.
    void SelectGame(std::size_t index, bool keepScroll);

    /// Makes node the current node of the current game. Nothing when it already is. Quiet stops
    /// after setting the board and side to move; otherwise the kings are found and the board,
    /// information line, move list and comment windows are drawn again (the pane's lines are not
    /// rebuilt; caption and preview stay).
    void GoToNode(NodeRef node, bool quiet);

    /// Everything shown again after a load: position of the current node, kings, information
    /// line, board, move list, comment windows, an open board preview, caption.
    void ShowAfterLoad();

    /// The information line becomes the side-to-move text.
    void SetSideToMoveText();
    const std::string& InfoLine() const { return infoLine_; }
    void SetInfoLine(std::string text) { infoLine_ = std::move(text); }

    /// The caption for the collection now (CaptionText of the path, place and current game).
    std::string Caption() const;
    /// Sets the window's caption.
    void UpdateCaption();

    /// The current game's 0-based place in the collection.
    std::size_t CurrentIndex() const;

    CollectionDocument& Document() { return document_; }
    LoadedCollection& Collection() const { return document_.Collection(); }
    GameDisplay& Display() { return display_; }
    ModelContext& Model() { return model_; }

  private:
    /// The work board and side to move from the current game's current node.
    void TakePosition();

    CollectionDocument& document_;
    GameDisplay& display_;
    ModelContext& model_;
    std::string infoLine_;
    /// The move list's first visible line of each game left, by serial number.
    std::unordered_map<std::uint32_t, int> paneLines_;
};

} // namespace varnoth
