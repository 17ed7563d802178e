// The interface type table: one row per type, indexed by type value. Words,
// number limits, families, sub-interface and QinQ shapes, unit-slot
// membership, list ranks and the sets the type predicates test come from
// here, and nowhere else. Every part of src/interfaces reads it, and the
// keyword printers (keywords/printers.cpp).
#pragma once

#include "vynconfig/interfaces.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vyn::ifc {

// Which of the board's nine port maxima bounds a type's number.
enum class board_count : std::int8_t {
    none = -1,
    gigabit = 0,
    ten = 1,
    twentyfive = 2,
    forty = 3,
    fifty = 4,
    hundred = 5,
    oob = 6,
    host = 7,
    serial = 8,
};

inline constexpr int board_count_kinds = 9;

// Whether interfaces of a type may be configured on a board.
enum class allowance : std::uint8_t {
    system,  // created by the system itself, never configured
    board,   // only when the board has ports of the type's kind
    always,  // on every board
    serial,  // only when the board has serial lines
    never,   // known, but not configurable
    invalid, // not a configurable type at all
};

// How a type stands to the type its family is named after.
enum class shape : std::uint8_t {
    plain, // an interface of its own (its family type is itself)
    sub,   // a sub-interface (one vid) on a parent of the family type
    qinq,  // a QinQ interface (outer and inner vid) on a parent of the family type
};

// What interfaces of a type may be or carry, one bit each.
struct trait {
    enum : std::uint8_t {
        none = 0,
        ip = 1u << 0,        // an IP interface
        dhcp = 1u << 1,      // a DHCP client may run on it
        ppp = 1u << 2,       // a PPP interface
        tunnel = 1u << 3,    // a tunnel
        bridge = 1u << 4,    // a legal bridge member
        secondary = 1u << 5, // may carry secondary addresses
    };
};

struct type_info {
    std::string_view key;        // the name the predicates and conversions use
    const char *long_word;       // nullptr: the type has no word
    const char *short_word;      // nullptr: the long word serves both forms
    board_count count;           // the board maximum that bounds the number
    std::uint16_t fixed_max;     // limit when count is none; 0 = no limit
    std::int8_t family;          // the type its family is named after: the parent's for sub and qinq
    shape form;                  // plain, sub-interface or QinQ
    bool unit_slot;              // unit and slot carry meaning
    std::uint8_t rank;           // family rank in list order
    allowance allowed;           // configurable on this board?
    std::uint8_t traits;         // trait bits
};

using bc = board_count;
using al = allowance;
using sh = shape;
using tr = trait;

