// Hex digits: the one table of digit characters and the one digit reader
// that the hex converters and the bit field text form share. Callers: hex.cpp,
// digits.hpp and the bit fields' hex text (bitsets/bf.cpp).
#pragma once

#include "foundation/chars.hpp"

namespace vyn::hex {

inline constexpr char lower_digits[] = "0123456789abcdef";
inline constexpr char upper_digits[] = "0123456789ABCDEF";

// The value of one hex digit of either case, or -1 for any other character.
constexpr int digit_value(char c) noexcept
{
    return chars::xdigit_value(c);
}

} // namespace vyn::hex
