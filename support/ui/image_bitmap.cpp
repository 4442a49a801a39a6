// support/ui/image_bitmap.cpp: blue-green-red rows with padding into the toolkit's packed
// red-green-blue image.
#include "support/ui/image_bitmap.h"

namespace varnoth {

wxImage ToWxImage(const ImageBytes& pixels) {
    // Rejects a non-positive size and a buffer with fewer than height rows of stride bytes; for
    // example, 10 rows at stride 8 need at least 80 bytes.
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.bytes.size() / pixels.stride < static_cast<std::size_t>(pixels.height))
        return {};
    wxImage image(pixels.width, pixels.height, /*clear=*/false);
    unsigned char* to = image.GetData();
    for (int y = 0; y < pixels.height; ++y) {
        // Each row starts at its own stride offset, so the padding after the width times 3 pixel
        // bytes is never read.
        const std::uint8_t* in = pixels.bytes.data() + pixels.stride * static_cast<std::size_t>(y);
        for (int x = 0; x < pixels.width; ++x, in += 3, to += 3) {
            // Source pixels are blue, green, red; the toolkit image wants red, green, blue, so the
            // first and third bytes swap.
            to[0] = in[2];
            to[1] = in[1];
            to[2] = in[0];
        }
    }
    return image;
}

wxBitmap ToWxBitmap(const ImageBytes& pixels) {
    const wxImage image = ToWxImage(pixels);
    // An invalid image gives a default bitmap instead of a 24-bit one.
    return image.IsOk() ? wxBitmap(image, 24) : wxBitmap();
}

} // namespace varnoth
