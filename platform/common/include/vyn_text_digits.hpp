// Digit characters and the hex digit reader, shared by the library and the
// platform stand-ins (header only: nothing of it is exported).
#pragma once

#include "foundation/chars.hpp"

namespace vyn::text {

inline constexpr char lower_hex_digits[] = "0123456789abcdef";
inline constexpr char upper_hex_digits[] = "0123456789ABCDEF";

// The value of one hex digit of either case, or -1 for any other character.
constexpr int hex_digit_value(char c) noexcept
{
    return chars::is_xdigit(c) ? chars::digit_value(c) : -1;
}

} // namespace vyn::text
