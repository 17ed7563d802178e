// Route next hops: an address, an interface, a WAN load-balance rule, or a
// kind that needs no data. The interface kind reads and prints display
// names, so this code sits above the interfaces. Callers: the routing daemon's
// configuration and the tool's value, through
// vynconfig/values_iface/nexthops.h.
#include "vynconfig/values_iface/nexthops.h"

#include "foundation/check.hpp"
#include "foundation/keywords.hpp"
#include "foundation/log.hpp"
#include "foundation/numbers.hpp"
#include "foundation/writer.hpp"

#include <cstring>
#include <string_view>

// Reads, prints, checks and compares a route next hop, a type code beside separate fields for an
// address, an interface and a load-balance rule. The type says which field counts, so it must be
// set first, for instance from VYNconfig_route_nexthop_type_parse;
// VYNconfig_route_via_nexthop_parse then reads the text into the matching field. The printing
// functions for the three fields give -1 for a next hop of another type.
static_assert(sizeof(route_nexthop) == 56);
// These offsets leave 36 bytes for the address, 12 for the interface and 4 for the rule, which end
// at 56.
static_assert(offsetof(route_nexthop, address) == 4 && offsetof(route_nexthop, iface) == 40 &&
              offsetof(route_nexthop, wlb_rule) == 52);

namespace {

// This table serves both directions, word to code and code to word. A new type also needs its case
// in the validity check and in the parser.
constexpr vyn::kw::row<std::uint32_t> type_rows[] = {
    {ROUTE_NEXTHOP_TYPE_UNICAST, "unicast"},     {ROUTE_NEXTHOP_TYPE_INTERFACE, "interface"},
    {ROUTE_NEXTHOP_TYPE_BLACKHOLE, "blackhole"}, {ROUTE_NEXTHOP_TYPE_UNREACHABLE, "unreachable"},
    {ROUTE_NEXTHOP_TYPE_PROHIBIT, "prohibit"},   {ROUTE_NEXTHOP_TYPE_WAN, "wan"}};
constexpr auto types = vyn::kw::table<type_rows>();

route_nexthop fresh_nexthop()
{
    route_nexthop nh{};
    nh.iface = iface_desc_make(IFACE_TYPE_UNSET);
    // Zero filling alone would leave 0 here, the same as a rule read from "0".
    nh.wlb_rule = -1;
    return nh;
}

bool is_of(const route_nexthop *nh, std::uint32_t type)
{
    return nh->type == type;
}

} // namespace

extern "C" int VYNconfig_init_route_nexthop(route_nexthop *nh)
{
    if (PTR_IS_NULL(nh))
        return -1;
    *nh = fresh_nexthop();
    return 0;
}

extern "C" int VYNconfig_route_nexthop_is_valid(const route_nexthop *nh)
{
    if (nh == nullptr)
        return 0;
    switch (nh->type) {
    case ROUTE_NEXTHOP_TYPE_UNICAST:
        return network_ip_address_is_valid(&nh->address);
    case ROUTE_NEXTHOP_TYPE_INTERFACE:
        return VYNconfig_iface_desc_is_valid(nh->iface);
    case ROUTE_NEXTHOP_TYPE_BLACKHOLE:
    case ROUTE_NEXTHOP_TYPE_UNREACHABLE:
    case ROUTE_NEXTHOP_TYPE_PROHIBIT:
    // A WAN next hop is valid with any rule number, the starting -1 included.
    case ROUTE_NEXTHOP_TYPE_WAN:
        return 1;
    default:
        return 0;
    }
}

extern "C" int VYNconfig_route_nexthop_cmp(const route_nexthop *a, const route_nexthop *b)
{
    if (PTR_IS_NULL(a) || PTR_IS_NULL(b))
        return -1;
    // The whole record is compared, unused fields too: two blackhole hops with different leftover
    // addresses are unequal. The sign follows raw bytes, not numeric order.
    return std::memcmp(a, b, sizeof *a);
}

