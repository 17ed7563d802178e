// Hex digits: the one table of digit characters and the one digit reader
// that the hex converters and the bit field text form share.
#pragma once

namespace vyn::hex {

inline constexpr char lower_digits[] = "0123456789abcdef";
inline constexpr char upper_digits[] = "0123456789ABCDEF";

// The value of one hex digit of either case, or -1 for any other character.
constexpr int digit_value(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace vyn::hex
