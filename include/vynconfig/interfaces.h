/*
 * libVYNconfig interfaces: the interface descriptor and everything that
 * names, numbers, orders and converts interfaces.
 */
#ifndef VYNCONFIG_INTERFACES_H
#define VYNCONFIG_INTERFACES_H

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

/* @@ predicates, validity and ordering */

/* @@ per-type indexes and parents */

/* @@ board port maps */

/* ---- Board port maps --------------------------------------------------------
 * What the board this process runs on has in ports. The plan is built from
 * the factory settings on the first call of any function below and kept for
 * the life of the process; when it cannot be built (unknown board family,
 * unreadable factory settings) every call logs "Failed interfaces map init"
 * and returns its empty value. */

/* Number of port maxima: gigabit, 10G, 25G, 40G, 50G, 100G, oob, host
 * ports, serial lines, in this order. */
#define VYN_BOARD_PORT_KINDS 9

/* Copies the nine maxima into ports_max[0..8]. 0, or -1 (ports_max left
 * untouched) for a NULL pointer or a plan that cannot be built. */
VYN_API int VYNinterfaces_ports_max_get(uint32_t *ports_max);

VYN_END_DECLS

#endif
