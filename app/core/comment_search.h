// app/core/comment_search.h: CommentSearch, the search for a text in a game's comments and
// pre-move texts as the search dialog drives it: the text and whether case matters, kept from
// one search to the next, and the boxes that say what was not found.
#pragma once

#include "game/move_node.h"

#include <string>

namespace varnoth {

class SGridFrame;
class UiServices;

class CommentSearch {
  public:
    /// ui receives the boxes; it must outlive the search.
    explicit CommentSearch(UiServices& ui) : ui_(ui) {}

    /// The text last searched for (empty before the first search).
    const std::string& Text() const { return text_; }
    /// Whether the last search matched case.
    bool MatchCase() const { return matchCase_; }
    /// Keeps whether case matters for the next search (the dialog closing keeps its box's state).
    void SetMatchCase(bool matchCase) { matchCase_ = matchCase; }

    /// text and matchCase become the search's; returns the next (forward) or previous node of
    /// game whose comment or pre-move text holds text (ignoring case unless matchCase), never the
    /// current node while another holds it. kNoNode for an empty text, and, after telling the
    /// user, when the game has no comments, when only the current node holds the text and when
    /// none does.
    NodeRef FindNext(const SGridFrame& game, const std::string& text, bool matchCase, bool forward);

  private:
    UiServices& ui_;
    std::string text_;
    bool matchCase_ = false;
};

} // namespace varnoth
