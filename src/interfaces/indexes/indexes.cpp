// Descriptors to per-kind array indexes and back: tunnels and logical
// interfaces, VLANs, E1 lines, and the stack-wide port and port-channel
// index spaces. Callers: the daemons that keep per-kind arrays, the bitsets'
// switchport sets and the tool, through vynconfig/interfaces/indexes.h;
// inside, the parents (parents.cpp), the shared tables, the display index
// names and the port tables.
#include "interfaces/indexes/indexes.hpp"

#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include "lh.h"

namespace vyn::ifc {
namespace {

// Index of a numbered interface in its kind's array. The names are those
// that the range check lines show.
constexpr int VYNconfig_TUN_to_idx(unsigned number) { return static_cast<int>(number) - 1; }
// The cast to int comes before the subtraction, so number 0 gives -1 and fails the converters'
// range check, which starts at 0.
constexpr int VYNconfig_LOOP_to_idx(unsigned number) { return static_cast<int>(number) - 1; }
constexpr int VYNconfig_BRDG_to_idx(unsigned number) { return static_cast<int>(number) - 1; }
constexpr int VYNconfig_MLINK_to_idx(unsigned number) { return static_cast<int>(number) - 1; }
constexpr int VYNconfig_MODEM_ID_to_idx(unsigned number) { return static_cast<int>(number) - 1; }

// The last index of a kind: given, or for "table" the type's number
// limit less one (a type without a limit fails the build there).
constexpr int table = -1;

// Evaluated at compile time by the converters. With "table", a fixed_max of 10 gives a last index
// of 9, and a fixed_max of 0 gives -1, which the static_assert in the generated converters
// rejects.
constexpr int last_of(int type, int last)
{
    return last != table ? last : types[static_cast<unsigned>(type)].fixed_max - 1;
}

int e1_link_idx(const iface_desc &d)
{
    // Unit and number count from 1 and slot counts from 0, so unit 1, slot 3, number 1 gives 3.
    // The reverse conversion writes number 1, with which the slot alone picks the line within its
    // unit. Nothing is checked here; the caller bounds the result.
    return (d.unit - 1) * e1_per_unit + d.slot + d.number - 1;
}

// How an index-to-descriptor conversion fills the record besides type and
// number.
enum class fill {
    number_only, // type and number
    tunnel,      // also unit 0, slot 0, vid none
    all,         // also unit 0, slot 0, vid and innervid none
};

// Fields that the chosen mode does not cover keep what the caller had in the record: number_only
// leaves unit, slot, vid and innervid alone, and tunnel leaves innervid alone. Converters that
// need another unit, slot or vid must set it after this call, because the other two modes reset
// those fields.
void fill_desc(iface_desc &d, fill how, int type, int number)
{
    d.type = static_cast<signed char>(type);
    d.number = static_cast<std::uint16_t>(number);
    if (how == fill::number_only)
        return;
    d.unit = 0;
    d.slot = 0;
    d.vid = IFACE_VID_NONE;
    if (how == fill::all)
        d.innervid = IFACE_VID_NONE;
}

} // namespace

bool port_counts_get(port_counts &counts)
{
    // Sized by board_count_kinds, while only the first port_kinds entries are copied out, so
    // board_count_kinds must not be the smaller of the two. When the call fails, counts is left as
    // it was.
    std::uint32_t max[board_count_kinds];
    if (VYNinterfaces_ports_max_get(max) != 0)
        return false;
    for (int k = 0; k < port_kinds; ++k)
        counts[static_cast<std::size_t>(k)] = max[k];
    return true;
}

// Ports are numbered unit by unit, and within a unit kind by kind in type order. With counts of 4
// and 8 for the first two kinds, number 3 of type 1 on unit 1 gives 0 + 4 + 3 - 1 = 6. The type
// must be a port kind, since the loop reads counts for each lower type; VYNconfig_iface_get_idx
// checks that before it calls.
int port_index(const iface_desc &d, const port_counts &counts)
{
    long long offset = 0;
    for (int k = 0; k < d.type; ++k)
        offset += counts[static_cast<std::size_t>(k)];
    return static_cast<int>((d.unit - 1) * ports_per_unit + offset + d.number - 1);
}

// The unit counts from 0 here, not from 1 as it does for ports. With 12 port-channels per unit,
// unit 0 number 5 gives 4 and unit 1 number 1 gives 12.
int trunk_index(const iface_desc &d)
{
    return d.unit * trunks_per_unit + d.number - 1;
}

} // namespace vyn::ifc

