// game/game_record.cpp: SGridFrame construction and destruction, list_insert, deleting lines
// and branches, line records and promotion, GetNodeDepth and GetGameNumber.
#include "game/game_record.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>
#include <unordered_set>

namespace varnoth {

SGridFrame::SGridFrame(ModelContext& context) : app(context), serial(++context.lastGameSerial) {
    currentLine_ = NewLineRecord();
    NodeRef node = kNoNode;
    root_ = list_insert(*this, node, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    if (root_ == kNoNode || currentLine_ == nullptr) {
        if (root_ != kNoNode)
            Node(root_).setInUse(false);
        app.lines.EraseAll(serial);
        throw std::bad_alloc();
    }
    Node(root_).setWhiteMoved(false);
    link_ = current_ = root_;
    currentLine_->first = currentLine_->last = root_;
}

SGridFrame::~SGridFrame() {
    RemoveAllBookmarks();
    DeleteLine(root_, /*removeRecords=*/0);
    // The line index owns the records: every record of this game is released here, once,
    // whichever line the game was extending.
    app.lines.EraseAll(serial);
}

SGridFrame& SGridFrame::SetSelected(int flag) {
    selected = flag != 0;
    return *this;
}

NodeRef list_insert(SGridFrame& game, NodeRef& link, const Board* board, int from, int to,
                    int moveKind, int rating, int assessment, int irregular, int newBranch,
                    int check, int capture) {
    ModelContext& app = game.app;
    // The snapshot rule bounds every board reconstruction to 50 replayed moves: a node gets the
    // board unless link or one of its 49 nearest ancestors holds a board or a composed position.
    // Readers append to the node they inserted last, whose distance to such a node is
    // remembered, so the walk up the line is rarely needed.
    (void)newBranch; // a new branch starts with a null link node, so it always gets the board
    constexpr int kUnknown = -1, kNoneAbove = 1 << 30;
    bool snapshot = false;
    int distance = kUnknown; // from link to the nearest node with a board or a composition
    if (board != nullptr) {
        if (link == kNoNode || from == to || moveKind == kPromotion) {
            snapshot = true;
        } else {
            if (app.insertMemo.serial == game.serial && link == app.insertMemo.node)
                distance = app.insertMemo.distance;
            else {
                distance = kNoneAbove;
                NodeRef walk = link;
                for (int seen = 0; seen < 50 && walk != kNoNode; ++seen) {
                    const SMoveNode& node = app.pools.Node(walk);
                    if (node.hasSnapshot() || node.composed()) {
                        distance = seen;
                        break;
                    }
                    walk = node.prev();
                }
            }
            snapshot = distance >= 50;
        }
    }

    const int size = static_cast<int>(snapshot ? kBoardNodeBytes : kSmallNodeBytes);
    const NodeRef ref = app.pools.TakeNode(size, snapshot ? game.last77 : game.last13);
    if (ref == kNoNode)
        return kNoNode;

    SMoveNode& node = app.pools.Node(ref);
    node.setNext(kNoNode);
    node.setPrev(link);
    if (link != kNoNode)
        app.pools.Node(link).setNext(ref);
    link = ref;

    node.setInUse(true);
    node.setSquares(from, to);
    node.setHasPreText(false);
    node.setHasComment(false);
    node.setHasBranches(false);
    node.setDiagram(false);
    node.setComposed(false);
    node.setHasArrows(false);
    node.setStored(false);
    node.setResult(0);
    node.setRating(rating);
    node.setAssessment(assessment);
    node.setIrregular(irregular != 0);
    node.setMoveKind(moveKind);
    node.setCapture(capture != 0);
    node.setCheck(check != 0);
    node.setHasSnapshot(snapshot);
    if (snapshot)
        std::memcpy(node.snapshot(), board->data(), board->size());

    if (board != nullptr) {
        // Without a snapshot the nearest such node was at most 49 nodes above link.
        app.insertMemo = {game.serial, ref,
                          snapshot ? std::uint8_t{0} : static_cast<std::uint8_t>(distance + 1)};
    } else if (app.insertMemo.serial == game.serial) {
        app.insertMemo.node = kNoNode;
    }
    app.branchEnds.Clear();
    game.MarkChanged(0);
    return ref;
}

void SGridFrame::DeleteNodeDetails(NodeRef ref, SMoveNode& node) {
    if (node.composed())
        app.composed.EraseAll(ref);
    struct TextIndex {
        bool has;
        DetailIndex<std::string>& index;
    };
    for (TextIndex text :
         {TextIndex{node.hasComment(), app.comments}, TextIndex{node.hasPreText(), app.preTexts},
          TextIndex{node.hasArrows(), app.arrows}}) {
        if (text.has)
            text.index.EraseAll(ref);
    }
    if (primary_ == ref)
        primary_ = kNoNode;
    if (node.stored())
        ReleaseStoredSlot(ref);
}

namespace {

// Removes the line records of deleted lines from the line index, which deletes them. Each
// record erased on its own is looked for among all of the game's records, so that deleting
// thousands of nested lines would take time growing with the square of their number: more than
// a few go in one pass.
void RemoveLineRecords(SGridFrame& game, const std::vector<SBranchDetails*>& records) {
    constexpr std::size_t kOneByOne = 8;
    if (records.size() <= kOneByOne) {
        for (const SBranchDetails* record : records)
            game.RemoveLineRecord(record);
        return;
    }
    const std::unordered_set<const SBranchDetails*> doomed(records.begin(), records.end());
    game.app.lines.EraseSome(game.serial, doomed);
}

} // namespace

std::vector<NodeRef> SGridFrame::DetachBranches(NodeRef junction,
                                                std::vector<SBranchDetails*>* doomed) {
    std::vector<NodeRef> firsts;
    for (SBranchDetails* record : app.branches.FindAll(junction)) {
        firsts.push_back(record->first);
        // The line index owns every record; without doomed (the game is being destroyed) the
        // record stays filed there and the destructor releases it.
        if (doomed != nullptr) {
            if (currentLine_ == record)
                currentLine_ = nullptr;
            doomed->push_back(record);
        }
    }
    app.branches.EraseAll(junction);
    Node(junction).setHasBranches(false);
    return firsts;
}

void SGridFrame::DeleteLines(std::vector<NodeRef> pending, int removeRecords) {
    app.commentNodes.Clear();
    if (app.insertMemo.serial == serial)
        app.insertMemo.node = kNoNode; // freed slots may be taken again by other nodes
    std::unordered_set<NodeRef> deleted;
    std::vector<SBranchDetails*> doomed;
    // Side lines are queued rather than followed by recursion: they may nest deeply.
    while (!pending.empty()) {
        NodeRef ref = pending.back();
        pending.pop_back();
        while (ref != kNoNode) {
            SMoveNode& node = Node(ref);
            const NodeRef next = node.next();
            DeleteNodeDetails(ref, node);
            if (node.hasBranches())
                for (NodeRef first : DetachBranches(ref, removeRecords ? &doomed : nullptr))
                    pending.push_back(first);
            if (!bookmarks.empty())
                deleted.insert(ref);
            node.setInUse(false);
            ref = next;
        }
    }
    RemoveLineRecords(*this, doomed);
    if (!deleted.empty())
        bookmarks.remove_if([&](const SBookmarkDetails& b) { return deleted.count(b.node) != 0; });
    app.branchEnds.Clear();
    MarkChanged(kTreeChanged);
}

void SGridFrame::DeleteLine(NodeRef first, int removeRecords) {
    DeleteLines({first}, removeRecords);
}

void SGridFrame::DeleteBranches(NodeRef junction, int removeRecords) {
    std::vector<SBranchDetails*> doomed;
    DeleteLines(DetachBranches(junction, removeRecords ? &doomed : nullptr), removeRecords);
    RemoveLineRecords(*this, doomed);
}

SBranchDetails* SGridFrame::NewLineRecord() {
    return app.lines.Insert(serial, std::make_unique<SBranchDetails>());
}

bool SGridFrame::RemoveLineRecord(const SBranchDetails* record) {
    return app.lines.Erase(serial, record);
}

SBranchDetails* SGridFrame::GetLineRecord(NodeRef node) const {
    if (node == kNoNode)
        return nullptr;
    NodeRef end = node;
    while (Node(end).next() != kNoNode)
        end = Node(end).next();
    // The record is found through the tree's links rather than among all of the game's records,
    // which a game with many side lines holds by the thousand (a move entered at a node of
    // another line looks its line up). The main line's record is the game's first, and stays so
    // through every exchange of lines.
    if (SBranchDetails* main = app.lines.FindOldest(serial);
        main != nullptr && main->first == root_ && main->last == end)
        return main;
    // A side line's record is filed under its junction, the node before its first move.
    NodeRef first = node;
    for (NodeRef prev = Node(first).prev(); prev != kNoNode && Node(prev).next() == first;
         prev = Node(first).prev())
        first = prev;
    if (const NodeRef junction = Node(first).prev(); junction != kNoNode) {
        SBranchDetails* found = nullptr;
        int matches = 0;
        for (SBranchDetails* record : app.branches.FindAll(junction))
            if (record->first == first && record->last == end) {
                found = record;
                ++matches;
            }
        if (matches == 1)
            return found;
    }
    // A line not filed there yet (a reader's side line before its first move is filed), or a
    // damaged tree whose junction files two records for the line.
    for (SBranchDetails* record : app.lines.FindAll(serial))
        if (record->last == end)
            return record;
    return nullptr;
}

namespace {

// The node a side line leaves from; kNoNode when record is no side line.
NodeRef JunctionOf(const SGridFrame& game, const SBranchDetails* record) {
    if (record == nullptr || record->first == game.root() || record->first == kNoNode)
        return kNoNode;
    return game.Node(record->first).prev();
}

// Makes the side line of branch, which leaves from junction, the junction's continuation; the
// former continuation takes its place as the side line, and enclosing (the record of the line
// through junction) takes the side line's end.
void ExchangeAtJunction(SGridFrame& game, SBranchDetails* branch, NodeRef junction,
                        SBranchDetails* enclosing) {
    // The branch index keeps its entry under the junction: that record now describes the former
    // main continuation.
    SMoveNode& junctionNode = game.Node(junction);
    const NodeRef oldContinuation = junctionNode.next();
    junctionNode.setNext(branch->first);
    branch->first = oldContinuation;
    std::swap(branch->last, enclosing->last);
    if (enclosing->first == game.root())
        game.SetLink(enclosing->last);
    game.MarkChanged(0);
}

// After lines were exchanged, the game's current line is again the record of the line that
// holds its link node: the records now describe other lines, and a move entered at the link node
// is filed under the current line (the line being entered, brought forward while its last move
// is shown, was left naming the line sent back).
void FollowLinkNode(SGridFrame& game) {
    if (game.currentLine() == nullptr || game.link() == kNoNode)
        return;
    if (SBranchDetails* line = game.GetLineRecord(game.link()))
        game.SetCurrentLine(line);
}

} // namespace

SBranchDetails* SGridFrame::PromoteOnce(SBranchDetails* branch) {
    const NodeRef junction = JunctionOf(*this, branch);
    if (junction == kNoNode)
        return nullptr;
    SBranchDetails* enclosing = GetLineRecord(junction);
    if (enclosing == nullptr)
        return nullptr;
    ExchangeAtJunction(*this, branch, junction, enclosing);
    FollowLinkNode(*this);
    return enclosing;
}

bool SGridFrame::PromoteLine(NodeRef node) {
    SBranchDetails* record = GetLineRecord(node);
    if (record == nullptr || record->first == root_)
        return false;
    // The game's line records by their last node, as GetLineRecord finds them (the first
    // listed), gathered once: a line nested thousands deep is exchanged at each of its
    // junctions, and looking through every record at each would take time growing with the
    // square of the depth.
    std::unordered_map<NodeRef, SBranchDetails*> byLast;
    for (SBranchDetails* line : app.lines.FindAll(serial))
        byLast.emplace(line->last, line);
    for (;;) {
        const NodeRef junction = JunctionOf(*this, record);
        if (junction == kNoNode)
            break;
        NodeRef end = junction;
        while (Node(end).next() != kNoNode)
            end = Node(end).next();
        const auto found = byLast.find(end);
        if (found == byLast.end())
            break;
        SBranchDetails* enclosing = found->second;
        ExchangeAtJunction(*this, record, junction, enclosing);
        byLast[record->last] = record;
        byLast[enclosing->last] = enclosing;
        record = enclosing;
    }
    FollowLinkNode(*this);
    return true;
}

int GetNodeDepth(const ModelContext& app, NodeRef node) {
    int depth = 0;
    for (NodeRef ref = app.pools.Node(node).prev(); ref != kNoNode;
         ref = app.pools.Node(ref).prev())
        ++depth;
    return depth;
}

} // namespace varnoth
