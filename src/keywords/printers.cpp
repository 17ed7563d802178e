// Derived texts and values: the policy-routing next hop, port speeds and
// their text, and the traffic-control match lines of a port range.
#include "vynconfig/keywords.h"

#include "foundation/check.hpp"
#include "foundation/log.hpp"
#include "foundation/writer.hpp"
#include "interfaces/identity/types.hpp"
#include "network.h"

#include <array>
#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

// The next hop keeps its address as bytes that are copied into a network_ip_address before
// printing, so the sizes have to match.
static_assert(sizeof(network_ip_address) == sizeof(routing_pbr_nexthop::address));
static_assert(offsetof(routing_pbr_nexthop, address) == 4 && offsetof(routing_pbr_nexthop, iface) == 40);
static_assert(offsetof(routing_pbr_nexthop, lb_rule) == 52 && sizeof(routing_pbr_nexthop) == 56);

// The values run from 1 to 6 in this order and are compared with the record's kind, so a new kind
// belongs at the end. Zero is no kind and prints as "unsupported".
enum nexthop_kind : uint32_t { address = 1, interface, blackhole, unreachable, prohibit, wan_load_balance };

// Prints the kinds that need a scratch text; false after the line when
// the address or interface does not print.
bool print_target(const routing_pbr_nexthop &nh, char *out, std::size_t size)
{
    // Every kind other than address is printed as an interface here, so the caller passes just
    // these two.
    if (nh.kind == address) {
        network_ip_address a;
        std::memcpy(&a, nh.address, sizeof a);
        // Holds the longest IPv6 text, 45 characters, and its terminator.
        char text[46];
        if (network_ip_stringize_address(&a, text, sizeof text) != 0) {
            VYN_ERROR_AS("VYNconfig_routing_pbr_set_nexthop_stringize", "network_ip_stringize_address failed");
            return false;
        }
        std::snprintf(out, size, "%s", text);
        return true;
    }
    char name[VYN_IFACE_DISPLAY_NAME_SIZE];
    if (VYNconfig_iface_stringize_desc(&nh.iface, 0, name, sizeof name) != 0) {
        VYN_ERROR_AS("VYNconfig_routing_pbr_set_nexthop_stringize", "can't stringize desc");
        return false;
    }
    std::snprintf(out, size, "%s", name);
    return true;
}

// The top speed of a port kind in kbit/s, by the type its family is named
// after (a sub-interface or QinQ interface runs at its port's speed).
int64_t auto_speed(const iface_desc &desc)
{
    // The type indexes the table below, so a negative or too large one is answered first, with 1
    // Gbit/s, the same speed as a family without a case of its own.
    if (desc.type < 0 || desc.type >= IFACE_TYPE_COUNT)
        return 1000000;
    switch (vyn::ifc::types[static_cast<std::size_t>(desc.type)].family) {
    case IFACE_TYPE_PORT_TEN:
        return 10000000;
    case IFACE_TYPE_PORT_TWE:
        return 25000000;
    case IFACE_TYPE_PORT_FO:
        return 40000000;
    case IFACE_TYPE_PORT_FI:
        return 50000000;
    case IFACE_TYPE_PORT_HU:
        return 100000000;
    default:
        return 1000000;
    }
}

// Indexed by speed code, in kbit/s: code 4 gives 1000000, which is 1 Gbit/s. The ten entries cover
// the codes up to 9 that the caller lets through.
constexpr std::array<int64_t, 10> fixed_speeds{0,        0,        10000,    100000,   1000000,
                                               10000000, 25000000, 40000000, 50000000, 100000000};

// Units of none to six divisions by 1000: the largest 64-bit value prints
// "18.4467Z", so every value fits the 9-byte buffer.
constexpr const char *speed_units[] = {"K", "M", "G", "T", "P", "E", "Z"};

} // namespace

extern "C" const char *VYNconfig_routing_pbr_set_nexthop_stringize(const routing_pbr_nexthop *nh)
{
    // The result lives in this one buffer and lasts until the next call, so a caller that keeps it
    // must copy it.
    static char text[256];
    if (PTR_IS_NULL(nh))
        return nullptr;
    // If the address or interface does not print, the caller gets this empty text and not the one
    // from the call before.
    std::memset(text, 0, sizeof text);
    switch (nh->kind) {
    case address:
    case interface:
        print_target(*nh, text, sizeof text);
        break;
    case blackhole:
        std::snprintf(text, sizeof text, "blackhole");
        break;
    case unreachable:
        std::snprintf(text, sizeof text, "unreachable");
        break;
    case prohibit:
        std::snprintf(text, sizeof text, "prohibit");
        break;
    case wan_load_balance:
        std::snprintf(text, sizeof text, "wan load-balance %d", static_cast<int>(nh->lb_rule));
        break;
    default:
        // An unknown kind still returns text; null comes back only for a null next hop.
        VYN_ERROR("unknown nexthop: '%d'", static_cast<int>(nh->kind));
        std::snprintf(text, sizeof text, "unsupported");
    }
    return text;
}

extern "C" int64_t VYNconfig_get_port_speed(const iface_desc *desc, uint32_t speed_code)
{
    // The range check also keeps the index inside fixed_speeds.
    if (PTR_IS_NULL(desc) || OUT_OF_RANGE(speed_code, 1u, 9u))
        return -1;
    return speed_code == VYN_PORT_SPEED_AUTO ? auto_speed(*desc) : fixed_speeds[speed_code];
}

extern "C" const char *VYNconfig_stringize_speed_value(uint64_t kbps)
{
    static char text[9];
    if (kbps == 0)
        return "unknown";
    // Exactly 1 Gbit/s is written as "1000M"; the loop below would make it "1G".
    if (kbps == 1000000)
        return "1000M";
    double value = static_cast<double>(kbps);
    std::size_t unit = 0;
    // 2500000 is divided twice, to 2500 and then 2.5, and prints "2.5G". The second condition
    // stops at the last unit, so the index stays in the array.
    while (value >= 1000 && unit + 1 < std::size(speed_units)) {
        value /= 1000;
        ++unit;
    }
    const int n = std::snprintf(text, sizeof text, "%g%s", value, speed_units[unit]);
    // snprintf returns the length it needed, so a result of 9 or more means the text was cut. The
    // longest form, such as "999.999M", takes 8 characters and the terminator.
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof text) {
        VYN_ERROR("snprintf failed");
        return nullptr;
    }
    return text;
}

extern "C" int VYNconfig_acl_port_range_to_tc_match_str(const uint32_t range[2], int offset, char *out, size_t size)
{
    if (PTR_IS_NULL(range) || PTR_IS_NULL(out) || IS_EQ(size, 0u))
        return -1;
    // A single port becomes one exact match. A range becomes up to two strict comparisons, so its
    // ends are widened by one: 1024 to 2048 prints "gt 0x3ff" and "lt 0x801".
    const uint32_t low = range[0], high = range[1];
    vyn::text_writer w{out, size};
    if (low == high)
        w.put_format("\t\tmatch u16 0x%x 0xffff at %d \\\n", low, offset);
    else {
        // For a low end of 0, low - 1 would wrap round to 0xffffffff.
        if (low >= 2)
            w.put_format("\t\tmatch comp gt 0x%x 0xffff0000 at %d \\\n", low - 1, offset);
        // A high end of 65535 needs no upper bound, and high + 1 would no longer fit in 16 bits.
        if (high < 65535)
            w.put_format("\t\tmatch comp lt 0x%x 0xffff0000 at %d \\\n", high + 1, offset);
    }
    return w.ok() ? 0 : -1;
}