using namespace vyn::ifc;

// ---- Descriptor to index ------------------------------------------------

#define VYN_TYPE_IS_NOT(T) OUT_OF_RANGE(desc->type, T, T)
// Like the check above, this is true when the type is not T, and it reads a variable named desc in
// the function where it expands. The ovpn, ra_wireguard and ppp rows use it.
#define VYN_TYPE_IS_NOT_DYNAMIC(T) IS_NE(desc->type, T)

// clang-format off
// A kind's last index comes from the type table ("table": its number limit
// less one) except where it differs: ovpn and ppp interfaces are made at run
// time, numbered from 0 with 16 slots each, and the table gives them no
// limit. A ra_wireguard number is stored less one, so its index is the
// number itself.
//  kind          type                     slot  type check               index                                  last   line on a bad index
#define VYN_DESC_TO_INDEX(X)                                                                                                             \
    X(vti,          IFACE_TYPE_VTI,          true,  VYN_TYPE_IS_NOT,         VYNconfig_TUN_to_idx(desc->number),      table, "failed to resolve desc to vti_idx (%d)\n")      \
    X(loopback,     IFACE_TYPE_LOOPBACK,     true,  VYN_TYPE_IS_NOT,         VYNconfig_LOOP_to_idx(desc->number),     table, "failed to resolve desc to loopback_idx (%d)\n") \
    X(l2tp,         IFACE_TYPE_L2TP,         false, VYN_TYPE_IS_NOT,         VYNconfig_TUN_to_idx(desc->number),      table, "failed to resolve desc to number (%d)\n")       \
    X(l2tpv3,       IFACE_TYPE_L2TPV3,       false, VYN_TYPE_IS_NOT,         VYNconfig_TUN_to_idx(desc->number),      table, "failed to resolve desc to number (%d)\n")       \
    X(gre,          IFACE_TYPE_GRE,          false, VYN_TYPE_IS_NOT,         VYNconfig_TUN_to_idx(desc->number),      table, "failed to resolve desc to number (%d)\n")       \
    X(softgre,      IFACE_TYPE_SOFTGRE,      false, VYN_TYPE_IS_NOT,         VYNconfig_TUN_to_idx(desc->number),      table, "failed to resolve desc to number (%d)\n")       \
    X(ip4ip4,       IFACE_TYPE_IP4IP4,       false, VYN_TYPE_IS_NOT,         VYNconfig_TUN_to_idx(desc->number),      table, "failed to resolve desc to number (%d)\n")       \
    X(lt,           IFACE_TYPE_LT,           false, VYN_TYPE_IS_NOT,         VYNconfig_TUN_to_idx(desc->number),      table, "failed to resolve desc to number (%d)\n")       \
    X(pptp,         IFACE_TYPE_PPTP,         false, VYN_TYPE_IS_NOT,         VYNconfig_TUN_to_idx(desc->number),      table, "failed to resolve desc to number (%d)\n")       \
    X(pppoe,        IFACE_TYPE_PPPOE,        false, VYN_TYPE_IS_NOT,         VYNconfig_TUN_to_idx(desc->number),      table, "failed to resolve desc to number (%d)\n")       \
    X(openvpn,      IFACE_TYPE_OPENVPN,      false, VYN_TYPE_IS_NOT,         VYNconfig_TUN_to_idx(desc->number),      table, "failed to resolve desc to number (%d)\n")       \
    X(wireguard,    IFACE_TYPE_WIREGUARD,    false, VYN_TYPE_IS_NOT,         VYNconfig_TUN_to_idx(desc->number),      table, "failed to resolve desc to number (%d)\n")       \
    X(bridge,       IFACE_TYPE_BRIDGE,       false, VYN_TYPE_IS_NOT,         VYNconfig_BRDG_to_idx(desc->number),     table, "failed to resolve desc to number (%d)\n")       \
    X(multilink,    IFACE_TYPE_MULTILINK,    false, VYN_TYPE_IS_NOT,         VYNconfig_MLINK_to_idx(desc->number),    table, "failed to resolve desc to number (%d)\n")       \
    X(modem,        IFACE_TYPE_MODEM,        true,  VYN_TYPE_IS_NOT,         VYNconfig_MODEM_ID_to_idx(desc->number), table, "failed to resolve desc to modem_idx (%d)\n")    \
    X(ovpn,         IFACE_TYPE_OVPN,         true,  VYN_TYPE_IS_NOT_DYNAMIC, desc->number,                            15,    "failed to resolve desc to ovpn_idx (%d)\n")     \
    X(ra_wireguard, IFACE_TYPE_RA_WIREGUARD, true,  VYN_TYPE_IS_NOT_DYNAMIC, desc->number,                            table, "failed to resolve desc to ra_wireguard_idx (%d)\n") \
    X(ppp,          IFACE_TYPE_PPP,          true,  VYN_TYPE_IS_NOT_DYNAMIC, desc->number,                            15,    "failed to resolve desc to ppp_idx (%d)\n")
