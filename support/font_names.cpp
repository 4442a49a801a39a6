// support/font_names.cpp: SFontNameList over fontconfig.
#include "support/font_names.h"

#include <algorithm>
#include <fontconfig/fontconfig.h>
#include <memory>

namespace varnoth {

SFontNameList::SFontNameList() {
    // Without a fontconfig configuration the list stays empty.
    if (FcInit() == FcFalse)
        return;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(),
                                                                    &FcPatternDestroy);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, nullptr), &FcObjectSetDestroy);
    if (!pattern || !objects)
        return;
    // The empty pattern matches every font.
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()), &FcFontSetDestroy);
    if (!fonts)
        return;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        // Only the first family name of each font is taken, and a font without one is skipped.
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch ||
            family == nullptr)
            continue;
        std::string name(reinterpret_cast<const char*>(family));
        if (!name.empty() && name.front() != '@')
            names_.push_back(std::move(name));
    }
}

bool SFontNameList::Contains(std::string_view name) const {
    // A linear, case-sensitive comparison over the collected names.
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

} // namespace varnoth
