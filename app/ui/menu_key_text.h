// app/ui/menu_key_text.h: the key text beside a menu entry where the toolkit shows none: it shows
// only keys it can take as a shortcut of its own, one a entry, and drops a text such as
// "Left,  F11" that names two.
#pragma once

#include <string>

class wxMenuItem;

namespace varnoth {

/// Shows keys beside item's text, on the right where shortcut keys stand, in place of whatever
/// key text the toolkit shows there.
void ShowMenuKeyText(wxMenuItem& item, const std::string& keys);

/// The key text that ShowMenuKeyText put beside item; empty when none.
std::string ShownMenuKeyText(const wxMenuItem& item);

} // namespace varnoth
