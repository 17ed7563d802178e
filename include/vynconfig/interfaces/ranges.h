/*
 * libVYNconfig interfaces: interface ranges and iterators.
 * vynconfig/interfaces.h includes every interfaces header.
 */
#ifndef VYNCONFIG_INTERFACES_RANGES_H
#define VYNCONFIG_INTERFACES_RANGES_H

#include "vynconfig/interfaces/types.h"

#include <stddef.h>
#include <stdint.h>

VYN_BEGIN_DECLS

/* ---- Interface ranges and iterators ------------------------------------------
 * A range text names many interfaces at once: comma-separated pieces, each
 *
 *   - one interface by its display name: "gi1/0/3", "vlan 10";
 *   - a first interface and a last value after "-": "gi1/0/1-4" (ports 1 to
 *     4), "vlan 10-12", "gi1/0/1.100-105" (vids of sub-interfaces),
 *     "gi1/0/1.100.10-12" (inner vids of QinQ interfaces), "e1 1/0/1-5" or
 *     "e1 1/0/1-1/5/1" (E1 slots 0 to 5); the last value may not be below the
 *     first one nor above the type's limit;
 *   - numbers only, read as the type of the piece before: "vlan 1-5,10,20-30";
 *   - a kind word and "all" or "local": every interface of the kind.
 *     Ethernet ports and host ports span 1 to the board's count of the kind,
 *     on stack units 1 to 4 ("all") or on this device's unit only ("local");
 *     a kind the board lacks is refused. "physical" walks every Ethernet
 *     kind (gigabit, 10G, 25G, 40G, 50G, 100G, oob) unit by unit;
 *     "port-channel" spans channels 1 to 12 without a unit and
 *     "range-port-channel" channels 1 to 12 of stack units 1 to 4 ("all") or
 *     of this unit ("local"). vlan spans vids 1 to 4094; serial lines 1 to
 *     the board's count on this unit; e1 slots 0 to 12 of units 1 to 4 (or
 *     of this unit); the tunnel and logical kinds (bridge, gre, vti, l2tpv3,
 *     ip4ip4, lt, pptp, pppoe, l2tp, openvpn, wireguard, softgre, loopback,
 *     multilink, service-port, modem) span 1 to the type's maximum number
 *     (VYNconfig_iface_max_number_get), whether they exist or not.
 *     Pseudowires ("pseudowire", "pw"; "dypseudowire", "dypw") are the kernel
 *     interfaces named pw<N> (dynamic ones dypw<N>) that carry a pseudowire
 *     alias ("<word> <id> <neighbour>"), in increasing N.
 *
 * The iterator cuts the caller's text up in place (strtok_r) and keeps a
 * pointer into it: the text must stay alive and untouched while the
 * iterator is used. A malformed piece ends the iteration; no piece is
 * skipped. The record is a plain value that may be copied. */

typedef struct iface_iterator {
    int32_t is_valid;   /* 1 while on a descriptor; anything else: the end */
    int32_t is_all;     /* 1 while an "all" piece is walked */
    int32_t is_local;   /* 1 while a "local" piece is walked */
    uint32_t piece;     /* the library's own; 0 at the start of each piece */
    uint32_t position;  /* the library's own; 0 at the start of each piece */
    iface_desc current; /* the descriptor the iterator stands on */
    iface_desc last;    /* the last descriptor of the piece (unset while
                           pseudowires are taken from the kernel) */
    char *rest;         /* the unread remainder, inside the caller's text */
} iface_iterator;

/* Starts it on the first descriptor of range, which is modified in place.
 * Returns 0 when it stands on a descriptor, 1 for an empty or NULL range
 * and -1 (logged) for a malformed first piece; in both latter cases it is
 * the end iterator (every field cleared). -1 for a NULL it. */
VYN_API int VYNconfig_iface_it_begin(iface_iterator *it, char *range);

/* 1 unless it stands on a descriptor (also for NULL), else 0. */
VYN_API int VYNconfig_iface_it_is_end(const iface_iterator *it);

/* The descriptor it stands on (inside it), or NULL (check line) for a NULL
 * or ended iterator. */
VYN_API iface_desc *VYNconfig_iface_it_get(iface_iterator *it);

/* Steps to the next descriptor: within the piece, else onto the next
 * piece. Returns 0 on a new descriptor, 1 when the text is exhausted (also
 * for an iterator already at its end) and -1 (logged) for a malformed
 * piece or a NULL it; at 1 and -1 the iterator is at its end. */
VYN_API int VYNconfig_iface_it_next(iface_iterator *it);

/* The walk in batches, for callers that take many descriptors at once:
 * writes to out the descriptor it stands on and those after it, up to n
 * (at most INT_MAX) in walk order, and moves it past them, onto the next
 * descriptor or to its end, as VYNconfig_iface_it_get and
 * VYNconfig_iface_it_next would one by one. Returns how many it wrote (1
 * to n); 0, writing nothing, when it is at its end; -1 (logged) for a NULL
 * it or out or an n of 0. A step that fails (a malformed piece, or
 * pseudowires the kernel cannot be asked for; logged) ends the iterator
 * with the failure kept: the call returns the count written before it, and
 * the iterator's next step (this call or VYNconfig_iface_it_next) returns
 * -1, once. An addition beyond the documented names. */
VYN_API int VYNconfig_iface_it_next_n(iface_iterator *it, iface_desc *out, size_t n);

/* A list of descriptors: a 32-bit count, most significant byte first,
 * followed by that many 9-byte descriptors. */
typedef struct iface_desc_list {
    unsigned char count[4];
    /* followed by count iface_desc records */
} iface_desc_list;

static inline uint32_t iface_desc_list_get_count(const iface_desc_list *l) { return vyn_be32_get(l->count); }
static inline void iface_desc_list_set_count(iface_desc_list *l, uint32_t n) { vyn_be32_set(l->count, n); }
/* The descriptors of the list, right after the count. */
static inline iface_desc *iface_desc_list_descs(iface_desc_list *l)
{
    return (iface_desc *)(void *)((unsigned char *)l + sizeof l->count);
}
static inline const iface_desc *iface_desc_list_descs_const(const iface_desc_list *l)
{
    return (const iface_desc *)(const void *)((const unsigned char *)l + sizeof l->count);
}

/* Folds the descriptors of descs into the shortest range text that the
 * iterator reads back, into str (size bytes): display names (short form
 * when short_form is nonzero) sorted by type, unit and display order, each
 * run of consecutive interfaces as its first name, "-" and its last value,
 * joined by "," (", " when blank is nonzero). Duplicates are printed once;
 * an empty list gives the empty text. The list is not changed. Returns 0,
 * or 1 (logged; str untouched) for a NULL argument, a descriptor without a
 * display name, a text that does not fit, or no memory. */
VYN_API int VYNconfig_iface_desc_range_stringize(const iface_desc_list *descs, int short_form, int blank, char *str,
                                                 size_t size);

/* The same fold for a caller that sizes str by the text: stores in *needed
 * the bytes the text takes with its terminating NUL and writes it into str
 * when it fits. Returns 0 with the text in str; 2 when size is below
 * *needed, with str untouched and nothing logged (str may be NULL with a
 * size of 0, to ask for the size alone); 1 (logged; *needed 0) for a NULL
 * descs or needed, a NULL str with a size above 0, a descriptor without a
 * display name, or no memory. An addition beyond the documented names. */
VYN_API int VYNconfig_iface_desc_range_stringize_size(const iface_desc_list *descs, int short_form, int blank,
                                                      char *str, size_t size, size_t *needed);

VYN_END_DECLS

#endif
