// app/core/board_preview.cpp: settings, sizes, layout, title and picture of the board preview.
#include "app/core/board_preview.h"

#include "app/core/board_painter.h"
#include "app/core/profile_file.h"
#include "app/core/profile_values.h"
#include "game/game_record.h"
#include "game/move_notation.h"
#include "support/image_raster.h"
#include "support/visible_rect.h"

#include <algorithm>
#include <optional>

namespace varnoth {

namespace {

// Both preview modes share this one section and are told apart only by the key prefix from Key.
constexpr const char* kSection = "SDlgPreview";

// For example, mode 1 and "Size" give "dlgDisplayNote Size"; every mode other than
// kPreviewNoteMode gets the "dlgDisplay" prefix.
std::string Key(int mode, const char* what) {
    return std::string(mode == kPreviewNoteMode ? "dlgDisplayNote " : "dlgDisplay ") + what;
}

} // namespace

BoardPreviewSettings ReadBoardPreviewSettings(const ProfileFile& file, int mode) {
    BoardPreviewSettings settings;
    // A rectangle too far out to place a window counts as damaged, so never saved.
    WindowPlacementRecord placement;
    // The placement is copied only when both the read and the plausibility check pass; otherwise
    // hasPlacement stays false.
    if (ReadProfileRecord(file, kSection, Key(mode, "Placement"), &placement, sizeof placement) &&
        IsPlausibleWindowRect({placement.left, placement.top, placement.right, placement.bottom})) {
        settings.hasPlacement = true;
        settings.placement = placement;
    }
    // A value that is no number is no size to hold: the default.
    const std::optional<int> size = file.GetInt(kSection, Key(mode, "Size"), kPreviewDefaultSquare);
    // For example, a stored 60 becomes 46 and 10 becomes 18; a missing key reads as 22.
    settings.squareSize =
        std::clamp(size.value_or(kPreviewDefaultSquare), kPreviewMinSquare, kPreviewMaxSquare);
    return settings;
}

void WriteBoardPreviewSettings(ProfileFile& file, int mode, const BoardPreviewSettings& settings) {
    // Without a placement the key is overwritten with "NULL", so an earlier stored rectangle is
    // not read back on the next run.
    if (settings.hasPlacement) {
        WriteProfileRecord(file, kSection, Key(mode, "Placement"), &settings.placement,
                           sizeof settings.placement);
    } else {
        file.WriteString(kSection, Key(mode, "Placement"), "NULL");
    }
    // The size is written as given; the reader clamps it.
    file.WriteInt(kSection, Key(mode, "Size"), settings.squareSize);
}

int SmallerPreviewSquare(int size) {
    // From the default 22 the steps go 20, 18, then stay at 18.
    return size < 19 ? size : size - 2;
}

int LargerPreviewSquare(int size) {
    // From 42 the steps go 44, 46, then stay at 46.
    return size > 45 ? size : size + 2;
}

// For squareSize 22, margin 10 and stripSquare 20: board 176, client 196, boardArea 10..186,
// imageSize 160, and origin 10 + (176 - 160) / 2 = 18. This centres a smaller strip picture in the
// board area.
BoardPreviewGeometry PreviewGeometry(int squareSize, int margin, int stripSquare) {
    BoardPreviewGeometry g;
    const int board = 8 * squareSize;
    g.clientSize = board + 2 * margin;
    g.boardArea.left = (g.clientSize - board) / 2;
    g.boardArea.top = (g.clientSize - board) / 2;
    g.boardArea.right = g.boardArea.left + board;
    g.boardArea.bottom = g.boardArea.top + board;
    g.imageSize = 8 * stripSquare;
    g.originX = g.boardArea.left + (board - g.imageSize) / 2;
    g.originY = g.boardArea.top + (board - g.imageSize) / 2;
    return g;
}

std::string PreviewTitle(const ModelContext& app, const SGridFrame& game, NodeRef node, int mode) {
    // Mode 1 gets no title, and neither does a missing node.
    if (mode != kPreviewMode || node == kNoNode) {
        return {};
    }
    if (node != game.root()) {
        return GetNumberedMoveText(app, node, 0);
    }
    return app.pools.Node(node).composed() ? "( composed )" : "";
}

void PaintBoardPreview(SMemoryDC& client, const BoardPreviewGeometry& geometry,
                       SDynamic_Bitmap& strip, const Board& board, bool reversed, Colour grey,
                       Colour pen) {
    // The grey goes down first, because the board and the frames are painted over it.
    FillRect(client, {0, 0, client.width(), client.height()}, grey);
    // No arrows are drawn, and the board is painted at the strip's current size, not at the
    // preview's square size.
    DrawBoard(ArrowOptions{}, client, strip, board, std::nullopt, reversed, false, geometry.originX,
              geometry.originY, strip.size(), nullptr);
    for (const int out : {3, 4}) {
        const int left = geometry.originX - out;
        const int top = geometry.originY - out;
        const int size = geometry.imageSize + 2 * out;
        FillRect(client, {left, top, size, 1}, pen);
        FillRect(client, {left, top + size - 1, size, 1}, pen);
        FillRect(client, {left, top, 1, size}, pen);
        FillRect(client, {left + size - 1, top, 1, size}, pen);
    }
}

} // namespace varnoth
