/* The firmware's netlink interface library: the kernel's network interfaces,
 * read over rtnetlink in the network namespace of the calling thread. */
#ifndef VYN_NLAPI_H
#define VYN_NLAPI_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Room for a kernel interface name with its terminator. */
#define NLAPI_IFNAME_SIZE 16
/* Room for a kernel interface alias with its terminator (the kernel keeps at
 * most 255 characters). */
#define NLAPI_IFALIAS_SIZE 256

/* One kernel interface. The name comes first; callers rely on that. */
typedef struct nlapi_interface {
    char name[NLAPI_IFNAME_SIZE];   /* NUL-terminated */
    int index;                      /* kernel interface index, above 0 */
    unsigned int flags;             /* IFF_* flags of <net/if.h> */
    char alias[NLAPI_IFALIAS_SIZE]; /* NUL-terminated; empty when there is none */
} nlapi_interface;

/* Every interface of the kernel, in increasing index order.
 * Returns 0 with *interfaces pointing at an array of *count records that the
 * caller releases with free() (NULL when *count is 0). Returns -1 with errno
 * set and both outputs unchanged on failure (null argument, netlink error,
 * out of memory). */
int nlapi_get_interfaces(nlapi_interface **interfaces, size_t *count);

/* The interface named name (its name or one of its alternative names).
 * Returns 0 with the whole record overwritten; the record's name is the
 * interface's own name, which differs from name when name is an alternative
 * name. Returns -1 with errno set and the record unchanged when an argument is
 * null, name is empty or too long (EINVAL), no such interface exists (ENODEV)
 * or the kernel cannot be asked. */
int nlapi_get_interface_by_name(const char *name, nlapi_interface *interface);

#ifdef __cplusplus
}
#endif

#endif
