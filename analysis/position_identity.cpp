// analysis/position_identity.cpp: the identity of a shown position.
#include "analysis/position_identity.h"

#include "analysis/position_hash.h"

namespace varnoth {

SPositionIdentity IdentifyPosition(std::uint32_t serial, NodeRef node, const Board& board,
                                   bool blackToMove) {
    return {serial, node, HashPosition(board, blackToMove ? 1 : 0)};
}

} // namespace varnoth
