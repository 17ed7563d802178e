// Kernel interface names to descriptors: gi1_5, po2.64.c8, vlan.100 ... The
// reader is parse_ifname; its caller is the exported
// VYNconfig_ifname_parse_desc_try at the end, which the ifindex lookups by
// name and the tool use.
#include "interfaces/parse/parse.hpp"
#include "interfaces/parse/parse_scan.hpp"
#include "interfaces/identity/types.hpp"

#include "foundation/check.hpp"
#include "foundation/entry.hpp"

#include "lh.h"

#include <array>
#include <cstdint>

namespace vyn::ifc {
namespace {

constexpr std::int8_t no = IFACE_TYPE_UNSET;

// The numbers after a word: a run read once, of which a name has as many
// numbers as its dots allow (one more per dot: the vlans), into the fields
// the kind names.
enum class numbers : std::uint8_t {
    port,        // "1_%hu[.%hx[.%hx]]"  number, vid, innervid
    channel,     // "%hu[.%hx[.%hx]]"    number, vid, innervid; unit from the units map
    plain,       // "%hu[.%hu]"          number, vid (decimal)
    underscore,  // "_%hu[.%hu]"         number, vid (decimal)
    slot_number, // "1_%hhu_%hu"         slot, number
    vid,         // "%hu"                vid
    none,        // nothing: id and neighbour 0
};

struct kernel_word {
    std::string_view word;
    std::array<std::int8_t, 3> by_dots; // type with no dot, one, two or more
    numbers kind;
};

constexpr kernel_word ethernet(std::string_view word, std::int8_t port)
{
    return {word,
            {port, static_cast<std::int8_t>(type_on(port, shape::sub)),
             static_cast<std::int8_t>(type_on(port, shape::qinq))},
            numbers::port};
}

constexpr kernel_word plain(std::string_view word, std::int8_t type, numbers kind = numbers::plain)
{
    return {word, {type, no, no}, kind};
}

// A word that holds its own dot ("vlan.", "vrrp."): one dot in the name.
constexpr kernel_word dotted(std::string_view word, std::int8_t type, numbers kind)
{
    return {word, {no, type, no}, kind};
}

constexpr kernel_word any_dots(std::string_view word, std::int8_t type)
{
    return {word, {type, type, type}, numbers::none};
}

// Tried in this order, each as a prefix of the name; the first match decides.
// Not a vyn::kw keyword table: a word is the start of a name, not the whole
// name, and the number of dots picks the type and the layout.
constexpr std::array<kernel_word, 34> words{{
    ethernet("gi", IFACE_TYPE_PORT_GIG),
    ethernet("te", IFACE_TYPE_PORT_TEN),
    ethernet("twe", IFACE_TYPE_PORT_TWE),
    ethernet("fo", IFACE_TYPE_PORT_FO),
    ethernet("fi", IFACE_TYPE_PORT_FI),
    ethernet("hu", IFACE_TYPE_PORT_HU),
    ethernet("oob", IFACE_TYPE_PORT_OOB),
    {"po", {IFACE_TYPE_PORT_CHANNEL, IFACE_TYPE_TRUNK_SUB, IFACE_TYPE_TRUNK_QINQ}, numbers::channel},
    dotted("vlan.", IFACE_TYPE_VLAN, numbers::vid),
    plain("vti", IFACE_TYPE_VTI),
    plain("lo_", IFACE_TYPE_LOOPBACK),
    plain("l2tpv3", IFACE_TYPE_L2TPV3, numbers::underscore),
    plain("l2tp_", IFACE_TYPE_L2TP),
    {"dygre", {IFACE_TYPE_SOFTGRE, IFACE_TYPE_SOFTGRE_SUB, no}, numbers::plain},
    {"gre", {IFACE_TYPE_GRE, IFACE_TYPE_GRE_SUB, no}, numbers::underscore},
    plain("ip4ip4", IFACE_TYPE_IP4IP4, numbers::underscore),
    plain("br", IFACE_TYPE_BRIDGE),
    plain("e1_", IFACE_TYPE_E1_LINK, numbers::slot_number),
    plain("mu_", IFACE_TYPE_MULTILINK),
    plain("s_", IFACE_TYPE_SERIAL, numbers::slot_number),
    plain("aux", IFACE_TYPE_ACCESS_LINES_AUX),
    dotted("vrrp.", IFACE_TYPE_VRRP, numbers::plain),
    plain("ovpn", IFACE_TYPE_OVPN),
    plain("wg_", IFACE_TYPE_RA_WIREGUARD),
    plain("wg", IFACE_TYPE_WIREGUARD),
    plain("lt_", IFACE_TYPE_LT),
    plain("pptp_", IFACE_TYPE_PPTP),
    plain("pppoe_", IFACE_TYPE_PPPOE),
    plain("ppp", IFACE_TYPE_PPP),
    plain("openvpn_", IFACE_TYPE_OPENVPN),
    plain("modem", IFACE_TYPE_MODEM),
    plain("vport", IFACE_TYPE_VOICE_PORT, numbers::underscore),
    any_dots("pw", IFACE_TYPE_PW),
    any_dots("dypw", IFACE_TYPE_DYPW),
}};

// The numbers a kernel name's run read, as the fields they go to.
struct run_numbers {
    scan::result got;
    std::uint32_t number = 0, vid = IFACE_VID_NONE, innervid = IFACE_VID_NONE, slot = 0;
};

// The text after the word by the kind's run. A run that takes the whole
// text holds one '.' per vlan.
[[gnu::always_inline]] inline run_numbers read_numbers(numbers kind, scan::cstr rest)
{
    using scan::u16, scan::x16, scan::u8;
    constexpr auto port = scan::numbers("1_", std::array{u16('.'), x16('.'), x16()});
    constexpr auto channel = scan::numbers("", std::array{u16('.'), x16('.'), x16()});
    constexpr auto plain = scan::numbers("", std::array{u16('.'), u16()});
    constexpr auto underscore = scan::numbers("_", std::array{u16('.'), u16()});
    constexpr auto slot_number = scan::numbers("1_", std::array{u8('_'), u16()});
    constexpr auto vid = scan::numbers("", std::array{u16()});
    run_numbers n;
    std::array<std::uint32_t, 3> v{};
    switch (kind) {
    case numbers::port: n.got = scan::read(rest, port, v.data()); break;
    case numbers::channel: n.got = scan::read(rest, channel, v.data()); break;
    case numbers::plain: n.got = scan::read(rest, plain, v.data()); break;
    case numbers::underscore: n.got = scan::read(rest, underscore, v.data()); break;
    case numbers::slot_number:
        n.got = scan::read(rest, slot_number, v.data());
        n.slot = v[0];
        n.number = v[1];
        n.got.whole = n.got.whole && n.got.fields == 2; // both numbers or none
        return n;
    case numbers::vid:
        n.got = scan::read(rest, vid, v.data());
        n.vid = v[0];
        return n;
    case numbers::none: return n;
    }
    // number, then one vlan per '.'
    n.number = v[0];
    if (n.got.fields > 1)
        n.vid = v[1];
    if (n.got.fields > 2)
        n.innervid = v[2];
    return n;
}

// The first word of the table that the name begins with.
const kernel_word *find_word(const char *name)
{
    for (const kernel_word &k : words) {
        std::size_t i = 0;
        while (i < k.word.size() && name[i] == k.word[i])
            ++i;
        if (i == k.word.size())
            return &k;
    }
    return nullptr;
}

} // namespace

// The word and its numbers; the type its row gives by the name's dots
// (those of the numbers when they take the rest of the name, else counted),
// this unit, the units map for a port-channel, and the validity check.
bool parse_ifname(const char *text, iface_desc &desc)
{
    desc = iface_desc_make(IFACE_TYPE_UNSET);
    const kernel_word *w = find_word(text);
    if (w == nullptr)
        return false;
    const run_numbers n = read_numbers(w->kind, scan::cstr{text + w->word.size()});
    const int dots = n.got.whole ? dots_in(w->word) + n.got.dots : dots_in(text);
    const std::int8_t type = w->by_dots[static_cast<unsigned>(dots)];
    if (type == no)
        return false;
    desc.type = type;
    if (w->kind == numbers::none) {
        iface_desc_set_pw_id(&desc, 0);
        iface_desc_set_pw_neighbor(&desc, 0);
        return true;
    }
    desc.unit = static_cast<unsigned char>(lh_unit_id_get());
    if (!n.got.whole)
        return false;
    desc.slot = static_cast<unsigned char>(n.slot);
    desc.number = static_cast<std::uint16_t>(n.number);
    desc.vid = static_cast<std::uint16_t>(n.vid);
    desc.innervid = static_cast<std::uint16_t>(n.innervid);
    if (w->kind == numbers::channel) {
        desc.unit = 0;
        if (VYNconfig_update_desc_unit_from_units_map(&desc) != 0)
            return false;
    }
    return is_valid_desc(desc);
}

} // namespace vyn::ifc

extern "C" int VYNconfig_ifname_parse_desc_try(const char *ifname, iface_desc *desc)
try {
    if (PTR_IS_NULL(ifname) || PTR_IS_NULL(desc))
        return -1;
    return vyn::ifc::parse_ifname(ifname, *desc) ? 0 : -1;
}
VYN_ENTRY_CATCH(-1)
