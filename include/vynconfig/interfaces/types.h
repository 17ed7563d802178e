/*
 * libVYNconfig interfaces: the interface types, the descriptor, its type queries, predicates and orders.
 * vynconfig/interfaces.h includes every interfaces header.
 */
#ifndef VYNCONFIG_INTERFACES_TYPES_H
#define VYNCONFIG_INTERFACES_TYPES_H

#include "vynconfig/foundation.h"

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
        // The value, most significant byte first, written as one piece.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        const uint16_t be = (uint16_t)(v >> 8 | v << 8);
#else
        const uint16_t be = v;
#endif
        __builtin_memcpy(bytes, &be, sizeof be);
        return *this;
    }
};
typedef struct vyn_be16 vyn_be16_field;
#else
typedef unsigned char vyn_be16_field[2];
#endif

/* The interface descriptor: 9 bytes, laid out as above. */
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

/* 1 when desc's unit is 0; 0 otherwise and for NULL (logged). */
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

VYN_END_DECLS

#endif
