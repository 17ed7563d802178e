// The interface type table: one row per type, indexed by type value. Words,
// number limits, families, unit-slot membership and list ranks of every
// type come from here.
#pragma once

#include "vynconfig/interfaces.h"

#include <array>
#include <cstdint>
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

struct type_info {
    std::string_view key;        // the name the predicates and conversions use
    const char *long_word;       // nullptr: the type has no word
    const char *short_word;      // nullptr: the long word serves both forms
    board_count count;           // the board maximum that bounds the number
    std::uint16_t fixed_max;     // limit when count is none; 0 = no limit
    std::int8_t family;          // the type its family is named after
    bool unit_slot;              // unit and slot carry meaning
    std::uint8_t rank;           // family rank in list order
    allowance allowed;           // configurable on this board?
};

using bc = board_count;
using al = allowance;

// clang-format off
inline constexpr std::array<type_info, IFACE_TYPE_COUNT> types{{
    /*  0 */ {"port_gig",         "gigabitethernet",           "gi",    bc::gigabit,    0,    0,  true,  1,  al::board  },
    /*  1 */ {"port_ten",         "tengigabitethernet",        "te",    bc::ten,        0,    1,  true,  4,  al::board  },
    /*  2 */ {"port_twe",         "twentyfivegigabitethernet", "twe",   bc::twentyfive, 0,    2,  true,  7,  al::board  },
    /*  3 */ {"port_fo",          "fortygigabitethernet",      "fo",    bc::forty,      0,    3,  true,  10, al::board  },
    /*  4 */ {"port_fi",          "fiftygigabitethernet",      "fi",    bc::fifty,      0,    4,  true,  13, al::board  },
    /*  5 */ {"port_hu",          "hundredgigabitethernet",    "hu",    bc::hundred,    0,    5,  true,  16, al::board  },
    /*  6 */ {"port_oob",         "oob",                       nullptr, bc::oob,        0,    6,  true,  62, al::board  },
    /*  7 */ {"host_port",        "host-port",                 "hp",    bc::host,       0,    7,  true,  19, al::system },
    /*  8 */ {"host_channel",     "host-channel",              nullptr, bc::none,       0,    8,  false, 25, al::system },
    /*  9 */ {"port_channel",     "port-channel",              "po",    bc::none,       12,   9,  true,  22, al::always },
    /* 10 */ {"vlan",             "vlan",                      nullptr, bc::none,       1,    10, false, 33, al::system },
    /* 11 */ {"port_gig_sub",     "gigabitethernet",           "gi",    bc::gigabit,    0,    0,  true,  2,  al::board  },
    /* 12 */ {"port_ten_sub",     "tengigabitethernet",        "te",    bc::ten,        0,    1,  true,  5,  al::board  },
    /* 13 */ {"port_twe_sub",     "twentyfivegigabitethernet", "twe",   bc::twentyfive, 0,    2,  true,  8,  al::board  },
    /* 14 */ {"port_fo_sub",      "fortygigabitethernet",      "fo",    bc::forty,      0,    3,  true,  11, al::board  },
    /* 15 */ {"port_fi_sub",      "fiftygigabitethernet",      "fi",    bc::fifty,      0,    4,  true,  14, al::board  },
    /* 16 */ {"port_hu_sub",      "hundredgigabitethernet",    "hu",    bc::hundred,    0,    5,  true,  17, al::board  },
    /* 17 */ {"port_oob_sub",     "oob",                       nullptr, bc::oob,        0,    6,  true,  63, al::board  },
    /* 18 */ {"trunk_sub",        "port-channel",              "po",    bc::none,       12,   9,  true,  23, al::always },
    /* 19 */ {"softgre_sub",      "softgre",                   nullptr, bc::none,       8169, 34, false, 50, al::always },
    /* 20 */ {"gre_sub",          "gre",                       nullptr, bc::none,       3200, 33, false, 48, al::always },
    /* 21 */ {"port_gig_qinq",    "gigabitethernet",           "gi",    bc::gigabit,    0,    0,  true,  3,  al::board  },
    /* 22 */ {"port_ten_qinq",    "tengigabitethernet",        "te",    bc::ten,        0,    1,  true,  6,  al::board  },
    /* 23 */ {"port_twe_qinq",    "twentyfivegigabitethernet", "twe",   bc::twentyfive, 0,    2,  true,  9,  al::board  },
    /* 24 */ {"port_fo_qinq",     "fortygigabitethernet",      "fo",    bc::forty,      0,    3,  true,  12, al::board  },
    /* 25 */ {"port_fi_qinq",     "fiftygigabitethernet",      "fi",    bc::fifty,      0,    4,  true,  15, al::board  },
    /* 26 */ {"port_hu_qinq",     "hundredgigabitethernet",    "hu",    bc::hundred,    0,    5,  true,  18, al::board  },
    /* 27 */ {"port_oob_qinq",    "oob",                       nullptr, bc::oob,        0,    6,  true,  64, al::board  },
    /* 28 */ {"trunk_qinq",       "port-channel",              "po",    bc::none,       12,   9,  true,  24, al::always },
    /* 29 */ {"vti",              "vti",                       nullptr, bc::none,       500,  29, false, 55, al::always },
    /* 30 */ {"loopback",         "loopback",                  "lo",    bc::none,       32,   30, false, 28, al::always },
    /* 31 */ {"l2tp",             "l2tp",                      nullptr, bc::none,       10,   31, false, 45, al::always },
    /* 32 */ {"l2tpv3",           "l2tpv3",                    nullptr, bc::none,       500,  32, false, 46, al::always },
    /* 33 */ {"gre",              "gre",                       nullptr, bc::none,       3200, 33, false, 47, al::always },
    /* 34 */ {"softgre",          "softgre",                   nullptr, bc::none,       8169, 34, false, 49, al::always },
    /* 35 */ {"ip4ip4",           "ip4ip4",                    nullptr, bc::none,       500,  35, false, 51, al::always },
    /* 36 */ {"lt",               "lt",                        nullptr, bc::none,       128,  36, false, 52, al::always },
    /* 37 */ {"pptp",             "pptp",                      nullptr, bc::none,       10,   37, false, 53, al::always },
    /* 38 */ {"pppoe",            "pppoe",                     nullptr, bc::none,       10,   38, false, 54, al::always },
    /* 39 */ {"openvpn",          "openvpn",                   nullptr, bc::none,       10,   39, false, 56, al::always },
    /* 40 */ {"wireguard",        "wireguard",                 nullptr, bc::none,       16,   40, false, 65, al::always },
    /* 41 */ {"bridge",           "bridge",                    "br",    bc::none,       500,  41, false, 39, al::always },
    /* 42 */ {"service_port",     "service-port",              "sp",    bc::none,       1,    42, false, 30, al::always },
    /* 43 */ {"e1_link",          "e1",                        nullptr, bc::none,       1,    43, true,  31, al::always },
    /* 44 */ {"multilink",        "multilink",                 "mu",    bc::none,       4,    44, false, 32, al::always },
    /* 45 */ {"serial",           "serial",                    "s",     bc::none,       0,    45, false, 21, al::serial },
    /* 46 */ {"access_lines_aux", "aux",                       nullptr, bc::none,       0,    46, false, 67, al::serial },
    /* 47 */ {"voice_port",       "voice-port",                "vport", bc::none,       0,    47, false, 20, al::never  },
    /* 48 */ {"modem",            "modem",                     nullptr, bc::none,       10,   48, false, 29, al::always },
    /* 49 */ {"pw",               "pseudowire",                "pw",    bc::none,       0,    49, false, 57, al::always },
    /* 50 */ {"lt_l3vpn",         nullptr,                     nullptr, bc::none,       0,    50, false, 58, al::always },
    /* 51 */ {"dypw",             "dypseudowire",              "dypw",  bc::none,       0,    51, false, 59, al::invalid},
    /* 52 */ {"vrrp",             "vrrp",                      nullptr, bc::none,       0,    52, false, 35, al::invalid},
    /* 53 */ {"ovpn",             "ovpn",                      nullptr, bc::none,       0,    53, false, 60, al::invalid},
    /* 54 */ {"ra_wireguard",     "wireguard",                 "wg_",   bc::none,       16,   54, false, 66, al::invalid},
    /* 55 */ {"ppp",              "ppp",                       nullptr, bc::none,       0,    55, false, 61, al::invalid},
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

} // namespace vyn::ifc
