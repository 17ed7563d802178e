// What a descriptor names: the type predicates, number validity and the
// stack-unit queries.
#include "interfaces/identity/types.hpp"

#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include "lh.h"

namespace vyn::ifc {
namespace {

// A set of type values, bit n for type n.
using type_set = std::uint64_t;
static_assert(IFACE_TYPE_COUNT <= 64);

constexpr type_set one(int type)
{
    return type_set{1} << type;
}

constexpr type_set span(int first, int last)
{
    type_set s = 0;
    for (int t = first; t <= last; ++t)
        s |= one(t);
    return s;
}

constexpr type_set none = 0;

constexpr type_set unit_slot_set()
{
    type_set s = 0;
    for (int t = 0; t < IFACE_TYPE_COUNT; ++t)
        s |= is_unit_slot(t) ? one(t) : 0;
    return s;
}

constexpr bool in(type_set set, signed char type)
{
    const unsigned v = static_cast<unsigned char>(type);
    return v < IFACE_TYPE_COUNT && (set >> v & 1u) != 0;
}

} // namespace
} // namespace vyn::ifc

// The predicate family: VYNconfig_iface_desc_<suffix> accepts exactly the
// types of its set.
// clang-format off
#define VYN_IFACE_TYPE_SETS(X)                                                       \
    X(is_port,                span(0, 7))                                            \
    X(is_port_eth,            span(0, 6))                                            \
    X(is_port_gig,            one(IFACE_TYPE_PORT_GIG))                              \
    X(is_port_ten,            one(IFACE_TYPE_PORT_TEN))                              \
    X(is_port_twe,            one(IFACE_TYPE_PORT_TWE))                              \
    X(is_port_fo,             one(IFACE_TYPE_PORT_FO))                               \
    X(is_port_fi,             one(IFACE_TYPE_PORT_FI))                               \
    X(is_port_hu,             one(IFACE_TYPE_PORT_HU))                               \
    X(is_port_oob,            one(IFACE_TYPE_PORT_OOB))                              \
    X(is_port_qsfp,           one(IFACE_TYPE_PORT_FO) | one(IFACE_TYPE_PORT_HU))     \
    X(is_host_port,           one(IFACE_TYPE_HOST_PORT))                             \
    X(is_trunk,               span(8, 9))                                            \
    X(is_port_channel,        one(IFACE_TYPE_PORT_CHANNEL))                          \
    X(is_trunk_any,           span(8, 9) | one(18) | one(28))                        \
    X(is_vlan,                one(IFACE_TYPE_VLAN))                                  \
    X(is_sub,                 span(11, 20))                                          \
    X(is_interfaces_sub,      span(11, 18))                                          \
    X(is_port_sub,            span(11, 17))                                          \
    X(is_port_gig_sub,        one(IFACE_TYPE_PORT_GIG_SUB))                          \
    X(is_port_ten_sub,        one(IFACE_TYPE_PORT_TEN_SUB))                          \
    X(is_port_twe_sub,        one(IFACE_TYPE_PORT_TWE_SUB))                          \
    X(is_port_fo_sub,         one(IFACE_TYPE_PORT_FO_SUB))                           \
    X(is_port_fi_sub,         one(IFACE_TYPE_PORT_FI_SUB))                           \
    X(is_port_hu_sub,         one(IFACE_TYPE_PORT_HU_SUB))                           \
    X(is_port_oob_sub,        one(IFACE_TYPE_PORT_OOB_SUB))                          \
    X(is_trunk_sub,           one(IFACE_TYPE_TRUNK_SUB))                             \
    X(is_tunnel_sub,          span(19, 20))                                          \
    X(is_softgre_sub,         one(IFACE_TYPE_SOFTGRE_SUB))                           \
    X(is_gre_sub,             one(IFACE_TYPE_GRE_SUB))                               \
    X(is_hwgre_sub,           none)                                                  \
    X(is_qinq,                span(21, 28))                                          \
    X(is_port_qinq,           span(21, 27))                                          \
    X(is_port_gig_qinq,       one(IFACE_TYPE_PORT_GIG_QINQ))                         \
    X(is_port_ten_qinq,       one(IFACE_TYPE_PORT_TEN_QINQ))                         \
    X(is_port_twe_qinq,       one(IFACE_TYPE_PORT_TWE_QINQ))                         \
    X(is_port_fo_qinq,        one(IFACE_TYPE_PORT_FO_QINQ))                          \
    X(is_port_fi_qinq,        one(IFACE_TYPE_PORT_FI_QINQ))                          \
    X(is_port_hu_qinq,        one(IFACE_TYPE_PORT_HU_QINQ))                          \
    X(is_port_oob_qinq,       one(IFACE_TYPE_PORT_OOB_QINQ))                         \
    X(is_trunk_qinq,          one(IFACE_TYPE_TRUNK_QINQ))                            \
    X(is_port_ten_sub_qinq,   one(IFACE_TYPE_PORT_TEN_SUB) | one(IFACE_TYPE_PORT_TEN_QINQ)) \
    X(is_oob_interface,       one(6) | one(17) | one(27))                            \
    X(contains_sub,           span(0, 6) | one(9) | one(33) | one(34))               \
    X(contains_qinq,          span(0, 6) | one(9))                                   \
    X(is_unit_slot,           unit_slot_set())                                       \
    X(is_ip_interface,        span(0, 6) | span(9, 18) | span(21, 31) | one(33) |    \
                              span(35, 39) | one(41) | span(43, 44) | one(48))       \
    X(is_dhcp_interface,      span(0, 6) | one(9) | span(11, 18) | span(21, 28) |    \
                              one(33) | one(41) | one(48))                           \
    X(is_ppp_interface,       one(31) | one(37) | one(38) | span(43, 44) | one(48))  \
    X(is_tunnel,              span(19, 20) | one(29) | span(31, 40) | one(49) | one(51)) \
    X(is_vti,                 one(IFACE_TYPE_VTI))                                   \
    X(is_loopback,            one(IFACE_TYPE_LOOPBACK))                              \
    X(is_l2tp,                one(IFACE_TYPE_L2TP))                                  \
    X(is_l2tpv3,              one(IFACE_TYPE_L2TPV3))                                \
    X(is_gre,                 one(IFACE_TYPE_GRE))                                   \
    X(is_softgre,             one(IFACE_TYPE_SOFTGRE))                               \
    X(is_ip4ip4,              one(IFACE_TYPE_IP4IP4))                                \
    X(is_lt,                  one(IFACE_TYPE_LT))                                    \
    X(is_pptp,                one(IFACE_TYPE_PPTP))                                  \
    X(is_pppoe,               one(IFACE_TYPE_PPPOE))                                 \
    X(is_openvpn,             one(IFACE_TYPE_OPENVPN))                               \
    X(is_wireguard,           one(IFACE_TYPE_WIREGUARD))                             \
    X(is_bridge,              one(IFACE_TYPE_BRIDGE))                                \
    X(is_e1_link,             one(IFACE_TYPE_E1_LINK))                               \
    X(is_multilink,           one(IFACE_TYPE_MULTILINK))                             \
    X(is_serial,              one(IFACE_TYPE_SERIAL))                                \
    X(is_access_lines_aux,    one(IFACE_TYPE_ACCESS_LINES_AUX))                      \
    X(is_modem,               one(IFACE_TYPE_MODEM))                                 \
    X(is_pw,                  one(IFACE_TYPE_PW))                                    \
    X(is_lt_l3vpn,            one(IFACE_TYPE_LT_L3VPN))                              \
    X(is_dypw,                one(IFACE_TYPE_DYPW))                                  \
    X(is_ovpn,                one(IFACE_TYPE_OVPN))                                  \
    X(is_ra_wireguard,        one(IFACE_TYPE_RA_WIREGUARD))                          \
    X(is_ppp,                 one(IFACE_TYPE_PPP))
