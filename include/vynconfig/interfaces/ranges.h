/*
 * libVYNconfig interfaces: interface ranges and iterators.
 * vynconfig/interfaces.h includes every interfaces header.
 */
#ifndef VYNCONFIG_INTERFACES_RANGES_H
#define VYNCONFIG_INTERFACES_RANGES_H

#include "vynconfig/interfaces/types.h"

#include <stddef.h>
#include <stdint.h>
#include <string.h>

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
    uint32_t piece;     /* how the piece is walked; 0 at each piece. Its
                           second byte is the step within a run (below) */
    uint32_t position;  /* kernel walk position, or the last value of the
                           stepped field on a unit; 0 at each piece */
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

/* is_end, get and the step within a run, asked on every step of a walk,
 * are also compiled into the caller, so that most steps make no call. The
 * results and lines are those of the exported functions; their addresses,
 * and a name in parentheses, (VYNconfig_iface_it_next)(it), are the
 * exported functions themselves.
 *
 * is_end and get: whether it stands on a descriptor is its is_valid word;
 * only a NULL or ended iterator goes to the exported function (for its
 * check line).
 *
 * The step within a run: while a piece steps one of the 16-bit fields of
 * the current descriptor by one (vid, innervid or number), the second byte
 * of the piece word names that field, as its offset in iface_desc plus 1,
 * and the position word holds the field's last value on this unit. A step
 * below that value is the field plus one; every other step (the end of
 * the run, the next unit, kind or piece, a piece that steps no such field,
 * which leaves the byte 0) is the exported function's. */
#define VYN_IFACE_IT_RUN_FIELD(it) (((it)->piece >> 8) & 0xffu)
static inline int vyn_iface_it_is_end_inline(const iface_iterator *it)
{
    return it == NULL || it->is_valid != 1;
}
static inline iface_desc *vyn_iface_it_get_inline(iface_iterator *it)
{
    return it != NULL && it->is_valid == 1 ? &it->current : (VYNconfig_iface_it_get)(it);
}
/* The step within a run, when it changes the field's low byte alone (as
 * all but one step in 256 do): 1 when taken, 0 when the step is left to
 * the exported function. The byte is raised through the four bytes that
 * end with it, all inside the descriptor (the stepped fields lie at
 * offsets 3 to 8), read and written as one 32-bit word: most processors
 * hand a word just stored to the next step's read sooner than a byte or
 * a 16-bit half. */
static inline int vyn_iface_it_run_step(iface_iterator *it)
{
    static const unsigned char last_byte_one[4] = {0, 0, 0, 1};
    const uint32_t at = VYN_IFACE_IT_RUN_FIELD(it) - 1; /* the field's offset */
    unsigned char *field;
    uint32_t word, one;
    if (it->is_valid != 1 || at - 2 > sizeof(iface_desc) - 4)
        return 0; /* no run (byte 0), or a byte naming no 16-bit field */
    field = (unsigned char *)&it->current + at;
    if (vyn_be16_get(field) >= it->position || field[1] == 0xff)
        return 0;
    memcpy(&word, field - 2, sizeof word);
    memcpy(&one, last_byte_one, sizeof one);
    word += one;
    memcpy(field - 2, &word, sizeof word);
    return 1;
}
static inline int vyn_iface_it_next_inline(iface_iterator *it)
{
    return it != NULL && vyn_iface_it_run_step(it) ? 0 : (VYNconfig_iface_it_next)(it);
}
/* VYNconfig_iface_it_is_end, compiled into the caller. */
#define VYNconfig_iface_it_is_end(it) vyn_iface_it_is_end_inline(it)
/* VYNconfig_iface_it_get, compiled into the caller. */
#define VYNconfig_iface_it_get(it) vyn_iface_it_get_inline(it)
/* VYNconfig_iface_it_next, its step within a run compiled into the caller. */
#define VYNconfig_iface_it_next(it) vyn_iface_it_next_inline(it)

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

VYN_END_DECLS

#endif
