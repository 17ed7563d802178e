/*
 * libVYNconfig typed values: IP sources, where a protocol takes its address
 * from (update sources, router ids): an address, a dotted-decimal
 * identifier, an interface or a name. The interface form carries the
 * interface descriptor, so this header builds on <vynconfig/interfaces.h>.
 * <vynconfig/values_iface.h> includes it.
 */
#ifndef VYNCONFIG_VALUES_IFACE_SOURCES_H
#define VYNCONFIG_VALUES_IFACE_SOURCES_H

#include "vynconfig/interfaces.h"
#include "vynconfig/values.h"

#include <vynconfig/platform/network.h>

#include <stddef.h>
#include <stdint.h>

VYN_BEGIN_DECLS

struct cJSON;

/* The kinds of an IP source, with the member of the record each uses. */
enum ip_source_type {
    IP_SOURCE_TYPE_NONE = 0,        /* not set */
    IP_SOURCE_TYPE_ADDRESS = 1,     /* value.address */
    IP_SOURCE_TYPE_DOT_DECIMAL = 2, /* value.id */
    IP_SOURCE_TYPE_IFACE = 3,       /* value.iface */
    IP_SOURCE_TYPE_NAME = 4         /* value.name */
};

/* Room for a name and its NUL. */
#define VYN_IP_SOURCE_NAME_SIZE 36

/* Room for the text of every source with its NUL (stringize's minimum). */
#define VYN_IP_SOURCE_STRLEN 48

/* A 32-bit type (enum ip_source_type) and a 36-byte value: 40 bytes. */
typedef struct ip_source {
    uint32_t type;
    union {
        network_ip_address address;
        dot_decimal id;
        iface_desc iface;
        char name[VYN_IP_SOURCE_NAME_SIZE];
        unsigned char bytes[36];
    } value;
} ip_source;

/* Type 0, value cleared. 0, or -1 for NULL. */
VYN_API int VYNconfig_init_ip_source(ip_source *src);

/* The type; 0 for NULL. */
VYN_API uint32_t VYNconfig_ip_source_get_type(const ip_source *src);

/* 1 when the value is valid for its type: an address that
 * network_ip_address_is_valid accepts, a dotted-decimal value that is a
 * valid router id, a descriptor that is not unset, a name that is not
 * empty (and ends within the field). 0 for type 0, other types and NULL. */
VYN_API int VYNconfig_ip_source_is_valid(const ip_source *src);

/* Valid and an address, interface or name. */
VYN_API int VYNconfig_ip_source_is_valid_update_source(const ip_source *src);

/* Valid and a dotted-decimal value or interface. */
VYN_API int VYNconfig_ip_source_is_valid_router_id(const ip_source *src);

/* 1 when both have the same type and the same value: addresses equal (or
 * both not valid), dotted-decimal values equal, descriptors naming the same
 * interface, names equal; two sources of type 0 are always equal. 0
 * otherwise (also for two sources of an unknown type) and for NULL (check
 * lines "l", "r"). */
VYN_API int VYNconfig_ip_source_eq(const ip_source *l, const ip_source *r);

/* 1 when src equals a freshly initialised source. */
VYN_API int VYNconfig_ip_source_is_default(const ip_source *src);

/* Prints a valid source into str: the address, the dotted-decimal value,
 * the interface's long display name or the name. size must be at least
 * VYN_IP_SOURCE_STRLEN (else -1 without a line). 0, or -1: "invalid ip
 * source", or the failed printer's line. */
VYN_API int VYNconfig_ip_source_stringize(const ip_source *src, char *str, size_t size);

/* As VYNconfig_ip_source_stringize; returns str, or NULL on failure. */
VYN_API char *VYNconfig_ip_stringize_source(char *str, const ip_source *src, size_t size);

/* Adds to parent, under attr, the object {"type": <number>, "value":
 * <text>}. 0, or -1 with parent unchanged. */
VYN_API int VYNconfig_serialize_ip_source(struct cJSON *parent, const char *attr, const ip_source *src);

/* Reads a source from such an object (members in any order). 0, or -1 with
 * src initialised: a missing or mistyped member, an unknown type, a value
 * that does not parse for its type, or a name that does not fit. */
VYN_API int VYNconfig_deserialize_ip_source(const struct cJSON *object, ip_source *src);

VYN_END_DECLS

#endif
