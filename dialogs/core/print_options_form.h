// dialogs/core/print_options_form.h: the RTF options dialog without its window: which control
// edits which field of the "Print Options" block, which boxes another box enables, and the
// values read back when the dialog is accepted.
#pragma once

#include "dialogs/core/field_error.h"
#include "game/model_settings.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varnoth {

inline constexpr int kPrintHeaderTextId = 3212;
inline constexpr int kPrintFooterTextId = 3214;
inline constexpr int kPrintTextSizeId = 3272;
inline constexpr int kPrintSquareSizeId = 3276;
inline constexpr int kPrintVariationsButtonId = 3262;
inline constexpr int kPrintVariationsSampleId = 3260;

/// One check box of the dialog and the flag of the block it edits.
struct PrintOptionCheck {
    int control;
    std::string_view caption;
    std::int32_t PrintOptions::*flag;
};

/// The dialog's check boxes, in the order of their fields in the block.
std::span<const PrintOptionCheck> PrintOptionChecks();

/// True when control is enabled for these values: the header and footer texts follow their
/// boxes, "Indent comments" only without "Indent main line moves", the short notation of
/// variations only with all lines of play, and the six parts of the game information only with
/// "Include game information". Every other control is always enabled.
bool PrintOptionEnabled(const PrintOptions& options, int control);

/// What the dialog edits: the block, the two sizes as typed, and the header and footer texts.
struct PrintOptionsForm {
    PrintOptions options;
    std::string textSize;
    std::string squareSize;
    std::string header;
    std::string footer;

    /// The form of the stored values.
    static PrintOptionsForm From(const PrintOptions& options, std::string header,
                                 std::string footer);

    /// Takes the typed sizes into the block. A size that is not a number in its range leaves the
    /// block as it was and names the field.
    std::optional<FieldError> Accept();
};

} // namespace varnoth
