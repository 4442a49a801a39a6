// support/ui/wx_clipboard.h: WxClipboard, the Clipboard over the toolkit's system clipboard.
#pragma once

#include "support/clipboard.h"

namespace varnoth {

/// Offers text as UTF-8 text, pictures as bitmaps (which the desktop receives as PNG) and rich
/// text under "Rich Text Format" and text/rtf beside plain text. GUI thread only.
class WxClipboard final : public Clipboard {
  public:
    bool SetText(std::string_view text) override;
    bool SetBitmap(const ClipboardImage& image) override;
    bool SetRichText(std::string_view rtf, std::string_view plainText) override;

    /// Hands the content to the desktop's clipboard keeper, where there is one, so that it
    /// outlives the program; call before the program ends.
    static void Flush();
};

/// The clipboard formats under which rich text is offered.
inline constexpr const char* kRichTextFormatName = "Rich Text Format";
inline constexpr const char* kRichTextMimeType = "text/rtf";

} // namespace varnoth
