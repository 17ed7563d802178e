// Number patterns of interface names, read the way sscanf reads them, minus
// its surprises.
//
// A pattern is a string of literal characters and the conversions "%hhu"
// (8 bits), "%hu" (16 bits), "%u" (32 bits), all decimal, and "%hx" (16 bits,
// hexadecimal). Literals must match one for one; conversions store in order.
// Reading stops at the first item that does not match, like sscanf, and
// reports how many numbers it stored. What differs from sscanf:
//   - a number is one or more digits of its base and nothing else: no blank
//     before it, no sign, no "0x" prefix (leading zeros are fine, hexadecimal
//     digits may be of either case);
//   - a number too large for its field is not read (it stops the reading as
//     a mismatch would) instead of being cut to the field's width.
#pragma once

#include "foundation/hex_digits.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vyn::ifc::scan {

struct result {
    int fields = 0;        // numbers stored
    int wanted = 0;        // numbers the pattern names
    std::size_t end = 0;   // just past the last number stored
    std::size_t pos = 0;   // just past the last item matched

    bool complete() const { return fields == wanted; }
    // Every number read and nothing after the last one.
    bool whole(std::string_view text) const { return complete() && end == text.size(); }
};

namespace detail {

// One or more digits of the base, up to max: no blank, no sign, no prefix
// (of "0x64" the "0" is read, and the 'x' is a mismatch). A value past max
// is not read. Written out rather than with std::from_chars, whose helper
// templates would be exported from the library with default visibility.
inline bool number(std::string_view text, std::size_t &at, unsigned base, std::uint32_t max, std::uint32_t &out)
{
    std::size_t i = at;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int d = base == 16 ? hex::digit_value(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (d < 0)
            break;
        value = value * base + static_cast<unsigned>(d);
        if (value > max)
            return false;
    }
    if (i == at)
        return false;
    out = static_cast<std::uint32_t>(value);
    at = i;
    return true;
}

} // namespace detail

constexpr int count_fields(std::string_view pattern)
{
    int n = 0;
    for (char c : pattern)
        n += c == '%';
    return n;
}

// Reads text by pattern into out[0..]; out must hold count_fields(pattern)
// values.
inline result read(std::string_view text, std::string_view pattern, std::uint32_t *out)
{
    result r;
    r.wanted = count_fields(pattern);
    std::size_t at = 0;
    for (std::size_t p = 0; p < pattern.size();) {
        if (pattern[p] != '%') {
            if (at >= text.size() || text[at] != pattern[p])
                break;
            ++at;
            ++p;
            r.pos = at;
            continue;
        }
        const std::string_view conv = pattern.substr(p);
        bool ok;
        if (conv.starts_with("%hhu")) {
            ok = detail::number(text, at, 10, 0xff, out[r.fields]);
            p += 4;
        } else if (conv.starts_with("%hu")) {
            ok = detail::number(text, at, 10, 0xffff, out[r.fields]);
            p += 3;
        } else if (conv.starts_with("%hx")) {
            ok = detail::number(text, at, 16, 0xffff, out[r.fields]);
            p += 3;
        } else {
            ok = detail::number(text, at, 10, 0xffffffff, out[r.fields]);
            p += 2;
        }
        if (!ok)
            break;
        ++r.fields;
        r.end = r.pos = at;
    }
    return r;
}

} // namespace vyn::ifc::scan
