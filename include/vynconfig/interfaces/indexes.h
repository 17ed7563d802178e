/*
 * libVYNconfig interfaces: descriptors to array indexes and back, and the parents of sub-interfaces.
 * vynconfig/interfaces.h includes every interfaces header.
 */
#ifndef VYNCONFIG_INTERFACES_INDEXES_H
#define VYNCONFIG_INTERFACES_INDEXES_H

#include "vynconfig/interfaces/types.h"

#include <stddef.h>
#include <stdint.h>

VYN_BEGIN_DECLS

/* ---- Descriptor to array index -------------------------------------------
 * Daemons keep per-interface state in arrays indexed from 0. Each function
 * returns desc's index in the array of its kind, or -1 when desc is NULL,
 * of another type, on a slot other than 0 (where the kind has no slots) or
 * numbered outside the kind's range:
 *
 *   vti 0-499, loopback 0-31, l2tp 0-9, l2tpv3 0-499, gre 0-3199,
 *   softgre 0-8168, ip4ip4 0-499, lt 0-127, pptp/pppoe/openvpn 0-9,
 *   wireguard 0-15, bridge 0-499, multilink 0-3, modem 0-9: number - 1;
 *   ovpn, ra_wireguard, ppp 0-15: number;
 *   e1_link 0-51: (unit - 1) * 13 + slot + number - 1.
 */
