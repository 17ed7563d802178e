// What a descriptor names: the type predicates, number validity and the
// stack-unit queries, each a question put to the type table (types.hpp).
// Callers: the daemons, the bitsets and typed values that hold a
// descriptor, through vynconfig/interfaces/types.h.
#include "interfaces/identity/types.hpp"

#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include "lh.h"

namespace vyn::ifc {
namespace {

// Tests the family, not the type, so the sub-interface and QinQ rows of port-channels match as
// well: trunk_sub (18) and trunk_qinq (28) both carry family 9. A set that wants only the channels
// themselves must add a shape test, as is_trunk does to get 8 and 9, while is_trunk_any takes all
// four.
constexpr bool channel_family(const type_info &t)
{
    return t.family == IFACE_TYPE_HOST_CHANNEL || t.family == IFACE_TYPE_PORT_CHANNEL;
}

// The types of a shape whose rows also satisfy pred.
template <class Pred>
constexpr type_set shaped(shape s, Pred pred)
{
    // The shape is tested first, so pred runs only on rows of that shape and need not check it
    // again. Both captures are copies, and the whole scan can run in a constant expression.
    return type_set::where([s, pred](const type_info &t) { return t.form == s && pred(t); });
}

// With a predicate that accepts every row, the shape alone decides: shape::sub gives types 11 to
// 20, tunnel sub-interfaces included.
constexpr type_set shaped(shape s)
{
    return shaped(s, [](const type_info &) { return true; });
}

// Judges by the board maximum that bounds the number, so host ports (count host) fall outside and
// the oob port is inside. Sub-interface and QinQ rows share their parent's count and pass too,
// which is why the sets below pair this with a shape.
constexpr bool ethernet(const type_info &t)
{
    return is_ethernet_count(t.count);
}

// The family types that interfaces of a shape sit on.
constexpr type_set parents_of(shape s)
{
    // Scans the table once for each plain row p and keeps p when some row of shape s names the
    // same family. For shape::sub that yields the Ethernet kinds, port_channel, gre and softgre.
    // For shape::qinq the two tunnels drop out, because no QinQ row has family 33 or 34. A new
    // sub-interface or QinQ row therefore updates contains_sub or contains_qinq by itself.
    return shaped(shape::plain, [s](const type_info &p) {
        for (const type_info &t : types)
            if (t.form == s && t.family == p.family)
                return true;
        return false;
    });
}

// Shifts a single bit by the type value, so type must be a real type number from 0 to 55. The
// predicates build their sets as constants, where a negative shift or one of 64 or more fails to
// compile.
constexpr type_set only(int type)
{
    return type_set::only(type);
}

// A row must have all the bits given, not just one of them. Passing trait::none would select every
// type, since no bit is then required.
constexpr type_set with(std::uint8_t trait_bits)
{
    return type_set::with(trait_bits);
}

} // namespace
} // namespace vyn::ifc

