// support/ui/cell_text_fit.cpp: cell texts cut and measured once per font and device.
#include "support/ui/cell_text_fit.h"

#include <functional>
#include <typeinfo>
#include <wx/control.h>

namespace varnoth {

std::size_t CellTextFitter::KeyHash::operator()(const Key& key) const {
    return std::hash<std::string>()(key.text) * 31 + static_cast<std::size_t>(key.width);
}

void CellTextFitter::Begin(const wxDC& dc) {
    // What a measurement depends on besides the text: the font, the kind of device (a window's
    // or a picture's may render text differently), its resolution and scale.
    const wxDCImpl* impl = dc.GetImpl();
    const std::type_info* kind = impl != nullptr ? &typeid(*impl) : nullptr;
    const wxSize ppi = dc.GetPPI();
    const double scale = dc.GetContentScaleFactor();
    if (font_.IsOk() && dc.GetFont() == font_ && kind == kind_ && ppi == ppi_ && scale == scale_)
        return;
    font_ = dc.GetFont();
    kind_ = kind;
    ppi_ = ppi;
    scale_ = scale;
    fitted_.clear();
    blankWidth_ = -1;
}

const FittedCellText& CellTextFitter::Fit(const wxDC& dc, std::string_view text, int width) {
    Key key{std::string(text), width};
    if (const auto found = fitted_.find(key); found != fitted_.end())
        return found->second;
    if (fitted_.size() >= kMaxRemembered)
        fitted_.clear();
    FittedCellText fitted;
    fitted.shown = wxControl::Ellipsize(wxString::FromUTF8(text.data(), text.size()), dc,
                                        wxELLIPSIZE_END, width, wxELLIPSIZE_FLAGS_NONE);
    fitted.extent = dc.GetTextExtent(fitted.shown);
    return fitted_.emplace(std::move(key), std::move(fitted)).first->second;
}

int CellTextFitter::BlankWidth(const wxDC& dc) {
    if (blankWidth_ < 0)
        blankWidth_ = dc.GetTextExtent(" ").x;
    return blankWidth_;
}

} // namespace varnoth
