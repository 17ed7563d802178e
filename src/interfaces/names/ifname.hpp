// Kernel interface names: one row per interface type. Shared by the printer
// (ifname.cpp); the reader of these names is parse/parse_ifname.cpp.
#pragma once

#include "vynconfig/interfaces.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vyn::ifc::kernel {

// The kernel limits names to 15 characters (IFNAMSIZ with its NUL).
inline constexpr std::size_t name_max = 15;

// What follows a type's prefix: N number, V vid, I innervid, S slot; "h"
// marks a field in lower-case hex, everything else is decimal.
enum class shape : std::uint8_t {
    none,    // the type has no kernel name
    n,       // <prefix>N
    v,       // <prefix>V
    n_hv,    // <prefix>N.hV
    n_v,     // <prefix>N.V
    n_hv_hi, // <prefix>N.hV.hI
    s_n,     // <prefix>S_N
};

struct row {
    std::string_view prefix;
    shape form;
};

// Indexed by type for printing; names are read by parse_ifname's prefix
// table (interfaces/parse), so neither is a vyn::kw keyword table.
// clang-format off
inline constexpr std::array<row, IFACE_TYPE_COUNT> rows{{
    /*  0 port_gig         */ {"gi1_",     shape::n},
    /*  1 port_ten         */ {"te1_",     shape::n},
    /*  2 port_twe         */ {"twe1_",    shape::n},
    /*  3 port_fo          */ {"fo1_",     shape::n},
    /*  4 port_fi          */ {"fi1_",     shape::n},
    /*  5 port_hu          */ {"hu1_",     shape::n},
    /*  6 port_oob         */ {"oob1_",    shape::n},
    /*  7 host_port        */ {"",         shape::none},
    /*  8 host_channel     */ {"",         shape::none},
    /*  9 port_channel     */ {"po",       shape::n},
    /* 10 vlan             */ {"vlan.",    shape::v},
    /* 11 port_gig_sub     */ {"gi1_",     shape::n_hv},
    /* 12 port_ten_sub     */ {"te1_",     shape::n_hv},
    /* 13 port_twe_sub     */ {"twe1_",    shape::n_hv},
    /* 14 port_fo_sub      */ {"fo1_",     shape::n_hv},
    /* 15 port_fi_sub      */ {"fi1_",     shape::n_hv},
    /* 16 port_hu_sub      */ {"hu1_",     shape::n_hv},
    /* 17 port_oob_sub     */ {"oob1_",    shape::n_hv},
    /* 18 trunk_sub        */ {"po",       shape::n_hv},
    /* 19 softgre_sub      */ {"dygre",    shape::n_v},
    /* 20 gre_sub          */ {"gre_",     shape::n_v},
    /* 21 port_gig_qinq    */ {"gi1_",     shape::n_hv_hi},
    /* 22 port_ten_qinq    */ {"te1_",     shape::n_hv_hi},
    /* 23 port_twe_qinq    */ {"twe1_",    shape::n_hv_hi},
    /* 24 port_fo_qinq     */ {"fo1_",     shape::n_hv_hi},
    /* 25 port_fi_qinq     */ {"fi1_",     shape::n_hv_hi},
    /* 26 port_hu_qinq     */ {"hu1_",     shape::n_hv_hi},
    /* 27 port_oob_qinq    */ {"oob1_",    shape::n_hv_hi},
    /* 28 trunk_qinq       */ {"po",       shape::n_hv_hi},
    /* 29 vti              */ {"vti",      shape::n},
    /* 30 loopback         */ {"lo_",      shape::n},
    /* 31 l2tp             */ {"l2tp_",    shape::n},
    /* 32 l2tpv3           */ {"l2tpv3_",  shape::n},
    /* 33 gre              */ {"gre_",     shape::n},
    /* 34 softgre          */ {"dygre",    shape::n},
    /* 35 ip4ip4           */ {"ip4ip4_",  shape::n},
    /* 36 lt               */ {"lt_",      shape::n},
    /* 37 pptp             */ {"pptp_",    shape::n},
    /* 38 pppoe            */ {"pppoe_",   shape::n},
    /* 39 openvpn          */ {"openvpn_", shape::n},
    /* 40 wireguard        */ {"wg",       shape::n},
    /* 41 bridge           */ {"br",       shape::n},
    /* 42 service_port     */ {"",         shape::none},
    /* 43 e1_link          */ {"e1_1_",    shape::s_n},
    /* 44 multilink        */ {"mu_",      shape::n},
    /* 45 serial           */ {"",         shape::none},
    /* 46 access_lines_aux */ {"",         shape::none},
    /* 47 voice_port       */ {"vport_",   shape::n},
    /* 48 modem            */ {"modem",    shape::n},
    /* 49 pw               */ {"",         shape::none},
    /* 50 lt_l3vpn         */ {"",         shape::none},
    /* 51 dypw             */ {"",         shape::none},
    /* 52 vrrp             */ {"vrrp.",    shape::n},
    /* 53 ovpn             */ {"ovpn",     shape::n},
    /* 54 ra_wireguard     */ {"wg_",      shape::n},
    /* 55 ppp              */ {"ppp",      shape::n},
}};
// clang-format on

// The row of a type value (its low 8 bits), or nullptr when the type has no
// kernel name.
constexpr const row *row_of(int type)
{
    const unsigned v = static_cast<unsigned>(type) & 0xffu;
    return v < rows.size() && rows[v].form != shape::none ? &rows[v] : nullptr;
}

// Writes the kernel name of desc and its NUL into out (name_max + 1 bytes).
// Returns the name's length, or 0 when the type has none or the name would
// be longer than name_max (out then holds nothing of use).
std::size_t format(const iface_desc &desc, char *out);

} // namespace vyn::ifc::kernel
