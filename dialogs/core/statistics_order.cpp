// dialogs/core/statistics_order.cpp: the list's commands that change the order of the games:
// moving the selected games, reversing and reordering the collection; and the openings display.
#include "dialogs/core/statistics_list.h"
#include "dialogs/core/statistics_view.h"

#include <algorithm>
#include <utility>

namespace varnoth {

// Does nothing outside the games view, for n of 0, or when none or all rows are selected. Rows
// move one at a time, scanning from the end they move towards. n is clamped permanently, so every
// later row moves by the same amount and the gaps between selected rows are kept. Example: rows 2
// and 5 selected with n = -3 clamps to -2, giving rows 0 and 3. A selected row already at the end
// stops the whole move.
void StatisticsList::MoveSelected(int n) {
    const std::size_t selected = SelectedCount();
    if (owner_.mode != kViewGames || n == 0 || selected == 0 || selected == rows_.size())
        return;
    LoadedCollection& games = Collection();
    const int count = static_cast<int>(rows_.size());
    // One selected row moved by places: in the collection, then in the rows, with the focus.
    const auto move = [&](int i, int places) {
        const std::optional<std::size_t> place = PlaceOf(games, rows_[i].game);
        if (!place || places == 0)
            return;
        owner_.host.MoveGame(*place, places);
        const auto at = [this](int r) { return rows_.begin() + r; };
        // Rotating [i+places, i+1) brings row i to i+places and shifts the rows it passes by one.
        // For i=5 and places=-2, row 5 lands at 3.
        if (places < 0)
            std::rotate(at(i + places), at(i), at(i + 1));
        else
            std::rotate(at(i), at(i + 1), at(i + places + 1));
        if (focus == i)
            focus = i + places;
    };
    if (n < 0) {
        for (int i = 0; i < count; ++i) {
            if (!rows_[i].selected)
                continue;
            if (i == 0)
                return;
            n = std::max(n, -i);
            move(i, n);
        }
    } else {
        for (int i = count - 1; i >= 0; --i) {
            if (!rows_[i].selected)
                continue;
            if (i == count - 1)
                return;
            n = std::min(n, count - 1 - i);
            move(i, n);
        }
    }
}

// Swaps matching pairs both in the collection and in the rows; the middle row of an odd count
// stays. A row whose game is gone is swapped only among the rows. FillGames then rebuilds the rows
// from collection order, leaving only the first previously selected game selected.
void StatisticsList::Reverse() {
    if (owner_.mode != kViewGames || rows_.empty())
        return;
    LoadedCollection& games = Collection();
    const int first = FirstSelected();
    const SGridFrame* remembered = first >= 0 ? rows_[first].game : nullptr;
    const std::size_t count = rows_.size();
    for (std::size_t j = 0; j < count / 2; ++j) {
        const std::optional<std::size_t> a = PlaceOf(games, rows_[j].game);
        const std::optional<std::size_t> b = PlaceOf(games, rows_[count - 1 - j].game);
        if (a && b)
            owner_.host.SwapGames(*a, *b);
        std::swap(rows_[j], rows_[count - 1 - j]);
    }
    FillGames(remembered);
}

// The first selected game is remembered before the dialog. A cancelled dialog changes nothing;
// after sorting, the rows are rebuilt in the new order with that game focused.
void StatisticsList::Reorder() {
    if (owner_.mode != kViewGames)
        return;
    const int first = FirstSelected();
    const SGridFrame* remembered = first >= 0 ? rows_[first].game : nullptr;
    int key = 0;
    bool descending = false;
    if (!owner_.host.ChooseReorder(key, descending))
        return;
    owner_.host.ReorderGames(key, descending);
    FillGames(remembered);
}

void StatisticsList::ToggleOpeningsDisplay() {
    if (owner_.mode != kViewOpenings)
        return;
    // The flag is flipped before gathering, so Gather also sets the matching caption, since the
    // window is already open.
    owner_.byTransposition = !owner_.byTransposition;
    RefillRecords();
}

} // namespace varnoth
