// dialogs/ui/font_sample.cpp: the sample text drawn on its paper, centred vertically.
#include "dialogs/ui/font_sample.h"

#include "dialogs/ui/colour_dialog.h"
#include "support/ui/font_attributes.h"

#include <wx/dcbuffer.h>

namespace varnoth {

FontSample::FontSample(wxWindow* parent, int id, std::string text,
                       std::function<FontSampleLook()> look)
    : wxWindow(parent, id, wxDefaultPosition, wxSize(150, 28), wxBORDER_SIMPLE),
      text_(std::move(text)), look_(std::move(look)) {
    // Draw fills the whole client area itself, so the toolkit need not erase the background first;
    // this paint-only style is the one wxAutoBufferedPaintDC expects.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        Draw(dc);
    });
}

void FontSample::Draw(wxDC& dc) {
    // The look is asked for at every paint, so the owner's changes show at the next refresh; with
    // no callback the sample uses a default LOGFONT, black ink on white paper.
    const FontSampleLook look = look_ ? look_() : FontSampleLook{};
    const wxSize client = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ToWxColour(look.paper)));
    dc.DrawRectangle(0, 0, client.x, client.y);
    wxFont font = SFont_Attributes::MakeFont(look.font);
    // When no font can be made from the LOGFONT, the DC keeps its current font.
    if (font.IsOk())
        dc.SetFont(font);
    dc.SetTextForeground(ToWxColour(look.ink));
    dc.SetBackgroundMode(wxTRANSPARENT);
    const wxString text = wxString::FromUTF8(text_);
    const wxSize extent = dc.GetTextExtent(text);
    // The text starts 4 pixels from the left; for example, a client 28 high with text 15 high
    // gives y = 13 / 2 = 6.
    dc.DrawText(text, 4, (client.y - extent.y) / 2);
}

} // namespace varnoth
