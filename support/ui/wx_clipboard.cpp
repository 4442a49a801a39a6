// support/ui/wx_clipboard.cpp: WxClipboard.
#include "support/ui/wx_clipboard.h"

#include "support/text_encoding.h"

#include <memory>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/image.h>
#include <wx/imagpng.h>

namespace varnoth {
namespace {

// Bytes go through TextAsUtf8 first, so that the toolkit's UTF-8 reader always receives UTF-8.
wxString AsText(std::string_view bytes) {
    const std::string utf8 = TextAsUtf8(bytes);
    return wxString::FromUTF8(utf8.data(), utf8.size());
}

// Takes ownership of data; false (and data freed) when the clipboard cannot be opened.
bool Place(wxDataObject* data) {
    // Taking ownership before the lock means the object is freed on the early return when the
    // clipboard cannot be opened; it is released only into SetData.
    std::unique_ptr<wxDataObject> owned(data);
    wxClipboardLocker locker;
    if (!locker)
        return false;
    return wxTheClipboard->SetData(owned.release());
}

} // namespace

bool WxClipboard::SetText(std::string_view text) {
    return Place(new wxTextDataObject(AsText(text)));
}

bool WxClipboard::SetBitmap(const ClipboardImage& image) {
    // An image that IsWhole rejects is refused before the clipboard is touched.
    if (!image.IsWhole())
        return false;
    // Other programs receive a bitmap as PNG, made by the toolkit's PNG handler.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxImage picture(image.width, image.height, false);
    unsigned char* out = picture.GetData();
    // Source rows are read stride bytes apart, while the wxImage's rows are packed at width times
    // 3. Each pixel's three bytes are reversed: source bytes 10, 20, 30 become 30, 20, 10.
    for (int row = 0; row < image.height; ++row) {
        const std::uint8_t* in = image.bytes.data() + static_cast<std::size_t>(row) * image.stride;
        for (int x = 0; x < image.width; ++x, in += 3, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    return Place(new wxBitmapDataObject(wxBitmap(picture, 24)));
}

bool WxClipboard::SetRichText(std::string_view rtf, std::string_view plainText) {
    // The rich text goes in under both format names, and the "Rich Text Format" entry is marked
    // preferred. Plain text follows for readers of neither.
    auto* all = new wxDataObjectComposite;
    for (const char* format : {kRichTextFormatName, kRichTextMimeType}) {
        auto* rich = new wxCustomDataObject(wxDataFormat(format));
        rich->SetData(rtf.size(), rtf.data());
        all->Add(rich, format == kRichTextFormatName);
    }
    all->Add(new wxTextDataObject(AsText(plainText)));
    return Place(all);
}

void WxClipboard::Flush() {
    wxTheClipboard->Flush();
}

} // namespace varnoth
