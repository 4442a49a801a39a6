// app/core/branch_order.cpp: bringing a side line forward and turning a junction's lines round,
// by exchanging the contents of the junction's line records.
#include "game/branch_order.h"

#include "game/game_record.h"

#include <utility>
#include <vector>

namespace varnoth {

namespace {

// J's side-line records, the newest first (the branch index's order); records without a first
// node hang nowhere and take no part.
std::vector<SBranchDetails*> SideLines(const SGridFrame& game, NodeRef junction) {
    std::vector<SBranchDetails*> records;
    for (SBranchDetails* record : game.app.branches.FindAll(junction)) {
        if (record->first != kNoNode && game.Node(record->first).prev() == junction)
            records.push_back(record);
    }
    return records;
}

// Makes the side line of records[chosen] J's continuation: that record takes the former
// continuation and the end of J's line, which takes the end of the chosen line; then the former
// continuation is passed along the records to the far end, forwards (towards the oldest) or
// backwards (towards the newest), the others keeping their order.
void Exchange(SGridFrame& game, NodeRef junction, std::vector<SBranchDetails*>& records,
              std::size_t chosen, bool towardsOldest) {
    SBranchDetails* enclosing = game.GetLineRecord(junction);
    SMoveNode& j = game.Node(junction);
    SBranchDetails& record = *records[chosen];
    const NodeRef continuation = j.next();
    j.setNext(record.first);
    record.first = continuation;
    if (enclosing != nullptr) {
        std::swap(record.last, enclosing->last);
        game.SetCurrentLine(enclosing);
        game.SetLink(enclosing->last);
    }
    if (towardsOldest) {
        for (std::size_t k = chosen + 1; k < records.size(); ++k)
            std::swap(*records[k - 1], *records[k]);
    } else {
        for (std::size_t k = chosen; k > 0; --k)
            std::swap(*records[k], *records[k - 1]);
    }
    game.MarkChanged(kTreeChanged);
}

} // namespace

bool BringBranchForward(SGridFrame& game, NodeRef node) {
    if (node == kNoNode || node == game.root())
        return false;
    const NodeRef junction = game.Node(node).prev();
    if (junction == kNoNode || !game.Node(junction).hasBranches() ||
        game.Node(junction).next() == node)
        return false;
    std::vector<SBranchDetails*> records = SideLines(game, junction);
    for (std::size_t i = records.size(); i-- > 0;) {
        if (records[i]->first == node) {
            // The former continuation becomes the newest side line.
            Exchange(game, junction, records, i, false);
            return true;
        }
    }
    return false;
}

NodeRef RotateBranches(SGridFrame& game, bool backwards) {
    if (game.current() == kNoNode)
        return kNoNode;
    NodeRef junction = game.Node(game.current()).prev();
    while (junction != kNoNode && !game.Node(junction).hasBranches())
        junction = game.Node(junction).prev();
    if (junction == kNoNode || game.Node(junction).next() == kNoNode)
        return kNoNode;
    std::vector<SBranchDetails*> records = SideLines(game, junction);
    if (records.empty())
        return kNoNode;
    if (backwards)
        Exchange(game, junction, records, 0, true); // the newest in, the continuation oldest
    else
        Exchange(game, junction, records, records.size() - 1, false);
    return game.Node(junction).next();
}

} // namespace varnoth