VYN_API int VYNconfig_iface_desc_to_vti(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_loopback(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_l2tp(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_l2tpv3(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_gre(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_softgre(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_ip4ip4(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_lt(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_pptp(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_pppoe(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_openvpn(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_wireguard(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_bridge(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_e1_link(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_multilink(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_modem(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_ovpn(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_ra_wireguard(const iface_desc *desc);
VYN_API int VYNconfig_iface_desc_to_ppp(const iface_desc *desc);

/* The VLAN id (1-4094) of a VLAN interface, or 4095 on any failure. */
VYN_API uint16_t VYNconfig_iface_desc_get_vid(const iface_desc *desc);
/* The VLAN's index, vid - 1 (0-4093), or -1. */
VYN_API int VYNconfig_iface_desc_to_vlan(const iface_desc *desc);

/* ---- Ports and port-channels of the stack ----------------------------------
 * Ports of up to four units share one index space of 4 x 17: unit 1 holds
 * 0-16, unit 2 17-33 and so on; within a unit the port kinds follow one
 * another in the order gigabit, 10G, 25G, 40G, 50G, 100G, oob, host ports,
 * each taking as many places as the board has ports of that kind.
 * Port-channels of units 0-4 share one index space of 5 x 12. The board's
 * counts are read on every call. */

/* The port or port-channel index of a port (types 0-7) or port-channel,
 * without a range check, or -1 for any other type or NULL. */
VYN_API int VYNconfig_iface_get_idx(const iface_desc *desc);
/* The port index (0-67) of a port on units 1-4, or -1. Only the total is
 * bounded: a number beyond the unit's ports names a port of the next unit. */
VYN_API int VYNconfig_iface_desc_to_port(const iface_desc *desc);
/* The port index within its unit (0-16), or -1. */
VYN_API int VYNconfig_iface_desc_to_per_unit_port(const iface_desc *desc);
/* The port-channel index (0-59), or -1 (always for a host channel). */
VYN_API int VYNconfig_iface_desc_to_trunk(const iface_desc *desc);
/* The channel number within its unit (1-12), or 61 on any failure. */
VYN_API int VYNconfig_iface_desc_get_trunk_num(const iface_desc *desc);
/* The port-channel index within its unit (0-11), or -1. */
VYN_API int VYNconfig_iface_desc_to_per_unit_trunk_idx(const iface_desc *desc);

/* ---- Array index to descriptor -------------------------------------------
 * Each function checks desc and its argument's range, fills desc and
 * returns 0, or returns -1 with desc untouched. Those marked "type and
 * number" write only the type and number bytes (and "vid" the vid), so start
 * from iface_desc_make(IFACE_TYPE_UNSET); the others also set unit 0, slot 0
 * and vid 4095, and those marked "all" innervid 4095 as well. */
VYN_API int VYNconfig_iface_vlan_to_desc(int vid, iface_desc *desc);          /* 1-4094, number 0, vid */
VYN_API int VYNconfig_iface_vti_to_desc(int idx, iface_desc *desc);           /* 0-499 */
VYN_API int VYNconfig_iface_loopback_to_desc(int idx, iface_desc *desc);      /* 0-31 */
VYN_API int VYNconfig_iface_l2tp_to_desc(int idx, iface_desc *desc);          /* 0-9 */
VYN_API int VYNconfig_iface_lt_to_desc(int idx, iface_desc *desc);            /* 0-127 */
VYN_API int VYNconfig_iface_pptp_to_desc(int idx, iface_desc *desc);          /* 0-9 */
VYN_API int VYNconfig_iface_pppoe_to_desc(int idx, iface_desc *desc);         /* 0-9 */
VYN_API int VYNconfig_iface_openvpn_to_desc(int idx, iface_desc *desc);       /* 0-9 */
VYN_API int VYNconfig_iface_multilink_to_desc(int idx, iface_desc *desc);     /* 0-3 */
VYN_API int VYNconfig_iface_l2tpv3_to_desc(int idx, iface_desc *desc);        /* 0-499, type and number */
VYN_API int VYNconfig_iface_gre_to_desc(int idx, iface_desc *desc);           /* 0-3199, type and number */
VYN_API int VYNconfig_iface_softgre_to_desc(int idx, iface_desc *desc);       /* 0-8168, type and number */
VYN_API int VYNconfig_iface_ip4ip4_to_desc(int idx, iface_desc *desc);        /* 0-499, type and number */
VYN_API int VYNconfig_iface_bridge_to_desc(int idx, iface_desc *desc);        /* 0-499, type and number */
VYN_API int VYNconfig_iface_modem_to_desc(int idx, iface_desc *desc);         /* 0-9, type and number */
VYN_API int VYNconfig_iface_wireguard_to_desc(int idx, iface_desc *desc);     /* 0-15, all */
VYN_API int VYNconfig_iface_ra_wireguard_to_desc(int idx, iface_desc *desc);  /* 0-15, all, number idx */
/* Unit idx / 13 + 1, slot idx % 13, number 1 (0-51). */
VYN_API int VYNconfig_iface_e1_link_to_desc(int idx, iface_desc *desc);
VYN_API int VYNconfig_iface_vrrp_vrid_to_desc(int vrrp_vrid, iface_desc *desc);   /* 1-255, all */
VYN_API int VYNconfig_iface_number_port_channel_to_desc(int number, iface_desc *desc); /* 1-60, all */
/* This device's host port (unit from its stack unit id, number 1). */
VYN_API int VYNconfig_iface_local_host_port_to_desc(iface_desc *desc);
/* Port-channel of unit idx / 12, number idx % 12 + 1 (0-59), all. */
VYN_API int VYNconfig_iface_trunk_to_desc(int idx, iface_desc *desc);
/* The port of a port index (0-67) on this board, all. On failure after the
 * range check desc is left unset apart from its unit. */
VYN_API int VYNconfig_iface_port_to_desc(int idx, iface_desc *desc);
/* Soft-GRE sub-interface idx + 1 (0-8168) . vid (1-4094); only type, vid and
 * number are written. */
VYN_API int VYNconfig_iface_softgre_sub_to_desc(int idx, int vid, iface_desc *desc);
/* The sub-interface vid (1-4094) of a port (an Ethernet port, not a host
 * port) or port-channel index. */
VYN_API int VYNconfig_iface_port_sub_to_desc(int idx, int vid, iface_desc *desc);
VYN_API int VYNconfig_iface_trunk_sub_to_desc(int idx, int vid, iface_desc *desc);

/* The port-channel that a member port's channel group (1-60) refers to,
 * found in the switch daemon's trunk table: two 32-bit words, then 60
 * pointers to trunk entries (NULL or not in use: skipped; byte 4 bit 0 in
 * use, bytes 9-12 the port-channel index, most significant first). A
 * channel of the wanted unit or of unit 0 matches; the wanted unit is given,
 * or that of a port index. desc becomes the port-channel (type, unit,
 * number channel_group). Returns 0, or -1 when nothing matches (desc then
 * unset) or on a bad argument or entry. */
VYN_API int VYNconfig_iface_channel_group_to_desc_by_unit(const void *trunks, int channel_group, int unit,
                                                          iface_desc *desc);
VYN_API int VYNconfig_iface_channel_group_to_desc_by_idx(const void *trunks, int channel_group, int port_idx,
                                                         iface_desc *desc);

/* ---- Parents ---------------------------------------------------------------
 * parent_desc must hold a copy of the child on entry (it may be the child
 * record itself); both must have slot 0. Return 1 on success, -1 on
 * failure. */
/* Sub-interface (11-20) to its port, port-channel, soft-GRE or GRE tunnel. */
VYN_API int VYNconfig_iface_sub_desc_to_parent_desc(const iface_desc *sub_desc, iface_desc *parent_desc);
/* QinQ interface (21-28) to its port or port-channel. */
VYN_API int VYNconfig_iface_qinq_desc_to_parent_desc(const iface_desc *qinq_desc, iface_desc *parent_desc);
/* QinQ interface (21-28) to its sub-interface (outer vid kept). */
VYN_API int VYNconfig_iface_qinq_desc_to_sub_parent_desc(const iface_desc *qinq_desc, iface_desc *parent_desc);
/* The array index of a sub-interface's parent: its port or port-channel
 * index, or its soft-GRE or GRE tunnel index; -1 on failure. */
VYN_API int VYNconfig_iface_desc_to_parent_sub(const iface_desc *desc);
/* The port or port-channel index of a QinQ interface's parent, or -1. */
VYN_API int VYNconfig_iface_desc_to_parent_qinq(const iface_desc *desc);

/* The position of desc in the shared sub-interface table (16838 entries of
 * 1663 bytes from byte 9; byte 4 bit 0 of an entry: in use; byte 9: its
 * descriptor), or -1. The search stops at the first entry not in use. A
 * process-wide hint (no lock) remembers the last position found. */
VYN_API int VYNconfig_iface_desc_to_tunnel_sub(const iface_desc *desc, const void *subs);

/* @@ board port maps */

VYN_END_DECLS

#endif
