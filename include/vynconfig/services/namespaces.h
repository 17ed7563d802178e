/*
 * Namespace and VRF walks: work done once in every VRF's network namespace
 * (the files under "/var/run/netns/", resolved under VYN_SYSROOT when it is
 * set) and once in the default one, and a walk over the VRF names of a
 * configuration table.
 *
 * Switching namespaces moves the calling thread; run a walk from one thread
 * at a time.
 */
#ifndef VYNCONFIG_SERVICES_NAMESPACES_H
#define VYNCONFIG_SERVICES_NAMESPACES_H

#include "vynconfig/foundation.h"

VYN_BEGIN_DECLS

/* The entries of a VRF table, and the room for a VRF's name. */
#define VYN_VRF_TABLE_ENTRIES 32
#define VYN_VRF_NAME_SIZE 756

/* One VRF of a configuration (774 bytes): in use when bit 0 of flags (its
 * 14th byte) is set; its name from the 19th byte. */
#define VYN_VRF_IN_USE 0x01u
typedef struct vrf_table_entry {
    unsigned char head[13];
    unsigned char flags;
    unsigned char reserved[4];
    char name[VYN_VRF_NAME_SIZE];
} vrf_table_entry;

/* A configuration's VRF table. */
typedef struct vrf_table {
    vrf_table_entry entries[VYN_VRF_TABLE_ENTRIES];
} vrf_table;

/* Calls cb(arg) inside each named namespace (names beginning with "." and
 * those that are the default namespace are skipped), in directory order,
 * then once more in the default namespace. The walk through the named ones
 * stops at the first that cannot be entered or whose callback returns
 * nonzero (logged). Returns the default namespace's callback result (0 or
 * its nonzero result, logged), or -1 for a NULL callback, when the thread
 * cannot return to the default namespace (logged; the callback then does
 * not run there), or when the directory exists but cannot be opened or read
 * to its end (logged with the reason; the callback still runs in the
 * default namespace, but named ones may have been missed). */
VYN_API int VYNconfig_foreach_namespace(int (*cb)(void *arg), void *arg);

/* Calls cb with the name of each entry in use, in table order (a name that
 * fills its whole field is cut to VYN_VRF_NAME_SIZE - 1 characters). 0, the
 * first nonzero callback result (logged; the walk stops), or -1 for NULL. */
VYN_API int VYNconfig_foreach_vrf_name(const vrf_table *vrfs, int (*cb)(const char *name));

VYN_END_DECLS

#endif
