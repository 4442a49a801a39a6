// dialogs/core/field_error.h: FieldError, a value typed into a dialog that cannot be used, and the
// check of number fields against the range their users can take.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnoth {

/// The control that holds an unusable value and the message that says why.
struct FieldError {
    int control = 0;
    std::string message;
};

/// The value of a number field: decimal digits, with blanks around them allowed, from low to high.
/// Nothing for an empty text, any other character, or a value outside the range (however many
/// digits it has).
std::optional<std::uint32_t> ParseNumberField(std::string_view text, std::uint32_t low,
                                              std::uint32_t high);

/// The message for a number field that holds no value from low to high.
std::string NumberFieldMessage(std::uint32_t low, std::uint32_t high);

/// The number field of control checked: its value, or the error that names the control.
std::optional<std::uint32_t> CheckNumberField(std::string_view text, int control, std::uint32_t low,
                                              std::uint32_t high, std::optional<FieldError>& error);

} // namespace varnoth
