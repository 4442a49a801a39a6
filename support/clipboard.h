// support/clipboard.h: Clipboard, the system clipboard as code below the windows sees it: a
// place that takes game text, a 24-bit picture or rich text. The windows implement it over the
// toolkit (support/ui/wx_clipboard.h); tests use ClipboardRecorder (support/clipboard_recorder.h).
#pragma once

#include "support/memory_dc.h"
#include "support/ui_services.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace varnoth {

/// A 24-bit picture handed to the clipboard: rows from the top, three bytes a pixel in the order
/// blue, green, red, each row starting stride bytes after the one above.
struct ClipboardImage {
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
    std::span<const std::uint8_t> bytes; // at least stride x height bytes

    /// True when the sizes are positive and the bytes hold every row.
    bool IsWhole() const;
};

class Clipboard {
  public:
    virtual ~Clipboard() = default;

    /// Replaces the clipboard's content with text (game text: bytes, offered to other programs
    /// as UTF-8, read as Windows-1252 when it is not valid UTF-8). False when the clipboard could
    /// not be had.
    virtual bool SetText(std::string_view text) = 0;

    /// Replaces the clipboard's content with a copy of the picture. False when the picture is not
    /// whole (ClipboardImage::IsWhole) or the clipboard could not be had.
    virtual bool SetBitmap(const ClipboardImage& image) = 0;

    /// Replaces the clipboard's content with an RTF document, offered under the names word
    /// processors look for ("Rich Text Format" and text/rtf), and plainText (as SetText) for
    /// programs that take no rich text. False when the clipboard could not be had.
    virtual bool SetRichText(std::string_view rtf, std::string_view plainText) = 0;
};

/// Places a copy of the first length bytes of text on the clipboard (text may hold NULs; the
/// clipboard's copy ends where text does).
bool CopyTextToClipboard(Clipboard& clipboard, const char* text, std::size_t length);

/// Places the width x height rectangle of source at (x, y) on the clipboard as a picture. Parts
/// outside source are cut off; an empty or missing rectangle places nothing and gives false.
bool CopyBitmapToClipboard(Clipboard& clipboard, const ClipboardImage& source, int x, int y,
                           int width, int height);

/// Places the whole of image on the clipboard as a picture and shows "Copied to clipboard"
/// (caption "SMemoryDC::ToClipboard()"). When the clipboard could not be had (or the picture
/// is empty) it shows "Unable to copy the picture to the clipboard" under the same caption
/// instead and gives false.
bool ToClipboard(UiServices& ui, Clipboard& clipboard, const SMemoryDC& image);

} // namespace varnoth
