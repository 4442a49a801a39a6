// game/bookmark_store.h: BookmarkList, the bookmarks of one game as a list that costs one pointer
// until its first bookmark: most games of a collection have none, and a collection holds many.
// The same storage carries the game's other parts that few games have (tag pairs the header does
// not keep, stored positions), so that a game pays one pointer for all of them.
#pragma once

#include "game/move_node.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace varnoth {

/// One bookmark of a game.
struct SBookmarkDetails {
    NodeRef node = kNoNode;
    int number = 0;     // bookmark number
    int moveNumber = 0; // full-move number of the node
    std::string label;  // "( composed )", or the move text after "...    " for a Black move
};

/// The ten stored-position slots of a game: slot i belongs to the digit key '0' + i.
using StoredSlots = std::array<NodeRef, 10>;

/// A std::list of bookmarks whose storage is made when the first bookmark (or another rare part)
/// is added and released once nothing is left in it. Without storage it is an empty list whose
/// begin() and end() are value-initialised iterators (equal, as the standard guarantees): any
/// other iterator comes from the storage.
class BookmarkList {
  public:
    using List = std::list<SBookmarkDetails>;
    using iterator = List::iterator;
    using const_iterator = List::const_iterator;

    BookmarkList() = default;
    BookmarkList(BookmarkList&&) noexcept = default;
    BookmarkList& operator=(BookmarkList&&) noexcept = default;

    bool empty() const { return parts_ == nullptr || parts_->list.empty(); }
    std::size_t size() const { return parts_ == nullptr ? 0 : parts_->list.size(); }

    iterator begin() { return parts_ == nullptr ? iterator() : parts_->list.begin(); }
    iterator end() { return parts_ == nullptr ? iterator() : parts_->list.end(); }
    const_iterator begin() const {
        return parts_ == nullptr ? const_iterator() : parts_->list.cbegin();
    }
    const_iterator end() const {
        return parts_ == nullptr ? const_iterator() : parts_->list.cend();
    }

    /// The first and last bookmarks; the list must not be empty.
    SBookmarkDetails& front() { return parts_->list.front(); }
    const SBookmarkDetails& front() const { return parts_->list.front(); }
    SBookmarkDetails& back() { return parts_->list.back(); }
    const SBookmarkDetails& back() const { return parts_->list.back(); }

    /// Removes every bookmark; the storage goes too when it holds nothing else.
    void clear() {
        if (parts_ != nullptr) {
            parts_->list.clear();
            ReleaseWhenEmpty();
        }
    }

    /// Removes the bookmarks for which pred is true.
    template <typename Pred> void remove_if(Pred pred) {
        if (parts_ != nullptr)
            parts_->list.remove_if(pred);
    }

    void push_front(SBookmarkDetails bookmark) { Storage().push_front(std::move(bookmark)); }
    /// Removes the first bookmark; the list must not be empty.
    void pop_front() { parts_->list.pop_front(); }

    /// Inserts bookmark before at, an iterator of this list (end() of a list without storage),
    /// and returns where it went.
    iterator insert(const_iterator at, SBookmarkDetails bookmark) {
        if (parts_ == nullptr) {
            Storage().push_back(std::move(bookmark));
            return parts_->list.begin();
        }
        return parts_->list.insert(at, std::move(bookmark));
    }

    /// The list itself, made (empty) when there is none yet: for code that keeps a reference to
    /// the bookmarks while it works on them.
    List& Storage() { return Parts().list; }

    // The game's other rare parts (see SGridFrame).
    /// The tag pairs the header does not keep, empty when there are none.
    std::string_view ExtraTags() const {
        return parts_ == nullptr ? std::string_view() : std::string_view(parts_->extraTags);
    }
    void SetExtraTags(std::string tags) {
        if (!tags.empty())
            Parts().extraTags = std::move(tags);
        else if (parts_ != nullptr)
            parts_->extraTags = std::string();
    }
    /// The stored-position slots, null while no position was ever stored.
    const StoredSlots* Slots() const { return parts_ == nullptr ? nullptr : &parts_->slots; }
    StoredSlots* Slots() { return parts_ == nullptr ? nullptr : &parts_->slots; }
    /// The slots, made (every one empty) when there are none yet.
    StoredSlots& MakeSlots() { return Parts().slots; }

  private:
    struct Rare {
        List list;
        std::string extraTags;
        StoredSlots slots{}; // kNoNode: an empty slot
    };
    static_assert(kNoNode == 0, "value-initialised slots are empty");

    Rare& Parts() {
        if (parts_ == nullptr)
            parts_ = std::make_unique<Rare>();
        return *parts_;
    }
    void ReleaseWhenEmpty() {
        if (parts_->list.empty() && parts_->extraTags.empty() &&
            std::all_of(parts_->slots.begin(), parts_->slots.end(),
                        [](NodeRef slot) { return slot == kNoNode; }))
            parts_.reset();
    }

    std::unique_ptr<Rare> parts_;
};

} // namespace varnoth
