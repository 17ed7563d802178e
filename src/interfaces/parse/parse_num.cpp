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
#include <optional>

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

// numbers_of for every value of the type byte, looked up once per name.
constexpr auto numbers_by_type = [] {
    std::array<numbers, 256> n{};
    for (unsigned t = 0; t < n.size(); ++t)
        n[t] = numbers_of(t);
    return n;
}();

// The number runs of the display names. A type's list of patterns, each the
// one before less its last number ("%hhu/%hhu/%hu.%hu.%hu", then
// "%hhu/%hhu/%hu.%hu", then "%hhu/%hhu/%hu"), is one run read once: the
// pattern that applies is the one of as many numbers as the run read. It
// matches when the text ends after them, and refuses the whole parse when
// text is left over.
using scan::u16;
using scan::u8;
constexpr auto ethernet_run = scan::numbers("", std::array{u8('/'), u8('/'), u16('.'), u16('.'), u16()});
constexpr auto unit_slot_number_run = scan::numbers("", std::array{u8('/'), u8('/'), u16()});
constexpr auto channel_unit_run = scan::numbers("", std::array{u8('/'), u16('.'), u16('.'), u16()});
constexpr auto channel_run = scan::numbers("", std::array{u16('.'), u16('.'), u16()});
constexpr auto number_vid_run = scan::numbers("", std::array{u16('.'), u16()});
constexpr auto number_run = scan::numbers("", std::array{u16()});

void set_vlans(iface_desc &desc, std::uint32_t vid, std::uint32_t innervid)
{
    desc.vid = static_cast<std::uint16_t>(vid);
    desc.innervid = static_cast<std::uint16_t>(innervid);
}

// Unit, slot, number and up to two vlans: the QinQ (five numbers), the
// sub-interface (four) or the port (three) of desc's family.
template <class Text>
int ethernet(iface_desc &desc, Text num, int &dots)
{
    std::array<std::uint32_t, 5> v;
    const scan::result r = scan::read(num, ethernet_run, v.data());
    if (r.fields < 3 || !r.whole)
        return -1;
    dots = r.dots;
    const auto port = static_cast<std::int8_t>(types[static_cast<unsigned char>(desc.type)].family);
    desc.type = static_cast<signed char>(type_on(port, r.fields == 5   ? shape::qinq
                                                       : r.fields == 4 ? shape::sub
                                                                       : shape::plain));
    desc.unit = static_cast<unsigned char>(v[0]);
    desc.slot = static_cast<unsigned char>(v[1]);
    desc.number = static_cast<std::uint16_t>(v[2]);
    set_vlans(desc, r.fields > 3 ? v[3] : IFACE_VID_NONE, r.fields > 4 ? v[4] : IFACE_VID_NONE);
    return 0;
}

// With the unit: "%hhu/%hu.%hu.%hu", "%hhu/%hu.%hu", "%hhu/%hu"; then
// without: "%hu.%hu.%hu", "%hu.%hu", "%hu". QinQ, sub-interface, channel.
template <class Text>
int channel(iface_desc &desc, Text num, int &dots)
{
    static constexpr signed char by_vlans[] = {IFACE_TYPE_PORT_CHANNEL, IFACE_TYPE_TRUNK_SUB, IFACE_TYPE_TRUNK_QINQ};
    std::array<std::uint32_t, 4> v;
    int first = 1; // where the number is
    scan::result r = scan::read(num, channel_unit_run, v.data());
    if (r.fields < 2) {
        first = 0;
        r = scan::read(num, channel_run, v.data());
    }
    if (r.fields < first + 1 || !r.whole)
        return -1;
    dots = r.dots;
    const int vlans = r.fields - first - 1;
    desc.type = by_vlans[vlans];
    desc.unit = first == 1 ? static_cast<unsigned char>(v[0]) : 0;
    desc.number = static_cast<std::uint16_t>(v[first]);
    set_vlans(desc, vlans > 0 ? v[first + 1] : IFACE_VID_NONE, vlans > 1 ? v[first + 2] : IFACE_VID_NONE);
    return 0;
}

// "%hu.%hu" (number, vid) as the sub-interface type, else "%hu" (number) as
// the tunnel type.
template <class Text>
int tunnel(iface_desc &desc, Text num, int &dots, signed char sub, signed char tunnel)
{
    std::array<std::uint32_t, 2> v;
    const scan::result r = scan::read(num, number_vid_run, v.data());
    if (!r.whole)
        return -1;
    dots = r.dots;
    desc.type = r.fields == 2 ? sub : tunnel;
    desc.number = static_cast<std::uint16_t>(v[0]);
    if (r.fields == 2)
        desc.vid = static_cast<std::uint16_t>(v[1]);
    return 0;
}