// clang-format off
inline constexpr std::array<type_info, IFACE_TYPE_COUNT> types{{
    /*  0 */ {"port_gig",         "gigabitethernet",           "gi",    bc::gigabit,    0,    0,  sh::plain, true,  1,  al::board,   tr::ip | tr::dhcp | tr::bridge},
    /*  1 */ {"port_ten",         "tengigabitethernet",        "te",    bc::ten,        0,    1,  sh::plain, true,  4,  al::board,   tr::ip | tr::dhcp | tr::bridge},
    /*  2 */ {"port_twe",         "twentyfivegigabitethernet", "twe",   bc::twentyfive, 0,    2,  sh::plain, true,  7,  al::board,   tr::ip | tr::dhcp | tr::bridge},
    /*  3 */ {"port_fo",          "fortygigabitethernet",      "fo",    bc::forty,      0,    3,  sh::plain, true,  10, al::board,   tr::ip | tr::dhcp | tr::bridge},
    /*  4 */ {"port_fi",          "fiftygigabitethernet",      "fi",    bc::fifty,      0,    4,  sh::plain, true,  13, al::board,   tr::ip | tr::dhcp | tr::bridge},
    /*  5 */ {"port_hu",          "hundredgigabitethernet",    "hu",    bc::hundred,    0,    5,  sh::plain, true,  16, al::board,   tr::ip | tr::dhcp | tr::bridge},
    /*  6 */ {"port_oob",         "oob",                       nullptr, bc::oob,        0,    6,  sh::plain, true,  62, al::board,   tr::ip | tr::dhcp},
    /*  7 */ {"host_port",        "host-port",                 "hp",    bc::host,       0,    7,  sh::plain, true,  19, al::system,  tr::none},
    /*  8 */ {"host_channel",     "host-channel",              nullptr, bc::none,       0,    8,  sh::plain, false, 25, al::system,  tr::none},
    /*  9 */ {"port_channel",     "port-channel",              "po",    bc::none,       12,   9,  sh::plain, true,  22, al::always,  tr::ip | tr::dhcp | tr::bridge | tr::secondary},
    /* 10 */ {"vlan",             "vlan",                      nullptr, bc::none,       1,    10, sh::plain, false, 33, al::system,  tr::ip},
    /* 11 */ {"port_gig_sub",     "gigabitethernet",           "gi",    bc::gigabit,    0,    0,  sh::sub,   true,  2,  al::board,   tr::ip | tr::dhcp | tr::bridge | tr::secondary},
    /* 12 */ {"port_ten_sub",     "tengigabitethernet",        "te",    bc::ten,        0,    1,  sh::sub,   true,  5,  al::board,   tr::ip | tr::dhcp | tr::bridge | tr::secondary},
    /* 13 */ {"port_twe_sub",     "twentyfivegigabitethernet", "twe",   bc::twentyfive, 0,    2,  sh::sub,   true,  8,  al::board,   tr::ip | tr::dhcp | tr::bridge | tr::secondary},
    /* 14 */ {"port_fo_sub",      "fortygigabitethernet",      "fo",    bc::forty,      0,    3,  sh::sub,   true,  11, al::board,   tr::ip | tr::dhcp | tr::bridge | tr::secondary},
    /* 15 */ {"port_fi_sub",      "fiftygigabitethernet",      "fi",    bc::fifty,      0,    4,  sh::sub,   true,  14, al::board,   tr::ip | tr::dhcp | tr::bridge | tr::secondary},
    /* 16 */ {"port_hu_sub",      "hundredgigabitethernet",    "hu",    bc::hundred,    0,    5,  sh::sub,   true,  17, al::board,   tr::ip | tr::dhcp | tr::bridge | tr::secondary},
    /* 17 */ {"port_oob_sub",     "oob",                       nullptr, bc::oob,        0,    6,  sh::sub,   true,  63, al::board,   tr::ip | tr::dhcp | tr::secondary},
    /* 18 */ {"trunk_sub",        "port-channel",              "po",    bc::none,       12,   9,  sh::sub,   true,  23, al::always,  tr::ip | tr::dhcp | tr::bridge | tr::secondary},
    /* 19 */ {"softgre_sub",      "softgre",                   nullptr, bc::none,       8169, 34, sh::sub,   false, 50, al::always,  tr::tunnel | tr::bridge | tr::secondary},
    /* 20 */ {"gre_sub",          "gre",                       nullptr, bc::none,       3200, 33, sh::sub,   false, 48, al::always,  tr::tunnel | tr::bridge | tr::secondary},
    /* 21 */ {"port_gig_qinq",    "gigabitethernet",           "gi",    bc::gigabit,    0,    0,  sh::qinq,  true,  3,  al::board,   tr::ip | tr::dhcp | tr::bridge | tr::secondary},
    /* 22 */ {"port_ten_qinq",    "tengigabitethernet",        "te",    bc::ten,        0,    1,  sh::qinq,  true,  6,  al::board,   tr::ip | tr::dhcp | tr::bridge | tr::secondary},
    /* 23 */ {"port_twe_qinq",    "twentyfivegigabitethernet", "twe",   bc::twentyfive, 0,    2,  sh::qinq,  true,  9,  al::board,   tr::ip | tr::dhcp | tr::bridge | tr::secondary},
    /* 24 */ {"port_fo_qinq",     "fortygigabitethernet",      "fo",    bc::forty,      0,    3,  sh::qinq,  true,  12, al::board,   tr::ip | tr::dhcp | tr::bridge | tr::secondary},
    /* 25 */ {"port_fi_qinq",     "fiftygigabitethernet",      "fi",    bc::fifty,      0,    4,  sh::qinq,  true,  15, al::board,   tr::ip | tr::dhcp | tr::bridge | tr::secondary},
    /* 26 */ {"port_hu_qinq",     "hundredgigabitethernet",    "hu",    bc::hundred,    0,    5,  sh::qinq,  true,  18, al::board,   tr::ip | tr::dhcp | tr::bridge | tr::secondary},
    /* 27 */ {"port_oob_qinq",    "oob",                       nullptr, bc::oob,        0,    6,  sh::qinq,  true,  64, al::board,   tr::ip | tr::dhcp | tr::secondary},
    /* 28 */ {"trunk_qinq",       "port-channel",              "po",    bc::none,       12,   9,  sh::qinq,  true,  24, al::always,  tr::ip | tr::dhcp | tr::bridge | tr::secondary},
    /* 29 */ {"vti",              "vti",                       nullptr, bc::none,       500,  29, sh::plain, false, 55, al::always,  tr::ip | tr::tunnel | tr::secondary},
    /* 30 */ {"loopback",         "loopback",                  "lo",    bc::none,       32,   30, sh::plain, false, 28, al::always,  tr::ip | tr::secondary},
    /* 31 */ {"l2tp",             "l2tp",                      nullptr, bc::none,       10,   31, sh::plain, false, 45, al::always,  tr::ip | tr::ppp | tr::tunnel},
    /* 32 */ {"l2tpv3",           "l2tpv3",                    nullptr, bc::none,       500,  32, sh::plain, false, 46, al::always,  tr::tunnel | tr::bridge},
    /* 33 */ {"gre",              "gre",                       nullptr, bc::none,       3200, 33, sh::plain, false, 47, al::always,  tr::ip | tr::dhcp | tr::tunnel | tr::bridge | tr::secondary},
    /* 34 */ {"softgre",          "softgre",                   nullptr, bc::none,       8169, 34, sh::plain, false, 49, al::always,  tr::tunnel},
    /* 35 */ {"ip4ip4",           "ip4ip4",                    nullptr, bc::none,       500,  35, sh::plain, false, 51, al::always,  tr::ip | tr::tunnel | tr::secondary},
    /* 36 */ {"lt",               "lt",                        nullptr, bc::none,       128,  36, sh::plain, false, 52, al::always,  tr::ip | tr::tunnel | tr::secondary},
    /* 37 */ {"pptp",             "pptp",                      nullptr, bc::none,       10,   37, sh::plain, false, 53, al::always,  tr::ip | tr::ppp | tr::tunnel},
    /* 38 */ {"pppoe",            "pppoe",                     nullptr, bc::none,       10,   38, sh::plain, false, 54, al::always,  tr::ip | tr::ppp | tr::tunnel},
    /* 39 */ {"openvpn",          "openvpn",                   nullptr, bc::none,       10,   39, sh::plain, false, 56, al::always,  tr::ip | tr::tunnel},
    /* 40 */ {"wireguard",        "wireguard",                 nullptr, bc::none,       16,   40, sh::plain, false, 65, al::always,  tr::tunnel},
    /* 41 */ {"bridge",           "bridge",                    "br",    bc::none,       500,  41, sh::plain, false, 39, al::always,  tr::ip | tr::dhcp | tr::secondary},
    /* 42 */ {"service_port",     "service-port",              "sp",    bc::none,       1,    42, sh::plain, false, 30, al::always,  tr::none},
    /* 43 */ {"e1_link",          "e1",                        nullptr, bc::none,       1,    43, sh::plain, true,  31, al::always,  tr::ip | tr::ppp},
    /* 44 */ {"multilink",        "multilink",                 "mu",    bc::none,       4,    44, sh::plain, false, 32, al::always,  tr::ip | tr::ppp},
    /* 45 */ {"serial",           "serial",                    "s",     bc::none,       0,    45, sh::plain, false, 21, al::serial,  tr::none},
    /* 46 */ {"access_lines_aux", "aux",                       nullptr, bc::none,       0,    46, sh::plain, false, 67, al::serial,  tr::none},
    /* 47 */ {"voice_port",       "voice-port",                "vport", bc::none,       0,    47, sh::plain, false, 20, al::never,   tr::none},
    /* 48 */ {"modem",            "modem",                     nullptr, bc::none,       10,   48, sh::plain, false, 29, al::always,  tr::ip | tr::dhcp | tr::ppp},
    /* 49 */ {"pw",               "pseudowire",                "pw",    bc::none,       0,    49, sh::plain, false, 57, al::always,  tr::tunnel},
    /* 50 */ {"lt_l3vpn",         nullptr,                     nullptr, bc::none,       0,    50, sh::plain, false, 58, al::always,  tr::none},
    /* 51 */ {"dypw",             "dypseudowire",              "dypw",  bc::none,       0,    51, sh::plain, false, 59, al::invalid, tr::tunnel},
    /* 52 */ {"vrrp",             "vrrp",                      nullptr, bc::none,       0,    52, sh::plain, false, 35, al::invalid, tr::none},
    /* 53 */ {"ovpn",             "ovpn",                      nullptr, bc::none,       0,    53, sh::plain, false, 60, al::invalid, tr::none},
    /* 54 */ {"ra_wireguard",     "wireguard",                 "wg_",   bc::none,       16,   54, sh::plain, false, 66, al::invalid, tr::none},
    /* 55 */ {"ppp",              "ppp",                       nullptr, bc::none,       0,    55, sh::plain, false, 61, al::invalid, tr::none},
}};
// clang-format on

