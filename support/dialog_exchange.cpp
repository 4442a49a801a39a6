// support/dialog_exchange.cpp: radio groups, check states, scroll positions and edit text rules
// of the data exchange of dialogs built in memory.
#include "support/dialog_exchange.h"

#include "support/dialog_controls.h"

#include <algorithm>

namespace varnoth {

namespace {

bool IsRadio(const DynDialogItem& item) {
    return item.type == kCtlButton && IsAutoRadioStyle(item.style);
}

} // namespace

std::vector<std::size_t> RadioGroupOf(const std::vector<DynDialogItem>& items, std::size_t first) {
    std::vector<std::size_t> group;
    // An index past the end returns an empty group instead of reading out of range.
    if (first >= items.size() || !IsRadio(items[first])) {
        return group;
    }
    group.push_back(first);
    // The WS_GROUP item that ends the group is not part of it, and other controls inside the run
    // are skipped. For items [radio with WS_GROUP, static, radio, radio with WS_GROUP] and first
    // 0, the result is {0, 2}.
    for (std::size_t i = first + 1; i < items.size() && !(items[i].style & WS_GROUP); ++i) {
        if (IsRadio(items[i])) {
            group.push_back(i);
        }
    }
    return group;
}

bool RadioChecked(int value, std::size_t index) {
    // A negative value equals no index, so -1 clears every button in the group.
    return value >= 0 && static_cast<std::size_t>(value) == index;
}

int RadioValue(const std::vector<bool>& checked) {
    // If several buttons are checked, the first one wins.
    const auto found = std::find(checked.begin(), checked.end(), true);
    return found == checked.end() ? -1 : static_cast<int>(found - checked.begin());
}

int CheckStateFor(int value, bool threeState) {
    if (value == 0) {
        return 0;
    }
    // Without a third state, 2 shows as checked; so do -1 and every other non-zero value.
    return value == 2 && threeState ? 2 : 1;
}

int ScrollPositionFor(int value, int min, int max) {
    // std::clamp requires min ≤ max, so an inverted range returns min instead; for example min 10
    // and max 5 give 10.
    if (max < min) {
        return min;
    }
    return std::clamp(value, min, max);
}

bool EditAccepts(std::uint32_t style, std::string_view text) {
    if (!(style & ES_NUMBER)) {
        return true;
    }
    // An empty text passes, because all_of over nothing is true; a minus sign or a space fails.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string EditText(std::uint32_t style, std::string text) {
    // NUL bytes are removed before the case change, which never creates a NUL.
    std::erase(text, '\0');
    // When both case styles are set, ES_UPPERCASE wins.
    if (style & ES_UPPERCASE) {
        for (char& c : text) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
    } else if (style & ES_LOWERCASE) {
        for (char& c : text) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
    }
    return text;
}

} // namespace varnoth
