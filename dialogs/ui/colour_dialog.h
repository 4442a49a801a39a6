// dialogs/ui/colour_dialog.h: SColourDialog, the system colour chooser under the program's
// caption, and SColourStatic, the colour sample a dialog shows beside its colour button.
#pragma once

#include "support/memory_dc.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <wx/colordlg.h>
#include <wx/window.h>

namespace varnoth {

/// A colour of the settings (0x00BBGGRR) as the toolkit's, and back.
wxColour ToWxColour(Colour colour);
Colour FromWxColour(const wxColour& colour);

class SColourDialog : public wxColourDialog {
  public:
    /// The chooser opened fully on initial, with the sixteen custom colours, under caption.
    SColourDialog(wxWindow* parent, Colour initial, const std::string& caption,
                  const std::array<Colour, 16>& custom);

    /// After an accepted run: the chosen colour and the custom colours as the user left them.
    Colour Chosen();
    std::array<Colour, 16> CustomColours();
};

/// What a colour sample paints, asked of its owner each time it is painted.
struct SwatchValues {
    Colour colour = 0;                    ///< the sample's colour (for plain and graded samples)
    int gradedOption = 0;                 ///< the background sample is graded unless this is 0
    int sideToMove = 1;                   ///< the composer's side-to-move sample
    Colour darkSquare = 0;                ///< the dark square of the side-to-move sample
    const SMemoryDC* thumbnail = nullptr; ///< the bookmark's board picture
};

class SColourStatic : public wxWindow {
  public:
    /// A sample of control id in parent; values gives what it shows now. For the side-to-move
    /// sample (id 320), a left click calls toggle (which changes the owner's side) and repaints.
    SColourStatic(wxWindow* parent, int id, const wxRect& rect,
                  std::function<SwatchValues()> values, std::function<void()> toggle = {});

    /// Paints the sample of the control's id into dc over the client area.
    void Draw(wxDC& dc);

  private:
    std::function<SwatchValues()> values_;
    std::function<void()> toggle_;
};

} // namespace varnoth
