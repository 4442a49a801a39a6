// support/ui/font_attributes.h: SFont_Attributes, one font role of the program (the main text
// font, the moves font, ...): the font, the LOGFONT it was made from, its colour and the
// measures the text layout uses.
#pragma once

#include "support/font_measures.h"
#include "support/log_font.h"

#include <cstdint>
#include <string_view>
#include <wx/dc.h>
#include <wx/font.h>

namespace varnoth {

class SFont_Attributes {
  public:
    /// Makes the font face / height (LOGFONT pixels) / weight / italic; on success keeps its
    /// LOGFONT and measures it on dc. Returns false, the previous LOGFONT kept, when no such
    /// font can be made.
    bool SetFont(wxDC& dc, std::string_view face, int height, int weight, bool italic);
    /// The same, the text turned by angle (tenths of a degree).
    bool SetFontAngle(wxDC& dc, std::string_view face, int height, int weight, bool italic,
                      int angle);
    /// Remakes the font from the kept LOGFONT and measures it on dc.
    bool Recreate(wxDC& dc);
    /// Takes source's LOGFONT adapted to dc's resolution (ScaleLogFont against the screen's),
    /// makes the font and measures it. Nothing happens without a source.
    void CopyScaled(wxDC& dc, const SFont_Attributes* source, bool bold, bool italic, bool scale,
                    double factor);
    /// Reads the font's metrics on dc into the measures.
    void Measure(wxDC& dc);

    /// The toolkit font of a LOGFONT (pixel height, weight, italic, underline, face); an
    /// invalid font when it cannot be made.
    static wxFont MakeFont(const LOGFONT& font);

    const wxFont& Font() const { return font_; }
    const LOGFONT& LogFont() const { return logFont_; }
    const FontMeasures& Measures() const { return measures_; }

    /// The colour of the role: red in bits 0-7, green 8-15, blue 16-23.
    std::uint32_t colour = 0;

  private:
    bool Replace(wxDC& dc, const LOGFONT& font);

    FontMeasures measures_;
    LOGFONT logFont_;
    wxFont font_;
};

} // namespace varnoth