// One number and nothing else, or nothing.
template <class Text>
std::optional<std::uint32_t> single_number(Text num)
{
    std::uint32_t v;
    if (!scan::read(num, number_run, &v).whole)
        return std::nullopt;
    return v;
}

// "<id>_<neighbour>": the pseudowire id, then a dotted IPv4 address.
int pseudowire(iface_desc &desc, std::string_view num)
{
    std::size_t at = 0;
    std::uint32_t id = 0;
    if (!scan::number(num, at, 10, 0xffffffff, id) || at == num.size() || num[at] != '_')
        return -1;
    const std::string_view rest = num.substr(at + 1);
    char address[VYN_DOT_DECIMAL_STRLEN] = {};
    if (rest.size() >= sizeof address)
        return -1;
    std::copy(rest.begin(), rest.end(), address);
    dot_decimal neighbour{};
    if (VYNconfig_dot_decimal_parse(address, &neighbour) != 0)
        return -1;
    iface_desc_set_pw_id(&desc, id);
    iface_desc_set_pw_neighbor(&desc, vyn_be32_get(neighbour.octets));
    return 0;
}

// Everything after the first character is printable and not a blank.
bool printable_tail(std::string_view num)
{
    return std::all_of(num.begin() + (num.empty() ? 0 : 1), num.end(),
                       [](char c) { return c > ' ' && c < 0x7f; });
}

// The numbers of every kind but the pseudowire's, in a text of either kind;
// dots says how many '.' separators they took. The number runs hold digits
// and separators only and must take the whole text.
template <class Text>
int read_numbers(iface_desc &desc, Text num, int &dots)
{
    dots = 0;
    switch (numbers_by_type[static_cast<unsigned char>(desc.type)]) {
    case numbers::none:
    case numbers::pseudowire:
        return -1;
    case numbers::ethernet:
        return ethernet(desc, num, dots);
    case numbers::channel:
        return channel(desc, num, dots);
    case numbers::unit_slot_number: {
        std::array<std::uint32_t, 3> v;
        const scan::result r = scan::read(num, unit_slot_number_run, v.data());
        if (r.fields != 3 || !r.whole)
            return -1;
        desc.unit = static_cast<unsigned char>(v[0]);
        desc.slot = static_cast<unsigned char>(v[1]);
        desc.number = static_cast<std::uint16_t>(v[2]);
        return 0;
    }
    case numbers::vlan: {
        const auto v = single_number(num);
        if (!v)
            return -1;
        desc.vid = static_cast<std::uint16_t>(*v);
        return 0;
    }
    case numbers::gre:
        return tunnel(desc, num, dots, IFACE_TYPE_GRE_SUB, IFACE_TYPE_GRE);
    case numbers::softgre:
        return tunnel(desc, num, dots, IFACE_TYPE_SOFTGRE_SUB, IFACE_TYPE_SOFTGRE);
    case numbers::single: {
        const auto v = single_number(num);
        if (!v)
            return -1;
        desc.number = static_cast<std::uint16_t>(*v);
        return 0;
    }
    case numbers::ra_wireguard: {
        const auto v = single_number(num);
        if (!v || *v == 0)
            return -1;
        desc.number = static_cast<std::uint16_t>(*v - 1);
        return 0;
    }
    }
    return -1;
}

} // namespace

// Every character after the first must be printable and not a blank: the
// number runs refuse any other character themselves, so only the
// pseudowire, whose address is handed on as text, checks it first.
int parse_num(iface_desc &desc, std::string_view num)
{
    if (numbers_by_type[static_cast<unsigned char>(desc.type)] == numbers::pseudowire)
        return printable_tail(num) ? pseudowire(desc, num) : -1;
    int dots = 0;
    return read_numbers(desc, num, dots);
}

bool parse_num_whole(iface_desc &desc, const char *num, int &dots)
{
    return read_numbers(desc, scan::cstr{num}, dots) == 0;
}

} // namespace vyn::ifc

extern "C" int VYNconfig_iface_desc_str_parse_num(iface_desc *desc, const char *num_str)
{
    if (PTR_IS_NULL(desc) || PTR_IS_NULL(num_str))
        return -1;
    return vyn::ifc::parse_num(*desc, num_str);
}
