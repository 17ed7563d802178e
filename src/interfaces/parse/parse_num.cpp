// The number step of display-name parsing: the number patterns of each type
// family.
#include "interfaces/parse/parse.hpp"
#include "interfaces/parse/parse_scan.hpp"
#include "interfaces/identity/types.hpp"

#include "foundation/check.hpp"

#include "vynconfig/values.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vyn::ifc {
namespace {

enum class numbers : std::uint8_t {
    none,             // no display-name numbers
    ethernet,         // unit/slot/number[.vid[.innervid]]
    unit_slot_number, // unit/slot/number
    channel,          // [unit/]number[.vid[.innervid]]
    vlan,             // the vid
    gre,              // number[.vid]
    softgre,          // number[.vid]
    single,           // number
    pseudowire,       // id_neighbour
    ra_wireguard,     // number, stored less one
};

constexpr numbers numbers_of(unsigned type)
{
    if (type >= IFACE_TYPE_COUNT)
        return numbers::none;
    if (types[type].family <= IFACE_TYPE_PORT_OOB)
        return numbers::ethernet;
    switch (type) {
    case IFACE_TYPE_HOST_PORT:
    case IFACE_TYPE_HOST_CHANNEL:
    case IFACE_TYPE_E1_LINK:
    case IFACE_TYPE_SERIAL:
    case IFACE_TYPE_ACCESS_LINES_AUX:
        return numbers::unit_slot_number;
    case IFACE_TYPE_PORT_CHANNEL:
    case IFACE_TYPE_TRUNK_SUB:
    case IFACE_TYPE_TRUNK_QINQ:
        return numbers::channel;
    case IFACE_TYPE_VLAN:
        return numbers::vlan;
    case IFACE_TYPE_GRE:
    case IFACE_TYPE_GRE_SUB:
        return numbers::gre;
    case IFACE_TYPE_SOFTGRE:
    case IFACE_TYPE_SOFTGRE_SUB:
        return numbers::softgre;
    case IFACE_TYPE_PW:
    case IFACE_TYPE_DYPW:
        return numbers::pseudowire;
    case IFACE_TYPE_RA_WIREGUARD:
        return numbers::ra_wireguard;
    case IFACE_TYPE_LT_L3VPN:
        return numbers::none;
    default:
        return numbers::single;
    }
}

// The patterns, compiled once. Lists of patterns in which each is the one
// before less its last number are read once, with the longest (see
// first_numbers).
constexpr scan::pattern ethernet_pattern{"%hhu/%hhu/%hu.%hu.%hu"}; // unit, slot, number, vid, innervid
constexpr scan::pattern unit_slot_number_pattern{"%hhu/%hhu/%hu"};
constexpr scan::pattern channel_unit_pattern{"%hhu/%hu.%hu.%hu"}; // unit, number, vid, innervid
constexpr scan::pattern channel_pattern{"%hu.%hu.%hu"};           // number, vid, innervid
constexpr scan::pattern number_vid_pattern{"%hu.%hu"};
constexpr scan::pattern number_pattern{"%hu"};
constexpr scan::pattern pw_id_pattern{"%u_"};

// One pattern of a type's list: all its numbers and nothing after them:
// matched; all of them and text after the last: the whole parse is refused;
// fewer: the next pattern has its turn.
enum class outcome { matched, next, refused };

// The shorter patterns of a list are the first numbers of its longest one,
// so a single reading of the longest answers for each of them: the pattern
// of the first n numbers.
outcome first_numbers(const scan::result &r, int n, std::string_view num)
{
    if (r.fields < n)
        return outcome::next;
    return r.ends[n - 1] == num.size() ? outcome::matched : outcome::refused;
}

struct reading {
    std::string_view num;
    std::array<std::uint32_t, scan::max_fields> v{};

