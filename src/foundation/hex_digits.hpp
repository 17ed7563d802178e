// Hex digits: the one table of digit characters and the one digit reader
// that the hex converters and the bit field text form share.
#pragma once

#include "vyn_text_digits.hpp"

namespace vyn::hex {

inline constexpr const auto &lower_digits = text::lower_hex_digits;
inline constexpr const auto &upper_digits = text::upper_hex_digits;

// The value of one hex digit of either case, or -1 for any other character.
constexpr int digit_value(char c) noexcept
{
    return text::hex_digit_value(c);
}

} // namespace vyn::hex
