/*
 * libVYNconfig interfaces: kernel interface names, the units map, the interface value and pseudowire names.
 * vynconfig/interfaces.h includes every interfaces header.
 */
#ifndef VYNCONFIG_INTERFACES_NAMES_H
#define VYNCONFIG_INTERFACES_NAMES_H

#include "vynconfig/interfaces/types.h"

#include <stddef.h>
#include <stdint.h>

VYN_BEGIN_DECLS

/* ---- Kernel interface names -----------------------------------------------
 * The name under which an interface exists in the operating system (at most
 * 15 characters: gi1_5, po2.64.c8, vlan.100, gre_3 ...), the units map
 * through which a stack learns on which unit an interface lives, the
 * interface value record of the configuration, and the text forms of
 * pseudowire names. */

/* Room for a kernel interface name with its NUL. */
#define VYN_IFNAME_SIZE 16

/* Writes the kernel name of desc into ifname (VYN_IFNAME_SIZE bytes).
 * Returns 0, or -1 (ifname untouched) for a NULL argument, a type without a
 * kernel name (host ports and channels, service ports, serial and aux
 * lines, pseudowires, lt_l3vpn, values outside 0..55) or a name longer
 * than 15 characters. */
VYN_API int VYNconfig_iface_desc_to_ifname(const iface_desc *desc, char *ifname);

/* The kernel name of desc, or "unsupported_type_<type>_<unit>_<number>_<vid>"
 * when it has none, in one process-wide 48-byte buffer that each call
 * overwrites (not for two threads at once). NULL for a NULL desc. */
VYN_API const char *VYNconfig_stringize_ifname_static(const iface_desc *desc);

/* 1 when if_name is one of the router's own kernel names (by its
 * beginning: gi.., te.., po.., vti.., gre_.., wg.. ...), 0 when not (eth0,
 * lo, gre0, gretap0, vlan.100, vrrp.1 ...), -1 for NULL. */
VYN_API int VYNconfig_ifname_is_valid(const char *if_name);

/* The units map "/var/cache/interfaces_units_map" lists, one line each,
 * "<name> <type> <number> <unit>". The file is read into memory on first
 * use, kept per process and read again when its identity (device, inode,
 * size, modification time) changes. The file is looked at again at most
 * once per 100 ms of the coarse monotonic clock (at once under another
 * VYN_SYSROOT, and always after a failure), so a lookup within that time
 * makes no system call and a rewrite is seen within it. Safe to call from
 * any thread, also while another process replaces or rewrites the file. A
 * line that is not of the form above is skipped (one line logged when the
 * file is read); a file over 16 MiB is refused.
 *
 * Finds the interface whose type word (short word when short_form is
 * nonzero, else long word) is target_iftype_str and whose number is number,
 * and stores its unit at out_unit. Returns 0 whether found or not (out_unit
 * written only when found; an empty file lists nothing), or -1 (logged,
 * out_unit untouched) for a NULL argument, a file that cannot be read or is
 * too large, or a line before the match whose type has no word. */
VYN_API int VYNconfig_get_unit_from_units_map(const char *target_iftype_str, int number, int *out_unit,
                                              int short_form);

/* Looks up desc's long type word and number in the units map and, when
 * found, replaces desc's unit; else leaves desc as it is. Returns 0, or -1
 * (logged) for a NULL desc, a type without a word, a failed lookup or a unit
 * that does not fit the unit byte. */
VYN_API int VYNconfig_update_desc_unit_from_units_map(iface_desc *desc);

/* The interface value of the configuration: a 32-bit type code (most
 * significant byte first) in bytes 0-3, then from byte 9 either a 32-bit
 * index or number (most significant byte first) or a whole descriptor, as
 * the type code says:
 *
 *   54 port-channel index       56 port index          71, 73, 120 descriptor
 *   80 E1 index                 82 multilink index     88 modem number (1-based)
 *   94 L2TPv3 index             96 L2TP index          98 GRE index
 *   100 IPv4-in-IPv4 index      102 VTI index          104 logical tunnel index
 *   106 PPTP index              108 PPPoE index        110 OpenVPN index
 *   152 bridge index
 *
 * Bytes 4-8 are not read here. 18 bytes, alignment 1. */
typedef struct iface_value {
    unsigned char type[4];
    unsigned char reserved[5];
    unsigned char payload[9];
} iface_value;

static inline uint32_t iface_value_get_type(const iface_value *v) { return vyn_be32_get(v->type); }
static inline void iface_value_set_type(iface_value *v, uint32_t code) { vyn_be32_set(v->type, code); }
static inline void iface_value_set_index(iface_value *v, uint32_t idx) { vyn_be32_set(v->payload, idx); }
static inline void iface_value_set_desc(iface_value *v, const iface_desc *d)
{
    const unsigned char *b = (const unsigned char *)d;
    size_t i;
    for (i = 0; i < sizeof v->payload; ++i)
        v->payload[i] = b[i];
}

/* Converts the interface value o into desc with the per-kind conversion
 * its type code names (the descriptor starts unset, so fields a conversion
 * does not write are those of the unset descriptor). Returns 0, or -1
 * (logged; desc untouched) for a NULL argument, an unknown type code or an
 * index the conversion refuses. */
VYN_API int VYNconfig_iface_to_desc(const iface_value *o, iface_desc *desc);

/* The kernel name of the interface value o, written into dst
 * (VYN_IFNAME_SIZE bytes). Returns dst, or NULL (logged) on any failure. */
VYN_API char *VYNconfig_iface_to_ifname(const iface_value *o, char *dst);

/* As VYNconfig_iface_to_ifname, into one process-wide buffer that each call
 * clears and overwrites (not for two threads at once). Returns the buffer,
 * or NULL on failure. */
VYN_API const char *VYNconfig_iface_to_ifname_static(const iface_value *o);

/* Pseudowires (types 49 and 51) are named "<word> <id> <neighbour>", e.g.
 * "pseudowire 100 10.0.0.1"; the interface-name parser reads them as
 * "<word> <id>_<neighbour>". */

/* Writes the name of the pseudowire desc into pw_name (size bytes), with
 * the short type word when short_form is nonzero. Returns 0, or -1 (logged;
 * pw_name may hold a cut text) for a NULL argument, a type without a word
 * or a name that does not fit. */
VYN_API int VYNconfig_iface_desc_to_pw_name(const iface_desc *desc, int short_form, char *pw_name, size_t size);

/* Reads a pseudowire name "<word> <id> <neighbour>" (fields apart by white
 * space; the word at most 12 characters, the id a 32-bit number, the
 * address at most 15 characters; text after the address is not read) into
 * desc through the interface-name parser. Returns 0, or -1 (logged) for a
 * NULL argument, a name without the three fields or one the parser
 * refuses. */
VYN_API int VYNconfig_iface_pw_name_to_desc(const char *pw_name, iface_desc *desc);

/* Splits the kernel interface alias of a pseudowire at its first blank:
 * the first word into pw_type (pw_type_size bytes), the rest of the text
 * into pw_ids (pw_ids_size bytes). Returns 0, or 1 (one check line) for a
 * NULL argument or zero size, an alias longer than 255 characters, an alias
 * without a word or without text after it, or a part that does not fit;
 * the outputs may then hold a cut text. */
VYN_API int VYNconfig_pw_ifalias_parse(const char *ifalias, char *pw_type, size_t pw_type_size, char *pw_ids,
                                       size_t pw_ids_size);

VYN_END_DECLS

#endif
