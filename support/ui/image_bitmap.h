// support/ui/image_bitmap.h: an off-screen picture handed to the toolkit for painting.
#pragma once

#include "support/memory_dc.h"

#include <wx/bitmap.h>
#include <wx/image.h>

namespace varnoth {

/// The pixels as a toolkit image (red, green, blue), row padding dropped; an invalid image when
/// they are empty.
wxImage ToWxImage(const ImageBytes& pixels);

/// The pixels as a 24-bit bitmap that a window can draw; an invalid bitmap when they are empty.
/// GUI thread only.
wxBitmap ToWxBitmap(const ImageBytes& pixels);

} // namespace varnoth
