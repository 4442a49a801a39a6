// app/core/engine_launch.h: what the main window's engine command works out without a window: the
// followed position of the current game as the analysis window takes it, the engine settings
// handed to the options dialog and back, and the saved placements of the two engine windows.
#pragma once

#include "analysis/best_lines.h"
#include "analysis/engine_options.h"
#include "analysis/engine_window_layout.h"
#include "app/core/app_settings.h"
#include "app/core/frame_settings.h"
#include "game/move_node.h"

#include <optional>

namespace varnoth {

class SGridFrame;

/// The position after node of game as the engine follows it: the game's serial number, the node,
/// the hash of its board and side, its FEN, the previous node with its position's hash, the
/// node's "irregular move" and "composed position" bits, the board, the side to move and the
/// numbered move that led there (empty at the root). Nothing for kNoNode. Interface thread
/// only: it reads the game.
std::optional<SEngineShown> EngineShownPosition(const SGridFrame& game, NodeRef node,
                                                bool shortNotation);

/// The options dialog's settings from the frame's: following the main window, and the path
/// chosen last.
EngineChoice EngineChoiceFrom(const FrameSettings& settings, const std::string& enginePath);

/// Takes back what the dialog accepted into the frame's settings (lines and hash held to what an
/// analysis can use).
void StoreEngineChoice(const EngineChoice& choice, FrameSettings& settings);

/// The analysis window's placement from the settings record, and back.
EnginePlacement EnginePlacementFrom(const WindowDimensions& dimensions);
void StoreEnginePlacement(const EnginePlacement& placement, WindowDimensions& dimensions);

} // namespace varnoth
