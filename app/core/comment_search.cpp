// app/core/comment_search.cpp: CommentSearch, with the texts of its boxes.
#include "app/core/comment_search.h"

#include "game/game_record.h"
#include "game/tree_walks.h"
#include "support/str_format.h"
#include "support/ui_services.h"

namespace varnoth {

namespace {

// Starts with CR LF so that it can be appended under the message text; only a count of exactly 1
// uses the singular wording.
std::string CountLine(int count) {
    return count == 1 ? std::string("\r\n1 comment was found.")
                      : strformat("\r\n%d comments were searched.", count);
}

} // namespace

NodeRef CommentSearch::FindNext(const SGridFrame& game, const std::string& text, bool matchCase,
                                bool forward) {
    // Both are stored before the empty check, so even an empty text becomes the remembered one.
    text_ = text;
    matchCase_ = matchCase;
    if (text_.empty())
        return kNoNode;
    // SearchCommentTexts does the search over the game; this method only turns its outcome into a
    // node or a box.
    const CommentTextSearch found = SearchCommentTexts(game.app, game, text_, matchCase_, forward);
    switch (found.outcome) {
    case CommentTextSearch::Outcome::Found:
        // Only a found node returns without a message box.
        return found.node;
    case CommentTextSearch::Outcome::NoComments:
        ui_.MessageBox(kNoCommentsText, "FindNext()", MB_OK | MB_TASKMODAL);
        break;
    case CommentTextSearch::Outcome::OnlyCurrent:
        ui_.MessageBox(strformat("'%s'\r\n\r\nOnly one occurrence of this string could be found",
                                 text_.c_str()) +
                           CountLine(found.searched),
                       "CmFindNext()", MB_OK | MB_TASKMODAL);
        break;
    case CommentTextSearch::Outcome::NotFound:
        ui_.MessageBox(strformat("'%s'\r\n\r\nThis string could not be found.", text_.c_str()) +
                           CountLine(found.searched),
                       "CmFindNext()", MB_OK | MB_TASKMODAL);
        break;
    }
    // Each outcome other than Found ends here, after its box, with kNoNode.
    return kNoNode;
}

} // namespace varnoth
