// game/tree_walks.cpp: the branch-end and comment-node walks, stepping through their lists,
// the search of the comment texts and FixNestedBraces.
#include "game/tree_walks.h"

#include "game/game_record.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace varnoth {

namespace {

// The first nodes of the side lines leaving at node, newest first (oldestFirst reverses them),
// leaving out the one that is node's own continuation.
std::vector<NodeRef> SideLines(const ModelContext& app, NodeRef node, bool oldestFirst) {
    std::vector<NodeRef> firsts;
    const NodeRef next = app.pools.Node(node).next();
    for (const SBranchDetails* record : app.branches.FindAll(node))
        if (record->first != kNoNode && record->first != next)
            firsts.push_back(record->first);
    if (oldestFirst)
        std::reverse(firsts.begin(), firsts.end());
    return firsts;
}

// One line being walked: the node reached and the side lines at it still to visit. The walks
// keep these on a heap stack, so a file with deeply nested variations cannot exhaust the
// thread's stack.
struct LineWalk {
    NodeRef node;
    std::vector<NodeRef> sideLines;
    std::size_t nextSideLine = 0;
    bool entered = false;
};

// Walks the lines from start in the order of the two collectors: at each node onEnter, then the
// side lines leaving there (sideLinesOldestFirst gives their order), then the rest of the line;
// onEnd at each line's end, after its side lines.
template <typename Enter, typename End>
void WalkLines(const ModelContext& app, NodeRef start, bool sideLinesOldestFirst, Enter onEnter,
               End onEnd) {
    if (start == kNoNode)
        return;
    std::vector<LineWalk> stack;
    stack.push_back(LineWalk{start, {}, 0, false});
    while (!stack.empty()) {
        LineWalk& walk = stack.back();
        const SMoveNode& node = app.pools.Node(walk.node);
        if (!walk.entered) {
            walk.entered = true;
            onEnter(walk.node);
            if (node.hasBranches())
                walk.sideLines = SideLines(app, walk.node, sideLinesOldestFirst);
        }
        if (walk.nextSideLine < walk.sideLines.size()) {
            const NodeRef first = walk.sideLines[walk.nextSideLine++];
            stack.push_back(LineWalk{first, {}, 0, false}); // walk is not used after this
            continue;
        }
        if (node.next() == kNoNode) {
            onEnd(walk.node);
            stack.pop_back();
            continue;
        }
        walk = LineWalk{node.next(), {}, 0, false};
    }
}

// Moves the cursor one place towards the head (backward) or the tail; past either end it
// becomes none.
void Step(NodeList& list, bool backward) {
    if (!list.cursor || *list.cursor >= list.nodes.size()) {
        list.cursor.reset();
        return;
    }
    const std::size_t at = *list.cursor;
    if (backward)
        list.cursor = at == 0 ? std::nullopt : std::optional<std::size_t>(at - 1);
    else
        list.cursor =
            at + 1 == list.nodes.size() ? std::nullopt : std::optional<std::size_t>(at + 1);
}

// A cursor that is none goes to the last entry (backward) or the first. The list is not empty.
void Wrap(NodeList& list, bool backward) {
    if (!list.cursor)
        list.cursor = backward ? list.nodes.size() - 1 : 0;
}

void StepAround(NodeList& list, bool backward) {
    Step(list, backward);
    Wrap(list, backward);
}

std::string UpperCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool TextHolds(const std::string* text, const std::string& wanted, bool matchCase) {
    if (text == nullptr)
        return false;
    return (matchCase ? *text : UpperCase(*text)).find(wanted) != std::string::npos;
}

} // namespace

void CollectBranchEnds(ModelContext& app, NodeRef start) {
    WalkLines(
        app, start, /*sideLinesOldestFirst=*/true, [](NodeRef) {},
        [&app](NodeRef end) { app.branchEnds.nodes.push_back(end); });
}

void CollectCommentNodes(ModelContext& app, NodeRef start) {
    WalkLines(
        app, start, /*sideLinesOldestFirst=*/false,
        [&app](NodeRef ref) {
            const SMoveNode& node = app.pools.Node(ref);
            if (node.hasPreText() || node.hasComment())
                app.commentNodes.nodes.push_back(ref);
        },
        [](NodeRef) {});
}

NodeRef NextBranchEnd(ModelContext& app, const SGridFrame& game, int backward) {
    NodeList& list = app.branchEnds;
    if (game.Node(game.current()).next() != kNoNode)
        list.Clear();
    if (!list.nodes.empty()) {
        Step(list, backward != 0);
    } else {
        CollectBranchEnds(app, game.current());
        if (list.nodes.empty())
            return kNoNode;
        list.cursor.reset();
    }
    Wrap(list, backward != 0);
    return list.nodes[*list.cursor];
}

NodeRef CreateCommentsList(ModelContext& app, const SGridFrame& game, int backward) {
    NodeList& list = app.commentNodes;
    const bool back = backward != 0;
    if (!list.nodes.empty()) {
        if (!list.cursor)
            Wrap(list, back);
        else
            Step(list, back);
    } else {
        CollectCommentNodes(app, game.root());
        list.cursor.reset();
        if (list.nodes.empty()) {
            app.ui.MessageBox(kNoCommentsText, "CreateCommentsList()", MB_OK | MB_TASKMODAL);
            return kNoNode;
        }
    }
    Wrap(list, back);
    if (list.nodes[*list.cursor] != game.current())
        return list.nodes[*list.cursor];
    StepAround(list, back);
    return list.nodes[*list.cursor];
}

CommentTextSearch SearchCommentTexts(ModelContext& app, const SGridFrame& game,
                                     const std::string& text, bool matchCase, bool forward) {
    CommentTextSearch result;
    const std::string wanted = matchCase ? text : UpperCase(text);
    NodeList& list = app.commentNodes;
    const bool back = !forward;
    if (list.nodes.empty()) {
        CollectCommentNodes(app, game.root());
        list.cursor.reset();
        if (list.nodes.empty()) {
            result.outcome = CommentTextSearch::Outcome::NoComments;
            return result;
        }
    }
    Wrap(list, back);

    // Once around the list, the entry at the cursor last. Both texts of every node are searched,
    // and a hit in the current node counts only when no other node has one.
    std::optional<std::size_t> hit, currentHit;
    for (std::size_t steps = 0; steps < list.nodes.size() && !hit; ++steps) {
        StepAround(list, back);
        const NodeRef ref = list.nodes[*list.cursor];
        const SMoveNode& node = game.Node(ref);
        if (!node.hasPreText() && !node.hasComment())
            continue;
        ++result.searched;
        const bool found =
            (node.hasComment() && TextHolds(app.comments.FindFirst(ref), wanted, matchCase)) ||
            (node.hasPreText() && TextHolds(app.preTexts.FindFirst(ref), wanted, matchCase));
        if (!found)
            continue;
        if (ref == game.current())
            currentHit = list.cursor;
        else
            hit = list.cursor;
    }
    if (hit) {
        result.outcome = CommentTextSearch::Outcome::Found;
        result.node = list.nodes[*hit];
    } else if (currentHit) {
        list.cursor = currentHit;
        result.outcome = CommentTextSearch::Outcome::OnlyCurrent;
    }
    return result;
}

void FixNestedBraces(std::string& text) {
    int depth = 0;
    for (std::size_t i = text.size(); i-- > 0;) {
        char& c = text[i];
        if (c == '}') {
            if (++depth > 1)
                c = ']';
        } else if (c == '{') {
            if (depth > 0)
                --depth;
            if (depth > 0)
                c = '[';
        }
    }
}

} // namespace varnoth
