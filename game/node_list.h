// game/node_list.h: NodeList, an ordered list of nodes with a cursor: the comment-node list and
// the branch-end list of the tree walks. Any change to a tree empties the lists it affects.
#pragma once

#include "game/move_node.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace varnoth {

struct NodeList {
    std::vector<NodeRef> nodes;
    std::optional<std::size_t> cursor; // a position in nodes, or none

    /// Empties the list and resets the cursor.
    void Clear() {
        nodes.clear();
        cursor.reset();
    }
};

} // namespace varnoth
