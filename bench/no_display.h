// bench/no_display.h: the main window's side of showing a game, doing nothing, for benchmarks
// that run the window's commands without a window.
#pragma once

#include "app/core/game_selection.h"

#include <string>

namespace varnoth::bench {

/// Draws nothing; keeps only the last caption it was given.
class NoDisplay final : public GameDisplay {
  public:
    void RepaintBoard() override {}
    void ShowBoard() override {}
    void RefreshMovePane() override {}
    void RepaintMovePane() override {}
    void ShowMovePane() override {}
    void ResetMovePaneScroll() override {}
    int MovePaneFirstLine() const override { return 0; }
    void SetMovePaneFirstLine(int) override {}
    void ShowNodeComments() override {}
    void ShowPreviewNode() override {}
    void SetCaption(const std::string& text) override { caption = text; }

    std::string caption;
};

} // namespace varnoth::bench
