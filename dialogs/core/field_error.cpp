// dialogs/core/field_error.cpp: number fields read without overflow and held to their ranges.
#include "dialogs/core/field_error.h"

#include "support/str_format.h"

namespace varnoth {

// Blanks and tabs are trimmed from both ends only. An inner blank, as in "1 2", is a non-digit and
// fails.
std::optional<std::uint32_t> ParseNumberField(std::string_view text, std::uint32_t low,
                                              std::uint32_t high) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    // find_last_not_of cannot return npos here, because a non-blank character was found above.
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // The value is checked against high after every digit, and high fits in 32 bits, so the
        // 64-bit sum cannot overflow however long the text is. With high 9999, "123456" fails at
        // its fifth digit. Leading zeros such as "0007" still give 7.
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > high) {
            return std::nullopt;
        }
    }
    if (value < low) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::string NumberFieldMessage(std::uint32_t low, std::uint32_t high) {
    return strformat("Please enter an integer between %u and %u.", low, high);
}

// An error that is already set is kept. When several fields are checked in turn, the first bad one
// is the one reported and focused.
std::optional<std::uint32_t> CheckNumberField(std::string_view text, int control, std::uint32_t low,
                                              std::uint32_t high,
                                              std::optional<FieldError>& error) {
    const std::optional<std::uint32_t> value = ParseNumberField(text, low, high);
    if (!value && !error) {
        error = FieldError{control, NumberFieldMessage(low, high)};
    }
    return value;
}

} // namespace varnoth
