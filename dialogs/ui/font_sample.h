// dialogs/ui/font_sample.h: FontSample, a preference page's sample text painted in the font and
// colours its owner gives at each paint, whatever font the page's controls are shown in.
#pragma once

#include "support/log_font.h"
#include "support/memory_dc.h"

#include <functional>
#include <string>
#include <wx/window.h>

namespace varnoth {

/// What a sample shows now.
struct FontSampleLook {
    LOGFONT font;
    Colour ink = 0;
    Colour paper = 0xFFFFFF;
};

class FontSample : public wxWindow {
  public:
    /// A sample of control id in parent showing text; look is asked at each paint.
    FontSample(wxWindow* parent, int id, std::string text, std::function<FontSampleLook()> look);

    /// Paints the sample into dc over the client area.
    void Draw(wxDC& dc);

  private:
    std::string text_;
    std::function<FontSampleLook()> look_;
};

} // namespace varnoth
