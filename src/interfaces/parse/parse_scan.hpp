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

#include "foundation/chars.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vyn::ifc::scan {

inline constexpr int max_fields = 5;

struct result {
    int fields = 0;        // numbers stored
    int wanted = 0;        // numbers the pattern names
    std::size_t end = 0;   // just past the last number stored
    std::size_t pos = 0;   // just past the last item matched
    std::size_t ends[max_fields] = {}; // just past each number stored

    bool complete() const { return fields == wanted; }
    // Every number read and nothing after the last one.
    bool whole(std::string_view text) const { return complete() && end == text.size(); }
};

namespace detail {

// One or more digits of the base, up to max: no blank, no sign, no prefix
// (of "0x64" the "0" is read, and the 'x' is a mismatch). A value past max
// is not read. A loop of its own rather than the foundation's number reader:
// inlined in the name parsers it is measured about a tenth faster on the
// display-name benchmark, and the rules are the reader's.
inline bool number(std::string_view text, std::size_t &at, unsigned base, std::uint32_t max, std::uint32_t &out)
{
    std::size_t i = at;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int d = base == 16 ? chars::xdigit_value(text[i]) : (chars::is_digit(text[i]) ? text[i] - '0' : -1);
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

// A pattern compiled at compile time into its items. Keep patterns in
// constexpr variables: a temporary one is built on the stack at each use.
class pattern {
public:
    struct item {
        char literal;       // the character to match, or 0 for a number
        std::uint8_t base;  // 10 or 16
        std::uint32_t max;  // largest value the field holds
    };

    consteval pattern(const char *text)
    {
        for (std::string_view t = text; !t.empty();) {
            item &it = items_[size_++];
            if (t.front() != '%') {
                it = {t.front(), 0, 0};
                t.remove_prefix(1);
            } else if (t.starts_with("%hhu")) {
                it = {0, 10, 0xff};
                t.remove_prefix(4);
            } else if (t.starts_with("%hu")) {
                it = {0, 10, 0xffff};
                t.remove_prefix(3);
            } else if (t.starts_with("%hx")) {
                it = {0, 16, 0xffff};
                t.remove_prefix(3);
            } else if (t.starts_with("%u")) {
                it = {0, 10, 0xffffffff};
                t.remove_prefix(2);
            } else {
                throw "unknown conversion"; // not a constant expression: a compile error
            }
            wanted_ += it.literal == 0;
        }
        if (wanted_ > max_fields)
            throw "too many numbers";
    }

    constexpr int wanted() const { return wanted_; }
    constexpr const item *begin() const { return items_; }
    constexpr const item *end() const { return items_ + size_; }

private:
    item items_[16] = {};
    std::uint8_t size_ = 0;
    std::uint8_t wanted_ = 0;
};

// Reads text by pattern into out[0..]; out must hold p.wanted() values.
inline result read(std::string_view text, const pattern &p, std::uint32_t *out)
{
    result r;
    r.wanted = p.wanted();
    std::size_t at = 0;
    for (const pattern::item &it : p) {
        if (it.literal != 0) {
            if (at >= text.size() || text[at] != it.literal)
                break;
            r.pos = ++at;
            continue;
        }
        if (!detail::number(text, at, it.base, it.max, out[r.fields]))
            break;
        r.end = r.pos = r.ends[r.fields++] = at;
    }
    return r;
}

} // namespace vyn::ifc::scan
