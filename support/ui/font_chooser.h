// support/ui/font_chooser.h: SDynFontCombo, a font chooser (face, size and styles) with a live
// sample, built in memory.
#pragma once

#include "support/font_details.h"
#include "support/ui/dyn_dialog.h"

#include <wx/font.h>

class wxComboBox;
class wxStaticText;

namespace varnoth {

/// Ids of the chooser's controls (the buttons are IDOK "Accept" and IDCANCEL "Cancel").
inline constexpr int kFontFacesId = 9210;
inline constexpr int kFontSizesId = 9220;
inline constexpr int kFontItalicId = 9230;
inline constexpr int kFontBoldId = 9240;
inline constexpr int kFontUnderlineId = 9250;
inline constexpr int kFontSampleId = 9260;

class SDynFontCombo : public CDynDialogEx {
  public:
    /// Edits a copy of font; with hideStyles the three style boxes are hidden (the sample still
    /// shows the styles). fontSize is the point size of the program's modal dialogs.
    SDynFontCombo(const SFontDetails& font, wxWindow* parent, bool hideStyles, int fontSize,
                  UiServices* messages = nullptr);

    /// Runs the chooser: IDOK with the choice in Font(), IDCANCEL.
    int DoModal() override;
    const SFontDetails& Font() const { return font_; }
    wxComboBox* Faces() const;
    wxComboBox* Sizes() const;
    wxStaticText* Sample() const;
    const wxFont& SampleFont() const { return sampleFont_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    /// Takes the chosen face, size and styles and shows them in the sample.
    void UpdateSample();
    void LayOut();

    SFontDetails font_;
    bool hideStyles_;
    int italic_ = 0;
    int bold_ = 0;
    int underline_ = 0;
    wxFont sampleFont_;
    bool built_ = false;
    bool bound_ = false;
};

} // namespace varnoth
