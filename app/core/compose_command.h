// app/core/compose_command.h: the Compose command after the position composer was accepted: the
// composed position set at the current node, or a new game started from it, or the user told
// that nothing changed.
#pragma once

#include "app/core/board_input.h"
#include "game/board_codes.h"

#include <functional>
#include <optional>

namespace varnoth {

class UiServices;

inline constexpr int kCmdCompose = 1642;

/// What the position composer hands back when accepted: the position with its other FEN fields,
/// and whether it starts a new game.
struct Composition {
    FENExtras position;
    bool newGame = false;
};

/// The position composer over the board and side to move shown; nothing when it was cancelled.
using AskComposition = std::function<std::optional<Composition>(const Board&, int sideToMove)>;

/// Runs the composer and takes its position: a new game after the current one (seen from the same
/// side, its root composed) when asked for; otherwise, when the board or the side to move changed,
/// a composed node after the current node that becomes its main continuation (the old
/// continuation a side line), which uses up the permission for an invalid move; otherwise "No
/// changes were detected".
void Compose(BoardInput& input, UiServices& ui, const AskComposition& ask);

} // namespace varnoth
