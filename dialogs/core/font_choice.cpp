// dialogs/core/font_choice.cpp: sizes turned between pixels and points, rounded to the nearest.
#include "dialogs/core/font_choice.h"

#include <algorithm>
#include <cstdlib>

namespace varnoth {

namespace {

// The screen's resolution when the toolkit gives none.
constexpr int kDefaultPixelsPerInch = 96;

// value * multiplier / divisor rounded to the nearest, for non-negative values.
long long Scale(long long value, long long multiplier, long long divisor) {
    return (2 * value * multiplier + divisor) / (2 * divisor);
}

int Resolution(int pixelsPerInch) {
    return pixelsPerInch > 0 ? pixelsPerInch : kDefaultPixelsPerInch;
}

} // namespace

SFontDetails ChooserFontOf(const LOGFONT& font, int pixelsPerInch) {
    SFontDetails details;
    details.SetFromLogFont(font);
    const long long points = Scale(std::llabs(font.lfHeight), 72, Resolution(pixelsPerInch));
    details.size = static_cast<std::int16_t>(std::clamp(points, 1LL, 1000LL));
    return details;
}

LOGFONT LogFontOfChoice(const SFontDetails& chosen, const LOGFONT& base, int pixelsPerInch) {
    LOGFONT font = base;
    const long long points = std::clamp<long long>(chosen.size, 1, 1000);
    font.lfHeight = -static_cast<std::int32_t>(Scale(points, Resolution(pixelsPerInch), 72));
    font.lfWeight = chosen.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = chosen.italic != 0;
    font.lfUnderline = chosen.underline != 0;
    font.SetFaceName(chosen.face);
    return font;
}

} // namespace varnoth
