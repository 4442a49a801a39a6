// dialogs/ui/colour_dialog.cpp: the colour chooser's data, and the samples painted from their
// owners' values: plain rectangles, the side to move, the board thumbnail and the graded
// background.
#include "dialogs/ui/colour_dialog.h"

#include "dialogs/core/swatch.h"
#include "support/ui/image_bitmap.h"
#include "support/ui/wx_ui_services.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>

namespace varnoth {

// The settings' channel order is read through RedOf, GreenOf and BlueOf, so the toolkit colour
// always gets plain red, green and blue.
wxColour ToWxColour(Colour colour) {
    return wxColour(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

Colour FromWxColour(const wxColour& colour) {
    return MakeColour(colour.Red(), colour.Green(), colour.Blue());
}

namespace {

// SetChooseFull(true) opens the chooser with its full part shown. All sixteen custom slots are
// filled index for index from custom.
wxColourData ChooserData(Colour initial, const std::array<Colour, 16>& custom) {
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(ToWxColour(initial));
    for (int i = 0; i < 16; ++i) {
        data.SetCustomColour(i, ToWxColour(custom[static_cast<std::size_t>(i)]));
    }
    return data;
}

} // namespace

SColourDialog::SColourDialog(wxWindow* parent, Colour initial, const std::string& caption,
                             const std::array<Colour, 16>& custom) {
    wxColourData data = ChooserData(initial, custom);
    // The data must be complete before Create, which opens the chooser from it.
    Create(parent, &data);
    SetTitle(ScreenText(caption));
}

Colour SColourDialog::Chosen() {
    return FromWxColour(GetColourData().GetColour());
}

std::array<Colour, 16> SColourDialog::CustomColours() {
    std::array<Colour, 16> custom{};
    for (int i = 0; i < 16; ++i) {
        const wxColour colour = GetColourData().GetCustomColour(i);
        // A slot the toolkit reports as not valid comes back as 0xFFFFFF, with every channel full,
        // so the returned array never holds an invalid entry.
        custom[static_cast<std::size_t>(i)] = colour.IsOk() ? FromWxColour(colour) : 0xFFFFFF;
    }
    return custom;
}

SColourStatic::SColourStatic(wxWindow* parent, int id, const wxRect& rect,
                             std::function<SwatchValues()> values, std::function<void()> toggle)
    : wxWindow(parent, id, rect.GetPosition(), rect.GetSize()), values_(std::move(values)),
      toggle_(std::move(toggle)) {
    // wxAutoBufferedPaintDC needs wxBG_STYLE_PAINT. The handler itself clears to the parent's
    // background, so the sample's margins match its dialog.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
        dc.Clear();
        Draw(dc);
    });
    // Only the side-to-move sample answers clicks, and other ids get no mouse handler.
    if (id == kSideToMoveSwatchId) {
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
            if (toggle_) {
                toggle_();
            }
            // The repaint asks values_ again, so the sample shows the side as toggle_ left it.
            Refresh();
        });
    }
}

void SColourStatic::Draw(wxDC& dc) {
    const wxSize size = GetClientSize();
    const DialogRect client{0, 0, size.x, size.y};
    // Without a values function, the sample paints from the default SwatchValues.
    const SwatchValues values = values_ ? values_() : SwatchValues();
    dc.SetPen(*wxBLACK_PEN);
    const auto rectangle = [&dc](const DialogRect& r, const wxColour& fill) {
        dc.SetBrush(wxBrush(fill));
        dc.DrawRectangle(r.left, r.top, r.Width(), r.Height());
    };
    // The kind depends on both the id and gradedOption, so the same control paints graded or plain
    // as its owner's option changes between paints.
    switch (SwatchKindOf(GetId(), values.gradedOption)) {
    case SwatchKind::SideToMove: {
        const SideSquares squares = SideToMoveSquares(client, values.sideToMove);
        const wxColour dark = ToWxColour(values.darkSquare);
        // firstIsWhite decides which of the two squares is white, and the other takes the dark
        // square colour.
        rectangle(squares.first, squares.firstIsWhite ? *wxWHITE : dark);
        rectangle(squares.second, squares.firstIsWhite ? dark : *wxWHITE);
        break;
    }
    case SwatchKind::Thumbnail:
        if (values.thumbnail) {
            dc.DrawBitmap(ToWxBitmap(values.thumbnail->View()), 0, 0);
        }
        break;
    case SwatchKind::Graded: {
        // The random source is seeded from the clock, so the graded picture can differ on every
        // repaint. When GradedSwatch gives no image, only the cleared background shows.
        ClockSeededRandom random;
        if (auto image = GradedSwatch(client, values.colour, values.gradedOption, random)) {
            dc.DrawBitmap(ToWxBitmap(image->View()), 5, 5);
        }
        break;
    }
    case SwatchKind::Plain:
        rectangle(PlainSwatchRect(client), ToWxColour(values.colour));
        break;
    case SwatchKind::None:
        break;
    }
}

} // namespace varnoth
