// Display names to descriptors: "gigabitethernet 1/0/3", "gi1/0/3",
// "gi 1/0/3".
#include "interfaces/parse/parse.hpp"
#include "interfaces/parse/parse_numbers.hpp"
#include "interfaces/parse/parse_scan.hpp"
#include "interfaces/identity/types.hpp"

#include "foundation/chars.hpp"
#include "foundation/check.hpp"
#include "foundation/entry.hpp"
#include "foundation/log.hpp"

#include <array>
#include <cstdint>


namespace vyn::ifc {
namespace {

using vyn::chars::is_blank;
using vyn::chars::is_digit;

// Where the parts of a display name lie, found in one pass over the text:
// the first word, the first digit in it, where the second word starts (the
// end when there is none), the end, and the dots from the first word on.
struct layout {
    std::size_t first = 0, first_end = 0, digit = 0, second = 0, end = 0;
    int dots = 0;
    bool has_digit = false;
};

// What lay_out asks of a character, one table look per character.
enum : std::uint8_t { c_other = 0, c_end = 1, c_blank = 2, c_digit = 4, c_dot = 8 };

constexpr auto classes = [] {
    std::array<std::uint8_t, 256> c{};
    c['\0'] = c_end;
    for (unsigned ch = 0; ch < 256; ++ch) {
        if (is_blank(static_cast<char>(ch)))
            c[ch] = c_blank;
        if (is_digit(static_cast<char>(ch)))
            c[ch] = c_digit;
    }
    c['.'] = c_dot;
    return c;
}();

std::uint8_t class_of(char c)
{
    return classes[static_cast<unsigned char>(c)];
}

layout lay_out(const char *s)
{
    std::size_t i = 0;
    while (class_of(s[i]) == c_blank)
        ++i;
    const std::size_t first = i;
    std::size_t digit = 0;
    unsigned dots = 0;
    std::uint8_t c;
    // The first word up to its first digit, then the rest of it.
    while (((c = class_of(s[i])) & (c_end | c_blank | c_digit)) == 0)
        dots += c == c_dot, ++i;
    const bool has_digit = c == c_digit;
    if (has_digit) {
        digit = i;
        while (((c = class_of(s[i])) & (c_end | c_blank)) == 0)
            dots += c == c_dot, ++i;
    }
    const std::size_t first_end = i;
    while (class_of(s[i]) == c_blank)
        ++i;
    const std::size_t second = i;
    while ((c = class_of(s[i])) != c_end)
        dots += c == c_dot, ++i;
    return {first, first_end, digit, second, i, static_cast<int>(dots < 2 ? dots : 2), has_digit};
}

// The common case in one pass: a single word such as "gi1/0/3.100", "po2"
// or "vlan100", whose type word is followed, from the word's first digit to
// its end, by numbers that its type reads whole. The word is matched, the
// numbers are read at once (the dots they hold are the run's own
// separators), then the type step's choice by the dots and the checks of
// the reading below are made on what was read. Any other text, and every
// refusal, is left to that reading (nothing: desc untouched), which gives
// the same answer for the names read here. Which types a word may give a
// compact name (no tunnel) the word table says. The numbers are read
// into desc_fields, which stay in registers, and desc is written once.
// Inlined into parse_display: the common names pay no call for it.
[[gnu::always_inline]] inline int read_compact(const char *s, iface_desc &desc)
{
    const word_match *w = find_type_word(s);
    if (w == nullptr)
        return not_compact_here;
    // The numbers start at the name's first digit, which may be one of the
    // word's own ("e11/0/2" reads "11/0/2"), as in the general reading; the
    // word's letters before it are no digit, dot or blank.
    std::size_t i = w->numbers_from;
    unsigned dots = 0;
    for (char c; !is_digit(c = s[i]); ++i) {
        if (c == '\0' || is_blank(c))
            return not_compact_here;
        dots += c == '.';
    }
    // Every type of a word reads the same numbers; which one the dots pick
    // is known once they are read.
    desc_fields f;
    f.type = w->by_dots[0];
    int num_dots = 0;
    if (f.type == IFACE_TYPE_UNSET || display_numbers::read_numbers(f, scan::cstr{s + i}, num_dots) != 0)
        return not_compact_here;
    dots += static_cast<unsigned>(num_dots);
    if ((w->compact_by_dots >> (dots < 2 ? dots : 2) & 1u) == 0)
        return not_compact_here;
    if (!is_valid_desc(desc_of(f)))
        return not_compact_here;
    store_desc(desc, f);
    return 0;
}

} // namespace

int parse_display_compact(const char *s, iface_desc &desc)
{
    return read_compact(s, desc);
}

int parse_display_general(const char *s, iface_desc &desc)
{
    desc = iface_desc_make(IFACE_TYPE_UNSET);
    const layout l = lay_out(s);
    if (l.first == l.end)
        return -1;
    const std::string_view str{s, l.end};

    // Spaced: the second word starts the numbers, which run to the end (a
    // third word fails the number step on its blank). Compact: the numbers
    // start at the word's first digit.
    const bool spaced = l.second != l.end;
    std::string_view num;
    if (spaced)
        num = str.substr(l.second);
    else if (l.has_digit)
        num = str.substr(l.digit, l.first_end - l.digit);
    else
        return -1;

    int type = IFACE_TYPE_UNSET;
    if (parse_type(str.substr(l.first), l.dots, type) == 0)
        return -1;
    desc.type = static_cast<signed char>(type);
    // A tunnel needs the blank: "gre 5", never "gre5".
    if (!spaced && VYNconfig_iface_desc_is_tunnel(&desc))
        return -1;
    if (parse_num(desc, num) != 0)
        return -1;
    return is_valid_desc(desc) ? 0 : -1;
}

namespace {

int parse_display(const char *s, iface_desc &desc)
{
    return read_compact(s, desc) == 0 ? 0 : parse_display_general(s, desc);
}

} // namespace
} // namespace vyn::ifc

extern "C" int VYNconfig_iface_parse_desc_try(const char *str, iface_desc *desc)
try {
    const char *p = str;
    if (PTR_IS_NULL(p) || PTR_IS_NULL(desc))
        return -1;
    return vyn::ifc::parse_display(p, *desc);
}
VYN_ENTRY_CATCH(-1)

extern "C" int VYNconfig_iface_parse_desc(const char *str, iface_desc *desc)
try {
    const char *p = str;
    if (PTR_IS_NULL(p) || PTR_IS_NULL(desc))
        return -1;
    if (vyn::ifc::parse_display(p, *desc) != 0) {
        VYN_ERROR("VYNconfig_iface_parse_desc_try failed for '%s'\n", p);
        return -1;
    }
    return 0;
}
VYN_ENTRY_CATCH(-1)
