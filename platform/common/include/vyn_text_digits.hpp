// Digit characters and the hex digit reader, shared by the library and the
// platform stand-ins (header only: nothing of it is exported).
#pragma once

namespace vyn::text {

inline constexpr char lower_hex_digits[] = "0123456789abcdef";
inline constexpr char upper_hex_digits[] = "0123456789ABCDEF";

// The value of one hex digit of either case, or -1 for any other character.
constexpr int hex_digit_value(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace vyn::text
