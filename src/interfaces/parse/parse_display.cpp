// Display names to descriptors: "gigabitethernet 1/0/3", "gi1/0/3",
// "gi 1/0/3".
#include "interfaces/parse/parse.hpp"

#include "foundation/chars.hpp"
#include "foundation/check.hpp"
#include "foundation/entry.hpp"
#include "foundation/log.hpp"

#include <algorithm>

namespace vyn::ifc {
namespace {

using vyn::chars::is_blank;
using vyn::chars::is_digit;

// Where the next word starts, from at on (text.size() when there is none).
constexpr std::size_t word_start(std::string_view text, std::size_t at)
{
    while (at < text.size() && is_blank(text[at]))
        ++at;
    return at;
}

constexpr std::size_t word_end(std::string_view text, std::size_t at)
{
    while (at < text.size() && !is_blank(text[at]))
        ++at;
    return at;
}

int parse_display(std::string_view str, iface_desc &desc)
{
    desc = iface_desc_make(IFACE_TYPE_UNSET);
    const std::size_t first = word_start(str, 0);
    if (first == str.size())
        return -1;
    const std::size_t first_end = word_end(str, first);
    const std::size_t second = word_start(str, first_end);

    // Spaced: the second word starts the numbers, which run to the end (a
    // third word fails the number step on its blank). Compact: the numbers
    // start at the word's first digit.
    const bool spaced = second != str.size();
    std::string_view num;
    if (spaced) {
        num = str.substr(second);
    } else {
        const std::string_view word = str.substr(first, first_end - first);
        const auto digit = std::find_if(word.begin(), word.end(), is_digit);
        if (digit == word.end())
            return -1;
        num = word.substr(static_cast<std::size_t>(digit - word.begin()));
    }

    int type = IFACE_TYPE_UNSET;
    if (parse_type(str.substr(first), type) == 0)
        return -1;
    desc.type = static_cast<signed char>(type);
    // A tunnel needs the blank: "gre 5", never "gre5".
    if (!spaced && VYNconfig_iface_desc_is_tunnel(&desc))
        return -1;
    if (parse_num(desc, num) != 0)
        return -1;
    return VYNconfig_iface_desc_is_valid(desc) ? 0 : -1;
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
