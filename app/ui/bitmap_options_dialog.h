// app/ui/bitmap_options_dialog.h: SDlgBMPClipboard, the options of the board's bitmap copy
// (square size, colours, arrows), a dialog built in memory.
#pragma once

#include "app/core/bitmap_options.h"
#include "support/ui/dyn_dialog.h"

#include <string>

namespace varnoth {

/// Two option groups, "Use board square size" or "Other" with its size, and "Board colours" or
/// "Black and white"; below them "Include Arrows" when arrows are offered, else nothing; then
/// Accept and Cancel. The size edit is enabled only while "Other" is chosen.
class SDlgBMPClipboard : public CDynDialogEx {
  public:
    /// fontSize is the point size of the program's modal dialogs; options.arrowsOffered decides
    /// whether "Include Arrows" is shown.
    SDlgBMPClipboard(wxWindow* parent, int fontSize, const BitmapOptions& options);

    /// Runs the dialog: IDOK with the choices in options, IDCANCEL with options unchanged.
    int DoModal() override;

    /// The values shown, and after Accept the values chosen.
    BitmapOptions options;

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void FollowSizeChoice();

    int sizeChoice_ = 0;
    int colourChoice_ = 0;
    int includeArrows_ = 1;
    std::string otherSize_;
    bool built_ = false;
    bool bound_ = false;
};

} // namespace varnoth
