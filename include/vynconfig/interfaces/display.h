/*
 * libVYNconfig interfaces: reading interface names, display names and configuration paths.
 * vynconfig/interfaces.h includes every interfaces header.
 */
#ifndef VYNCONFIG_INTERFACES_DISPLAY_H
#define VYNCONFIG_INTERFACES_DISPLAY_H

#include "vynconfig/interfaces/types.h"

#include <stddef.h>
#include <stdint.h>

VYN_BEGIN_DECLS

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

VYN_END_DECLS

#endif
