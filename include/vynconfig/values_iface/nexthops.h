/*
 * libVYNconfig typed values: the next hop of a static route. The interface
 * kind carries the interface descriptor, so this header builds on
 * <vynconfig/interfaces.h>. <vynconfig/values_iface.h> includes it.
 */
#ifndef VYNCONFIG_VALUES_IFACE_NEXTHOPS_H
#define VYNCONFIG_VALUES_IFACE_NEXTHOPS_H

#include "vynconfig/interfaces.h"

#include <vynconfig/platform/network.h>

#include <stddef.h>
#include <stdint.h>

VYN_BEGIN_DECLS

/* The kinds of a route next hop, with the member of the record each uses. */
enum route_nexthop_type {
    ROUTE_NEXTHOP_TYPE_NONE = 0,
    ROUTE_NEXTHOP_TYPE_UNICAST = 1,     /* "unicast": address */
    ROUTE_NEXTHOP_TYPE_INTERFACE = 2,   /* "interface": iface */
    ROUTE_NEXTHOP_TYPE_BLACKHOLE = 3,   /* "blackhole" */
    ROUTE_NEXTHOP_TYPE_UNREACHABLE = 4, /* "unreachable" */
    ROUTE_NEXTHOP_TYPE_PROHIBIT = 5,    /* "prohibit" */
    ROUTE_NEXTHOP_TYPE_WAN = 6          /* "wan": wlb_rule */
};

/* 56 bytes: the kind, an address, a descriptor (three reserved bytes
 * after it, kept zero) and a WAN load-balance rule number. */
typedef struct route_nexthop {
    uint32_t type;
    network_ip_address address;
    iface_desc iface;
    unsigned char reserved[3];
    int32_t wlb_rule;
} route_nexthop;

/* Kind 0, no address, the unset descriptor, rule -1. 0, or -1 for NULL. */
VYN_API int VYNconfig_init_route_nexthop(route_nexthop *nh);

/* 1 for unicast with a valid address, interface with a descriptor that is
 * not unset, and the kinds 3-6; else 0 (also for NULL). */
VYN_API int VYNconfig_route_nexthop_is_valid(const route_nexthop *nh);

/* 0 when the 56 bytes are equal, else memcmp's sign; -1 for NULL. */
VYN_API int VYNconfig_route_nexthop_cmp(const route_nexthop *a, const route_nexthop *b);

/* The kind of a word ("unicast" ... "wan"), or 0 with "unknown route
 * nexthop type: '%s'" (also for NULL). */
VYN_API uint32_t VYNconfig_route_nexthop_type_parse(const char *word);

/* The word of nh's kind, or "unknown" (also for NULL). */
VYN_API const char *VYNconfig_route_nexthop_type_stringize(const route_nexthop *nh);

/* Reads the part that the kind already set in nh carries: an address for
 * unicast ("network_ip_parse_address failed for '%s'"), an interface
 * display name for interface ("VYNconfig_iface_parse_desc failed for
 * '%s'"), a signed 32-bit rule number for wan ("Wan rule parse failed for
 * '%s'"); blackhole, unreachable and prohibit need no text (it may be
 * NULL). 0, or -1 (nh untouched) on failure and for any other kind. */
VYN_API int VYNconfig_route_via_nexthop_parse(const char *str, route_nexthop *nh);

/* Print the part the kind carries into str (size bytes): the address, the
 * interface's long display name, the rule number. 0, or -1 when nh is of
 * another kind, for NULL, or when the text does not fit. */
VYN_API int VYNconfig_route_nexthop_address_stringize(const route_nexthop *nh, char *str, size_t size);
VYN_API int VYNconfig_route_nexthop_interface_stringize(const route_nexthop *nh, char *str, size_t size);
VYN_API int VYNconfig_route_nexthop_wlb_rule_stringize(const route_nexthop *nh, char *str, size_t size);

VYN_END_DECLS

#endif
