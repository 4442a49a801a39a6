// game/game_bookmarks.cpp: SGridFrame bookmarks, move labels, stored positions and the test for
// moves that PGN cannot hold.
#include "game/game_record.h"
#include "game/move_notation.h"

#include <algorithm>
#include <climits>

namespace varnoth {

namespace {

// Slot of a key code '0'..'9', or -1.
int SlotOf(int keyCode) {
    // Example: '3' gives slot 3.
    return keyCode >= '0' && keyCode <= '9' ? keyCode - '0' : -1;
}

} // namespace

bool SGridFrame::FindBookmark(NodeRef node, int* number) const {
    // The first bookmark on node is reported; *number is 0 when node has none.
    for (const SBookmarkDetails& bookmark : bookmarks) {
        if (bookmark.node == node) {
            *number = bookmark.number;
            return true;
        }
    }
    *number = 0;
    return false;
}

int SGridFrame::RemoveAllBookmarks() {
    // The count is taken before clearing, and the tree is marked changed even when there were no
    // bookmarks.
    const int count = static_cast<int>(bookmarks.size());
    bookmarks.clear();
    MarkChanged(kTreeChanged);
    return count;
}

void SGridFrame::SetBookmark(NodeRef node, int number) {
    // A node holds at most one bookmark, so any old one on it is removed first.
    bookmarks.remove_if([&](const SBookmarkDetails& b) { return b.node == node; });
    SBookmarkDetails bookmark;
    bookmark.node = node;
    // The label and move number are fixed when the bookmark is set.
    bookmark.label = GetMoveLabel(node, &bookmark.moveNumber);
    // The list is kept in descending number order. Number 0 takes the next number and goes to the
    // front. Example: with 5, 3, 1, number 0 adds 6 at the front, and number 4 goes before 3.
    if (number == 0) {
        // A number read from a file may already be the highest an int holds.
        const int highest = bookmarks.empty() ? 0 : bookmarks.front().number;
        bookmark.number = highest < INT_MAX ? highest + 1 : INT_MAX;
        bookmarks.push_front(std::move(bookmark));
    } else {
        bookmark.number = number;
        auto at = std::find_if(bookmarks.begin(), bookmarks.end(),
                               [&](const SBookmarkDetails& b) { return b.number <= number; });
        bookmarks.insert(at, std::move(bookmark));
    }
    MarkChanged(kTreeChanged);
}

std::string SGridFrame::GetMoveLabel(NodeRef node, int* moveNumber) const {
    const int ply = GetPlyNumber(app, node);
    *moveNumber = (ply + 1) / 2;
    const SMoveNode& n = Node(node);
    if (n.composed())
        return "( composed )";
    // The root has no previous node and gets an empty label.
    if (n.prev() == kNoNode)
        return {};
    const std::string text = FormatMove(app, node, 0, 0, app.settings.shortNotation ? 1 : 0, 0);
    // An even ply gets the "...    " prefix before the trimmed move text.
    return (ply % 2 == 0 ? "...    " : "") + TrimLeadingBlanks(text);
}

bool SGridFrame::HasIrregularMoves(NodeRef start, int includeBranches, int* hasBookmarks) const {
    // *hasBookmarks is only ever set, never cleared. Without branches, only bookmarks on the line
    // from the root count.
    if (includeBranches) {
        if (!bookmarks.empty())
            *hasBookmarks = 1;
    } else if (!bookmarks.empty()) {
        for (NodeRef ref = root_; ref != kNoNode; ref = Node(ref).next()) {
            int number = 0;
            if (FindBookmark(ref, &number)) {
                *hasBookmarks = 1;
                break;
            }
        }
    }

    // An explicit stack instead of recursion: side lines may nest deeply. A composed start is
    // passed over, not the side lines that leave from it.
    std::vector<NodeRef> pending{start};
    if (start == root_ && Node(root_).composed()) {
        pending = {Node(root_).next()};
        if (includeBranches && Node(root_).hasBranches())
            for (const SBranchDetails* branch : app.branches.FindAll(root_))
                pending.push_back(branch->first);
    }
    while (!pending.empty()) {
        NodeRef ref = pending.back();
        pending.pop_back();
        for (; ref != kNoNode; ref = Node(ref).next()) {
            const SMoveNode& node = Node(ref);
            // The first irregular or composed node found ends the search.
            if (node.irregular() || node.composed())
                return true;
            if (includeBranches && node.hasBranches())
                for (const SBranchDetails* branch : app.branches.FindAll(ref))
                    pending.push_back(branch->first);
        }
    }
    return false;
}

bool SGridFrame::HasStoredPositions() const {
    const StoredSlots* slots = bookmarks.Slots();
    // Without slot storage, no position is stored.
    return slots != nullptr &&
           std::any_of(slots->begin(), slots->end(), [](NodeRef n) { return n != kNoNode; });
}

bool SGridFrame::ClearStoredPositions() {
    StoredSlots* slots = bookmarks.Slots();
    if (slots == nullptr)
        return false;
    bool any = false;
    for (NodeRef& slot : *slots) {
        if (slot == kNoNode)
            continue;
        Node(slot).setStored(false);
        slot = kNoNode;
        any = true;
    }
    // The tree is marked changed only when a slot was actually freed.
    if (any)
        MarkChanged(kTreeChanged);
    return any;
}

bool SGridFrame::StorePosition(int keyCode, NodeRef node) {
    const int slot = SlotOf(keyCode);
    if (slot < 0)
        return false;
    if (node == kNoNode)
        node = current_;
    StoredSlots& slots = bookmarks.MakeSlots();
    // Storing a node in the slot it already holds changes nothing. Otherwise its old slot is
    // freed, so a node sits in at most one slot.
    if (Node(node).stored()) {
        if (slots[slot] == node)
            return false;
        ReleaseStoredSlot(node);
    }
    // The slot's previous node loses its stored flag.
    if (slots[slot] != kNoNode)
        Node(slots[slot]).setStored(false);
    slots[slot] = node;
    Node(node).setStored(true);
    MarkChanged(kTreeChanged);
    return true;
}

NodeRef SGridFrame::GetStoredPosition(int keyCode) const {
    const int slot = SlotOf(keyCode);
    const StoredSlots* slots = bookmarks.Slots();
    // Gives kNoNode for a key outside '0'..'9', or when no slots exist.
    return slot < 0 || slots == nullptr ? kNoNode : (*slots)[slot];
}

int SGridFrame::FindStoredSlot(NodeRef node) const {
    const StoredSlots* slots = bookmarks.Slots();
    // The node's stored flag is checked before the slots are searched.
    if (node == kNoNode || !Node(node).stored() || slots == nullptr)
        return -1;
    const auto it = std::find(slots->begin(), slots->end(), node);
    return it == slots->end() ? -1 : static_cast<int>(it - slots->begin());
}

void SGridFrame::ReleaseStoredSlot(NodeRef node) {
    if (StoredSlots* slots = bookmarks.Slots(); slots != nullptr) {
        const auto it = std::find(slots->begin(), slots->end(), node);
        if (it != slots->end())
            *it = kNoNode;
    }
    // The flag is cleared even when node sits in no slot.
    Node(node).setStored(false);
    MarkChanged(kTreeChanged);
}

} // namespace varnoth
