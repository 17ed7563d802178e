/*
 * libVYNconfig interfaces: the port and channel tables.
 * vynconfig/interfaces.h includes every interfaces header.
 */
#ifndef VYNCONFIG_INTERFACES_PORTS_H
#define VYNCONFIG_INTERFACES_PORTS_H

#include "vynconfig/interfaces/types.h"

#include <stddef.h>
#include <stdint.h>

VYN_BEGIN_DECLS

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

VYN_END_DECLS

#endif
