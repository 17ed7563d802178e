/*
 * libVYNconfig interfaces: the interface descriptor and everything that
 * names, numbers, orders and converts interfaces.
 */
#ifndef VYNCONFIG_INTERFACES_H
#define VYNCONFIG_INTERFACES_H

#include "vynconfig/foundation.h"
#include "vynconfig/values/ranges.h"

#include <stddef.h>
#include <stdint.h>

VYN_BEGIN_DECLS

/* ---- Interface types -------------------------------------------------------
 * The value of the descriptor's type byte. Values outside 0..55 are invalid;
 * 255 (read as -1) marks an unset descriptor. */
enum iface_type {
    IFACE_TYPE_PORT_GIG = 0,
    IFACE_TYPE_PORT_TEN = 1,
    IFACE_TYPE_PORT_TWE = 2,
    IFACE_TYPE_PORT_FO = 3,
    IFACE_TYPE_PORT_FI = 4,
    IFACE_TYPE_PORT_HU = 5,
    IFACE_TYPE_PORT_OOB = 6,
    IFACE_TYPE_HOST_PORT = 7,
    IFACE_TYPE_HOST_CHANNEL = 8,
    IFACE_TYPE_PORT_CHANNEL = 9,
    IFACE_TYPE_VLAN = 10,
    IFACE_TYPE_PORT_GIG_SUB = 11,
    IFACE_TYPE_PORT_TEN_SUB = 12,
    IFACE_TYPE_PORT_TWE_SUB = 13,
    IFACE_TYPE_PORT_FO_SUB = 14,
    IFACE_TYPE_PORT_FI_SUB = 15,
    IFACE_TYPE_PORT_HU_SUB = 16,
    IFACE_TYPE_PORT_OOB_SUB = 17,
    IFACE_TYPE_TRUNK_SUB = 18,
    IFACE_TYPE_SOFTGRE_SUB = 19,
    IFACE_TYPE_GRE_SUB = 20,
    IFACE_TYPE_PORT_GIG_QINQ = 21,
    IFACE_TYPE_PORT_TEN_QINQ = 22,
    IFACE_TYPE_PORT_TWE_QINQ = 23,
    IFACE_TYPE_PORT_FO_QINQ = 24,
    IFACE_TYPE_PORT_FI_QINQ = 25,
    IFACE_TYPE_PORT_HU_QINQ = 26,
    IFACE_TYPE_PORT_OOB_QINQ = 27,
    IFACE_TYPE_TRUNK_QINQ = 28,
    IFACE_TYPE_VTI = 29,
    IFACE_TYPE_LOOPBACK = 30,
    IFACE_TYPE_L2TP = 31,
    IFACE_TYPE_L2TPV3 = 32,
    IFACE_TYPE_GRE = 33,
    IFACE_TYPE_SOFTGRE = 34,
    IFACE_TYPE_IP4IP4 = 35,
    IFACE_TYPE_LT = 36,
    IFACE_TYPE_PPTP = 37,
    IFACE_TYPE_PPPOE = 38,
    IFACE_TYPE_OPENVPN = 39,
    IFACE_TYPE_WIREGUARD = 40,
    IFACE_TYPE_BRIDGE = 41,
    IFACE_TYPE_SERVICE_PORT = 42,
    IFACE_TYPE_E1_LINK = 43,
    IFACE_TYPE_MULTILINK = 44,
    IFACE_TYPE_SERIAL = 45,
    IFACE_TYPE_ACCESS_LINES_AUX = 46,
    IFACE_TYPE_VOICE_PORT = 47,
    IFACE_TYPE_MODEM = 48,
    IFACE_TYPE_PW = 49,
    IFACE_TYPE_LT_L3VPN = 50,
    IFACE_TYPE_DYPW = 51,
    IFACE_TYPE_VRRP = 52,
    IFACE_TYPE_OVPN = 53,
    IFACE_TYPE_RA_WIREGUARD = 54,
    IFACE_TYPE_PPP = 55,
    IFACE_TYPE_COUNT = 56,
    IFACE_TYPE_UNSET = -1
};

/* "None" in a vid or innervid field. */
#define IFACE_VID_NONE 4095

/* ---- The interface descriptor ---------------------------------------------
 * Nine bytes, alignment 1, the same bytes on every host:
 *
 *   0    type      signed 8 bits (enum iface_type; -1 unset)
 *   1    unit      stack unit of a unit-slot type (1-based), else 0
 *   2    slot      0, except the E1 slot of an E1 line
 *   3-4  vid       VLAN id (sub-interface number of a tunnel sub-interface);
 *                  4095 none
 *   5-6  innervid  inner VLAN id of a QinQ interface; 4095 none
 *   7-8  number    interface number within its type, 1-based
 *
 * The 16-bit fields are most significant byte first. Pseudowires (types 49
 * and 51) use bytes 1-4 for the pseudowire id and bytes 5-8 for the
 * neighbour's IPv4 address, both most significant byte first.
 *
 * Read and write the 16- and 32-bit fields with the accessors below. In C++
 * the 16-bit fields also convert to and from numbers directly
 * (desc.vid = 100; unsigned v = desc.vid;).
 */
#ifdef __cplusplus
struct vyn_be16 {
    unsigned char bytes[2];
    typedef uint16_t value_type;
    operator uint16_t() const { return (uint16_t)(bytes[0] << 8 | bytes[1]); }
    vyn_be16 &operator=(uint16_t v)
    {
        bytes[0] = (unsigned char)(v >> 8);
        bytes[1] = (unsigned char)(v & 0xff);
        return *this;
    }
};
typedef struct vyn_be16 vyn_be16_field;
#else
typedef unsigned char vyn_be16_field[2];
#endif

typedef struct iface_desc {
    signed char type;
    unsigned char unit;
    unsigned char slot;
    vyn_be16_field vid;
    vyn_be16_field innervid;
    vyn_be16_field number;
} iface_desc;

static inline uint16_t vyn_be16_get(const void *field)
{
    const unsigned char *b = (const unsigned char *)field;
    return (uint16_t)(b[0] << 8 | b[1]);
}

static inline void vyn_be16_set(void *field, uint16_t value)
{
    unsigned char *b = (unsigned char *)field;
    b[0] = (unsigned char)(value >> 8);
    b[1] = (unsigned char)(value & 0xff);
}

