// support/ui/dialog_font_units.cpp: base units measured with the toolkit's text extents.
#include "support/ui/dialog_font_units.h"

#include <wx/dcscreen.h>
#include <wx/font.h>
#include <wx/fontenum.h>
#include <wx/settings.h>

namespace varnoth {

DialogBaseUnits MeasureBaseUnits(const wxFont& font) {
    wxScreenDC dc;
    dc.SetFont(font);
    wxCoord width = 0;
    wxCoord height = 0;
    // The width of all 52 letters and the font's character height are what BaseUnitsOfFont turns
    // into base units.
    dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", &width, &height);
    return BaseUnitsOfFont(width, dc.GetCharHeight());
}

DialogBaseUnits SystemDialogBaseUnits() {
    // A function-local static: measured on the first call only, so later changes to the desktop
    // font are not seen.
    static const DialogBaseUnits units =
        MeasureBaseUnits(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    return units;
}

int DialogLayoutMargin() {
    static const int margin = DialogMargin(SystemDialogBaseUnits().y);
    return margin;
}

wxFont DialogFont(int pointSize, const std::string& face) {
    wxFontInfo info(pointSize);
    const wxString name = wxString::FromUTF8(face);
    // An empty or unknown face name falls back to the sans serif family at the same size.
    if (!name.empty() && wxFontEnumerator::IsValidFacename(name)) {
        info.FaceName(name);
    } else {
        info.Family(wxFONTFAMILY_SWISS);
    }
    return wxFont(info);
}

} // namespace varnoth
