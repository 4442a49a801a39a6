// analysis/explorer_follow.cpp: noticing that the main window shows another position.
#include "analysis/explorer_follow.h"

namespace varnoth {

bool ExplorerFollower::Take(const ExplorerShown& shown) {
    const Identity now{IdentifyPosition(shown.serial, shown.node, shown.board, shown.blackToMove),
                       shown.blackToMove};
    if (last_ && *last_ == now)
        return false;
    last_ = now;
    return true;
}

} // namespace varnoth