static inline uint32_t vyn_be32_get(const void *field)
{
    const unsigned char *b = (const unsigned char *)field;
    return (uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | (uint32_t)b[3];
}

static inline void vyn_be32_set(void *field, uint32_t value)
{
    unsigned char *b = (unsigned char *)field;
    b[0] = (unsigned char)(value >> 24);
    b[1] = (unsigned char)(value >> 16);
    b[2] = (unsigned char)(value >> 8);
    b[3] = (unsigned char)value;
}

static inline uint16_t iface_desc_get_vid(const iface_desc *d) { return vyn_be16_get(&d->vid); }
static inline uint16_t iface_desc_get_innervid(const iface_desc *d) { return vyn_be16_get(&d->innervid); }
static inline uint16_t iface_desc_get_number(const iface_desc *d) { return vyn_be16_get(&d->number); }
static inline void iface_desc_set_vid(iface_desc *d, uint16_t v) { vyn_be16_set(&d->vid, v); }
static inline void iface_desc_set_innervid(iface_desc *d, uint16_t v) { vyn_be16_set(&d->innervid, v); }
static inline void iface_desc_set_number(iface_desc *d, uint16_t v) { vyn_be16_set(&d->number, v); }

/* Pseudowire overlay: id in bytes 1-4, neighbour IPv4 address in bytes 5-8
 * (as a number, most significant byte first: 10.0.0.1 is 0x0a000001). */
static inline uint32_t iface_desc_get_pw_id(const iface_desc *d) { return vyn_be32_get(&d->unit); }
static inline uint32_t iface_desc_get_pw_neighbor(const iface_desc *d) { return vyn_be32_get(&d->innervid); }
static inline void iface_desc_set_pw_id(iface_desc *d, uint32_t id) { vyn_be32_set(&d->unit, id); }
static inline void iface_desc_set_pw_neighbor(iface_desc *d, uint32_t addr) { vyn_be32_set(&d->innervid, addr); }

/* A descriptor of the given type with unit, slot and number 0 and both VLAN
 * fields "none"; IFACE_TYPE_UNSET gives the unset descriptor. */
static inline iface_desc iface_desc_make(int type)
{
    iface_desc d;
    d.type = (signed char)type;
    d.unit = 0;
    d.slot = 0;
    vyn_be16_set(&d.vid, IFACE_VID_NONE);
    vyn_be16_set(&d.innervid, IFACE_VID_NONE);
    vyn_be16_set(&d.number, 0);
    return d;
}

/* @@ types and descriptor queries */

/* The word of an interface type (its low 8 bits): the short word when
 * short_form is nonzero and the type has one, else the long word. Returns a
 * constant string, or NULL (and logs "unsupported type") for lt_l3vpn and
 * for values outside 0..55. */
VYN_API const char *VYNconfig_iface_stringize_type(int type, int short_form);

/* Copies the word of desc's type into str (size bytes, NUL-terminated).
 * Returns 0, or -1 for a NULL argument, a type without a word or a word that
 * does not fit. */
VYN_API int VYNconfig_iface_stringize_desc_type(const iface_desc *desc, int short_form, char *str, size_t size);

/* "<type> <unit> <slot> <number> .<vid>.<innervid>", the type as its short
 * word (or as a signed number when it has none), for debug lines. Returns a
 * newly allocated text that the caller frees with free(), or NULL. */
VYN_API char *VYNconfig_iface_desc_debug_strdup(const iface_desc *desc);

/* The largest interface number of a type: the board's port count for the
 * Ethernet kinds and host ports (asked afresh on every call), a fixed limit
 * for the others, 0 for a type without a limit and for values outside
 * 0..55. */
VYN_API uint32_t VYNconfig_iface_max_number_get(int type);

/* 1 for the types the system creates itself (host-port, host-channel,
 * vlan), else 0. */
VYN_API int VYNconfig_iface_type_is_system(int type);

/* 1 when interfaces of the type may be configured on this board, else 0
 * (system types, kinds the board lacks, voice ports, unknown types). */
VYN_API int VYNconfig_iface_type_is_allowed(int type);

/* @@ predicates, validity and ordering */

/* Type predicates: 1 when desc's type is in the member's set, else 0; a NULL
 * desc gives 0. Only the type byte is read, except by
 * VYNconfig_iface_desc_is_local_host_port. Sets in parentheses. */
VYN_API int VYNconfig_iface_desc_is_port(const iface_desc *desc);             /* 0-7 */
VYN_API int VYNconfig_iface_desc_is_port_eth(const iface_desc *desc);         /* 0-6 */
VYN_API int VYNconfig_iface_desc_is_port_gig(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_port_ten(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_port_twe(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_port_fo(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_port_fi(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_port_hu(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_port_oob(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_port_qsfp(const iface_desc *desc);        /* 40G, 100G */
VYN_API int VYNconfig_iface_desc_is_host_port(const iface_desc *desc);
/* A host port with this device's unit, slot 0 and number 1. */
VYN_API int VYNconfig_iface_desc_is_local_host_port(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_trunk(const iface_desc *desc);            /* 8, 9 */
VYN_API int VYNconfig_iface_desc_is_port_channel(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_trunk_any(const iface_desc *desc);        /* 8, 9, 18, 28 */
VYN_API int VYNconfig_iface_desc_is_vlan(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_sub(const iface_desc *desc);              /* 11-20 */
VYN_API int VYNconfig_iface_desc_is_interfaces_sub(const iface_desc *desc);   /* 11-18 */
VYN_API int VYNconfig_iface_desc_is_port_sub(const iface_desc *desc);         /* 11-17 */
VYN_API int VYNconfig_iface_desc_is_port_gig_sub(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_port_ten_sub(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_port_twe_sub(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_port_fo_sub(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_port_fi_sub(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_port_hu_sub(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_port_oob_sub(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_trunk_sub(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_tunnel_sub(const iface_desc *desc);       /* 19, 20 */
VYN_API int VYNconfig_iface_desc_is_softgre_sub(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_gre_sub(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_hwgre_sub(const iface_desc *desc);        /* always 0 */
VYN_API int VYNconfig_iface_desc_is_qinq(const iface_desc *desc);             /* 21-28 */
VYN_API int VYNconfig_iface_desc_is_port_qinq(const iface_desc *desc);        /* 21-27 */
VYN_API int VYNconfig_iface_desc_is_port_gig_qinq(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_port_ten_qinq(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_port_twe_qinq(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_port_fo_qinq(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_port_fi_qinq(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_port_hu_qinq(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_port_oob_qinq(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_trunk_qinq(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_port_ten_sub_qinq(const iface_desc *desc); /* 12, 22 */
VYN_API int VYNconfig_iface_desc_is_oob_interface(const iface_desc *desc);    /* 6, 17, 27 */
VYN_API int VYNconfig_iface_desc_contains_sub(const iface_desc *desc);        /* 0-6, 9, 33, 34 */
VYN_API int VYNconfig_iface_desc_contains_qinq(const iface_desc *desc);       /* 0-6, 9 */
VYN_API int VYNconfig_iface_desc_is_unit_slot(const iface_desc *desc);        /* 0-7, 9, 11-18, 21-28, 43 */
VYN_API int VYNconfig_iface_desc_is_ip_interface(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_dhcp_interface(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_ppp_interface(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_tunnel(const iface_desc *desc);           /* 19, 20, 29, 31-40, 49, 51 */
VYN_API int VYNconfig_iface_desc_is_vti(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_loopback(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_l2tp(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_l2tpv3(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_gre(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_softgre(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_ip4ip4(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_lt(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_pptp(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_pppoe(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_openvpn(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_wireguard(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_bridge(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_e1_link(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_multilink(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_serial(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_access_lines_aux(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_modem(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_pw(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_lt_l3vpn(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_dypw(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_ovpn(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_ra_wireguard(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_is_ppp(const iface_desc *desc);

/* 1 when desc's number lies in 1..VYNconfig_iface_max_number_get() of its
 * type (vlan and e1 always pass); 0 otherwise, for a type without a limit
 * (logged) and for NULL. */
VYN_API int VYNconfig_iface_desc_number_is_valid(const iface_desc *desc);

/* 1 unless desc is the unset descriptor (iface_desc_make(IFACE_TYPE_UNSET))
 * under VYNconfig_iface_desc_cmp. */
VYN_API int VYNconfig_iface_desc_is_valid(iface_desc desc);

/* 1 when desc's unit is 0. desc must not be NULL. */
VYN_API int VYNconfig_iface_desc_unit_is_unspec(const iface_desc *desc);

/* 1 when desc belongs to this device: any type that carries no unit, or a
 * unit of 0 or of this device's stack unit. 0 otherwise and for NULL. */
VYN_API int VYNconfig_iface_desc_unit_is_local(const iface_desc *desc);

/* The stack units desc may live on, as a byte at units: bit n for unit n
 * (1..4), bit 0 always set; 31 (every unit) for a type without units or a
 * unit of 0. Returns 0, or -1 (byte untouched) for NULL or a unit above 4. */
VYN_API int VYNconfig_iface_desc_to_units_set(const iface_desc *desc, uint8_t *units);

/* The same into one process-wide byte (0 on failure), whose address is
 * returned; the next call overwrites it. Never NULL. */
VYN_API uint8_t *VYNconfig_iface_desc_to_units_set_static(const iface_desc *desc);

/* Equality: 0 when both name the same interface, 1 when not, -1 for NULL.
 * Unit and slot count only for the types that carry them; pseudowires
 * compare by id and neighbour. */
VYN_API int VYNconfig_iface_desc_cmp(const iface_desc *l_desc, const iface_desc *r_desc);

/* Display order: negative, 0 or positive as i sorts before, with or after
 * j (type, then number, slot, vid, innervid; pseudowires by id and
 * neighbour; the unit takes no part). -1 for NULL. */
VYN_API int VYNconfig_iface_desc_cmp_print(const iface_desc *i, const iface_desc *j);

/* List order of two iface_desc records, for qsort: families of types in
 * their listing order, then unit and slot, number, vid and innervid (an
 * unset VLAN first). Negative, 0 or positive; -1 for NULL. */
VYN_API int VYNconfig_compare_desc(const void *a, const void *b);

/* Listing order of two type values (low 8 bits): negative, 0 or positive.
 * Types of one family (a port, its sub-interfaces and QinQ interfaces) give
 * 0; invalid types sort first. */
VYN_API int VYNconfig_iface_type_family_compare(int a, int b);

/* Sorts n descriptors in place into list order. Returns 0, or -1 for a
 * NULL descs. */
VYN_API int VYNconfig_iface_desc_sort(iface_desc *descs, size_t n);

/* @@ per-type indexes and parents */

/* ---- Descriptor to array index -------------------------------------------
 * Daemons keep per-interface state in arrays indexed from 0. Each function
 * returns desc's index in the array of its kind, or -1 when desc is NULL,
 * of another type, on a slot other than 0 (where the kind has no slots) or
 * numbered outside the kind's range:
 *
 *   vti 0-499, loopback 0-31, l2tp 0-9, l2tpv3 0-499, gre 0-3199,
 *   softgre 0-8168, ip4ip4 0-499, lt 0-127, pptp/pppoe/openvpn 0-9,
 *   wireguard 0-15, bridge 0-499, multilink 0-3, modem 0-9: number - 1;
 *   ovpn, ra_wireguard, ppp 0-15: number;
 *   e1_link 0-51: (unit - 1) * 13 + slot + number - 1.
 */
VYN_API int VYNconfig_iface_desc_to_vti(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_loopback(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_l2tp(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_l2tpv3(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_gre(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_softgre(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_ip4ip4(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_lt(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_pptp(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_pppoe(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_openvpn(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_wireguard(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_bridge(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_e1_link(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_multilink(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_modem(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_ovpn(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_ra_wireguard(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_ppp(const iface_desc *desc);

/* The VLAN id (1-4094) of a VLAN interface, or 4095 on any failure. */
VYN_API uint16_t VYNconfig_iface_desc_get_vid(const iface_desc *desc);
/* The VLAN's index, vid - 1 (0-4093), or -1. */
VYN_API int VYNconfig_iface_desc_to_vlan(const iface_desc *desc);

/* ---- Ports and port-channels of the stack ----------------------------------
 * Ports of up to four units share one index space of 4 x 17: unit 1 holds
 * 0-16, unit 2 17-33 and so on; within a unit the port kinds follow one
 * another in the order gigabit, 10G, 25G, 40G, 50G, 100G, oob, host ports,
 * each taking as many places as the board has ports of that kind.
 * Port-channels of units 0-4 share one index space of 5 x 12. The board's
 * counts are read on every call. */

/* The port or port-channel index of a port (types 0-7) or port-channel,
 * without a range check, or -1 for any other type or NULL. */
VYN_API int VYNconfig_iface_get_idx(const iface_desc *desc);
/* The port index (0-67) of a port on units 1-4, or -1. Only the total is
 * bounded: a number beyond the unit's ports names a port of the next unit. */
VYN_API int VYNconfig_iface_desc_to_port(const iface_desc *desc);
/* The port index within its unit (0-16), or -1. */
VYN_API int VYNconfig_iface_desc_to_per_unit_port(const iface_desc *desc);
/* The port-channel index (0-59), or -1 (always for a host channel). */
VYN_API int VYNconfig_iface_desc_to_trunk(const iface_desc *desc);
/* The channel number within its unit (1-12), or 61 on any failure. */
VYN_API int VYNconfig_iface_desc_get_trunk_num(const iface_desc *desc);
/* The port-channel index within its unit (0-11), or -1. */
VYN_API int VYNconfig_iface_desc_to_per_unit_trunk_idx(const iface_desc *desc);

/* ---- Array index to descriptor -------------------------------------------
 * Each function checks desc and its argument's range, fills desc and
 * returns 0, or returns -1 with desc untouched. Those marked "type and
 * number" write only the type and number bytes (and "vid" the vid), so start
 * from iface_desc_make(IFACE_TYPE_UNSET); the others also set unit 0, slot 0
 * and vid 4095, and those marked "all" innervid 4095 as well. */
VYN_API int VYNconfig_iface_vlan_to_desc(int vid, iface_desc *desc);          /* 1-4094, number 0, vid */
VYN_API int VYNconfig_iface_vti_to_desc(int idx, iface_desc *desc);           /* 0-499 */
VYN_API int VYNconfig_iface_loopback_to_desc(int idx, iface_desc *desc);      /* 0-31 */
VYN_API int VYNconfig_iface_l2tp_to_desc(int idx, iface_desc *desc);          /* 0-9 */
VYN_API int VYNconfig_iface_lt_to_desc(int idx, iface_desc *desc);            /* 0-127 */
VYN_API int VYNconfig_iface_pptp_to_desc(int idx, iface_desc *desc);          /* 0-9 */
VYN_API int VYNconfig_iface_pppoe_to_desc(int idx, iface_desc *desc);         /* 0-9 */
VYN_API int VYNconfig_iface_openvpn_to_desc(int idx, iface_desc *desc);       /* 0-9 */
VYN_API int VYNconfig_iface_multilink_to_desc(int idx, iface_desc *desc);     /* 0-3 */
VYN_API int VYNconfig_iface_l2tpv3_to_desc(int idx, iface_desc *desc);        /* 0-499, type and number */
VYN_API int VYNconfig_iface_gre_to_desc(int idx, iface_desc *desc);           /* 0-3199, type and number */
VYN_API int VYNconfig_iface_softgre_to_desc(int idx, iface_desc *desc);       /* 0-8168, type and number */
VYN_API int VYNconfig_iface_ip4ip4_to_desc(int idx, iface_desc *desc);        /* 0-499, type and number */
VYN_API int VYNconfig_iface_bridge_to_desc(int idx, iface_desc *desc);        /* 0-499, type and number */
VYN_API int VYNconfig_iface_modem_to_desc(int idx, iface_desc *desc);         /* 0-9, type and number */
VYN_API int VYNconfig_iface_wireguard_to_desc(int idx, iface_desc *desc);     /* 0-15, all */
VYN_API int VYNconfig_iface_ra_wireguard_to_desc(int idx, iface_desc *desc);  /* 0-15, all, number idx */
/* Unit idx / 13 + 1, slot idx % 13, number 1 (0-51). */
VYN_API int VYNconfig_iface_e1_link_to_desc(int idx, iface_desc *desc);
VYN_API int VYNconfig_iface_vrrp_vrid_to_desc(int vrrp_vrid, iface_desc *desc);   /* 1-255, all */
VYN_API int VYNconfig_iface_number_port_channel_to_desc(int number, iface_desc *desc); /* 1-60, all */
/* This device's host port (unit from its stack unit id, number 1). */
VYN_API int VYNconfig_iface_local_host_port_to_desc(iface_desc *desc);
/* Port-channel of unit idx / 12, number idx % 12 + 1 (0-59), all. */
VYN_API int VYNconfig_iface_trunk_to_desc(int idx, iface_desc *desc);
/* The port of a port index (0-67) on this board, all. On failure after the
 * range check desc is left unset apart from its unit. */
VYN_API int VYNconfig_iface_port_to_desc(int idx, iface_desc *desc);
/* Soft-GRE sub-interface idx + 1 (0-8168) . vid (1-4094); only type, vid and
 * number are written. */
VYN_API int VYNconfig_iface_softgre_sub_to_desc(int idx, int vid, iface_desc *desc);
/* The sub-interface vid (1-4094) of a port (an Ethernet port, not a host
 * port) or port-channel index. */
VYN_API int VYNconfig_iface_port_sub_to_desc(int idx, int vid, iface_desc *desc);
VYN_API int VYNconfig_iface_trunk_sub_to_desc(int idx, int vid, iface_desc *desc);

/* The port-channel that a member port's channel group (1-60) refers to,
 * found in the switch daemon's trunk table: two 32-bit words, then 60
 * pointers to trunk entries (NULL or not in use: skipped; byte 4 bit 0 in
 * use, bytes 9-12 the port-channel index, most significant first). A
 * channel of the wanted unit or of unit 0 matches; the wanted unit is given,
 * or that of a port index. desc becomes the port-channel (type, unit,
 * number channel_group). Returns 0, or -1 when nothing matches (desc then
 * unset) or on a bad argument or entry. */
VYN_API int VYNconfig_iface_channel_group_to_desc_by_unit(const void *trunks, int channel_group, int unit,
                                                          iface_desc *desc);
VYN_API int VYNconfig_iface_channel_group_to_desc_by_idx(const void *trunks, int channel_group, int port_idx,
                                                         iface_desc *desc);

/* ---- Parents ---------------------------------------------------------------
 * parent_desc must hold a copy of the child on entry (it may be the child
 * record itself); both must have slot 0. Return 1 on success, -1 on
 * failure. */
/* Sub-interface (11-20) to its port, port-channel, soft-GRE or GRE tunnel. */
VYN_API int VYNconfig_iface_sub_desc_to_parent_desc(const iface_desc *sub_desc, iface_desc *parent_desc);
/* QinQ interface (21-28) to its port or port-channel. */
VYN_API int VYNconfig_iface_qinq_desc_to_parent_desc(const iface_desc *qinq_desc, iface_desc *parent_desc);
/* QinQ interface (21-28) to its sub-interface (outer vid kept). */
VYN_API int VYNconfig_iface_qinq_desc_to_sub_parent_desc(const iface_desc *qinq_desc, iface_desc *parent_desc);
/* The array index of a sub-interface's parent: its port or port-channel
 * index, or its soft-GRE or GRE tunnel index; -1 on failure. */
VYN_API int VYNconfig_iface_desc_to_parent_sub(const iface_desc *desc);
/* The port or port-channel index of a QinQ interface's parent, or -1. */
VYN_API int VYNconfig_iface_desc_to_parent_qinq(const iface_desc *desc);

/* The position of desc in the shared sub-interface table (16838 entries of
 * 1663 bytes from byte 9; byte 4 bit 0 of an entry: in use; byte 9: its
 * descriptor), or -1. The search stops at the first entry not in use. A
 * process-wide hint (no lock) remembers the last position found. */
VYN_API int VYNconfig_iface_desc_to_tunnel_sub(const iface_desc *desc, const void *subs);

/* @@ board port maps */

/* ---- Board port maps --------------------------------------------------------
 * What the board this process runs on has in ports. The plan is built from
 * the factory settings on the first call of any function below and kept for
 * the life of the process; when it cannot be built (unknown board family,
 * unreadable factory settings) every call logs "Failed interfaces map init"
 * and returns its empty value (0, NULL or the counts left unfilled).
 * Everything returned by pointer is owned by the library and lives as long
 * as the process; the caller frees nothing.
 *
 * Port positions: the ports of a unit in the order gigabit, 10G, 25G, 40G,
 * 50G, 100G, oob, host ports, each kind numbered from 1 within itself; the
 * position of a port is its per-unit port index plus 1 (a board with 4
 * gigabit and 2 10G ports has its 10G ports at positions 5 and 6). */

/* Number of port maxima: gigabit, 10G, 25G, 40G, 50G, 100G, oob, host
 * ports, serial lines, in this order. */
#define VYN_BOARD_PORT_KINDS 9

/* Copies the nine maxima into ports_max[0..8]. 0, or -1 (ports_max left
 * untouched) for a NULL pointer or a plan that cannot be built. */
VYN_API int VYNinterfaces_ports_max_get(uint32_t *ports_max);

/* Sum of the maxima except host ports; 0 when the plan cannot be built. */
VYN_API uint32_t VYNinterfaces_ports_max_count_get(void);

/* 1 for a gigabit port (type 0) whose number is one of the board's
 * combination (copper or fibre) ports, else 0; 0 for NULL. */
VYN_API int VYNinterfaces_port_is_combo(const iface_desc *desc);

/* Number of combination ports of the board; 0 when it cannot be told. */
VYN_API uint32_t VYNinterfaces_combo_ports_count(void);

/* 1 for a fibre port: a 10G, 25G, 40G, 50G or 100G port (types 1-5) with a
 * number within the board's count of that kind, or a gigabit port that is a
 * combination or fibre-only port; else 0; 0 for NULL. */
VYN_API int VYNinterfaces_port_is_fiber(const iface_desc *desc);

/* Number of fibre ports of the board family; 0 when it cannot be told. */
VYN_API uint32_t VYNinterfaces_fiber_ports_count(void);

/* Stores at *ranges the fibre ports of the board as ranges of port
 * positions (see above), ascending and not touching each other, and
 * returns their number. 0 with *ranges = NULL when the board has none or
 * the plan cannot be built; 0 for a NULL ranges (nothing stored). */
VYN_API size_t VYNinterfaces_fiber_ports_map(const uint32_range **ranges);

/* The kernel interfaces that are internal to the board and never shown as
 * router interfaces, sorted with strcmp (ready for bsearch). Stores their
 * number at *count and returns the array; NULL (count untouched) for a NULL
 * count or a plan that cannot be built. */
VYN_API const char *const *VYNinterfaces_skiplist_get(size_t *count);

/* One port of the board's interface map. */
typedef struct VYNinterfaces_map_entry {
    iface_desc desc;  /* the port, numbered as on unit 1 */
    int32_t ifindex;  /* kernel interface index where the ports are kernel
                         interfaces found at start (family 41), else 0 */
} VYNinterfaces_map_entry;

/* The interface map entry of port index port_idx (0..67, the stack's port
 * index space; each unit holds 17 places): the entry at position
 * port_idx % 17 + 1. NULL when port_idx is out of range (check line), the
 * unit's ports end before that place, or the plan cannot be built. */
VYN_API const VYNinterfaces_map_entry *VYNinterfaces_map_get_by_idx(int port_idx);

/* ---- Switch daemon maps ------------------------------------------------------
 * Boards of families 25 to 29 carry a switch; its daemon takes its port
 * tables from here. Each table getter returns the board's array, and its
 * _size_get twin the number of entries; other boards get NULL and 0. Switch
 * port numbers are below 512 and never 0. The descriptors are numbered as
 * on unit 1 (the service port has unit 0). */

/* Every port on the switch: the Ethernet ports, the host ports and the
 * service port. */
typedef struct VYNinterfaces_switchd_port {
    uint32_t sp_num;  /* switch port number */
    iface_desc desc;
} VYNinterfaces_switchd_port;

/* Switch port to the chip's physical port, for every entry of the ports map. */
typedef struct VYNinterfaces_switchd_mapping {
    uint32_t sp_num;
    uint32_t phy_port;
} VYNinterfaces_switchd_mapping;

/* Lane order and polarity of the 10G and 40G ports: tx_lanes and rx_lanes
 * hold the chip lane of logical lane n in bits 4n..4n+3; bit n of
 * polarity inverts transmit lane n, bit n + 8 receive lane n. */
typedef struct VYNinterfaces_switchd_swap {
    uint32_t sp_num;
    uint32_t tx_lanes;
    uint32_t rx_lanes;
    uint32_t polarity;
} VYNinterfaces_switchd_swap;

/* First serdes lane and lane count of every Ethernet port. */
typedef struct VYNinterfaces_switchd_serdes {
    uint32_t sp_num;
    uint32_t serdes;
    uint32_t lanes;
} VYNinterfaces_switchd_serdes;

/* LED processor and LED index of every Ethernet port. */
typedef struct VYNinterfaces_switchd_led {
    uint32_t sp_num;
    uint32_t led_proc;
    uint32_t led_idx;
} VYNinterfaces_switchd_led;

/* Transceiver cage of every port that has one: the combination ports, the
 * 10G ports and the 40G ports. The index counts within the gigabit ports
 * and within the 10G ports from 0 (a 10G port's cage is its index plus the
 * number of combination ports); a 40G port's index is its cage. */
typedef struct VYNinterfaces_switchd_tcv {
    uint32_t tcv_idx;
    iface_desc desc;
} VYNinterfaces_switchd_tcv;

VYN_API const VYNinterfaces_switchd_port *VYNinterfaces_switchd_ports_map_get(void);
VYN_API size_t VYNinterfaces_switchd_ports_map_size_get(void);
VYN_API const VYNinterfaces_switchd_mapping *VYNinterfaces_switchd_ports_mapping_get(void);
VYN_API size_t VYNinterfaces_switchd_ports_mapping_size_get(void);
VYN_API const VYNinterfaces_switchd_swap *VYNinterfaces_switchd_ports_swap_map_get(void);
VYN_API size_t VYNinterfaces_switchd_ports_swap_map_size_get(void);
VYN_API const VYNinterfaces_switchd_serdes *VYNinterfaces_switchd_ports_serdes_map_get(void);
VYN_API size_t VYNinterfaces_switchd_ports_serdes_map_size_get(void);
VYN_API const VYNinterfaces_switchd_led *VYNinterfaces_switchd_ports_led_map_get(void);
VYN_API size_t VYNinterfaces_switchd_ports_led_map_size_get(void);
VYN_API const VYNinterfaces_switchd_tcv *VYNinterfaces_switchd_ports_tcv_map_get(void);
VYN_API size_t VYNinterfaces_switchd_ports_tcv_map_size_get(void);

/* Switch port number of the service port; 0 (and "can't find portnum for
 * service-port") when the board's ports map has none. */
VYN_API uint32_t VYNinterfaces_switchd_sp_num_get(void);

/* The tables of one switch-based family. */
typedef struct VYNinterfaces_switchd_tables {
    int family;
    const VYNinterfaces_switchd_port *ports;
    size_t ports_size;
    const VYNinterfaces_switchd_mapping *mapping;
    size_t mapping_size;
    const VYNinterfaces_switchd_swap *swap_map;
    size_t swap_map_size;
    const VYNinterfaces_switchd_serdes *serdes_map;
    size_t serdes_map_size;
    const VYNinterfaces_switchd_led *led_map;
    size_t led_map_size;
    const VYNinterfaces_switchd_tcv *tcv_map;
    size_t tcv_map_size;
} VYNinterfaces_switchd_tables;

/* What the switch daemon takes from the library: the tables of every
 * switch-based family, and the functions that answer for this board. */
typedef struct VYNinterfaces_switchd_board {
    const VYNinterfaces_switchd_tables *families;
    size_t families_count;
    /* The tables of this board; NULL for a board without a switch. */
    const VYNinterfaces_switchd_tables *(*tables_get)(void);
    uint32_t (*sp_num_get)(void);
    const VYNinterfaces_map_entry *(*map_get_by_idx)(int port_idx);
    int (*ports_max_get)(uint32_t *ports_max);
} VYNinterfaces_switchd_board;

VYN_API extern const VYNinterfaces_switchd_board switchd_board;

/* ---- Kernel interface names -----------------------------------------------
 * The name under which an interface exists in the operating system (at most
 * 15 characters: gi1_5, po2.64.c8, vlan.100, gre_3 ...), the units map
 * through which a stack learns on which unit an interface lives, the
 * interface value record of the configuration, and the text forms of
 * pseudowire names. */

/* Room for a kernel interface name with its NUL. */
#define VYN_IFNAME_SIZE 16

/* Writes the kernel name of desc into ifname (VYN_IFNAME_SIZE bytes).
 * Returns 0, or -1 (ifname untouched) for a NULL argument, a type without a
 * kernel name (host ports and channels, service ports, serial and aux
 * lines, pseudowires, lt_l3vpn, values outside 0..55) or a name longer
 * than 15 characters. */
VYN_API int VYNconfig_iface_desc_to_ifname(const iface_desc *desc, char *ifname);

/* The kernel name of desc, or "unsupported_type_<type>_<unit>_<number>_<vid>"
 * when it has none, in one process-wide 48-byte buffer that each call
 * overwrites (not for two threads at once). NULL for a NULL desc. */
VYN_API const char *VYNconfig_stringize_ifname_static(const iface_desc *desc);

/* 1 when if_name is one of the router's own kernel names (by its
 * beginning: gi.., te.., po.., vti.., gre_.., wg.. ...), 0 when not (eth0,
 * lo, gre0, gretap0, vlan.100, vrrp.1 ...), -1 for NULL. */
VYN_API int VYNconfig_ifname_is_valid(const char *if_name);

/* The units map "/var/cache/interfaces_units_map" lists, one line each,
 * "<name> <type> <number> <unit>". The file is mapped on first use, kept
 * mapped between calls (per process, without a lock: callers in several
 * threads serialise their calls) and mapped again when its modification
 * time or size changes.
 *
 * Finds the interface whose type word (short word when short_form is
 * nonzero, else long word) is target_iftype_str and whose number is number,
 * and stores its unit at out_unit. Returns 0 whether found or not (out_unit
 * written only when found; an empty file lists nothing), or -1 (logged,
 * out_unit untouched) for a NULL argument, a file that cannot be read or
 * mapped, or a line that is not of the form above. */
VYN_API int VYNconfig_get_unit_from_units_map(const char *target_iftype_str, int number, int *out_unit,
                                              int short_form);

/* Looks up desc's long type word and number in the units map and, when
 * found, replaces desc's unit; else leaves desc as it is. Returns 0, or -1
 * (logged) for a NULL desc, a type without a word, a failed lookup or a unit
 * that does not fit the unit byte. */
VYN_API int VYNconfig_update_desc_unit_from_units_map(iface_desc *desc);

/* The interface value of the configuration: a 32-bit type code (most
 * significant byte first) in bytes 0-3, then from byte 9 either a 32-bit
 * index or number (most significant byte first) or a whole descriptor, as
 * the type code says:
 *
 *   54 port-channel index       56 port index          71, 73, 120 descriptor
 *   80 E1 index                 82 multilink index     88 modem number (1-based)
 *   94 L2TPv3 index             96 L2TP index          98 GRE index
 *   100 IPv4-in-IPv4 index      102 VTI index          104 logical tunnel index
 *   106 PPTP index              108 PPPoE index        110 OpenVPN index
 *   152 bridge index
 *
 * Bytes 4-8 are not read here. 18 bytes, alignment 1. */
typedef struct iface_value {
    unsigned char type[4];
    unsigned char reserved[5];
    unsigned char payload[9];
} iface_value;

static inline uint32_t iface_value_get_type(const iface_value *v) { return vyn_be32_get(v->type); }
static inline void iface_value_set_type(iface_value *v, uint32_t code) { vyn_be32_set(v->type, code); }
static inline void iface_value_set_index(iface_value *v, uint32_t idx) { vyn_be32_set(v->payload, idx); }
static inline void iface_value_set_desc(iface_value *v, const iface_desc *d)
{
    const unsigned char *b = (const unsigned char *)d;
    size_t i;
    for (i = 0; i < sizeof v->payload; ++i)
        v->payload[i] = b[i];
}

/* Converts the interface value o into desc with the per-kind conversion
 * its type code names (the descriptor starts unset, so fields a conversion
 * does not write are those of the unset descriptor). Returns 0, or -1
 * (logged; desc untouched) for a NULL argument, an unknown type code or an
 * index the conversion refuses. */
VYN_API int VYNconfig_iface_to_desc(const iface_value *o, iface_desc *desc);

/* The kernel name of the interface value o, written into dst
 * (VYN_IFNAME_SIZE bytes). Returns dst, or NULL (logged) on any failure. */
VYN_API char *VYNconfig_iface_to_ifname(const iface_value *o, char *dst);

/* As VYNconfig_iface_to_ifname, into one process-wide buffer that each call
 * clears and overwrites (not for two threads at once). Returns the buffer,
 * or NULL on failure. */
VYN_API const char *VYNconfig_iface_to_ifname_static(const iface_value *o);

/* Pseudowires (types 49 and 51) are named "<word> <id> <neighbour>", e.g.
 * "pseudowire 100 10.0.0.1"; the interface-name parser reads them as
 * "<word> <id>_<neighbour>". */

/* Writes the name of the pseudowire desc into pw_name (size bytes), with
 * the short type word when short_form is nonzero. Returns 0, or -1 (logged;
 * pw_name may hold a cut text) for a NULL argument, a type without a word
 * or a name that does not fit. */
VYN_API int VYNconfig_iface_desc_to_pw_name(const iface_desc *desc, int short_form, char *pw_name, size_t size);

/* Reads a pseudowire name "<word> <id> <neighbour>" (fields apart by white
 * space; the word at most 12 characters, the id a 32-bit number, the
 * address at most 15 characters; text after the address is not read) into
 * desc through the interface-name parser. Returns 0, or -1 (logged) for a
 * NULL argument, a name without the three fields or one the parser
 * refuses. */
VYN_API int VYNconfig_iface_pw_name_to_desc(const char *pw_name, iface_desc *desc);

/* Splits the kernel interface alias of a pseudowire at its first blank:
 * the first word into pw_type (pw_type_size bytes), the rest of the text
 * into pw_ids (pw_ids_size bytes). Returns 0, or 1 (one check line) for a
 * NULL argument or zero size, an alias longer than 255 characters, an alias
 * without a word or without text after it, or a part that does not fit;
 * the outputs may then hold a cut text. */
VYN_API int VYNconfig_pw_ifalias_parse(const char *ifalias, char *pw_type, size_t pw_type_size, char *pw_ids,
                                       size_t pw_ids_size);

/* ---- Interface name parsing --------------------------------------------
 * Text to descriptor: display names in long form ("gigabitethernet 1/0/3"),
 * short form ("gi1/0/3") or spaced short form ("gi 1/0/3"), and kernel
 * interface names ("gi1_3", "po2.64.c8"). Each parse starts from the unset
 * descriptor; on failure desc may be partly filled, so reset it before
 * reuse. Numbers are plain decimal digits (kernel vids: hexadecimal
 * digits); a number too large for its field is refused. */

/* Recognises the type word at the start of iface ("gigabitethernet", "gi",
 * "port-channel", ...) and, from the dots anywhere in iface, picks the
 * port, its sub-interface or its QinQ interface. Writes the type into *type
 * and returns the length of the word; returns 0 (and *type -1) when no word
 * matches or the word allows no such dots, and 0 for NULL. */
VYN_API int VYNconfig_iface_desc_str_parse_type(const char *iface, int *type);

/* Parses a display name into desc. Returns 0, or -1 when str is not a
 * display name (no log line of its own) or an argument is NULL. A tunnel
 * needs the blank: "gre 5" is read, "gre5" is not. */
VYN_API int VYNconfig_iface_parse_desc_try(const char *str, iface_desc *desc);

/* As VYNconfig_iface_parse_desc_try, and a failure is logged with str. */
VYN_API int VYNconfig_iface_parse_desc(const char *str, iface_desc *desc);

/* Parses a kernel interface name into desc: Ethernet interfaces and tunnels
 * get this device's unit, port-channels the unit the units map gives them.
 * Returns 0, or -1 (no log line of its own) when ifname is not one of the
 * router's kernel names or an argument is NULL. */
VYN_API int VYNconfig_ifname_parse_desc_try(const char *ifname, iface_desc *desc);

/* ---- Display names and configuration paths --------------------------------
 * The name by which an interface is shown, written into the text
 * configuration and keyed in the configuration tree: long form
 * "gigabitethernet 1/0/3", short form "gi1/0/3". Every name fits in
 * VYN_IFACE_DISPLAY_NAME_SIZE bytes. A text that does not fit in the
 * caller's size is a failure; the buffer may then hold the cut text.
 * OpenVPN, PPP and remote-access WireGuard interfaces created per connection
 * (types 53-55) are named from the alias of their kernel interface, read at
 * each call. */

/* Room for any display name with its NUL. */
#define VYN_IFACE_DISPLAY_NAME_SIZE 48

/* Writes the display name of desc into str (size bytes): the short form
 * when short_form is nonzero, else the long form. Returns 0, or -1 (logged)
 * for a NULL argument, a type without a name, a kernel interface that
 * cannot be read (types 53-55) or a name that does not fit. */
VYN_API int VYNconfig_iface_stringize_desc(const iface_desc *desc, int short_form, char *str, size_t size);

/* The long form of desc in a newly allocated text that the caller releases
 * with free(); NULL on failure (logged). */
VYN_API char *VYNconfig_iface_stringize_desc_dynamic(const iface_desc *desc);

/* The display name of desc in one process-wide buffer that each call
 * overwrites (not for two threads at once). Never NULL: the empty text on
 * failure (logged). The text is valid until the next call. */
VYN_API const char *VYNconfig_iface_stringize_desc_static(const iface_desc *desc, int short_form);

/* Writes the path of desc's node in the configuration tree into path (size
 * bytes), e.g. "interfaces|ports|gigabitethernet 1/0/3". Returns 0, or -1
 * (logged) for a NULL argument, a type without a node or a path that does
 * not fit. */
VYN_API int VYNconfig_iface_desc_to_reflection_path(const iface_desc *desc, char *path, size_t size);

/* 1 when desc may be printed and stored, else 0 (also for a NULL desc).
 * When msg is not NULL, a refusal writes its reason into msg (msg_size
 * bytes, cut to fit), e.g. "invalid unit: 5"; the types whose numbers are
 * not checked here (pseudowires, remote-access WireGuard) pass with a note
 * in msg. */
VYN_API int VYNconfig_iface_desc_is_valid_strict(const iface_desc *desc, char *msg, size_t msg_size);

/* The display name of the port with index idx (0..67) in the stack-wide
 * port numbering, or of the port-channel with index idx (0..59) in the
 * port-channel numbering. Returns 0, or -1 (logged). */
VYN_API int VYNconfig_iface_stringize_port_idx(int idx, int short_form, char *str, size_t size);
VYN_API int VYNconfig_iface_stringize_trunk_idx(int idx, int short_form, char *str, size_t size);

/* Reads the interface name in str (any accepted form), checks it strictly
 * and writes its long form over str (size bytes). Returns 0, or -1 (logged;
 * str unchanged when the name cannot be read or is refused). */
VYN_API int VYNconfig_iface_desc_str_short_to_long_form(char *str, size_t size);

/* Splits the alias of a dynamic OpenVPN interface, type "@" name, a blank,
 * then the server tunnel, into the three caller buffers (a missing part
 * comes out empty). Returns 0, or 1 (logged) for a NULL argument, a size of
 * 0, an alias without a word or a piece that does not fit. */
VYN_API int VYNconfig_ovpn_ifalias_parse(const char *ifalias, char *ovpn_type, size_t ovpn_type_size,
                                         char *ovpn_name, size_t ovpn_name_size, char *server_tunnel,
                                         size_t server_tunnel_size);

/* Splits the alias of a dynamic PPP interface: flag, a blank, type "@" name,
 * a blank, then user "@" user id or the user id alone (the user name is
 * then "--" for the flag "S", else empty). Returns 0, or 1 (logged) for a
 * NULL argument, a size of 0, a missing part, a user id that is not a
 * decimal number or a piece that does not fit. */
VYN_API int VYNconfig_ppp_ifalias_parse(const char *ifalias, char *ppp_type, size_t ppp_type_size,
                                        char *ppp_name, size_t ppp_name_size, char *user_name,
                                        size_t user_name_size, uint32_t *user_id, char *ppp_flag,
                                        size_t ppp_flag_size);

/* ---- Alias-named interfaces, counters and kernel queries --------------------
 * Queries of the running system read files under /sys, /proc, /dev and
 * /var. An interface name or VRF name must be one path component (no "/",
 * not "." or ".."); any other name is treated like a missing file. */

/* Reads the alias of the kernel interface ifname (its first line, without
 * the newline, cut to buff_size - 1 characters) into buff. Returns 0, or 1
 * when an argument is NULL, buff_size is 0, the alias cannot be read or is
 * empty (buff then holds the empty text, or is untouched for a bad
 * argument). */
VYN_API int VYNconfig_class_net_ifalias_get(const char *ifname, char *buff, size_t buff_size);

/* The kernel's counters of one interface, in the order of the files under
 * /sys/class/net/<ifname>/statistics/ that they are read from. */
#define VYN_IFACE_STATISTICS_COUNT 23
typedef struct iface_statistics {
    uint32_t rx_packets;
    uint32_t tx_packets;
    uint32_t rx_bytes;
    uint32_t tx_bytes;
    uint32_t rx_errors;
    uint32_t tx_errors;
    uint32_t rx_dropped;
    uint32_t tx_dropped;
    uint32_t multicast;
    uint32_t collisions;
    uint32_t rx_length_errors;
    uint32_t rx_over_errors;
    uint32_t rx_crc_errors;
    uint32_t rx_frame_errors;
    uint32_t rx_fifo_errors;
    uint32_t rx_missed_errors;
    uint32_t tx_aborted_errors;
    uint32_t tx_carrier_errors;
    uint32_t tx_fifo_errors;
    uint32_t tx_heartbeat_errors;
    uint32_t tx_window_errors;
    uint32_t rx_compressed;
    uint32_t tx_compressed;
    uint32_t reserved; /* cleared */
} iface_statistics;

/* Clears *stats and reads every counter of ifname into it. A counter that
 * cannot be read (missing file, not a number, more than 32 bits) stays 0
 * and is logged; the others are still read. Returns 0, or 1 for a NULL
 * argument. */
VYN_API int VYNconfig_class_net_statistics_get(const char *ifname, iface_statistics *stats);

/* The configuration of one physical port, as far as this library reads it. */
#define IFACE_CHANNEL_GROUP_NONE 61
typedef struct iface_port_config {
    int32_t channel_group; /* 1-60, or IFACE_CHANNEL_GROUP_NONE */
} iface_port_config;

/* The configuration root: per port index (0-67, see
 * VYNconfig_iface_desc_to_port) the port's configuration, NULL when none is
 * allocated. */
#define IFACE_CONFIG_PORTS 68
typedef struct iface_config_root {
    const iface_port_config *ports[IFACE_CONFIG_PORTS];
} iface_config_root;

/* Size of the reason text of VYNconfig_interface_is_in_port_channel. */
#define IFACE_PORT_CHANNEL_MSG_SIZE 768

/* 1 when the physical port desc (types 0-7) belongs to a port-channel in
 * root, or has no configuration there; the reason then goes into msg
 * (IFACE_PORT_CHANNEL_MSG_SIZE bytes) when msg is not NULL. 0 otherwise,
 * also for NULL arguments. */
VYN_API int VYNconfig_interface_is_in_port_channel(const iface_config_root *root, const iface_desc *desc,
                                                   char *msg);

/* 1 when interfaces of desc's type may join a bridge: Ethernet ports except
 * oob, port-channels, their sub-interfaces and QinQ interfaces, tunnel
 * sub-interfaces, L2TPv3 and GRE tunnels; else 0 (also for NULL). */
VYN_API int VYNconfig_iface_desc_is_legal_bridge_interface(const iface_desc *desc);

/* 1 when interfaces of desc's type may carry secondary addresses (logical
 * tunnels, VTIs, IPv4-in-IPv4 and GRE tunnels, loopbacks, sub-interfaces,
 * QinQ interfaces, port-channels and bridges); else 0 (also for NULL). */
VYN_API int VYNconfig_iface_desc_has_secondary_addresses(const iface_desc *desc);

/* IP protocol numbers. "Any protocol" is 0; VYN_IP_PROTOCOL_NONE is no
 * protocol (printed "---"). */
#define VYN_IP_PROTOCOL_NONE 0xffffffffu

/* Writes the name of protocol ("tcp"; cut to size - 1 characters), "---"
 * for VYN_IP_PROTOCOL_NONE, or "0x%x" for a number without a name, into
 * str. Returns 0, or -1 for a NULL str, a size below 2 or a number that
 * does not fit. */
VYN_API int VYNconfig_stringize_ip_protocol(uint32_t protocol, char *str, size_t size);

/* The protocol named by str, or else the number that the hexadecimal
 * digits at its start spell ("0x" optional: "11" is 17; no digits give 0).
 * VYN_IP_PROTOCOL_NONE for NULL, the empty text and numbers above 255. */
VYN_API uint32_t VYNconfig_parse_ip_protocol(const char *str);

/* 1 when the VRF name exists in the system (/var/vrfs/<name>), 0 when not,
 * -1 when name is NULL or its path is longer than 255 characters. */
VYN_API int VYNconfig_vrf_instance_is_exist_in_system(const char *name);

/* 1 when a word of /proc/modules begins with the non-empty name, else 0. */
VYN_API int VYNconfig_is_module_inserted(const char *name);

/* 1 when the flow device /dev/netflow exists and is a character device,
 * else 0; 0 for a NULL name (name is not otherwise used). */
VYN_API int VYNconfig_symbol_device_is_exist(const char *name);

/* The jumbo-frame switch of the switching driver (0 off, nonzero on), read
 * once and kept for the life of the process; -1 while it cannot be read. */
VYN_API int VYNconfig_jumbo_frames_enabled_in_system(void);

/* Lowers *mtu to 1500 when jumbo frames are off. Returns 0, or -1 (*mtu
 * unchanged) for NULL or when the switch cannot be read. */
VYN_API int VYNconfig_limit_mtu_if_jumbo_disabled(uint32_t *mtu);

/* The service port: type 42, number 1 (index 0); there is one. */
VYN_API int VYNconfig_iface_desc_is_service_port(const iface_desc *desc);
/* The service port's index (0), or -1. */
VYN_API int VYNconfig_iface_desc_to_service_port(const iface_desc *desc);
/* Service port idx (0): type 42, unit 0, slot 0, vid 4095, number idx + 1;
 * innervid is left as it is. Returns 0, or -1 with desc untouched. */
VYN_API int VYNconfig_iface_service_port_to_desc(int idx, iface_desc *desc);
/* This device's service port: type 42, unit 1, slot 0, vid and innervid
 * 4095, number 1. Returns 0, or -1 for NULL. */
VYN_API int VYNconfig_iface_local_service_port_to_desc(iface_desc *desc);

/* A BFD neighbour: its address and, unless it lives in the default network
 * namespace, the namespace's name. address holds the network library's
 * network_ip_address record (36 bytes, see network.h). */
#define VYN_BFD_NETNS_SIZE 32
typedef struct bfd_neighbor_cfg {
    unsigned char address[36];
    char netns[VYN_BFD_NETNS_SIZE];
} bfd_neighbor_cfg;

/* Reads a BFD neighbour name, "<address> <namespace>" (address at most 45
 * characters, namespace at most 31), into cfg: the address always, the
 * namespace only when it is not the default one. Returns 0, or -1 (cfg
 * untouched) for NULL arguments or a name of another form. */
VYN_API int VYNconfig_bfd_neighbor_name_parse(const char *name, bfd_neighbor_cfg *cfg);

/* The transceiver index of the port desc in the board's transceiver map;
 * *is_ten becomes 1 for a 10G port (whose index counts after the
 * combination ports), else 0. Returns 0, or -1 (outputs untouched) for NULL
 * or a port without a transceiver. */
VYN_API int VYNconfig_get_sfp_idx_by_desc(const iface_desc *desc, uint32_t *sfp_idx, int *is_ten);

/* ---- Interface index tables ----------------------------------------------
 * Every configurable interface has a fixed interface index (ifindex), a
 * positive number that depends neither on the kernel nor on the boot. It is
 * computed from the descriptor with a plan of fixed bases, one range of
 * ifindexes per kind of interface:
 *
 *   port:            first + number - 1
 *   E1 line:         first + slot
 *   VLAN:            first + vid - 1 (the VLAN row 1999-6092 holds exactly
 *                    the vids 1-4094; the number of a VLAN, always 0, takes
 *                    no part)
 *   sub-interface:   100001 + (number + subs offset - 1) * 4094 + vid - 1
 *   QinQ interface:  50000001 + (number + qinqs offset - 1) * 16760836
 *                    + (vid - 1) * 4094 + innervid - 1
 *
 * The plan numbers the ports of the board with 4 gigabit, 8 ten-gigabit and
 * 5 host ports and 12 port-channels; on other boards a number beyond the
 * plan's ports still gets first + number - 1, which no ifindex reads back
 * to. The unit takes no part: an ifindex read back gets this device's stack
 * unit (port-channels and their sub-interfaces and QinQ interfaces unit 0).
 * The plan's last ifindex is 2000008169. */

/* Parents that come before those of each sub-interface type 11-20 (in type
 * order) in one numbering of all parents: 4 gigabit ports, 8 ten-gigabit
 * ports, 12 port-channels, 8169 soft-GRE tunnels, then the GRE tunnels. */
VYN_API extern const uint32_t _iface_types_subs_offsets[10];
/* The QinQ types 21-28, and the parents that come before each one's
 * (words 8-18 are 0 and unused). */
VYN_API extern const uint8_t _iface_types_qinqs[8];
VYN_API extern const uint32_t _iface_types_qinqs_offsets[19];

/* The ifindex of desc, which must pass VYNconfig_iface_desc_is_valid_strict.
 * Returns 0 with the ifindex at *ifindex, or -1 (logged; *ifindex untouched)
 * for a NULL argument, a refused descriptor or a type without a range
 * (pseudowires, aux lines, VRRP, dynamic interfaces). */
VYN_API int VYNconfig_iface_desc_to_ifindex(const iface_desc *desc, uint32_t *ifindex);

/* The interface of an ifindex. desc is first set to the unset descriptor.
 * Returns 0, or -1 (logged; desc unset) when no range holds the ifindex or
 * the interface it names would be refused by
 * VYNconfig_iface_desc_is_valid_strict (e.g. a port beyond the board's
 * ports), so that every success reads back to the same ifindex. */
VYN_API int VYNconfig_iface_ifindex_to_desc(uint32_t ifindex, iface_desc *desc);

/* The range that holds ifindex: its type (for sub-interfaces and QinQ
 * interfaces the exact type) into *type, and the range's first and last
 * ifindex into range[0] and range[1] (for sub-interfaces and QinQ
 * interfaces the shared range 100001-46742942 or 50000001-452260064).
 * Returns 0, or -1 with nothing written: for a NULL argument (logged), and
 * for an ifindex that no range holds (not logged). */
VYN_API int VYNconfig_iface_type_and_ifindex_range_get_by_ifindex(int32_t ifindex, uint8_t *type, uint32_t range[2]);

/* 1 when ifindex lies in 1..2000008169 and VYNconfig_iface_ifindex_to_desc
 * would convert it, else 0. Writes no line of its own. */
VYN_API int VYNconfig_iface_ifindex_is_valid(int32_t ifindex);

/* The long display name of the interface of ifindex into str (size bytes,
 * at least VYN_IFACE_DISPLAY_NAME_SIZE). Returns 0, or -1 (logged). */
VYN_API int VYNconfig_iface_ifindex_to_desc_str(int32_t ifindex, char *str, size_t size);

/* The configuration path of the interface of ifindex into path (size
 * bytes). Returns 0, or -1 (logged). */
VYN_API int VYNconfig_iface_ifindex_to_reflection_path(int32_t ifindex, char *path, size_t size);

/* The ifindex of an interface named by its display name (any form) or, failing
 * that, by its kernel interface name. Returns 0 with *ifindex, or -1
 * (logged; *ifindex untouched). */
VYN_API int VYNconfig_iface_ifname_to_ifindex(const char *name, uint32_t *ifindex);

/* One row of the ranges display table: an interface type, the range of its
 * ifindexes (empty when last is below first) and whether the type may be
 * configured on this board (VYNconfig_iface_type_is_allowed). */
typedef struct ifindex_range_row {
    uint8_t type;
    uint32_t last;
    uint32_t first;
    uint32_t allowed; /* 1 or 0 */
} ifindex_range_row;

/* One row of the offsets display table: a sub-interface type and its
 * parent offset beside the QinQ type of the same family and its offset
 * (qinq_type -1 and qinq_offset 0 on the rows without one). */
typedef struct ifindex_offsets_row {
    int8_t sub_type;
    uint32_t sub_offset;
    int8_t qinq_type;
    uint32_t qinq_offset;
} ifindex_offsets_row;

/* The ranges display table: every range of the plan in plan order except
 * those of the system types (host ports, host channels, VLANs), the shared
 * sub-interface and QinQ ranges each split into one row per type with the
 * ifindexes its parents take. Built on the first call and kept for the
 * process; the library owns it. Stores the table and its row count and
 * returns 0, or -1 (logged; nothing stored) for a NULL argument. */
VYN_API int VYNconfig_ifindex_ranges_table_get(const ifindex_range_row **table, uint32_t *row_num);

/* The offsets display table, ten rows, kept as above. Returns 0, or -1
 * (logged; nothing stored) for a NULL argument or when a sub-interface type
 * and the QinQ type beside it are not of one family with one offset. */
VYN_API int VYNconfig_ifindex_offsets_table_get(const ifindex_offsets_row **table, uint32_t *row_num);

/* The first sub-interface ifindex (100001) and the first QinQ ifindex
 * (50000001). */
VYN_API uint32_t VYNconfig_ifindex_subs_min_get(void);
VYN_API uint32_t VYNconfig_ifindex_qinqs_min_get(void);

/* ---- Port and channel tables ---------------------------------------------
 * The daemons keep one record per port and one per port-channel in arrays
 * of their own record type. The library needs only the record size and the
 * byte offset of the record's index: an unsigned 32-bit number in host byte
 * order (any alignment), the port index or port-channel index of the stack
 * (VYNconfig_iface_port_to_desc, VYNconfig_iface_trunk_to_desc). Records are
 * ordered by the descriptor of their index in list order
 * (VYNconfig_compare_desc); an index that names no interface logs a line
 * and orders as the unset descriptor. */

/* Sorts n records of size bytes at base in place (stable). Returns 0, or -1
 * for a NULL base, a record too small for its index at idx_offset, or no
 * memory for the sort's scratch (the array is then left as it was). */
VYN_API int VYNconfig_interfaces_port_sort(void *base, size_t n, size_t size, size_t idx_offset);
VYN_API int VYNconfig_interfaces_trunk_sort(void *base, size_t n, size_t size, size_t idx_offset);

/* The record of a sorted array whose descriptor equals key, or NULL (also
 * for NULL base or key and a bad layout). The result points into base. */
VYN_API void *VYNconfig_interfaces_port_bsearch_by_desc(const void *base, const iface_desc *key, size_t n,
                                                        size_t size, size_t idx_offset);
VYN_API void *VYNconfig_interfaces_trunk_bsearch_by_desc(const void *base, const iface_desc *key, size_t n,
                                                         size_t size, size_t idx_offset);

/* Reads a spanning-tree port priority: exactly one of "0", "16", ... "240".
 * Returns 0 with the number at *priority, or -1: *priority = -1 for any
 * other text, untouched for a NULL argument. */
VYN_API int VYNconfig_interfaces_stp_priority_parse(const char *data, int *priority);

/* Words of the port settings. Each returns a constant string; a number
 * without a word logs a line and gives "unknown". */
VYN_API const char *VYNconfig_interfaces_global_monitor_mode_stringize(int mode);   /* 1 network, 2 monitor-only */
/* 1 src-dst-mac, 2 src-dst-ip-port, 3 src-dst-mac-ip, 4 src-dst-ip, 5 src-dst-mac-ip-port */
VYN_API const char *VYNconfig_interfaces_load_balance_stringize(int load_balance);
/* 1 auto, 2 10M, 3 100M, 4 1000M, 5 10G, 6 25G, 7 40G, 8 50G, 9 100G */
VYN_API const char *VYNconfig_interfaces_port_speed_stringize(int speed);
VYN_API const char *VYNconfig_interfaces_port_duplex_stringize(int duplex);         /* 1 full, 2 half, 3 auto */
VYN_API const char *VYNconfig_interfaces_port_lacp_timeout_stringize(int timeout);  /* 1 short, 2 long */
/* 1 force-false, 2 force-true, 3 auto */
VYN_API const char *VYNconfig_interfaces_port_stp_admin_p2p_stringize(int p2p);
VYN_API const char *VYNconfig_interfaces_port_channel_mode_stringize(int mode);     /* 1 on, 2 auto */
/* 0 invalid, 1 routerport, 2 switchport, 4 hybrid */
VYN_API const char *VYNconfig_interfaces_port_port_mode_stringize(int mode);
VYN_API const char *VYNconfig_interfaces_switchport_mode_stringize(int mode);       /* 1 general, 2 e1 */
/* 1 all, 2 tagged-only, 3 untagged-only */
VYN_API const char *VYNconfig_interfaces_switchport_frame_types_stringize(int frame_types);

/* The port modes of a set (1 routerport, 2 switchport, 4 hybrid; other
 * bits ignored) joined by ", " in that order, or "invalid" for none. The
 * text lives in one process-wide buffer that the next call overwrites; the
 * caller frees nothing. */
VYN_API const char *VYNconfig_interfaces_port_modes_stringize(uint32_t modes);

/* ---- Interface ranges and iterators ------------------------------------------
 * A range text names many interfaces at once: comma-separated pieces, each
 *
 *   - one interface by its display name: "gi1/0/3", "vlan 10";
 *   - a first interface and a last value after "-": "gi1/0/1-4" (ports 1 to
 *     4), "vlan 10-12", "gi1/0/1.100-105" (vids of sub-interfaces),
 *     "gi1/0/1.100.10-12" (inner vids of QinQ interfaces), "e1 1/0/1-5" or
 *     "e1 1/0/1-1/5/1" (E1 slots 0 to 5); the last value may not be below the
 *     first one nor above the type's limit;
 *   - numbers only, read as the type of the piece before: "vlan 1-5,10,20-30";
 *   - a kind word and "all" or "local": every interface of the kind.
 *     Ethernet ports and host ports span 1 to the board's count of the kind,
 *     on stack units 1 to 4 ("all") or on this device's unit only ("local");
 *     a kind the board lacks is refused. "physical" walks every Ethernet
 *     kind (gigabit, 10G, 25G, 40G, 50G, 100G, oob) unit by unit;
 *     "port-channel" spans channels 1 to 12 without a unit and
 *     "range-port-channel" channels 1 to 12 of stack units 1 to 4 ("all") or
 *     of this unit ("local"). vlan spans vids 1 to 4094; serial lines 1 to
 *     the board's count on this unit; e1 slots 0 to 12 of units 1 to 4 (or
 *     of this unit); the tunnel and logical kinds (bridge, gre, vti, l2tpv3,
 *     ip4ip4, lt, pptp, pppoe, l2tp, openvpn, wireguard, softgre, loopback,
 *     multilink, service-port, modem) span 1 to the type's maximum number
 *     (VYNconfig_iface_max_number_get), whether they exist or not.
 *     Pseudowires ("pseudowire", "pw"; "dypseudowire", "dypw") are the kernel
 *     interfaces named pw<N> (dynamic ones dypw<N>) that carry a pseudowire
 *     alias ("<word> <id> <neighbour>"), in increasing N.
 *
 * The iterator cuts the caller's text up in place (strtok_r) and keeps a
 * pointer into it: the text must stay alive and untouched while the
 * iterator is used. A malformed piece ends the iteration; no piece is
 * skipped. The record is a plain value that may be copied. */

typedef struct iface_iterator {
    int32_t is_valid;   /* 1 while on a descriptor; anything else: the end */
    int32_t is_all;     /* 1 while an "all" piece is walked */
    int32_t is_local;   /* 1 while a "local" piece is walked */
    uint32_t piece;     /* internal: how the piece is walked; 0 at each piece */
    uint32_t position;  /* internal: kernel walk position; 0 at each piece */
    iface_desc current; /* the descriptor the iterator stands on */
    iface_desc last;    /* the last descriptor of the piece (unset while
                           pseudowires are taken from the kernel) */
    char *rest;         /* the unread remainder, inside the caller's text */
} iface_iterator;

/* Starts it on the first descriptor of range, which is modified in place.
 * Returns 0 when it stands on a descriptor, 1 for an empty or NULL range
 * and -1 (logged) for a malformed first piece; in both latter cases it is
 * the end iterator (every field cleared). -1 for a NULL it. */
VYN_API int VYNconfig_iface_it_begin(iface_iterator *it, char *range);

/* 1 unless it stands on a descriptor (also for NULL), else 0. */
VYN_API int VYNconfig_iface_it_is_end(const iface_iterator *it);

/* The descriptor it stands on (inside it), or NULL (check line) for a NULL
 * or ended iterator. */
VYN_API iface_desc *VYNconfig_iface_it_get(iface_iterator *it);

/* Steps to the next descriptor: within the piece, else onto the next
 * piece. Returns 0 on a new descriptor, 1 when the text is exhausted (also
 * for an iterator already at its end) and -1 (logged) for a malformed
 * piece or a NULL it; at 1 and -1 the iterator is at its end. */
VYN_API int VYNconfig_iface_it_next(iface_iterator *it);

/* A list of descriptors: a 32-bit count, most significant byte first,
 * followed by that many 9-byte descriptors. */
typedef struct iface_desc_list {
    unsigned char count[4];
    /* followed by count iface_desc records */
} iface_desc_list;

static inline uint32_t iface_desc_list_get_count(const iface_desc_list *l) { return vyn_be32_get(l->count); }
static inline void iface_desc_list_set_count(iface_desc_list *l, uint32_t n) { vyn_be32_set(l->count, n); }
/* The descriptors of the list, right after the count. */
static inline iface_desc *iface_desc_list_descs(iface_desc_list *l)
{
    return (iface_desc *)(void *)((unsigned char *)l + sizeof l->count);
}
static inline const iface_desc *iface_desc_list_descs_const(const iface_desc_list *l)
{
    return (const iface_desc *)(const void *)((const unsigned char *)l + sizeof l->count);
}

/* Folds the descriptors of descs into the shortest range text that the
 * iterator reads back, into str (size bytes): display names (short form
 * when short_form is nonzero) sorted by type, unit and display order, each
 * run of consecutive interfaces as its first name, "-" and its last value,
 * joined by "," (", " when blank is nonzero). Duplicates are printed once;
 * an empty list gives the empty text. The list is not changed. Returns 0,
 * or 1 (logged; str untouched) for a NULL argument, a descriptor without a
 * display name or a text that does not fit. */
VYN_API int VYNconfig_iface_desc_range_stringize(const iface_desc_list *descs, int short_form, int blank, char *str,
                                                 size_t size);

VYN_END_DECLS

#endif
