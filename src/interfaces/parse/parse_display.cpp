// Display names to descriptors: "gigabitethernet 1/0/3", "gi1/0/3",
// "gi 1/0/3". The reader is parse_display; its callers are the two
// exported parse functions at the end and, through them, every reader of
// command and configuration text.
#include "interfaces/parse/parse.hpp"
#include "interfaces/parse/parse_numbers.hpp"
#include "interfaces/parse/parse_scan.hpp"
#include "interfaces/identity/types.hpp"

#include "foundation/chars.hpp"
#include "foundation/check.hpp"
#include "foundation/entry.hpp"
#include "foundation/log.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace vyn::ifc {
namespace {

using vyn::chars::is_blank;
using vyn::chars::is_digit;

// What the reader asks of a character, one table look per character.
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

// The rest of a name after its type word's letters: its number text and the
// dots of the whole name, for the type step. Spaced form: a second word
// starts the number text, which runs to the end of the name (a third word
// fails the number step on its blank). Compact form: the numbers start at
// the first word's first digit and end with that word; a word without a
// digit has none.
struct name_rest {
    std::string_view numbers;
    bool has_numbers = false;
    bool spaced = false;
    unsigned dots = 0; // 0, 1 or 2 (two or more)
};

// The name from s[i] on: the first word's first digit, or its end (a blank
// or the end of the name); dots were found in the word before it.
name_rest lay_out(const char *s, std::size_t i, unsigned dots)
{
    std::uint8_t c;
    const std::size_t digit = i;
    const bool has_digit = class_of(s[i]) == c_digit;
    while (((c = class_of(s[i])) & (c_end | c_blank)) == 0)
        dots += c == c_dot, ++i;
    const std::size_t word_end = i;
    while (class_of(s[i]) == c_blank)
        ++i;
    const std::size_t second = i;
    while ((c = class_of(s[i])) != c_end)
        dots += c == c_dot, ++i;

    name_rest r;
    r.dots = dots < 2 ? dots : 2;
    r.spaced = second != i;
    r.has_numbers = r.spaced || has_digit;
    if (r.spaced)
        r.numbers = {s + second, i - second};
    else if (has_digit)
        r.numbers = {s + digit, word_end - digit};
    return r;
}

// The type that the word gives by the dots, written into desc, where a
// later refusal leaves it; false when the word takes no such dots or the
// type has no compact form (a tunnel: "gre 5", never "gre5").
bool take_type(const word_match &w, unsigned dots, bool spaced, iface_desc &desc)
{
    const std::int8_t type = w.by_dots[dots];
    if (type == IFACE_TYPE_UNSET)
        return false;
    desc.type = type;
    return spaced || (w.compact_by_dots >> dots & 1u) != 0;
}

} // namespace

// The type word, then its numbers, read where they start when they run to
// the end of the name: a one-word name's from its first digit, a spaced
// name's after the one blank that ends its first word. Every other name is
// laid out first. The type comes from the word's row by the dots of the
// name; each type of a row reads the same numbers.
bool parse_display(const char *s, iface_desc &desc)
{
    desc = iface_desc_make(IFACE_TYPE_UNSET);
    std::size_t i = 0;
    while (is_blank(s[i]))
        ++i;
    const word_match *w = find_type_word(s + i);
    if (w == nullptr)
        return false;
    const std::size_t word_from = i;
    unsigned dots = 0;
    for (i += w->numbers_from; (class_of(s[i]) & (c_end | c_blank | c_digit)) == 0; ++i)
        dots += class_of(s[i]) == c_dot;

    // A spaced name's first word ends at i, or after the word's own letters
    // when i is at a digit of them ("e1", "l2tp"), which hold no dot: one
    // blank there, then a digit.
    const std::size_t word_end = std::max<std::size_t>(i, word_from + w->length);
    const bool spaced = class_of(s[word_end]) == c_blank && is_digit(s[word_end + 1]);
    const std::size_t from = spaced ? word_end + 1 : i;

    desc_fields f;
    f.type = w->by_dots[0];
    if (spaced && display_numbers::numbers_by_type[static_cast<unsigned char>(f.type)] ==
                      display_numbers::numbers::pseudowire) {
        // No number run: the rest of the name, as the laid-out reading
        // hands it on.
        const std::string_view numbers{s + from};
        const unsigned all_dots = dots + static_cast<unsigned>(dots_in(numbers));
        return take_type(*w, all_dots < 2 ? all_dots : 2, true, desc) && parse_num(desc, numbers) &&
               is_valid_desc(desc);
    }
    int run_dots = 0;
    if (is_digit(s[from]) && display_numbers::read_numbers(f, scan::cstr{s + from}, run_dots)) {
        dots += static_cast<unsigned>(run_dots);
        if (!take_type(*w, dots < 2 ? dots : 2, spaced, desc))
            return false;
        desc = desc_of(f);
        return is_valid_desc(desc);
    }

    const name_rest rest = lay_out(s, i, dots);
    return rest.has_numbers && take_type(*w, rest.dots, rest.spaced, desc) && parse_num(desc, rest.numbers) &&
           is_valid_desc(desc);
}

} // namespace vyn::ifc

extern "C" int VYNconfig_iface_parse_desc_try(const char *str, iface_desc *desc)
try {
    const char *p = str;
    if (PTR_IS_NULL(p) || PTR_IS_NULL(desc))
        return -1;
    return vyn::ifc::parse_display(p, *desc) ? 0 : -1;
}
VYN_ENTRY_CATCH(-1)

extern "C" int VYNconfig_iface_parse_desc(const char *str, iface_desc *desc)
try {
    const char *p = str;
    if (PTR_IS_NULL(p) || PTR_IS_NULL(desc))
        return -1;
    if (!vyn::ifc::parse_display(p, *desc)) {
        VYN_ERROR("VYNconfig_iface_parse_desc_try failed for '%s'\n", p);
        return -1;
    }
    return 0;
}
VYN_ENTRY_CATCH(-1)
