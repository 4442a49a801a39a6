// support/clipboard.cpp: ClipboardImage::IsWhole and the copies of text and pictures to the
// clipboard.
#include "support/clipboard.h"

#include <algorithm>

namespace varnoth {

bool ClipboardImage::IsWhole() const {
    if (width <= 0 || height <= 0)
        return false;
    // Every row but the last needs stride bytes, the last only its pixels. For example, width 2,
    // stride 8 and height 3 need 8 * 2 + 6 = 22 bytes. The division avoids overflowing stride
    // times height, and the test above keeps stride nonzero.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    if (stride < rowBytes)
        return false;
    // The last row needs only its pixels, not the padding after them.
    if (bytes.size() < rowBytes)
        return false;
    return (bytes.size() - rowBytes) / stride >= static_cast<std::size_t>(height) - 1;
}

bool CopyTextToClipboard(Clipboard& clipboard, const char* text, std::size_t length) {
    return clipboard.SetText(std::string_view(text, length));
}

bool CopyBitmapToClipboard(Clipboard& clipboard, const ClipboardImage& source, int x, int y,
                           int width, int height) {
    if (!source.IsWhole())
        return false;
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    // The far edges are summed as long so x + width cannot overflow int. Negative x or y is cut to
    // 0. For example, x = -3 and width 5 on a 10-wide source give left 0 and right 2.
    const int right = std::min<long>(static_cast<long>(x) + width, source.width);
    const int bottom = std::min<long>(static_cast<long>(y) + height, source.height);
    if (right <= left || bottom <= top)
        return false;
    ClipboardImage part;
    part.width = right - left;
    part.height = bottom - top;
    // The part keeps the source's stride and begins at the rectangle's first pixel, so each of its
    // rows lies where the source has it. Because the rectangle lies inside the source, the part is
    // whole.
    part.stride = source.stride;
    const std::size_t start =
        static_cast<std::size_t>(top) * source.stride + static_cast<std::size_t>(left) * 3;
    part.bytes = source.bytes.subspan(start);
    return clipboard.SetBitmap(part);
}

bool ToClipboard(UiServices& ui, Clipboard& clipboard, const SMemoryDC& image) {
    const ImageBytes view = image.View();
    const ClipboardImage picture{view.width, view.height, view.stride, view.bytes};
    constexpr std::string_view caption = "SMemoryDC::ToClipboard()";
    // The whole picture is offered as one rectangle. A failure shows an exclamation icon, and
    // success shows a plain confirmation under the same caption.
    if (!CopyBitmapToClipboard(clipboard, picture, 0, 0, view.width, view.height)) {
        ui.MessageBox("Unable to copy the picture to the clipboard", caption,
                      MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
        return false;
    }
    ui.MessageBox("Copied to clipboard", caption, MB_OK | MB_TASKMODAL);
    return true;
}

} // namespace varnoth