// The predicate family: VYNconfig_iface_desc_<suffix> accepts exactly the types
// of its set, every set taken from the type table.
// clang-format off
#define VYN_IFACE_TYPE_SETS(X)                                                                                  \
    X(is_port,                shaped(shape::plain, [](const type_info &t) { return t.count != board_count::none; })) \
    X(is_port_eth,            shaped(shape::plain, ethernet))                                                   \
    X(is_port_gig,            only(IFACE_TYPE_PORT_GIG))                                                        \
    X(is_port_ten,            only(IFACE_TYPE_PORT_TEN))                                                        \
    X(is_port_twe,            only(IFACE_TYPE_PORT_TWE))                                                        \
    X(is_port_fo,             only(IFACE_TYPE_PORT_FO))                                                         \
    X(is_port_fi,             only(IFACE_TYPE_PORT_FI))                                                         \
    X(is_port_hu,             only(IFACE_TYPE_PORT_HU))                                                         \
    X(is_port_oob,            only(IFACE_TYPE_PORT_OOB))                                                        \
    X(is_port_qsfp,           shaped(shape::plain, [](const type_info &t) {                                     \
                                  return t.count == board_count::forty || t.count == board_count::hundred; }))  \
    X(is_host_port,           only(IFACE_TYPE_HOST_PORT))                                                       \
    X(is_trunk,               shaped(shape::plain, channel_family))                                             \
    X(is_port_channel,        only(IFACE_TYPE_PORT_CHANNEL))                                                    \
    X(is_trunk_any,           type_set::where(channel_family))                                                  \
    X(is_vlan,                only(IFACE_TYPE_VLAN))                                                            \
    X(is_sub,                 shaped(shape::sub))                                                               \
    X(is_interfaces_sub,      shaped(shape::sub, [](const type_info &t) { return !(t.traits & trait::tunnel); })) \
    X(is_port_sub,            shaped(shape::sub, ethernet))                                                     \
    X(is_port_gig_sub,        only(IFACE_TYPE_PORT_GIG_SUB))                                                    \
    X(is_port_ten_sub,        only(IFACE_TYPE_PORT_TEN_SUB))                                                    \
    X(is_port_twe_sub,        only(IFACE_TYPE_PORT_TWE_SUB))                                                    \
    X(is_port_fo_sub,         only(IFACE_TYPE_PORT_FO_SUB))                                                     \
    X(is_port_fi_sub,         only(IFACE_TYPE_PORT_FI_SUB))                                                     \
    X(is_port_hu_sub,         only(IFACE_TYPE_PORT_HU_SUB))                                                     \
    X(is_port_oob_sub,        only(IFACE_TYPE_PORT_OOB_SUB))                                                    \
    X(is_trunk_sub,           only(IFACE_TYPE_TRUNK_SUB))                                                       \
    X(is_tunnel_sub,          shaped(shape::sub, [](const type_info &t) { return (t.traits & trait::tunnel) != 0; })) \
    X(is_softgre_sub,         only(IFACE_TYPE_SOFTGRE_SUB))                                                     \
    X(is_gre_sub,             only(IFACE_TYPE_GRE_SUB))                                                         \
    X(is_hwgre_sub,           type_set{})                                                                       \
    X(is_qinq,                shaped(shape::qinq))                                                              \
    X(is_port_qinq,           shaped(shape::qinq, ethernet))                                                    \
    X(is_port_gig_qinq,       only(IFACE_TYPE_PORT_GIG_QINQ))                                                   \
    X(is_port_ten_qinq,       only(IFACE_TYPE_PORT_TEN_QINQ))                                                   \
    X(is_port_twe_qinq,       only(IFACE_TYPE_PORT_TWE_QINQ))                                                   \
    X(is_port_fo_qinq,        only(IFACE_TYPE_PORT_FO_QINQ))                                                    \
    X(is_port_fi_qinq,        only(IFACE_TYPE_PORT_FI_QINQ))                                                    \
    X(is_port_hu_qinq,        only(IFACE_TYPE_PORT_HU_QINQ))                                                    \
    X(is_port_oob_qinq,       only(IFACE_TYPE_PORT_OOB_QINQ))                                                   \
    X(is_trunk_qinq,          only(IFACE_TYPE_TRUNK_QINQ))                                                      \
    X(is_port_ten_sub_qinq,   type_set::where([](const type_info &t) {                                          \
                                  return t.family == IFACE_TYPE_PORT_TEN && t.form != shape::plain; }))         \
    X(is_oob_interface,       type_set::where([](const type_info &t) { return t.family == IFACE_TYPE_PORT_OOB; })) \
    X(contains_sub,           parents_of(shape::sub))                                                           \
    X(contains_qinq,          parents_of(shape::qinq))                                                          \
    X(is_unit_slot,           type_set::where([](const type_info &t) { return t.unit_slot; }))                  \
    X(is_ip_interface,        with(trait::ip))                                                                  \
    X(is_dhcp_interface,      with(trait::dhcp))                                                                \
    X(is_ppp_interface,       with(trait::ppp))                                                                 \
    X(is_tunnel,              with(trait::tunnel))                                                              \
    X(is_vti,                 only(IFACE_TYPE_VTI))                                                             \
    X(is_loopback,            only(IFACE_TYPE_LOOPBACK))                                                        \
    X(is_l2tp,                only(IFACE_TYPE_L2TP))                                                            \
    X(is_l2tpv3,              only(IFACE_TYPE_L2TPV3))                                                          \
    X(is_gre,                 only(IFACE_TYPE_GRE))                                                             \
    X(is_softgre,             only(IFACE_TYPE_SOFTGRE))                                                         \
    X(is_ip4ip4,              only(IFACE_TYPE_IP4IP4))                                                          \
    X(is_lt,                  only(IFACE_TYPE_LT))                                                              \
    X(is_pptp,                only(IFACE_TYPE_PPTP))                                                            \
    X(is_pppoe,               only(IFACE_TYPE_PPPOE))                                                           \
    X(is_openvpn,             only(IFACE_TYPE_OPENVPN))                                                         \
    X(is_wireguard,           only(IFACE_TYPE_WIREGUARD))                                                       \
    X(is_bridge,              only(IFACE_TYPE_BRIDGE))                                                          \
    X(is_e1_link,             only(IFACE_TYPE_E1_LINK))                                                         \
    X(is_multilink,           only(IFACE_TYPE_MULTILINK))                                                       \
    X(is_serial,              only(IFACE_TYPE_SERIAL))                                                          \
    X(is_access_lines_aux,    only(IFACE_TYPE_ACCESS_LINES_AUX))                                                \
    X(is_modem,               only(IFACE_TYPE_MODEM))                                                           \
    X(is_pw,                  only(IFACE_TYPE_PW))                                                              \
    X(is_lt_l3vpn,            only(IFACE_TYPE_LT_L3VPN))                                                        \
    X(is_dypw,                only(IFACE_TYPE_DYPW))                                                            \
    X(is_ovpn,                only(IFACE_TYPE_OVPN))                                                            \
    X(is_ra_wireguard,        only(IFACE_TYPE_RA_WIREGUARD))                                                    \
    X(is_ppp,                 only(IFACE_TYPE_PPP))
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
        return members.has(desc->type);                                                          \
    }
