// app/ui/tool_icon_files.h: the tool-bar pictures compiled into the program, as PNG files drawn
// from resources/icons at build time.
#pragma once

#include <cstddef>
#include <span>

namespace varnoth {

/// One PNG file of a button picture: the picture's name (its SVG file's name), its width and
/// height in pixels, and the file's bytes.
struct ToolIconFile {
    const char* name;
    int size;
    const unsigned char* data;
    std::size_t length;
};

/// Every picture at every size it was drawn at.
std::span<const ToolIconFile> ToolIconFiles();

} // namespace varnoth
