// app/ui/tool_icons.h: the tool-bar buttons' pictures, drawn at run time.
#pragma once

#include <wx/bitmap.h>

namespace varnoth {

/// The picture of command id's button: a small tile in the colour of the command's menu with
/// the initials of the button's tip.
wxBitmap ToolIcon(int id, int size);

} // namespace varnoth
