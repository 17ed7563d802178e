// The number runs of display names, per type family, read by the number
// step (parse_num.cpp). Each reader fills a desc_fields and leaves it as it
// was when the numbers do not read. Its readers are parse_num.cpp and
// parse_display.cpp.
#pragma once

#include "interfaces/parse/parse.hpp"
#include "interfaces/parse/parse_scan.hpp"
#include "interfaces/identity/types.hpp"

#include <array>
#include <cstdint>
#include <optional>

namespace vyn::ifc::display_numbers {

enum class numbers : std::uint8_t {
    none,             // no display-name numbers
    ethernet,         // unit/slot/number[.vid[.innervid]]
    unit_slot_number, // unit/slot/number
    channel,          // [unit/]number[.vid[.innervid]]
    vlan,             // the vid
    tunnel,           // number[.vid] (gre, softgre)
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
    case IFACE_TYPE_SOFTGRE:
    case IFACE_TYPE_SOFTGRE_SUB:
        return numbers::tunnel;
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
inline constexpr auto numbers_by_type = [] {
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
inline constexpr auto ethernet_run = scan::numbers("", std::array{scan::u8('/'), scan::u8('/'), scan::u16('.'), scan::u16('.'), scan::u16()});
inline constexpr auto unit_slot_number_run = scan::numbers("", std::array{scan::u8('/'), scan::u8('/'), scan::u16()});
inline constexpr auto channel_unit_run = scan::numbers("", std::array{scan::u8('/'), scan::u16('.'), scan::u16('.'), scan::u16()});
inline constexpr auto channel_run = scan::numbers("", std::array{scan::u16('.'), scan::u16('.'), scan::u16()});
inline constexpr auto number_vid_run = scan::numbers("", std::array{scan::u16('.'), scan::u16()});
inline constexpr auto number_run = scan::numbers("", std::array{scan::u16()});

inline void set_vlans(desc_fields &desc, std::uint32_t vid, std::uint32_t innervid)
{
    desc.vid = static_cast<std::uint16_t>(vid);
    desc.innervid = static_cast<std::uint16_t>(innervid);
}

// The plain, sub-interface and QinQ types (type_on: plain, sub, qinq) of
// the family of each value of the type byte, -1 where there is none: a run
// that read n vlans gives shapes[n] of the family.
inline constexpr auto family_shapes = [] {
    std::array<std::array<std::int8_t, 3>, 256> by{};
    for (unsigned t = 0; t < by.size(); ++t)
        for (const shape s : {shape::plain, shape::sub, shape::qinq})
            by[t][static_cast<unsigned>(s)] =
                static_cast<std::int8_t>(t < IFACE_TYPE_COUNT ? type_on(types[t].family, s) : -1);
    return by;
}();
static_assert(family_shapes[IFACE_TYPE_TRUNK_QINQ][0] == IFACE_TYPE_PORT_CHANNEL &&
              family_shapes[IFACE_TYPE_PORT_CHANNEL][1] == IFACE_TYPE_TRUNK_SUB &&
              family_shapes[IFACE_TYPE_PORT_CHANNEL][2] == IFACE_TYPE_TRUNK_QINQ &&
              family_shapes[IFACE_TYPE_GRE_SUB][0] == IFACE_TYPE_GRE && family_shapes[IFACE_TYPE_GRE][1] == IFACE_TYPE_GRE_SUB &&
              family_shapes[IFACE_TYPE_SOFTGRE][1] == IFACE_TYPE_SOFTGRE_SUB &&
              family_shapes[IFACE_TYPE_SOFTGRE_SUB][0] == IFACE_TYPE_SOFTGRE);

// Unit, slot, number and up to two vlans: the QinQ (five numbers), the
// sub-interface (four) or the port (three) of desc's family.
template <class Text>
[[gnu::always_inline]] inline bool ethernet(desc_fields &desc, Text num, int &dots)
{
    std::array<std::uint32_t, 5> v{};
    const scan::result r = scan::read(num, ethernet_run, v.data());
    if (r.fields < 3 || !r.whole)
        return false;
    dots = r.dots;
    desc.type = family_shapes[static_cast<unsigned char>(desc.type)][static_cast<unsigned>(r.fields - 3)];
    desc.unit = static_cast<std::uint8_t>(v[0]);
    desc.slot = static_cast<std::uint8_t>(v[1]);
    desc.number = static_cast<std::uint16_t>(v[2]);
    set_vlans(desc, r.fields > 3 ? v[3] : IFACE_VID_NONE, r.fields > 4 ? v[4] : IFACE_VID_NONE);
    return true;
}

// With the unit: "%hhu/%hu.%hu.%hu", "%hhu/%hu.%hu", "%hhu/%hu"; then
// without: "%hu.%hu.%hu", "%hu.%hu", "%hu". QinQ, sub-interface, channel.
template <class Text>
[[gnu::always_inline]] inline bool channel(desc_fields &desc, Text num, int &dots)
{
    std::array<std::uint32_t, 4> v{};
    int first = 1; // where the number is
    scan::result r = scan::read(num, channel_unit_run, v.data());
    if (r.fields < 2) {
        first = 0;
        r = scan::read(num, channel_run, v.data());
    }
    if (r.fields < first + 1 || !r.whole)
        return false;
    dots = r.dots;
    const int vlans = r.fields - first - 1;
    desc.type = family_shapes[static_cast<unsigned char>(desc.type)][static_cast<unsigned>(vlans)];
    desc.unit = first == 1 ? static_cast<std::uint8_t>(v[0]) : 0;
    desc.number = static_cast<std::uint16_t>(v[first]);
    set_vlans(desc, vlans > 0 ? v[first + 1] : IFACE_VID_NONE, vlans > 1 ? v[first + 2] : IFACE_VID_NONE);
    return true;
}

// "%hu.%hu" (number, vid) as the family's sub-interface type, else "%hu"
// (number) as the tunnel itself.
template <class Text>
[[gnu::always_inline]] inline bool tunnel(desc_fields &desc, Text num, int &dots)
{
    std::array<std::uint32_t, 2> v{};
    const scan::result r = scan::read(num, number_vid_run, v.data());
    if (!r.whole)
        return false;
    dots = r.dots;
    desc.type = family_shapes[static_cast<unsigned char>(desc.type)][static_cast<unsigned>(r.fields - 1)];
    desc.number = static_cast<std::uint16_t>(v[0]);
    if (r.fields == 2)
        desc.vid = static_cast<std::uint16_t>(v[1]);
    return true;
}

// One number and nothing else, or nothing.
template <class Text>
[[gnu::always_inline]] inline std::optional<std::uint32_t> single_number(Text num)
{
    std::uint32_t v = 0;
    if (!scan::read(num, number_run, &v).whole)
        return std::nullopt;
    return v;
}

// The numbers of every kind but the pseudowire's, in a text of either kind;
// dots says how many '.' separators they took. The number runs hold digits
// and separators only and must take the whole text.
template <class Text>
[[gnu::always_inline]] inline bool read_numbers(desc_fields &desc, Text num, int &dots)
{
    dots = 0;
    switch (numbers_by_type[static_cast<unsigned char>(desc.type)]) {
    case numbers::none:
    case numbers::pseudowire:
        return false;
    case numbers::ethernet:
        return ethernet(desc, num, dots);
    case numbers::channel:
        return channel(desc, num, dots);
    case numbers::unit_slot_number: {
        std::array<std::uint32_t, 3> v{};
        const scan::result r = scan::read(num, unit_slot_number_run, v.data());
        if (r.fields != 3 || !r.whole)
            return false;
        desc.unit = static_cast<unsigned char>(v[0]);
        desc.slot = static_cast<unsigned char>(v[1]);
        desc.number = static_cast<std::uint16_t>(v[2]);
        return true;
    }
    case numbers::vlan: {
        const auto v = single_number(num);
        if (!v)
            return false;
        desc.vid = static_cast<std::uint16_t>(*v);
        return true;
    }
    case numbers::tunnel:
        return tunnel(desc, num, dots);
    case numbers::single: {
        const auto v = single_number(num);
        if (!v)
            return false;
        desc.number = static_cast<std::uint16_t>(*v);
        return true;
    }
    case numbers::ra_wireguard: {
        const auto v = single_number(num);
        if (!v || *v == 0)
            return false;
        desc.number = static_cast<std::uint16_t>(*v - 1);
        return true;
    }
    }
    return false;
}

} // namespace vyn::ifc::display_numbers

namespace vyn::ifc {

// The pseudowire's "<id>_<neighbour>", read into desc; false when it does
// not read.
bool parse_pseudowire(iface_desc &desc, std::string_view num);

// Reads the numbers of a display name into desc by desc's type, which may
// move within its family; false when they do not read.
[[gnu::always_inline]] inline bool parse_num(iface_desc &desc, std::string_view num)
{
    using display_numbers::numbers;
    if (display_numbers::numbers_by_type[static_cast<unsigned char>(desc.type)] == numbers::pseudowire)
        return parse_pseudowire(desc, num);
    desc_fields f = fields_of(desc);
    int dots = 0;
    if (!display_numbers::read_numbers(f, num, dots))
        return false;
    desc = desc_of(f);
    return true;
}

} // namespace vyn::ifc
