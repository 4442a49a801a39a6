// game/tree_walks.h: stepping through a game's tree: the branch-end and comment-node lists of
// the context with their cursors, the search of the comment texts, and FixNestedBraces for
// comment text.
#pragma once

#include "game/model_context.h"
#include "game/move_node.h"

#include <string>

namespace varnoth {

class SGridFrame;

/// What the user is told when a game has no node with a comment or pre-move text.
inline constexpr const char* kNoCommentsText = "No comments were found in the game tree";

/// Appends to app.branchEnds the ends of the lines reachable from start, depth first: at each
/// node of start's line the side lines leaving there (the first filed first), then that line's
/// own end.
void CollectBranchEnds(ModelContext& app, NodeRef start);

/// Appends to app.commentNodes the nodes from start on that have a comment or a pre-move text:
/// a node before the side lines leaving at it (the last filed first), and those before the rest
/// of its line.
void CollectCommentNodes(ModelContext& app, NodeRef start);

/// The next (backward 0) or previous (backward 1) line end. From a node that is not a line end
/// the list is rebuilt from there; standing on a line end the list is stepped, wrapping at its
/// ends. kNoNode when there is no line end.
NodeRef NextBranchEnd(ModelContext& app, const SGridFrame& game, int backward);

/// The next (backward 0) or previous (backward 1) node with a comment or pre-move text, never
/// the current node while the list holds another; the list is built from the root when empty
/// and wraps at its ends. kNoNode, after telling the user, when the game has no such node.
NodeRef CreateCommentsList(ModelContext& app, const SGridFrame& game, int backward);

/// What a search of the comment texts found.
struct CommentTextSearch {
    enum class Outcome {
        Found,       ///< node holds the text
        OnlyCurrent, ///< only the current node holds it; the list's cursor stays there
        NotFound,
        NoComments, ///< the game has no node with a comment or pre-move text
    };
    Outcome outcome = Outcome::NotFound;
    NodeRef node = kNoNode; ///< the node found
    int searched = 0;       ///< how many nodes' texts were searched
};

/// The next (forward) or previous node whose comment or pre-move text contains text (ignoring
/// case unless matchCase), searching once around the comment-node list (built from the root when
/// empty) from its cursor; a hit in the current node counts only when no other node has one.
CommentTextSearch SearchCommentTexts(ModelContext& app, const SGridFrame& game,
                                     const std::string& text, bool matchCase, bool forward);

/// Turns every brace inside the outermost pair of braces into a bracket, so that text can be
/// written as one PGN comment: "{a {b} c}" becomes "{a [b] c}". Unmatched braces at the outer
/// level stay.
void FixNestedBraces(std::string& text);

} // namespace varnoth
