// app/core/move_list_box.h: SBox, the holder of a move-list pane: its rectangle in the owner's
// client area, the game's lines (SPreview) and the pane (SWnd) that draws them.
#pragma once

#include "app/core/move_list_pane.h"
#include "app/core/pane_layout.h"
#include "game/preview_lines.h"

#include <memory>

namespace varnoth {

class GameList;
class ModelContext;

class SBox {
  public:
    /// The lines of owner's current game in mode (0 the main window's list, following the current
    /// node; 2 the path view through the box's own node); no pane yet. app and owner must
    /// outlive the box.
    SBox(ModelContext& app, const GameList& owner, int mode);
    ~SBox();
    SBox(const SBox&) = delete;
    SBox& operator=(const SBox&) = delete;

    /// The node of the path view (mode 2).
    NodeRef GetNode() const { return lines_->pathNode; }
    void SetNode(NodeRef node) { lines_->pathNode = node; }

    /// Builds the lines again and resets the pane to them (rows recounted, its current first
    /// line the list's first line).
    void Refresh();
    /// The pane's first visible line number grows by n (no limits; the next drawing holds it to
    /// the list).
    void ScrollBy(int n);
    /// Makes the pane, writing with text in colours (both must outlive the box); a box holds one
    /// pane, so a second call replaces the first.
    void CreatePane(MoveListText& text, const MoveListColours& colours);
    /// The pane follows the shown move again from the top: follow flag 1, first visible line 0.
    void ResetScroll();
    /// The pane takes rect (owner's client coordinates) and a picture of its size.
    void MovePane(const PaneRect& rect);

    /// The pane; null until CreatePane.
    SWnd* Pane() const { return pane_.get(); }
    const SPreview& Lines() const { return *lines_; }
    SPreview& Lines() { return *lines_; }
    const GameList& Owner() const { return owner_; }
    ModelContext& App() const { return app_; }
    int Mode() const { return mode_; }

    /// The pane's rectangle in the owner's client coordinates.
    PaneRect rect;

  private:
    ModelContext& app_;
    const GameList& owner_;
    std::unique_ptr<SPreview> lines_;
    std::unique_ptr<SWnd> pane_;
    int mode_;
};

} // namespace varnoth
