// support/font_files.cpp: FindFontFile over fontconfig.
#include "support/font_files.h"

#include <fontconfig/fontconfig.h>
#include <memory>
#include <string>

namespace varnoth {

std::filesystem::path FindFontFile(std::string_view face, bool bold, bool italic) {
    // When fontconfig cannot be initialised, an empty path is returned.
    if (FcInit() == FcFalse) {
        return {};
    }
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(),
                                                                    &FcPatternDestroy);
    if (!pattern) {
        return {};
    }
    // A string_view need not end in a null, so the name is copied before c_str is handed to
    // fontconfig.
    const std::string family(face);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // The configured substitutions run before the defaults are filled in, and both run before
    // FcFontMatch sees the pattern.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(nullptr, pattern.get(), &result), &FcPatternDestroy);
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
        file == nullptr) {
        return {};
    }
    // The file name belongs to match, so it is copied into the path here, before match is
    // destroyed on return.
    return std::filesystem::path(reinterpret_cast<const char*>(file));
}

} // namespace varnoth
