// analysis/explorer_follow.cpp: noticing that the main window shows another position.
#include "analysis/explorer_follow.h"

#include "analysis/position_hash.h"

namespace varnoth {

bool ExplorerFollower::Take(const ExplorerShown& shown) {
    const Identity now{shown.serial, shown.node,
                       HashPosition(shown.board, shown.blackToMove ? 1 : 0), shown.blackToMove};
    if (last_ && *last_ == now)
        return false;
    last_ = now;
    return true;
}

} // namespace varnoth
