// Kernel interface names to descriptors: gi1_5, po2.64.c8, vlan.100 ...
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

// What follows the word, and where the numbers go.
enum class layout : std::uint8_t {
    port,         // "1_%hu"              number
    port_sub,     // "1_%hu.%hx"          number, vid
    port_qinq,    // "1_%hu.%hx.%hx"      number, vid, innervid
    channel,      // "%hu"                number, unit from the units map
    channel_sub,  // "%hu.%hx"            number, vid, unit from the units map
    channel_qinq, // "%hu.%hx.%hx"        number, vid, innervid, units map
    softgre_sub,  // "%hu.%hu"            number, vid
    gre_sub,      // "_%hu.%hu"           number, vid
    slot_number,  // "1_%hhu_%hu"         slot, number
    underscore,   // "_%hu"               number
    vid,          // "%hu"                vid
    number,       // "%hu"                number
    pseudowire,   // nothing: id and neighbour 0
};

enum field : std::uint8_t { f_number, f_vid, f_innervid, f_slot };

struct kernel_word {
    std::string_view word;
    std::array<std::int8_t, 3> by_dots; // type with no dot, one, two or more
    std::array<layout, 3> layouts;
};

constexpr kernel_word ethernet(std::string_view word, std::int8_t port)
{
    return {word,
            {port, static_cast<std::int8_t>(type_on(port, shape::sub)),
             static_cast<std::int8_t>(type_on(port, shape::qinq))},
            {layout::port, layout::port_sub, layout::port_qinq}};
}

constexpr kernel_word plain(std::string_view word, std::int8_t type, layout l = layout::number)
{
    return {word, {type, no, no}, {l, l, l}};
}

// A word that holds its own dot ("vlan.", "vrrp."): one dot in the name.
constexpr kernel_word dotted(std::string_view word, std::int8_t type, layout l)
{
    return {word, {no, type, no}, {l, l, l}};
}

constexpr kernel_word any_dots(std::string_view word, std::int8_t type)
{
    return {word, {type, type, type}, {layout::pseudowire, layout::pseudowire, layout::pseudowire}};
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
    {"po", {IFACE_TYPE_PORT_CHANNEL, IFACE_TYPE_TRUNK_SUB, IFACE_TYPE_TRUNK_QINQ},
     {layout::channel, layout::channel_sub, layout::channel_qinq}},
    dotted("vlan.", IFACE_TYPE_VLAN, layout::vid),
    plain("vti", IFACE_TYPE_VTI),
    plain("lo_", IFACE_TYPE_LOOPBACK),
    plain("l2tpv3", IFACE_TYPE_L2TPV3, layout::underscore),
    plain("l2tp_", IFACE_TYPE_L2TP),
    {"dygre", {IFACE_TYPE_SOFTGRE, IFACE_TYPE_SOFTGRE_SUB, no}, {layout::number, layout::softgre_sub, layout::number}},
    {"gre", {IFACE_TYPE_GRE, IFACE_TYPE_GRE_SUB, no}, {layout::underscore, layout::gre_sub, layout::underscore}},
    plain("ip4ip4", IFACE_TYPE_IP4IP4, layout::underscore),
    plain("br", IFACE_TYPE_BRIDGE),
    plain("e1_", IFACE_TYPE_E1_LINK, layout::slot_number),
    plain("mu_", IFACE_TYPE_MULTILINK),
    plain("s_", IFACE_TYPE_SERIAL, layout::slot_number),
    plain("aux", IFACE_TYPE_ACCESS_LINES_AUX),
    dotted("vrrp.", IFACE_TYPE_VRRP, layout::number),
    plain("ovpn", IFACE_TYPE_OVPN),
    plain("wg_", IFACE_TYPE_RA_WIREGUARD),
    plain("wg", IFACE_TYPE_WIREGUARD),
    plain("lt_", IFACE_TYPE_LT),
    plain("pptp_", IFACE_TYPE_PPTP),
    plain("pppoe_", IFACE_TYPE_PPPOE),
    plain("ppp", IFACE_TYPE_PPP),
    plain("openvpn_", IFACE_TYPE_OPENVPN),
    plain("modem", IFACE_TYPE_MODEM),
    plain("vport", IFACE_TYPE_VOICE_PORT, layout::underscore),
    any_dots("pw", IFACE_TYPE_PW),
    any_dots("dypw", IFACE_TYPE_DYPW),
}};

// Every number of the run, and nothing after the last one, into the fields
// of desc that to names.
template <std::size_t N>
bool fill(iface_desc &desc, std::string_view rest, const scan::run<N> &r, const std::array<field, N> &to)
{
    std::array<std::uint32_t, N> v;
    const scan::result got = scan::read(rest, r, v.data());
    if (got.fields != static_cast<int>(N) || !got.whole)
        return false;
    for (std::size_t i = 0; i < N; ++i) {
        const auto value = static_cast<std::uint16_t>(v[i]);
        switch (to[i]) {
        case f_number: desc.number = value; break;
        case f_vid: desc.vid = value; break;
        case f_innervid: desc.innervid = value; break;
        case f_slot: desc.slot = static_cast<unsigned char>(value); break;
        }
    }
    return true;
}