// clang-format on

// Each member is declared (and exported) in the public header; the check
// stands in the member itself so that its line names it.
#define VYN_IFACE_PREDICATE(suffix, set)                                                          \
    int VYNconfig_iface_desc_##suffix(const iface_desc *desc)                                     \
    {                                                                                             \
        using namespace vyn::ifc;                                                                 \
        if (PTR_IS_NULL(desc))                                                                    \
            return 0;                                                                             \
        constexpr type_set members = set;                                                         \
        return in(members, desc->type);                                                           \
    }
VYN_IFACE_TYPE_SETS(VYN_IFACE_PREDICATE)
#undef VYN_IFACE_PREDICATE

using namespace vyn::ifc;

extern "C" int VYNconfig_iface_desc_is_local_host_port(const iface_desc *desc)
{
    if (PTR_IS_NULL(desc))
        return 0;
    return desc->type == IFACE_TYPE_HOST_PORT && desc->unit == lh_unit_id_get() && desc->number == 1 &&
           desc->slot == 0;
}

extern "C" int VYNconfig_iface_desc_number_is_valid(const iface_desc *desc)
{
    if (PTR_IS_NULL(desc))
        return 0;
    if (desc->type == IFACE_TYPE_VLAN || desc->type == IFACE_TYPE_E1_LINK)
        return 1;
    const uint32_t max = VYNconfig_iface_max_number_get(desc->type);
    if (max == 0) {
        VYN_ERROR("invalid iface type: %d", desc->type);
        return 0;
    }
    return desc->number >= 1 && desc->number <= max;
}

extern "C" int VYNconfig_iface_desc_unit_is_unspec(const iface_desc *desc)
{
    if (PTR_IS_NULL(desc))
        return 0;
    return desc->unit == 0;
}

extern "C" int VYNconfig_iface_desc_unit_is_local(const iface_desc *desc)
{
    if (PTR_IS_NULL(desc))
        return 0;
    if (!is_unit_slot(desc->type))
        return 1;
    return desc->unit == 0 || desc->unit == lh_unit_id_get();
}

extern "C" int VYNconfig_iface_desc_to_units_set(const iface_desc *desc, uint8_t *units)
{
    constexpr uint8_t all_units = 0x1f;
    if (PTR_IS_NULL(desc) || PTR_IS_NULL(units))
        return -1;
    if (!is_unit_slot(desc->type) || desc->unit == 0) {
        *units = all_units;
        return 0;
    }
    if (OUT_OF_RANGE(desc->unit, 1, 4))
        return -1;
    *units = static_cast<uint8_t>(1u | 1u << desc->unit);
    return 0;
}

extern "C" uint8_t *VYNconfig_iface_desc_to_units_set_static(const iface_desc *desc)
{
    static uint8_t units;
    if (VYNconfig_iface_desc_to_units_set(desc, &units) != 0) {
        VYN_ERROR("VYNconfig_iface_desc_to_units_set failed");
        units = 0;
    }
    return &units;
}
