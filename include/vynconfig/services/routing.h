/*
 * The routing daemon's control client: the daemon takes commands on a
 * UNIX-domain stream socket, one per routing instance, and answers in lines
 * that begin with a four-digit status ("0000" greets, "1007" answers a route
 * query).
 *
 * Sockets: "/usr/var/run/routing.ctl" for the default instance,
 * "/var/vrfs/<vrf>/usr/var/run/routing.ctl" for a VRF (resolved under
 * VYN_SYSROOT when it is set). Waits for the daemon are bounded by
 * VYN_ROUTING_WAIT_S seconds each.
 */
#ifndef VYNCONFIG_SERVICES_ROUTING_H
#define VYNCONFIG_SERVICES_ROUTING_H

#include "vynconfig/interfaces.h"

#include <vynconfig/platform/network.h>

#include <stddef.h>

VYN_BEGIN_DECLS

/* Longest a single wait for the daemon (to be readable or writable) lasts. */
#define VYN_ROUTING_WAIT_S 5

/* Connects to the daemon of vrf_name (NULL: the default instance) and reads
 * its greeting. 0 with the non-blocking socket in *fd (the caller closes
 * it); -1 when the path does not fit in 108 bytes, vrf_name is not a single
 * path component, the daemon cannot be reached or greets with anything but
 * "0000" (nothing left open). */
VYN_API int VYNconfig_routing_server_connect(int *fd, const char *vrf_name);

/* Writes the whole of cmd, waiting while the socket is full. 0, or -1 on an
 * error (a closed peer included; no SIGPIPE is raised) or NULL cmd. */
VYN_API int VYNconfig_routing_server_send_cmd(int fd, const char *cmd);

/* Reads one reply line into line (size bytes): up to and with its newline,
 * up to the end of the stream, or size - 1 bytes; always terminated. 0; -1
 * on a read error, when nothing arrives for VYN_ROUTING_WAIT_S seconds, or
 * for NULL line or size 0. */
VYN_API int VYNconfig_routing_server_get_answer_line(int fd, char *line, size_t size);

/* Reads and drops what the daemon has sent so far. 0 at the end of the
 * stream, else the errno that stopped the reading (EAGAIN when all was
 * read). */
VYN_API int VYNconfig_routing_server_clear_answer(int fd);

/* The interface that the route to target leaves by, into *dev. Asks up to
 * attempts times ("show route for <target>"), waiting wait_s seconds between
 * attempts and calling wait_cb (when not NULL) before each second of it.
 * 0, or -1 when no attempt gets a "1007" reply, the reply names no "dev "
 * followed by a word and a blank, or the word is not an interface name. */
VYN_API int VYNconfig_routing_server_get_route_dev(network_ip_address target, const char *vrf_name, int attempts,
                                                   int wait_s, void (*wait_cb)(void), iface_desc *dev);

VYN_END_DECLS

#endif