extern "C" uint32_t VYNconfig_route_nexthop_type_parse(const char *word)
{
    if (PTR_IS_NULL(word))
        return 0;
    if (const auto row = types.find_word(word); row != nullptr)
        return row->code;
    VYN_ERROR("unknown route nexthop type: '%s'", word);
    return 0;
}

extern "C" const char *VYNconfig_route_nexthop_type_stringize(const route_nexthop *nh)
{
    const char *word = nh != nullptr ? types.keyword_of(nh->type) : nullptr;
    // Null and unlisted codes both print as "unknown", a word that the type parser does not read
    // back.
    return word != nullptr ? word : "unknown";
}

extern "C" int VYNconfig_route_via_nexthop_parse(const char *str, route_nexthop *nh)
{
    if (PTR_IS_NULL(nh))
        return -1;
    // These kinds return before str is looked at, so their caller may pass null for it.
    const std::uint32_t type = nh->type;
    if (type == ROUTE_NEXTHOP_TYPE_BLACKHOLE || type == ROUTE_NEXTHOP_TYPE_UNREACHABLE ||
        type == ROUTE_NEXTHOP_TYPE_PROHIBIT)
        return 0;
    if (type != ROUTE_NEXTHOP_TYPE_UNICAST && type != ROUTE_NEXTHOP_TYPE_INTERFACE && type != ROUTE_NEXTHOP_TYPE_WAN)
        return -1;
    if (PTR_IS_NULL(str))
        return -1;
    // Working on a copy keeps the type and the other fields, and leaves *nh unchanged when the
    // text is refused.
    route_nexthop read = *nh;
    if (type == ROUTE_NEXTHOP_TYPE_UNICAST && network_ip_parse_address(str, &read.address) != 0) {
        VYN_ERROR("network_ip_parse_address failed for '%s'", str);
        return -1;
    }
    if (type == ROUTE_NEXTHOP_TYPE_INTERFACE && VYNconfig_iface_parse_desc(str, &read.iface) != 0) {
        VYN_ERROR("VYNconfig_iface_parse_desc failed for '%s'", str);
        return -1;
    }
    if (type == ROUTE_NEXTHOP_TYPE_WAN && !vyn::num::read(str, read.wlb_rule, 10, vyn::num::allow_minus)) {
        VYN_ERROR("Wan rule parse failed for '%s'", str);
        return -1;
    }
    *nh = read;
    return 0;
}

extern "C" int VYNconfig_route_nexthop_address_stringize(const route_nexthop *nh, char *str, size_t size)
{
    if (PTR_IS_NULL(nh) || PTR_IS_NULL(str) || !is_of(nh, ROUTE_NEXTHOP_TYPE_UNICAST))
        return -1;
    return network_ip_stringize_address(&nh->address, str, size) == 0 ? 0 : -1;
}

extern "C" int VYNconfig_route_nexthop_interface_stringize(const route_nexthop *nh, char *str, size_t size)
{
    if (PTR_IS_NULL(nh) || PTR_IS_NULL(str) || !is_of(nh, ROUTE_NEXTHOP_TYPE_INTERFACE))
        return -1;
    return VYNconfig_iface_stringize_desc(&nh->iface, 0, str, size) == 0 ? 0 : -1;
}

extern "C" int VYNconfig_route_nexthop_wlb_rule_stringize(const route_nexthop *nh, char *str, size_t size)
{
    if (PTR_IS_NULL(nh) || PTR_IS_NULL(str) || !is_of(nh, ROUTE_NEXTHOP_TYPE_WAN))
        return -1;
    vyn::text_writer w(str, size);
    if (nh->wlb_rule < 0)
        w.put('-');
    // Subtracting from 0U gives the size of a negative rule without signed overflow: -5 becomes
    // 4294967291, and 0 - 4294967291 wraps to 5. The lowest 32-bit value works too, where a plain
    // minus would overflow.
    w.put_dec(nh->wlb_rule < 0 ? 0U - static_cast<std::uint32_t>(nh->wlb_rule) : static_cast<std::uint32_t>(nh->wlb_rule));
    return w.ok() ? 0 : -1;
}
