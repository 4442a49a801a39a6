// app/core/engine_launch.cpp: the followed position of a game for the engine, and the engine
// settings and placements between the frame and the engine windows.
#include "app/core/engine_launch.h"

#include "analysis/position_hash.h"
#include "app/core/window_placement.h"
#include "game/game_record.h"
#include "game/move_notation.h"
#include "game/node_positions.h"

namespace varnoth {

namespace {

// Reads the character after the first blank of a FEN, the side-to-move field, and is true only
// when it is 'b'. A FEN with no blank, or one that ends at the blank, counts as White.
bool BlackToMove(const std::string& fen) {
    const std::size_t blank = fen.find(' ');
    return blank != std::string::npos && blank + 1 < fen.size() && fen[blank + 1] == 'b';
}

} // namespace

std::optional<SEngineShown> EngineShownPosition(const SGridFrame& game, NodeRef node,
                                                bool shortNotation) {
    if (node == kNoNode)
        return std::nullopt;
    SEngineShown shown;
    GetBoardAtNode(game.app, node, shown.board);
    const std::string fen = game.GetFENAtNode(node, shown.board);
    const bool black = BlackToMove(fen);
    shown.side = black ? kBlack : kWhite;
    const SMoveNode& at = game.Node(node);

    SFollowedPosition& followed = shown.followed;
    followed.identity = IdentifyPosition(game.serial, node, shown.board, black);
    followed.fen = fen;
    followed.irregularMove = at.irregular();
    followed.composedPosition = at.composed();
    // The previous node, its hash and the move label are filled in only off the root and when a
    // previous node exists, so the label is empty at the root.
    if (node != game.root() && at.prev() != kNoNode) {
        followed.previousNode = at.prev();
        Board before{};
        GetBoardAtNode(game.app, at.prev(), before);
        // The previous position's side comes from its own FEN, passed as 1 for Black and 0 for
        // White.
        followed.previousHash =
            HashPosition(before, BlackToMove(game.GetFENAtNode(at.prev(), before)) ? 1 : 0);
        shown.moveLabel = GetNumberedMoveText(game.app, node, shortNotation ? 1 : 0);
    }
    return shown;
}

EngineChoice EngineChoiceFrom(const FrameSettings& settings, const std::string& enginePath) {
    EngineChoice choice;
    // The dialog always opens set to follow the main window.
    choice.positionChoice = 1;
    choice.multiLine = settings.multiLine ? 1 : 0;
    choice.oneCpu = settings.oneProcessor ? 1 : 0;
    // Lines and hash are capped at 2^30 before the cast to int, so a stored value above INT_MAX
    // cannot turn negative. ClampEngineChoice then holds them to its own range.
    choice.lines = static_cast<int>(std::min<std::uint32_t>(settings.engineLines, 1u << 30));
    choice.hash = static_cast<int>(std::min<std::uint32_t>(settings.engineHash, 1u << 30));
    choice.row = settings.engineSelection;
    choice.enginePath = enginePath;
    ClampEngineChoice(choice);
    return choice;
}

void StoreEngineChoice(const EngineChoice& accepted, FrameSettings& settings) {
    EngineChoice choice = accepted;
    // Clamping a copy first means the settings only ever receive values the clamp allows.
    ClampEngineChoice(choice);
    settings.multiLine = choice.multiLine != 0;
    settings.oneProcessor = choice.oneCpu != 0;
    settings.engineLines = static_cast<std::uint32_t>(choice.lines);
    settings.engineHash = static_cast<std::uint32_t>(choice.hash);
    settings.engineSelection = choice.row;
}

EnginePlacement EnginePlacementFrom(const WindowDimensions& dimensions) {
    return PlacementFrom<EnginePlacement>(dimensions);
}

void StoreEnginePlacement(const EnginePlacement& placement, WindowDimensions& dimensions) {
    StorePlacementIn(placement, dimensions);
}

} // namespace varnoth
