// support/dialog_exchange.h: the rules by which the controls of a dialog built in memory take
// their variables' values and give them back: radio groups, check states, scroll positions and
// the text of edits that take digits only or change letter case.
#pragma once

#include "support/dyn_dialog_template.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

/// The radio group that begins at items[first]: that item and the items after it up to the next
/// one with WS_GROUP, of which only the auto radio buttons count. Returns their indexes in order;
/// empty when items[first] is no auto radio button.
std::vector<std::size_t> RadioGroupOf(const std::vector<DynDialogItem>& items, std::size_t first);

/// The group index a radio button takes from its variable: the button whose index equals value
/// is checked and the others cleared, so a value outside 0..count-1 checks none.
bool RadioChecked(int value, std::size_t index);

/// The group index read back: the index of the first checked button, -1 when none is.
int RadioValue(const std::vector<bool>& checked);

/// The check state a check box shows for its variable: 0 clear, 2 undetermined where the box has
/// a third state, any other value checked.
int CheckStateFor(int value, bool threeState);

/// A scroll position brought into the scroll bar's range min..max.
int ScrollPositionFor(int value, int min, int max);

/// True when an edit of this style accepts text as its value: an edit with ES_NUMBER takes
/// ASCII digits only.
bool EditAccepts(std::uint32_t style, std::string_view text);

/// Text as an edit of this style keeps it: ES_UPPERCASE and ES_LOWERCASE change the letter case
/// of ASCII letters; NUL bytes, which an edit cannot hold (it ends the text at the first), are
/// left out; other bytes stay as they are.
std::string EditText(std::uint32_t style, std::string text);

} // namespace varnoth