// The row of a type value (its low 8 bits), or nullptr for an invalid value.
constexpr const type_info *type_row(int type)
{
    const unsigned v = static_cast<unsigned>(type) & 0xffu;
    return v < types.size() ? &types[v] : nullptr;
}

// The compile-time queries below test the value, not the row pointer: GCC
// cannot evaluate a comparison of a table address with null in a constant
// expression under -fsanitize=undefined.
constexpr bool is_valid_type(int type)
{
    return (static_cast<unsigned>(type) & 0xffu) < types.size();
}

// The row of a valid type value (its low 8 bits).
constexpr const type_info &row_of(int type)
{
    return types[static_cast<unsigned>(type) & 0xffu];
}

// The row of a type value taken whole (no masking): 0..55 only.
constexpr const type_info *type_row_exact(int type)
{
    return type >= 0 && type < IFACE_TYPE_COUNT ? &types[static_cast<unsigned>(type)] : nullptr;
}

// The word of a type, or nullptr when it has none (lt_l3vpn, invalid values).
constexpr const char *type_word(int type, bool short_form)
{
    if (!is_valid_type(type))
        return nullptr;
    const type_info &row = row_of(type);
    return short_form && row.short_word != nullptr ? row.short_word : row.long_word;
}

// Whether a type value taken whole (no masking) has the given shape.
constexpr bool has_shape(int type, shape s)
{
    return type >= 0 && type < IFACE_TYPE_COUNT && types[static_cast<unsigned>(type)].form == s;
}

