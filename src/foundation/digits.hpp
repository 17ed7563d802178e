// The digits of an unsigned number, written from the last digit backwards
// straight into a caller's buffer. Callers: the bounded writer
// (writer.hpp), the display name builder (interfaces/display/display.hpp),
// the number-range printer (values/ranges.cpp) and the hex text of the
// foundation and the bit fields.
#pragma once

#include "foundation/hex_digits.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vyn::digits {

inline constexpr char decimal_pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                        "8081828384858687888990919293949596979899";

// How many decimal digits v has.
constexpr std::size_t decimal_length(std::uint32_t v) noexcept
{
    std::size_t n = 1;
    for (; v >= 100; v /= 100)
        n += 2;
    return v >= 10 ? n + 1 : n;
}

// Writes the decimal digits of v so that they end just before end; returns
// where they start.
inline char *decimal_before(char *end, std::uint32_t v) noexcept
{
    char *p = end;
    while (v >= 100) {
        p -= 2;
        std::memcpy(p, &decimal_pairs[(v % 100) * 2], 2);
        v /= 100;
    }
    if (v >= 10) {
        p -= 2;
        std::memcpy(p, &decimal_pairs[v * 2], 2);
    } else {
        *--p = static_cast<char>('0' + v);
    }
    return p;
}

// How many hex digits v has.
constexpr std::size_t hex_length(std::uint32_t v) noexcept
{
    return (static_cast<std::size_t>(std::bit_width(v | 1U)) + 3) / 4;
}

// Writes the lower-case hex digits of v so that they end just before end;
// returns where they start.
inline char *hex_before(char *end, std::uint32_t v) noexcept
{
    char *p = end;
    do {
        *--p = vyn::hex::lower_digits[v & 0xf];
        v >>= 4;
    } while (v != 0);
    return p;
}

// The decimal digits of v, written at the end of buf.
template <std::size_t N>
std::string_view decimal(char (&buf)[N], std::uint32_t v) noexcept
{
    static_assert(N >= 10, "room for every 32-bit value");
    const char *p = decimal_before(buf + N, v);
    return {p, static_cast<std::size_t>(buf + N - p)};
}

} // namespace vyn::digits
