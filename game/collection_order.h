// game/collection_order.h: the order of a collection by one of its six reorder keys (ECO,
// opening, white player, black player, date, event): the key strings, their words in messages,
// their comparison and the stable order of the games.
#pragma once

#include "game/loaded_collection.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace varnoth {

// Reorder keys, in the numbering of the reorder dialog and the collection window.
inline constexpr int kOrderEco = 0;
inline constexpr int kOrderOpening = 1;
inline constexpr int kOrderWhite = 2;
inline constexpr int kOrderBlack = 3;
inline constexpr int kOrderDate = 4;
inline constexpr int kOrderEvent = 5;

/// The string game is ordered by under key: its ECO, Opening, White, Black, Date (EventDate
/// when the Date is empty) or Event. Empty for a key outside 0-5.
std::string_view OrderKeyOf(const SGridFrame& game, int key);

/// The key's word in messages ("ECO", "opening", "white player", "black player", "date",
/// "event"); empty for a key outside 0-5.
std::string_view OrderKeyWord(int key);

/// Compares two non-empty key strings: byte by byte with the ASCII letters taken in one case,
/// so that "de Vries" stands among the names beginning with D; strings equal that way are then
/// compared byte by byte as they are (capitals first). Never depends on the locale. Negative,
/// zero or positive.
int CompareOrderKeys(std::string_view a, std::string_view b);

/// The new order of games by key: element i is the present place of the game that goes to place
/// i. Ascending puts games with an empty key first, descending puts them last; games with equal
/// keys keep their order. O(n log n).
std::vector<std::size_t> OrderByKey(const LoadedCollection& games, int key, bool descending);

} // namespace varnoth