namespace detail {
// By family type and shape, the type of that shape in the family, or -1.
inline constexpr auto family_members = [] {
    std::array<std::array<std::int8_t, 3>, IFACE_TYPE_COUNT> by{};
    for (auto &family : by)
        family.fill(-1);
    for (std::size_t t = 0; t < types.size(); ++t)
        by[static_cast<std::size_t>(types[t].family)][static_cast<std::size_t>(types[t].form)] =
            static_cast<std::int8_t>(t);
    return by;
}();
} // namespace detail

// The type of shape s in the family of type family (the sub-interface type
// on ports of a kind, say), or -1 when the family has none.
constexpr int type_on(int family, shape s)
{
    if (family < 0 || family >= IFACE_TYPE_COUNT)
        return -1;
    return detail::family_members[static_cast<std::size_t>(family)][static_cast<std::size_t>(s)];
}

// Ports of an Ethernet kind (gigabit to oob) count against a board maximum.
constexpr bool is_ethernet_count(board_count c)
{
    return c >= board_count::gigabit && c <= board_count::oob;
}

// A set of type values, one bit per type 0-55, made from the table.
class type_set {
public:
    constexpr type_set() = default;

    // The types whose rows satisfy pred.
    template <class Pred>
    static constexpr type_set where(Pred pred)
    {
        type_set s;
        for (std::size_t t = 0; t < types.size(); ++t)
            if (pred(types[t]))
                s.bits_ |= std::uint64_t{1} << t;
        return s;
    }
    static constexpr type_set with(std::uint8_t trait_bits)
    {
        return where([trait_bits](const type_info &t) { return (t.traits & trait_bits) == trait_bits; });
    }
    static constexpr type_set only(int type)
    {
        type_set s;
        s.bits_ = std::uint64_t{1} << type;
        return s;
    }

    // Whether a type value taken whole is in the set (never a negative one).
    constexpr bool has(int type) const
    {
        const unsigned v = static_cast<unsigned>(type);
        return v < IFACE_TYPE_COUNT && (bits_ >> v & 1u) != 0;
    }
    constexpr int size() const { return std::popcount(bits_); }

private:
    std::uint64_t bits_ = 0;
};
static_assert(IFACE_TYPE_COUNT <= 64, "a type set holds every type value");

constexpr bool is_unit_slot(int type)
{
    return is_valid_type(type) && row_of(type).unit_slot;
}

// Sub-interface and QinQ types of each Ethernet kind and of port-channels
// belong to the family of their parent; tunnel sub-interfaces to their tunnel.
constexpr bool same_family(int a, int b)
{
    return is_valid_type(a) && is_valid_type(b) && row_of(a).family == row_of(b).family;
}

constexpr bool is_pseudowire(int type)
{
    return type == IFACE_TYPE_PW || type == IFACE_TYPE_DYPW;
}

// Whether two descriptors name the same interface: the type, then the
// pseudowire's id and neighbour (bytes 1-8), or the unit and slot where the
// type has them, the number and the vlans. Fields are compared one by one,
// so a descriptor just written field by field is read back without a wide
// load.
inline bool same_interface(const iface_desc &l, const iface_desc &r)
{
    if (l.type != r.type)
        return false;
    if (is_pseudowire(l.type))
        return std::memcmp(&l.unit, &r.unit, sizeof l - offsetof(iface_desc, unit)) == 0;
    if (is_unit_slot(l.type) && (l.unit != r.unit || l.slot != r.slot))
        return false;
    return vyn_be16_get(&l.vid) == vyn_be16_get(&r.vid) && vyn_be16_get(&l.number) == vyn_be16_get(&r.number) &&
           vyn_be16_get(&l.innervid) == vyn_be16_get(&r.innervid);
}

// The validity check of a descriptor (VYNconfig_iface_desc_is_valid): it is
// not the unset descriptor.
inline bool is_valid_desc(const iface_desc &d)
{
    return !same_interface(d, iface_desc_make(IFACE_TYPE_UNSET));
}

} // namespace vyn::ifc