// The text after the word by the layout's run.
bool read_numbers(iface_desc &desc, layout l, std::string_view rest)
{
    using scan::numbers, scan::u16, scan::x16, scan::u8;
    switch (l) {
    case layout::port: return fill(desc, rest, numbers("1_", std::array{u16()}), {f_number});
    case layout::port_sub: return fill(desc, rest, numbers("1_", std::array{u16('.'), x16()}), {f_number, f_vid});
    case layout::port_qinq:
        return fill(desc, rest, numbers("1_", std::array{u16('.'), x16('.'), x16()}), {f_number, f_vid, f_innervid});
    case layout::channel: return fill(desc, rest, numbers("", std::array{u16()}), {f_number});
    case layout::channel_sub: return fill(desc, rest, numbers("", std::array{u16('.'), x16()}), {f_number, f_vid});
    case layout::channel_qinq:
        return fill(desc, rest, numbers("", std::array{u16('.'), x16('.'), x16()}), {f_number, f_vid, f_innervid});
    case layout::softgre_sub: return fill(desc, rest, numbers("", std::array{u16('.'), u16()}), {f_number, f_vid});
    case layout::gre_sub: return fill(desc, rest, numbers("_", std::array{u16('.'), u16()}), {f_number, f_vid});
    case layout::slot_number: return fill(desc, rest, numbers("1_", std::array{u8('_'), u16()}), {f_slot, f_number});
    case layout::underscore: return fill(desc, rest, numbers("_", std::array{u16()}), {f_number});
    case layout::vid: return fill(desc, rest, numbers("", std::array{u16()}), {f_vid});
    case layout::number: return fill(desc, rest, numbers("", std::array{u16()}), {f_number});
    case layout::pseudowire: break;
    }
    return false;
}

bool from_units_map(layout l)
{
    return l == layout::channel || l == layout::channel_sub || l == layout::channel_qinq;
}

// The name and its dots as dots_in counts them, in one pass.
std::string_view measure(const char *s, int &dots)
{
    std::size_t i = 0;
    unsigned n = 0;
    for (; s[i] != '\0'; ++i)
        n += s[i] == '.';
    dots = static_cast<int>(n < 2 ? n : 2);
    return {s, i};
}

const kernel_word *find_word(std::string_view name)
{
    for (const kernel_word &k : words)
        if (!name.empty() && name.front() == k.word.front() && begins_with(name, k.word))
            return &k;
    return nullptr;
}

const kernel_word *find_word(const char *name)
{
    for (const kernel_word &k : words)
        if (name[0] == k.word.front() && begins_with(name, k.word))
            return &k;
    return nullptr;
}

// The port-channels' layouts and those of every Ethernet kind: a run and
// the same run less its last numbers.
constexpr std::array<layout, 3> port_layouts{layout::port, layout::port_sub, layout::port_qinq};
constexpr std::array<layout, 3> channel_layouts{layout::channel, layout::channel_sub, layout::channel_qinq};
constexpr auto port_run = scan::numbers("1_", std::array{scan::u16('.'), scan::x16('.'), scan::x16()});
constexpr auto channel_run = scan::numbers("", std::array{scan::u16('.'), scan::x16('.'), scan::x16()});

// The unit, then what the units map says of a port-channel, then the check.
int finish(iface_desc &desc, layout l)
{
    if (from_units_map(l)) {
        desc.unit = 0;
        if (VYNconfig_update_desc_unit_from_units_map(&desc) != 0)
            return -1;
    }
    return is_valid_desc(desc) ? 0 : -1;
}

} // namespace

int parse_ifname_one_pass(const char *text, iface_desc &desc)
{
    const kernel_word *w = find_word(text);
    if (w == nullptr || (w->layouts != port_layouts && w->layouts != channel_layouts))
        return not_read_here;
    std::array<std::uint32_t, 3> v{};
    const scan::cstr rest{text + w->word.size()};
    const scan::result r = w->layouts == port_layouts ? scan::read(rest, port_run, v.data())
                                                      : scan::read(rest, channel_run, v.data());
    if (!r.whole)
        return not_read_here;
    // The name's dots are the run's: one before each vlan.
    desc = iface_desc_make(IFACE_TYPE_UNSET);
    desc.type = w->by_dots[static_cast<unsigned>(r.dots)];
    desc.unit = static_cast<unsigned char>(lh_unit_id_get());
    desc.number = static_cast<std::uint16_t>(v[0]);
    if (r.fields > 1)
        desc.vid = static_cast<std::uint16_t>(v[1]);
    if (r.fields > 2)
        desc.innervid = static_cast<std::uint16_t>(v[2]);
    return finish(desc, w->layouts[static_cast<unsigned>(r.dots)]);
}

int parse_ifname_general(const char *text, iface_desc &desc)
{
    desc = iface_desc_make(IFACE_TYPE_UNSET);
    int dots = 0;
    const std::string_view name = measure(text, dots);
    const kernel_word *w = find_word(name);
    if (w == nullptr || w->by_dots[static_cast<unsigned>(dots)] == no)
        return -1;
    desc.type = w->by_dots[static_cast<unsigned>(dots)];
    const layout l = w->layouts[static_cast<unsigned>(dots)];
    if (l == layout::pseudowire) {
        iface_desc_set_pw_id(&desc, 0);
        iface_desc_set_pw_neighbor(&desc, 0);
        return 0;
    }
    desc.unit = static_cast<unsigned char>(lh_unit_id_get());

    if (!read_numbers(desc, l, name.substr(w->word.size())))
        return -1;
    return finish(desc, l);
}

namespace {

// Ethernet and port-channel names, the most read, in one pass (the longest
// run of the word read to the end of the name tells the dots without
// counting them first); every other name by the general reading.
int parse_ifname(const char *text, iface_desc &desc)
{
    const int rc = parse_ifname_one_pass(text, desc);
    return rc != not_read_here ? rc : parse_ifname_general(text, desc);
}

} // namespace
} // namespace vyn::ifc

extern "C" int VYNconfig_ifname_parse_desc_try(const char *ifname, iface_desc *desc)
try {
    if (PTR_IS_NULL(ifname) || PTR_IS_NULL(desc))
        return -1;
    return vyn::ifc::parse_ifname(ifname, *desc);
}
VYN_ENTRY_CATCH(-1)