    scan::result read(const scan::pattern &pattern) { return scan::read(num, pattern, v.data()); }
    outcome try_pattern(const scan::pattern &pattern) { return first_numbers(read(pattern), pattern.wanted(), num); }
};

void set_vlans(iface_desc &desc, std::uint32_t vid, std::uint32_t innervid)
{
    desc.vid = static_cast<std::uint16_t>(vid);
    desc.innervid = static_cast<std::uint16_t>(innervid);
}

// "%hhu/%hhu/%hu.%hu.%hu" (QinQ), "%hhu/%hhu/%hu.%hu" (sub-interface), then
// "%hhu/%hhu/%hu" (port): unit, slot, number, vid, innervid.
int ethernet(iface_desc &desc, reading &in)
{
    const auto port = static_cast<std::int8_t>(types[static_cast<unsigned char>(desc.type)].family);
    const scan::result r = in.read(ethernet_pattern);
    for (int fields = 5; fields >= 3; --fields) {
        const outcome o = first_numbers(r, fields, in.num);
        if (o == outcome::next)
            continue;
        if (o == outcome::refused)
            return -1;
        desc.type = static_cast<signed char>(type_on(port, fields == 5   ? shape::qinq
                                                           : fields == 4 ? shape::sub
                                                                         : shape::plain));
        desc.unit = static_cast<unsigned char>(in.v[0]);
        desc.slot = static_cast<unsigned char>(in.v[1]);
        desc.number = static_cast<std::uint16_t>(in.v[2]);
        set_vlans(desc, fields > 3 ? in.v[3] : IFACE_VID_NONE, fields > 4 ? in.v[4] : IFACE_VID_NONE);
        return 0;
    }
    return -1;
}

// With the unit: "%hhu/%hu.%hu.%hu", "%hhu/%hu.%hu", "%hhu/%hu"; then
// without: "%hu.%hu.%hu", "%hu.%hu", "%hu". QinQ, sub-interface, channel.
int channel(iface_desc &desc, reading &in)
{
    static constexpr signed char by_vlans[] = {IFACE_TYPE_PORT_CHANNEL, IFACE_TYPE_TRUNK_SUB, IFACE_TYPE_TRUNK_QINQ};
    for (const bool unit : {true, false}) {
        const scan::result r = in.read(unit ? channel_unit_pattern : channel_pattern);
        const int first = unit ? 1 : 0; // where the number is
        for (int vlans = 2; vlans >= 0; --vlans) {
            const outcome o = first_numbers(r, first + 1 + vlans, in.num);
            if (o == outcome::next)
                continue;
            if (o == outcome::refused)
                return -1;
            desc.type = by_vlans[vlans];
            desc.unit = unit ? static_cast<unsigned char>(in.v[0]) : 0;
            desc.number = static_cast<std::uint16_t>(in.v[first]);
            set_vlans(desc, vlans > 0 ? in.v[first + 1] : IFACE_VID_NONE,
                      vlans > 1 ? in.v[first + 2] : IFACE_VID_NONE);
            return 0;
        }
    }
    return -1;
}

// "%hu.%hu" (number, vid) as the sub-interface type, else "%hu" (number) as
// the tunnel type.
int tunnel(iface_desc &desc, reading &in, signed char sub, signed char tunnel)
{
    const scan::result r = in.read(number_vid_pattern);
    switch (first_numbers(r, 2, in.num)) {
    case outcome::matched:
        desc.type = sub;
        desc.number = static_cast<std::uint16_t>(in.v[0]);
        desc.vid = static_cast<std::uint16_t>(in.v[1]);
        return 0;
    case outcome::refused:
        return -1;
    case outcome::next:
        break;
    }
    if (first_numbers(r, 1, in.num) != outcome::matched)
        return -1;
    desc.type = tunnel;
    desc.number = static_cast<std::uint16_t>(in.v[0]);
    return 0;
}

// "<id>_<neighbour>": the pseudowire id, then a dotted IPv4 address.
int pseudowire(iface_desc &desc, reading &in)
{
    const scan::result r = in.read(pw_id_pattern);
    if (!r.complete() || r.pos != r.end + 1)
        return -1;
    const std::string_view rest = in.num.substr(r.pos);
    char address[VYN_DOT_DECIMAL_STRLEN] = {};
    if (rest.size() >= sizeof address)
        return -1;
    std::copy(rest.begin(), rest.end(), address);
    dot_decimal neighbour{};
    if (VYNconfig_dot_decimal_parse(address, &neighbour) != 0)
        return -1;
    iface_desc_set_pw_id(&desc, in.v[0]);
    iface_desc_set_pw_neighbor(&desc, vyn_be32_get(neighbour.octets));
    return 0;
}

// Everything after the first character is printable and not a blank.
bool printable_tail(std::string_view num)
{
    return std::all_of(num.begin() + (num.empty() ? 0 : 1), num.end(),
                       [](char c) { return c > ' ' && c < 0x7f; });
}

} // namespace

int parse_num(iface_desc &desc, std::string_view num)
{
    if (!printable_tail(num))
        return -1;
    reading in{num};
    switch (numbers_of(static_cast<unsigned char>(desc.type))) {
    case numbers::none:
        return -1;
    case numbers::ethernet:
        return ethernet(desc, in);
    case numbers::channel:
        return channel(desc, in);
    case numbers::unit_slot_number:
        if (in.try_pattern(unit_slot_number_pattern) != outcome::matched)
            return -1;
        desc.unit = static_cast<unsigned char>(in.v[0]);
        desc.slot = static_cast<unsigned char>(in.v[1]);
        desc.number = static_cast<std::uint16_t>(in.v[2]);
        return 0;
    case numbers::vlan:
        if (in.try_pattern(number_pattern) != outcome::matched)
            return -1;
        desc.vid = static_cast<std::uint16_t>(in.v[0]);
        return 0;
    case numbers::gre:
        return tunnel(desc, in, IFACE_TYPE_GRE_SUB, IFACE_TYPE_GRE);
    case numbers::softgre:
        return tunnel(desc, in, IFACE_TYPE_SOFTGRE_SUB, IFACE_TYPE_SOFTGRE);
    case numbers::single:
        if (in.try_pattern(number_pattern) != outcome::matched)
            return -1;
        desc.number = static_cast<std::uint16_t>(in.v[0]);
        return 0;
    case numbers::ra_wireguard:
        if (in.try_pattern(number_pattern) != outcome::matched || in.v[0] == 0)
            return -1;
        desc.number = static_cast<std::uint16_t>(in.v[0] - 1);
        return 0;
    case numbers::pseudowire:
        return pseudowire(desc, in);
    }
    return -1;
}

} // namespace vyn::ifc

extern "C" int VYNconfig_iface_desc_str_parse_num(iface_desc *desc, const char *num_str)
{
    if (PTR_IS_NULL(desc) || PTR_IS_NULL(num_str))
        return -1;
    return vyn::ifc::parse_num(*desc, num_str);
}
