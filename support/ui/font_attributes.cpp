// support/ui/font_attributes.cpp: SFont_Attributes.
#include "support/ui/font_attributes.h"

#include <cstdlib>
#include <wx/dcscreen.h>

namespace varnoth {

wxFont SFont_Attributes::MakeFont(const LOGFONT& font) {
    // The toolkit sizes fonts by their character height; a cell height is near enough to it
    // for the sizes the program asks for.
    const int pixels = std::abs(font.lfHeight);
    // lfHeight may be negative; its magnitude is taken as the pixel height, so -16 gives a
    // 16-pixel font, and 0 falls back to 12.
    wxFontInfo info(wxSize(0, pixels > 0 ? pixels : 12));
    info.FaceName(wxString::FromUTF8(std::string(font.FaceName())))
        .Italic(font.lfItalic != 0)
        .Underlined(font.lfUnderline != 0)
        .Strikethrough(font.lfStrikeOut != 0);
    // A weight of 0 or less leaves the toolkit's default weight.
    if (font.lfWeight > 0)
        info.Weight(font.lfWeight);
    wxFont made(info);
    return made;
}

bool SFont_Attributes::Replace(wxDC& dc, const LOGFONT& font) {
    // The old font goes first in every case.
    font_ = wxFont();
    wxFont made = MakeFont(font);
    if (!made.IsOk())
        return false;
    // logFont_ and measures_ change only on success; after a failure font_ stays empty while they
    // keep the previous font's values.
    font_ = made;
    logFont_ = font;
    Measure(dc);
    return true;
}

bool SFont_Attributes::SetFont(wxDC& dc, std::string_view face, int height, int weight,
                               bool italic) {
    return SetFontAngle(dc, face, height, weight, italic, 0);
}

bool SFont_Attributes::SetFontAngle(wxDC& dc, std::string_view face, int height, int weight,
                                    bool italic, int angle) {
    LOGFONT font;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic;
    // Escapement and orientation both take the angle; the other LOGFONT fields keep their
    // defaults.
    font.lfEscapement = font.lfOrientation = angle;
    font.SetFaceName(face);
    return Replace(dc, font);
}

bool SFont_Attributes::Recreate(wxDC& dc) {
    // The copy stops Replace's argument from aliasing the member it assigns.
    const LOGFONT kept = logFont_;
    return Replace(dc, kept);
}

void SFont_Attributes::CopyScaled(wxDC& dc, const SFont_Attributes* source, bool bold, bool italic,
                                  bool scale, double factor) {
    // A null source leaves the current font untouched.
    if (source == nullptr)
        return;
    const wxSize target = dc.GetPPI();
    const wxSize display = wxScreenDC().GetPPI();
    // The source font is rescaled from the screen's resolution to the target device's, per axis.
    Replace(dc, ScaleLogFont(source->logFont_, {target.x, target.y}, {display.x, display.y}, bold,
                             italic, scale, factor));
}

void SFont_Attributes::Measure(wxDC& dc) {
    // font_ is selected into dc only to read its metrics; dc's earlier font is restored if it had
    // one. The last field is true for proportional fonts.
    const wxFont previous = dc.GetFont();
    dc.SetFont(font_);
    const wxFontMetrics metrics = dc.GetFontMetrics();
    if (previous.IsOk())
        dc.SetFont(previous);
    measures_ = MeasuresOf(
        {metrics.height, metrics.externalLeading, metrics.averageWidth, !font_.IsFixedWidth()});
}

} // namespace varnoth
