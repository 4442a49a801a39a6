// app/core/collection_order.cpp: reorder keys and the stable order of a collection.
#include "game/collection_order.h"

#include "game/game_record.h"

#include <algorithm>
#include <numeric>

namespace varnoth {

namespace {

// Only the ASCII capitals are lowered; bytes above 0x7F pass unchanged, so letters outside ASCII
// are compared as they stand.
unsigned char Folded(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

} // namespace

std::string_view OrderKeyOf(const SGridFrame& game, int key) {
    switch (key) {
    case kOrderEco:
        return game.header[SSGFDetails::ECO];
    case kOrderOpening:
        return game.header[SSGFDetails::Opening];
    case kOrderWhite:
        return game.header[SSGFDetails::White];
    case kOrderBlack:
        return game.header[SSGFDetails::Black];
    case kOrderDate: {
        const std::string_view date = game.header[SSGFDetails::Date];
        return date.empty() ? game.header[SSGFDetails::EventDate] : date;
    }
    case kOrderEvent:
        return game.header[SSGFDetails::Event];
    default:
        return {};
    }
}

std::string_view OrderKeyWord(int key) {
    static constexpr std::string_view words[] = {"ECO",          "opening", "white player",
                                                 "black player", "date",    "event"};
    // The six words are indexed by the kOrder constants, so key 4 (kOrderDate) gives "date".
    return key >= 0 && key < 6 ? words[key] : std::string_view();
}

// Example: "de Vries" and "Dam" fold to 'd' alike, then 'e' beats 'a', so the result is 1.
int CompareOrderKeys(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i)
        if (Folded(a[i]) != Folded(b[i]))
            return Folded(a[i]) < Folded(b[i]) ? -1 : 1;
    // When one folded string is a prefix of the other, the shorter comes first: "Kar" before
    // "Karpov".
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Only strings equal when folded reach this step: "ab" against "AB" gives 1, since 'A' (0x41)
    // sorts below 'a' (0x61).
    const int bytes = a.compare(b);
    return bytes < 0 ? -1 : bytes > 0 ? 1 : 0;
}

std::vector<std::size_t> OrderByKey(const LoadedCollection& games, int key, bool descending) {
    // The keys are taken once; the views stay valid while no header changes.
    std::vector<std::string_view> keys(games.size());
    for (std::size_t i = 0; i < games.size(); ++i)
        keys[i] = OrderKeyOf(games[i], key);
    std::vector<std::size_t> order(games.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        const std::string_view a = keys[x];
        const std::string_view b = keys[y];
        // Empty keys never reach CompareOrderKeys. Ascending puts an empty key before a non-empty
        // one; descending puts it after. Two empty keys compare equal, so stable_sort keeps their
        // order.
        if (a.empty() || b.empty())
            return descending ? b.empty() && !a.empty() : a.empty() && !b.empty();
        const int compared = CompareOrderKeys(a, b);
        return descending ? compared > 0 : compared < 0;
    });
    return order;
}

} // namespace varnoth
