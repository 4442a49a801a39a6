// app/ui/tool_icons.h: the tool-bar buttons' pictures, drawn from the SVG files of
// resources/icons at build time and compiled into the program.
#pragma once

#include <array>
#include <string_view>
#include <wx/bmpbndl.h>

namespace varnoth {

/// The sizes, in pixels, each picture is kept at: the bars' 16, 24 and 32, and twice those
/// for scaled displays.
inline constexpr std::array<int, 5> kToolIconSizes = {16, 24, 32, 48, 64};

/// The name of command id's picture (its SVG file's name under resources/icons), or an empty
/// view when the command has none.
std::string_view ToolIconName(int id);

/// The picture of command id's button on a bar of size pixels: the picture drawn at that size
/// and at every larger one, for scaled displays; an empty bundle when the command has none or
/// size is larger than any drawn. The toolkit greys the picture itself while the button is
/// disabled.
wxBitmapBundle ToolIcon(int id, int size);

} // namespace varnoth
