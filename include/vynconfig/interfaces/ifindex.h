/*
 * libVYNconfig interfaces: the interface index tables.
 * vynconfig/interfaces.h includes every interfaces header.
 */
#ifndef VYNCONFIG_INTERFACES_IFINDEX_H
#define VYNCONFIG_INTERFACES_IFINDEX_H

#include "vynconfig/interfaces/types.h"

#include <stddef.h>
#include <stdint.h>

VYN_BEGIN_DECLS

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
 * to, unless that number lies in the range of another kind (gi1/0/5.10 on a
 * board with 16 gigabit ports would get te1/0/1.10's 116386): such an
 * interface has no ifindex, so that no two interfaces share one. The unit takes no part: an ifindex read back gets this device's stack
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

/* The ifindex of desc, which must pass VYNconfig_iface_desc_is_valid_strict
 * and whose number must not fall in another kind's range ("ifindex of '%s'
 * is outside the numbering plan (%u is that of '%s')").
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

VYN_END_DECLS

#endif
