// support/sortable_list.h: CSortableObList, a list of object pointers that sorts itself in place
// by a compare function; the collection of games is one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace varnoth {

/// Sorting moves the pointers between the list's positions; the positions themselves stay (a
/// position then holds another element), so a caller that keeps a position must follow its
/// element itself.
template <class T> class CSortableObList : public std::vector<T*> {
  public:
    using std::vector<T*>::vector;

    /// Sorts the whole list: compare(a, b) > 0 means a belongs after b. Stable: elements that
    /// compare equal keep their order, as an insertion sort that moves an element forward only
    /// past predecessors greater than it would leave them, but in n log n compares.
    template <class Compare> void Sort(Compare compare) { SortRun(0, this->size(), compare); }

    /// Sorts count elements from position first in the same way (a run reaching past the end
    /// stops there); nothing outside the run moves.
    template <class Compare> void SortRun(std::size_t first, std::size_t count, Compare compare) {
        if (first >= this->size())
            return;
        const auto begin = this->begin() + static_cast<std::ptrdiff_t>(first);
        const auto end = this->begin() +
                         static_cast<std::ptrdiff_t>(first + std::min(count, this->size() - first));
        // b goes before a exactly when an insertion sort would move it past a.
        std::stable_sort(begin, end, [&](T* b, T* a) { return compare(a, b) > 0; });
    }
};

} // namespace varnoth