// Expands to one function per table entry. Each set is a compile-time constant, so a call costs a
// null test and one bit test; for example is_port_gig_sub holds only bit 11. The type is taken
// whole, and negative or too large values give 0. is_hwgre_sub has an empty set and gives 0 for
// every type. Serial rows have no board count of their own, so is_port covers types 0 to 7 and
// leaves serial out.
VYN_IFACE_TYPE_SETS(VYN_IFACE_PREDICATE)
#undef VYN_IFACE_PREDICATE

using namespace vyn::ifc;

// The type is tested first, so the local unit id is asked for only when the descriptor is a host
// port. The unit must equal that id exactly: unit 0 gets no special treatment here, unlike in
// VYNconfig_iface_desc_unit_is_local.
extern "C" int VYNconfig_iface_desc_is_local_host_port(const iface_desc *desc)
{
    if (PTR_IS_NULL(desc))
        return 0;
    return desc->type == IFACE_TYPE_HOST_PORT && desc->unit == lh_unit_id_get() && desc->number == 1 &&
           desc->slot == 0;
}

// Checks the number alone; unit, slot and vids are not looked at. The limit comes from the type
// table or, for types that count against the board, from the board maxima.
extern "C" int VYNconfig_iface_desc_number_is_valid(const iface_desc *desc)
{
    if (PTR_IS_NULL(desc))
        return 0;
    // These two must leave before the limit is read. Their rows have fixed_max 1, so the range
    // test below would refuse VLAN 100.
    if (desc->type == IFACE_TYPE_VLAN || desc->type == IFACE_TYPE_E1_LINK)
        return 1;
    const uint32_t max = VYNconfig_iface_max_number_get(desc->type);
    // A limit of 0 has several sources: a value outside the table, a type with no limit in its row
    // such as pw or serial, a board with no ports of the kind, or board maxima that could not be
    // read. All of them refuse the number and log the type.
    if (max == 0) {
        VYN_ERROR("invalid iface type: %d", desc->type);
        return 0;
    }
    // Numbers start at 1 and the limit itself is included: with port-channel's limit of 12,
    // numbers 1 and 12 pass while 0 and 13 do not.
    return desc->number >= 1 && desc->number <= max;
}

// Looks at the unit byte without asking whether the type uses it, so the answer has meaning only
// for unit-slot types. In a pseudowire descriptor the bytes after the type hold its id and
// neighbour instead.
extern "C" int VYNconfig_iface_desc_unit_is_unspec(const iface_desc *desc)
{
    if (PTR_IS_NULL(desc))
        return 0;
    return desc->unit == 0;
}

// Answers yes unless the descriptor clearly names another unit of the stack. A null descriptor
// gives 0.
extern "C" int VYNconfig_iface_desc_unit_is_local(const iface_desc *desc)
{
    if (PTR_IS_NULL(desc))
        return 0;
    // Types without a unit exist on whichever unit asks, so they count as local. A type value with
    // no table row also takes this way out.
    if (!is_unit_slot(desc->type))
        return 1;
    return desc->unit == 0 || desc->unit == lh_unit_id_get();
}

// Writes a bit mask in which bit n stands for unit n and bit 0 is set in every result. Returns -1
// for a null argument or a unit beyond 4, and then leaves *units as it was.
extern "C" int VYNconfig_iface_desc_to_units_set(const iface_desc *desc, uint8_t *units)
{
    // Bits 0 to 4: the four units and the ever-present bit 0.
    constexpr uint8_t all_units = 0x1f;
    if (PTR_IS_NULL(desc) || PTR_IS_NULL(units))
        return -1;
    // With no unit named, the interface may concern any unit, so the mask covers them all. Unit 0
    // has to be handled here, before the range test that would refuse it.
    if (!is_unit_slot(desc->type) || desc->unit == 0) {
        *units = all_units;
        return 0;
    }
    // Keeps the shift below within the eight bits of the result. Unit 9, for instance, would set
    // bit 9, which the cast drops, leaving a mask that names no unit. Unit 3 gives 1 | 8, or 0x09.
    if (OUT_OF_RANGE(desc->unit, 1, 4))
        return -1;
    *units = static_cast<uint8_t>(1u | 1u << desc->unit);
    return 0;
}

// Returns the address of one static byte, never null, that the next call overwrites. Callers must
// not free it, must copy the value if they need it later, and must not call this from several
// threads at once.
extern "C" uint8_t *VYNconfig_iface_desc_to_units_set_static(const iface_desc *desc)
{
    static uint8_t units;
    if (VYNconfig_iface_desc_to_units_set(desc, &units) != 0) {
        VYN_ERROR("VYNconfig_iface_desc_to_units_set failed");
        // A failed conversion does not write the byte, so without this the mask of an earlier call
        // would be returned. Zero cannot be mistaken for a result, because every successful mask
        // has bit 0 set.
        units = 0;
    }
    return &units;
}
