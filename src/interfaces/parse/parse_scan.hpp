// Number runs of interface names, read directly: "1/0/3.100" is the run of
// numbers unit '/' slot '/' number '.' vid, each with the width of its field.
//
// A run is a literal prefix, then numbers, each but the last followed by its
// one separator character. Reading takes the prefix, then numbers while they
// read, and stops at the first number or separator that does not match,
// the way sscanf stops on a pattern "%hhu/%hhu/%hu.%hu": it reports how many
// numbers it stored and whether the text ends just after the last one. The
// runs are constant, so each reading is unrolled into plain code for its
// run. What differs from sscanf:
//   - a number is one or more digits of its base and nothing else: no blank
//     before it, no sign, no "0x" prefix (leading zeros are fine, hexadecimal
//     digits may be of either case);
//   - a number too large for its field is not read (it stops the reading as
// a mismatch would) instead of being cut to the field's width. Its readers are
// the number runs (parse_numbers.hpp), the kernel reader (parse_ifname.cpp)
// and the display reader (parse_display.cpp).
#pragma once

#include "foundation/chars.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace vyn::ifc::scan {

// One number of a run: its base, the largest value its field holds, and the
// separator that must follow it before the next number (0 for the last).
struct field {
    std::uint32_t max;
    char then = 0;
    std::uint8_t base = 10;
};

inline constexpr field u8(char then = 0) { return {0xff, then}; }
inline constexpr field u16(char then = 0) { return {0xffff, then}; }
inline constexpr field x16(char then = 0) { return {0xffff, then, 16}; }
inline constexpr field u32(char then = 0) { return {0xffffffff, then}; }

template <std::size_t N>
struct run {
    std::string_view prefix;
    std::array<field, N> fields;
};

template <std::size_t N>
constexpr run<N> numbers(std::string_view prefix, const std::array<field, N> &fields)
{
    return {prefix, fields};
}

struct result {
    int fields = 0;      // numbers stored
    int dots = 0;        // '.' separators taken
    bool whole = false;  // some number stored and nothing after the last one
};

// A NUL-terminated text whose length is not known: reading stops at the NUL
// as at any character that does not match, and the text is whole when the
// NUL follows the last number.
struct cstr {
    const char *s;
};

// The two kinds of text, as the readers ask them.
constexpr bool within(std::string_view t, std::size_t at) { return at < t.size(); }
constexpr bool within(cstr, std::size_t) { return true; }
constexpr char char_at(std::string_view t, std::size_t at) { return t[at]; }
constexpr char char_at(cstr t, std::size_t at) { return t.s[at]; }
constexpr bool ends_at(std::string_view t, std::size_t at) { return at == t.size(); }
constexpr bool ends_at(cstr t, std::size_t at) { return t.s[at] == '\0'; }

template <class Text>
constexpr bool has_prefix(Text text, std::string_view prefix)
{
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (!within(text, i) || char_at(text, i) != prefix[i])
            return false;
    return true;
}

// One or more digits of the base at text[at..], no larger than max; at moves
// past them. A value past max is not read.
template <class Text>
[[gnu::always_inline]] inline bool number(Text text, std::size_t &at, unsigned base, std::uint32_t max,
                                          std::uint32_t &out)
{
    std::size_t i = at;
    std::uint64_t value = 0;
    for (; within(text, i); ++i) {
        int d;
        if (base == 10) {
            const unsigned c = static_cast<unsigned char>(char_at(text, i)) - unsigned{'0'};
            if (c > 9)
                break;
            d = static_cast<int>(c);
        } else if ((d = chars::xdigit_value(char_at(text, i))) < 0) {
            break;
        }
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

// Reads text by the run r into out[0..N-1].
template <class Text, std::size_t N>
[[gnu::always_inline]] inline result read(Text text, const run<N> &r, std::uint32_t *out)
{
    result res;
    if (!has_prefix(text, r.prefix))
        return res;
    std::size_t at = r.prefix.size();
    // One step per field, unrolled: the separator before it (none before
    // the first), then its number.
    const auto step = [&](std::size_t i) __attribute__((always_inline)) {
        if (i > 0) {
            const char then = r.fields[i - 1].then;
            if (!within(text, at) || char_at(text, at) != then)
                return false;
            std::size_t next = at + 1;
            if (!number(text, next, r.fields[i].base, r.fields[i].max, out[i]))
                return false;
            at = next;
            res.dots += then == '.';
        } else if (!number(text, at, r.fields[i].base, r.fields[i].max, out[i])) {
            return false;
        }
        ++res.fields;
        return true;
    };
    [&]<std::size_t... I>(std::index_sequence<I...>) __attribute__((always_inline)) {
        (step(I) && ...);
    }(std::make_index_sequence<N>{});
    res.whole = res.fields > 0 && ends_at(text, at);
    return res;
}

} // namespace vyn::ifc::scan
