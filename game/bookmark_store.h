// game/bookmark_store.h: BookmarkList, the bookmarks of one game as a list that costs one pointer
// until its first bookmark: most games of a collection have none, and a collection holds many.
#pragma once

#include "game/move_node.h"

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <utility>

namespace varnoth {

/// One bookmark of a game.
struct SBookmarkDetails {
    NodeRef node = kNoNode;
    int number = 0;     // bookmark number
    int moveNumber = 0; // full-move number of the node
    std::string label;  // "( composed )", or the move text after "...    " for a Black move
};

/// A std::list of bookmarks whose storage is made when the first bookmark is added and released
/// by clear(). Without storage it is an empty list whose begin() and end() are value-initialised
/// iterators (equal, as the standard guarantees): any other iterator comes from the storage.
class BookmarkList {
  public:
    using List = std::list<SBookmarkDetails>;
    using iterator = List::iterator;
    using const_iterator = List::const_iterator;

    BookmarkList() = default;
    BookmarkList(BookmarkList&&) noexcept = default;
    BookmarkList& operator=(BookmarkList&&) noexcept = default;

    bool empty() const { return list_ == nullptr || list_->empty(); }
    std::size_t size() const { return list_ == nullptr ? 0 : list_->size(); }

    iterator begin() { return list_ == nullptr ? iterator() : list_->begin(); }
    iterator end() { return list_ == nullptr ? iterator() : list_->end(); }
    const_iterator begin() const { return list_ == nullptr ? const_iterator() : list_->cbegin(); }
    const_iterator end() const { return list_ == nullptr ? const_iterator() : list_->cend(); }

    /// The first and last bookmarks; the list must not be empty.
    SBookmarkDetails& front() { return list_->front(); }
    const SBookmarkDetails& front() const { return list_->front(); }
    SBookmarkDetails& back() { return list_->back(); }
    const SBookmarkDetails& back() const { return list_->back(); }

    /// Removes every bookmark and releases the storage.
    void clear() { list_.reset(); }

    /// Removes the bookmarks for which pred is true.
    template <typename Pred> void remove_if(Pred pred) {
        if (list_ != nullptr)
            list_->remove_if(pred);
    }

    void push_front(SBookmarkDetails bookmark) { Storage().push_front(std::move(bookmark)); }
    /// Removes the first bookmark; the list must not be empty.
    void pop_front() { list_->pop_front(); }

    /// Inserts bookmark before at, an iterator of this list (end() of a list without storage),
    /// and returns where it went.
    iterator insert(const_iterator at, SBookmarkDetails bookmark) {
        if (list_ == nullptr) {
            Storage().push_back(std::move(bookmark));
            return list_->begin();
        }
        return list_->insert(at, std::move(bookmark));
    }

    /// The list itself, made (empty) when there is none yet: for code that keeps a reference to
    /// the bookmarks while it works on them.
    List& Storage() {
        if (list_ == nullptr)
            list_ = std::make_unique<List>();
        return *list_;
    }

  private:
    std::unique_ptr<List> list_;
};

} // namespace varnoth
