// The number step of display-name parsing: the pseudowire's numbers and the
// C form of the step here, the number runs of the other type families in
// parse_numbers.hpp. Callers: the display reader (parse_display.cpp) and
// VYNconfig_iface_desc_str_parse_num (vynconfig/interfaces/display.h).
#include "interfaces/parse/parse.hpp"
#include "interfaces/parse/parse_numbers.hpp"
#include "interfaces/parse/parse_scan.hpp"
#include "interfaces/identity/types.hpp"

#include "foundation/check.hpp"

#include "vynconfig/values.h"

#include <algorithm>
#include <cstdint>

namespace vyn::ifc {
namespace {

// "<id>_<neighbour>": the pseudowire id, then a dotted IPv4 address.
bool read_pseudowire(iface_desc &desc, std::string_view num)
{
    std::size_t at = 0;
    std::uint32_t id = 0;
    if (!scan::number(num, at, 10, 0xffffffff, id) || at == num.size() || num[at] != '_')
        return false;
    const std::string_view rest = num.substr(at + 1);
    char address[VYN_DOT_DECIMAL_STRLEN] = {};
    if (rest.size() >= sizeof address)
        return false;
    std::copy(rest.begin(), rest.end(), address);
    dot_decimal neighbour{};
    if (VYNconfig_dot_decimal_parse(address, &neighbour) != 0)
        return false;
    iface_desc_set_pw_id(&desc, id);
    iface_desc_set_pw_neighbor(&desc, vyn_be32_get(neighbour.octets));
    return true;
}

} // namespace

// Every character after the first must be printable and not a blank: the
// number runs refuse any other character themselves, so only the
// pseudowire, whose address is handed on as text, checks it first.
bool parse_pseudowire(iface_desc &desc, std::string_view num)
{
    const bool printable = std::all_of(num.begin() + (num.empty() ? 0 : 1), num.end(),
                                       [](char c) { return c > ' ' && c < 0x7f; });
    return printable && read_pseudowire(desc, num);
}

} // namespace vyn::ifc

extern "C" int VYNconfig_iface_desc_str_parse_num(iface_desc *desc, const char *num_str)
{
    if (PTR_IS_NULL(desc) || PTR_IS_NULL(num_str))
        return -1;
    return vyn::ifc::parse_num(*desc, num_str) ? 0 : -1;
}