// clang-format on

#define VYN_DESC_TO(kind, kind_type, slot_checked, type_is_not, index, last_index, bad_index_line)                 \
    int VYNconfig_iface_desc_to_##kind(const iface_desc *desc)                                                         \
    {                                                                                                                  \
        constexpr int last = last_of(kind_type, last_index);                                                           \
        static_assert(last >= 0, "the type table gives " #kind " a number limit");                                   \
        if (PTR_IS_NULL(desc))                                                                                         \
            return -1;                                                                                                 \
        if ((slot_checked) && OUT_OF_RANGE(desc->slot, 0, 0))                                                          \
            return -1;                                                                                                 \
        if (type_is_not(kind_type)) {                                                                                       \
            VYN_ERROR("failed to resolve desc, bad type (%d)\n", desc->type);                                          \
            return -1;                                                                                                 \
        }                                                                                                              \
        if (OUT_OF_RANGE(index, 0, last)) {                                                                            \
            VYN_ERROR(bad_index_line, static_cast<int>(index));                                                        \
            return -1;                                                                                                 \
        }                                                                                                              \
        return static_cast<int>(index);                                                                                \
    }
// Each row becomes one VYNconfig_iface_desc_to_ function that returns the index, or -1 on failure.
// The null check comes first because the later ones read the record; then come the slot where the
// row asks for it, the type, and the index range. Vti number 5 gives 4, while ovpn number 5 gives
// 5 and ovpn number 16 fails. The index expression is expanded several times in a function, so it
// must have no side effects. To add a kind, add a row.
VYN_DESC_TO_INDEX(VYN_DESC_TO)
#undef VYN_DESC_TO

extern "C" int VYNconfig_iface_desc_to_e1_link(const iface_desc *desc)
{
    if (PTR_IS_NULL(desc))
        return -1;
    if (VYN_TYPE_IS_NOT(IFACE_TYPE_E1_LINK)) {
        VYN_ERROR("failed to resolve desc, bad type (%d)\n", desc->type);
        return -1;
    }
    // The bound applies to the combined index, not to unit, slot and number one by one. Unit 1,
    // slot 0, number 1 gives 0, the lowest accepted.
    if (OUT_OF_RANGE(e1_link_idx(*desc), 0, e1_links - 1))
        return -1;
    return e1_link_idx(*desc);
}

extern "C" uint16_t VYNconfig_iface_desc_get_vid(const iface_desc *desc)
{
    // Only a VLAN interface yields its vid. A sub-interface also carries one, but its type fails
    // this test and the result is IFACE_VID_NONE.
    if (PTR_IS_NULL(desc) || OUT_OF_RANGE(desc->slot, 0, 0) || OUT_OF_RANGE(desc->type, IFACE_TYPE_VLAN, IFACE_TYPE_VLAN) ||
        OUT_OF_RANGE(desc->vid, 1, 4094))
        return IFACE_VID_NONE;
    return desc->vid;
}

extern "C" int VYNconfig_iface_desc_to_vlan(const iface_desc *desc)
{
    if (PTR_IS_NULL(desc) || OUT_OF_RANGE(desc->slot, 0, 0) || OUT_OF_RANGE(desc->type, IFACE_TYPE_VLAN, IFACE_TYPE_VLAN) ||
        OUT_OF_RANGE(desc->vid, 1, 4094))
        return -1;
    // Vids 1 to 4094 become indexes 0 to 4093. VYNconfig_iface_vlan_to_desc takes the vid and not
    // this index, so add 1 before passing the result back.
    return desc->vid - 1;
}

// ---- Ports and port-channels ----------------------------------------------

extern "C" int VYNconfig_iface_get_idx(const iface_desc *desc)
{
    if (PTR_IS_NULL(desc))
        return -1;
    // Port-channels have an index space of their own and do not depend on the board's port counts,
    // so they are answered before the port kind check.
    if (desc->type == IFACE_TYPE_PORT_CHANNEL)
        return trunk_index(*desc);
    // port_index reads counts for each kind below the type, so a type outside the port kinds must
    // be stopped here.
    if (desc->type < 0 || desc->type >= port_kinds) {
        VYN_ERROR("iface type is invalid: %d\n", desc->type);
        return -1;
    }
    port_counts counts;
    if (!port_counts_get(counts))
        return -1;
    // Unit, slot and number are not range-checked in this function. VYNconfig_iface_desc_to_port
    // and VYNconfig_iface_desc_to_trunk add the slot check and bound the result.
    return port_index(*desc, counts);
}

extern "C" int VYNconfig_iface_desc_to_port(const iface_desc *desc)
{
    // Port units start at 1. Unit 0 would make the unit term of the index negative, so it is
    // refused before any index is computed.
    if (PTR_IS_NULL(desc) || OUT_OF_RANGE(desc->slot, 0, 0) || OUT_OF_RANGE(desc->unit, 1, max_units))
        return -1;
    if (OUT_OF_RANGE(desc->type, IFACE_TYPE_PORT_GIG, IFACE_TYPE_HOST_PORT)) {
        VYN_ERROR("failed to resolve desc, bad type (%d)\n", desc->type);
        return -1;
    }
    const int port_idx = VYNconfig_iface_get_idx(desc);
    // A failed lookup returns -1, which falls outside this range too, so both kinds of failure end
    // in the same log line and result.
    if (OUT_OF_RANGE(port_idx, 0, ports_total - 1)) {
        VYN_ERROR("failed to resolve desc to port_idx (%d)\n", port_idx);
        return -1;
    }
    return port_idx;
}

extern "C" int VYNconfig_iface_desc_to_per_unit_port(const iface_desc *desc)
{
    const int port_idx = VYNconfig_iface_desc_to_port(desc);
    // The remainder drops the unit, so the same port on two units gives the same value. The
    // failure value is passed on as -1 and takes no part in the remainder.
    return port_idx < 0 ? -1 : port_idx % ports_per_unit;
}

extern "C" int VYNconfig_iface_desc_to_trunk(const iface_desc *desc)
{
    // The unit is not checked by itself as it is for ports, because 0 is a valid port-channel
    // unit. A unit that is too high shows up as an index past trunks_total - 1.
    if (PTR_IS_NULL(desc) || OUT_OF_RANGE(desc->slot, 0, 0))
        return -1;
    if (OUT_OF_RANGE(desc->type, IFACE_TYPE_HOST_CHANNEL, IFACE_TYPE_PORT_CHANNEL)) {
        VYN_ERROR("failed to resolve desc, bad type (%d)\n", desc->type);
        return -1;
    }
    // A host channel has no place in the port-channel space: its index is -1.
    const int trunk_idx = VYNconfig_iface_get_idx(desc);
    if (OUT_OF_RANGE(trunk_idx, 0, trunks_total - 1)) {
        VYN_ERROR("failed to resolve desc to trunk_idx (%d)\n", trunk_idx);
        return -1;
    }
    return trunk_idx;
}

extern "C" int VYNconfig_iface_desc_get_trunk_num(const iface_desc *desc)
{
    // Failure is reported as trunks_total + 1 and not as -1, so callers must compare with that
    // value; a test for a negative result would miss it. It lies above every number that the
    // success path can return.
    constexpr int no_channel = trunks_total + 1;
    const int trunk_idx = VYNconfig_iface_desc_to_trunk(desc);
    // This gives the number within the unit, counted from 1: with 12 per unit, index 13 gives 13 %
    // 12 + 1 = 2.
    return trunk_idx < 0 ? no_channel : trunk_idx % trunks_per_unit + 1;
}

extern "C" int VYNconfig_iface_desc_to_per_unit_trunk_idx(const iface_desc *desc)
{
    const int trunk_idx = VYNconfig_iface_desc_to_trunk(desc);
    // The same position counted from 0, with -1 on failure: index 13 gives 1 where
    // VYNconfig_iface_desc_get_trunk_num gives 2.
    return trunk_idx < 0 ? -1 : trunk_idx % trunks_per_unit;
}

// ---- Index to descriptor ------------------------------------------------

// clang-format off
// Lasts from the type table as above, except: a VRRP router id runs 1-255
// (the table gives vrrp no limit), and a port-channel number here counts
// the stack-wide channel space (units 0-4), not one unit's 12.
//  kind                 argument   first last   type                    fill         number
#define VYN_INDEX_TO_DESC(X)                                                                          \
    X(vti,                 idx,       0,   table, IFACE_TYPE_VTI,          fill::tunnel,      idx + 1)   \
    X(loopback,            idx,       0,   table, IFACE_TYPE_LOOPBACK,     fill::tunnel,      idx + 1)   \
    X(l2tp,                idx,       0,   table, IFACE_TYPE_L2TP,         fill::tunnel,      idx + 1)   \
    X(lt,                  idx,       0,   table, IFACE_TYPE_LT,           fill::tunnel,      idx + 1)   \
    X(pptp,                idx,       0,   table, IFACE_TYPE_PPTP,         fill::tunnel,      idx + 1)   \
    X(pppoe,               idx,       0,   table, IFACE_TYPE_PPPOE,        fill::tunnel,      idx + 1)   \
    X(openvpn,             idx,       0,   table, IFACE_TYPE_OPENVPN,      fill::tunnel,      idx + 1)   \
    X(multilink,           idx,       0,   table, IFACE_TYPE_MULTILINK,    fill::tunnel,      idx + 1)   \
    X(l2tpv3,              idx,       0,   table, IFACE_TYPE_L2TPV3,       fill::number_only, idx + 1)   \
    X(gre,                 idx,       0,   table, IFACE_TYPE_GRE,          fill::number_only, idx + 1)   \
    X(softgre,             idx,       0,   table, IFACE_TYPE_SOFTGRE,      fill::number_only, idx + 1)   \
    X(ip4ip4,              idx,       0,   table, IFACE_TYPE_IP4IP4,       fill::number_only, idx + 1)   \
    X(bridge,              idx,       0,   table, IFACE_TYPE_BRIDGE,       fill::number_only, idx + 1)   \
    X(modem,               idx,       0,   table, IFACE_TYPE_MODEM,        fill::number_only, idx + 1)   \
    X(wireguard,           idx,       0,   table, IFACE_TYPE_WIREGUARD,    fill::all,         idx + 1)   \
    X(ra_wireguard,        idx,       0,   table, IFACE_TYPE_RA_WIREGUARD, fill::all,         idx)       \
    X(vrrp_vrid,           vrrp_vrid, 1,   255,   IFACE_TYPE_VRRP,         fill::all,         vrrp_vrid) \
    X(number_port_channel, number,    1,   trunks_total, IFACE_TYPE_PORT_CHANNEL, fill::all,         number)
// clang-format on

#define VYN_TO_DESC(kind, arg, first, last_index, kind_type, how, number_value)                                    \
    int VYNconfig_iface_##kind##_to_desc(int arg, iface_desc *desc)                                                    \
    {                                                                                                                  \
        constexpr int last = last_of(kind_type, last_index);                                                           \
        static_assert(last >= 0, "the type table gives " #kind " a number limit");                                   \
        if (PTR_IS_NULL(desc) || OUT_OF_RANGE(arg, first, last))                                                       \
            return -1;                                                                                                 \
        fill_desc(*desc, how, kind_type, number_value);                                                                           \
        return 0;                                                                                                      \
    }
// Each row becomes one function that returns 0, or -1 with the record untouched, because the
// argument is checked before anything is written. Vti index 4 gives number 5, while ra_wireguard
// index 4 gives number 4. The number_port_channel row keeps unit 0 even for numbers past one
// unit's 12: number 13 is stored as unit 0, number 13, for which trunk_index gives 12, the same
// index as unit 1, number 1. The ovpn and ppp kinds have no row here.
VYN_INDEX_TO_DESC(VYN_TO_DESC)
#undef VYN_TO_DESC

extern "C" int VYNconfig_iface_vlan_to_desc(int vid, iface_desc *desc)
{
    if (PTR_IS_NULL(desc) || OUT_OF_RANGE(vid, 1, 4094))
        return -1;
    // A VLAN is identified by its vid, so number is set to 0. This call also resets vid to none,
    // so the real vid has to be stored after it. The innervid field keeps the caller's value.
    fill_desc(*desc, fill::tunnel, IFACE_TYPE_VLAN, 0);
    desc->vid = static_cast<std::uint16_t>(vid);
    return 0;
}

extern "C" int VYNconfig_iface_e1_link_to_desc(int idx, iface_desc *desc)
{
    if (PTR_IS_NULL(desc) || OUT_OF_RANGE(idx, 0, e1_links - 1))
        return -1;
    // Number is fixed at 1 and the line's place within the unit goes into slot. This call zeroes
    // unit and slot, so both are set after it.
    fill_desc(*desc, fill::tunnel, IFACE_TYPE_E1_LINK, 1);
    // Index e1_per_unit + 2 becomes unit 2, slot 2, number 1, which e1_link_idx turns back into
    // the same index.
    desc->unit = static_cast<unsigned char>(idx / e1_per_unit + 1);
    desc->slot = static_cast<unsigned char>(idx % e1_per_unit);
    return 0;
}

extern "C" int VYNconfig_iface_local_host_port_to_desc(iface_desc *desc)
{
    if (PTR_IS_NULL(desc))
        return -1;
    // The result is host port 1 on the unit that lh_unit_id_get returns. The fill writes unit 0,
    // so the unit must be assigned afterwards.
    fill_desc(*desc, fill::all, IFACE_TYPE_HOST_PORT, 1);
    desc->unit = static_cast<unsigned char>(lh_unit_id_get());
    return 0;
}

extern "C" int VYNconfig_iface_trunk_to_desc(int idx, iface_desc *desc)
{
    if (PTR_IS_NULL(desc) || OUT_OF_RANGE(idx, 0, trunks_total - 1))
        return -1;
    // The reverse of trunk_index: with 12 per unit, index 13 becomes number 2 on unit 1, and index
    // 0 becomes number 1 on unit 0. The unit is stored after the fill, which would otherwise leave
    // it at 0.
    fill_desc(*desc, fill::all, IFACE_TYPE_PORT_CHANNEL, idx % trunks_per_unit + 1);
    desc->unit = static_cast<unsigned char>(idx / trunks_per_unit);
    return 0;
}

extern "C" int VYNconfig_iface_port_to_desc(int idx, iface_desc *desc)
{
    if (PTR_IS_NULL(desc) || OUT_OF_RANGE(idx, 0, ports_total - 1))
        return -1;
    *desc = iface_desc_make(IFACE_TYPE_UNSET);
    // The record has already been overwritten by this point, so a failure further down leaves it
    // with this unit and no type. Only a null pointer or an index out of range leaves the caller's
    // record as it was.
    desc->unit = static_cast<unsigned char>(idx / ports_per_unit + 1);
    port_counts counts;
    if (!port_counts_get(counts))
        return -1;
    // The walk takes each kind's count off the position within the unit until the rest falls
    // inside a kind. With counts of 4 and 8, position 6 is past the first kind, leaves 2, and
    // becomes number 3 of type 1, the reverse of port_index.
    long long rest = idx % ports_per_unit;
    for (int kind = 0; kind < port_kinds; ++kind) {
        const long long count = counts[static_cast<std::size_t>(kind)];
        // A kind with no ports on this board has count 0, so the test fails and the walk passes
        // over it.
        if (rest < count) {
            desc->type = static_cast<signed char>(kind);
            desc->number = static_cast<std::uint16_t>(rest + 1);
            return 0;
        }
        rest -= count;
    }
    // Reached when the position within the unit is not below the sum of the board's port counts,
    // so that no port has this index.
    VYN_ERROR("failed to resolve idx to desc (%d)\n", idx);
    return -1;
}

extern "C" int VYNconfig_iface_softgre_sub_to_desc(int idx, int vid, iface_desc *desc)
{
    constexpr int last = last_of(IFACE_TYPE_SOFTGRE_SUB, table);
    if (PTR_IS_NULL(desc) || OUT_OF_RANGE(idx, 0, last) || OUT_OF_RANGE(vid, 1, 4094))
        return -1;
    // The number_only fill leaves unit, slot and innervid as the caller had them; only type,
    // number and vid are set here.
    fill_desc(*desc, fill::number_only, IFACE_TYPE_SOFTGRE_SUB, idx + 1);
    desc->vid = static_cast<std::uint16_t>(vid);
    return 0;
}

extern "C" int VYNconfig_iface_port_sub_to_desc(int idx, int vid, iface_desc *desc)
{
    if (PTR_IS_NULL(desc) || OUT_OF_RANGE(vid, 1, 4094))
        return -1;
    // VYNconfig_iface_port_to_desc can fail after it has written to its record, and the parent may
    // turn out to have no sub-interface type. Working on a copy keeps the caller's record
    // unchanged in both cases.
    iface_desc port = *desc;
    if (VYNconfig_iface_port_to_desc(idx, &port) != 0) {
        VYN_ERROR("VYNconfig_iface_port_to_desc failed");
        return -1;
    }
    // The sub-interface type depends on the kind of port found, and a negative result means that
    // kind has none.
    const int sub_type = type_on(port.type, shape::sub);
    if (sub_type < 0) {
        VYN_ERROR("subinterfaces not supported for type %d", port.type);
        return -1;
    }
    *desc = port;
    // Unit, slot and number stay those of the parent port; only type and vid tell the
    // sub-interface apart from it.
    desc->type = static_cast<signed char>(sub_type);
    desc->vid = static_cast<std::uint16_t>(vid);
    return 0;
}

extern "C" int VYNconfig_iface_trunk_sub_to_desc(int idx, int vid, iface_desc *desc)
{
    if (PTR_IS_NULL(desc) || OUT_OF_RANGE(vid, 1, 4094))
        return -1;
    // The index is not checked here, since VYNconfig_iface_trunk_to_desc does that. The copy means
    // the caller's record changes only once the parent has been resolved.
    iface_desc trunk = *desc;
    if (VYNconfig_iface_trunk_to_desc(idx, &trunk) != 0) {
        VYN_ERROR("VYNconfig_iface_trunk_to_desc failed");
        return -1;
    }
    *desc = trunk;
    // Port-channels have a single sub-interface type, so no lookup is needed as it is for ports.
    // Unit and number remain the parent's: index 13 with vid 100 gives unit 1, number 2, vid 100.
    desc->type = IFACE_TYPE_TRUNK_SUB;
    desc->vid = static_cast<std::uint16_t>(vid);
    return 0;
}
