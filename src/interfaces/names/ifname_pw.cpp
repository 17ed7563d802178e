// Pseudowire names: "<word> <id> <neighbour>" printed from a pseudowire
// descriptor and read back, and the split of a pseudowire's interface alias.
// Callers: the daemons through vynconfig/interfaces/names.h; inside, the range
// walk's pseudowire pieces (ranges/range.cpp).
#include "vynconfig/foundation.h"
#include "vynconfig/interfaces.h"
#include "vynconfig/values.h"

#include "foundation/chars.hpp"
#include "foundation/check.hpp"
#include "foundation/entry.hpp"
#include "foundation/log.hpp"
#include "foundation/numbers.hpp"
#include "interfaces/names/ifname_pw.hpp"

#include <cstring>

namespace vyn::ifc::pw {

namespace {

using vyn::chars::is_space;

std::string_view skip_spaces(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && is_space(s[i]))
        ++i;
    return s.substr(i);
}

// A run of characters other than white space, of 1 to max characters.
bool read_field(std::string_view &s, std::size_t max, std::string_view &out)
{
    s = skip_spaces(s);
    std::size_t n = 0;
    while (n < s.size() && !is_space(s[n]))
        ++n;
    if (n == 0 || n > max)
        return false;
    out = s.substr(0, n);
    s.remove_prefix(n);
    return true;
}

// Decimal digits, with an optional '+', that fit 32 bits, then white space.
bool read_id(std::string_view &s, std::uint32_t &out)
{
    s = skip_spaces(s);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    std::string_view rest = s;
    std::uint32_t value = 0;
    if (!num::read_prefix(rest, value) || rest.empty() || !is_space(rest.front()))
        return false;
    out = value;
    s = rest;
    return true;
}

} // namespace

std::optional<name_fields> read_name(std::string_view text)
{
    name_fields f;
    if (!read_field(text, word_max, f.word) || !read_id(text, f.id) || !read_field(text, address_max, f.address))
        return std::nullopt;
    // What follows the address is not read.
    return f;
}

} // namespace vyn::ifc::pw

using namespace vyn::ifc;

extern "C" int VYNconfig_iface_desc_to_pw_name(const iface_desc *desc, int short_form, char *pw_name, size_t size)
{
    if (PTR_IS_NULL(pw_name) || PTR_IS_NULL(desc))
        return -1;
    const char *word = VYNconfig_iface_stringize_type(desc->type, short_form);
    if (word == nullptr) {
        VYN_ERROR("VYNconfig_iface_stringize_type failed");
        return -1;
    }
    const std::uint32_t neighbor = iface_desc_get_pw_neighbor(desc);
    dot_decimal address;
    vyn_be32_set(address.octets, neighbor);
    char address_text[VYN_DOT_DECIMAL_STRLEN];
    if (VYNconfig_dot_decimal_stringize(&address, address_text, sizeof address_text) != 0) {
        VYN_ERROR("invalid neighbor address");
        return -1;
    }
    if (VYNconfig_snprintf(pw_name, size, pw_name, "%s %u %s", word, static_cast<unsigned>(iface_desc_get_pw_id(desc)),
                           address_text) == nullptr) {
        VYN_ERROR("failed to print pseudowire name");
        return -1;
    }
    return 0;
}

extern "C" int VYNconfig_iface_pw_name_to_desc(const char *pw_name, iface_desc *desc)
try {
    if (PTR_IS_NULL(pw_name) || PTR_IS_NULL(desc))
        return -1;
    // The fields are read within their widths: a longer word or address is
    // refused, not cut to fit.
    const auto f = pw::read_name(pw_name);
    if (!f) {
        VYN_ERROR("invalid pseudowire name: '%s'", pw_name);
        return -1;
    }
    char joined[48];
    if (VYNconfig_snprintf(joined, sizeof joined, joined, "%.*s %u_%.*s", static_cast<int>(f->word.size()),
                           f->word.data(), static_cast<unsigned>(f->id), static_cast<int>(f->address.size()),
                           f->address.data()) == nullptr) {
        VYN_ERROR("invalid pseudowire name '%s'", pw_name);
        return -1;
    }
    // desc is written only once the parser has taken the whole name.
    iface_desc parsed;
    if (VYNconfig_iface_parse_desc_try(joined, &parsed) != 0) {
        VYN_ERROR("VYNconfig_iface_parse_desc_try failed for '%s'", joined);
        return -1;
    }
    *desc = parsed;
    return 0;
}
VYN_ENTRY_CATCH(-1)

extern "C" int VYNconfig_pw_ifalias_parse(const char *ifalias, char *pw_type, size_t pw_type_size, char *pw_ids,
                                          size_t pw_ids_size)
{
    if (PTR_IS_NULL(ifalias) || PTR_IS_NULL(pw_type) || IS_LE(pw_type_size, 0u) || PTR_IS_NULL(pw_ids) ||
        IS_LE(pw_ids_size, 0u))
        return 1;
    char alias[256];
    char *ptr = VYNconfig_snprintf(alias, sizeof alias, alias, "%s", ifalias);
    if (PTR_IS_NULL(ptr))
        return 1;
    char *save = nullptr;
    char *token = strtok_r(alias, " ", &save);
    if (PTR_IS_NULL(token))
        return 1;
    // The rest of the text after the blank that ends the first word.
    char *next = strtok_r(nullptr, "", &save);
    if (PTR_IS_NULL(next))
        return 1;
    ptr = VYNconfig_snprintf(pw_type, pw_type_size, pw_type, "%s", token);
    if (PTR_IS_NULL(ptr))
        return 1;
    ptr = VYNconfig_snprintf(pw_ids, pw_ids_size, pw_ids, "%s", next);
    if (PTR_IS_NULL(ptr))
        return 1;
    return 0;
}
