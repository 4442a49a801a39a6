// game/read_thread_context.cpp: MoveReadNodes.
#include "game/read_thread_context.h"

#include "game/game_record.h"

namespace varnoth {

std::vector<std::uint32_t>
MoveReadNodes(ModelContext& from, ModelContext& to,
              const std::function<std::uint32_t(std::uint32_t)>& lineKey) {
    // AdoptBlocks has to run first, because the ids it returns are what rename maps every old node
    // through. Each move below depends on those ids.
    std::vector<std::uint32_t> newIds = to.pools.AdoptBlocks(from.pools);
    const auto rename = [&](std::uint32_t node) { return NodePools::RenameNode(node, newIds); };
    // Details keep their contents unchanged, and only the node they are filed under is renamed.
    // Line records work the other way round: they get a new key from lineKey, and the first and
    // last nodes they hold are renamed.
    const auto keep = [](const auto*) {};
    from.preTexts.MoveEntriesTo(to.preTexts, rename, keep);
    from.comments.MoveEntriesTo(to.comments, rename, keep);
    from.arrows.MoveEntriesTo(to.arrows, rename, keep);
    from.composed.MoveEntriesTo(to.composed, rename, keep);
    from.branches.MoveEntriesTo(to.branches, rename, keep);
    from.lines.MoveEntriesTo(to.lines, lineKey, [&](SBranchDetails* line) {
        line->first = rename(line->first);
        line->last = rename(line->last);
    });
    // Callers can pass these ids to NodePools::RenameNode to rename any other node they still hold
    // from from.
    return newIds;
}

} // namespace varnoth
