// support/ui/cell_text_fit.h: the texts of report list cells as drawn, cut with an end ellipsis to
// their cell's width and measured, remembered so that painting the same cells again measures
// nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/string.h>

namespace varnoth {

/// A cell text as drawn: the text as shown (cut with an end ellipsis when it is too wide) and
/// the extent of what is shown.
struct FittedCellText {
    wxString shown;
    wxSize extent;
};

/// Cuts cell texts to widths on a device context and remembers each result by text and width.
/// The cut and the extent are the device context's own (wxControl::Ellipsize with an end
/// ellipsis, then GetTextExtent); what is remembered is forgotten when the font or the device
/// changes, so a result is only ever reused where measuring again would give the same.
class CellTextFitter {
  public:
    /// Most texts remembered; a screen of rows holds a few hundred cells.
    static constexpr std::size_t kMaxRemembered = 8192;

    /// Prepares for painting on dc, whose font is set: forgets every remembered text when the
    /// font, the resolution or the kind of device differs from the last one.
    void Begin(const wxDC& dc);
    /// text (UTF-8 bytes, already shown as the screen shows them) cut to width pixels on dc (the
    /// one given to Begin) and its extent; valid until the next call.
    const FittedCellText& Fit(const wxDC& dc, std::string_view text, int width);
    /// The width of one blank in dc's font (the one given to Begin).
    int BlankWidth(const wxDC& dc);
    /// How many texts are remembered.
    std::size_t Remembered() const { return fitted_.size(); }

  private:
    struct Key {
        std::string text;
        int width = 0;
        friend bool operator==(const Key& a, const Key& b) {
            return a.width == b.width && a.text == b.text;
        }
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    std::unordered_map<Key, FittedCellText, KeyHash> fitted_;
    wxFont font_;
    const std::type_info* kind_ = nullptr;
    wxSize ppi_;
    double scale_ = 0;
    int blankWidth_ = -1;
};

} // namespace varnoth
