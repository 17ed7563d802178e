/*
 * libVYNconfig bit sets: the bit field record and its primitive operations.
 *
 * A bit field is a 16-bit bit count `cnt` followed at once by the storage
 * bytes, ((cnt - 1) / 8) + 1 of them. Bit i (0 <= i < cnt) lives in byte
 * i / 8 under the mask 1 << (i % 8): bit 0 is the least significant bit of
 * byte 0, bit 8 the least significant bit of byte 1. `cnt` is a plain native
 * integer; the storage bytes mean the same on every host whatever its byte
 * order. A field whose `cnt` is 0 is refused by every operation that checks
 * the count.
 *
 * The spare high bits of the last byte belong to the stored text form: the
 * whole-byte operations (set_all, not_bits) set them and parse stores what the
 * text holds there; the emptiness tests look only at bits below `cnt`.
 *
 * The record is owned by the caller and no operation allocates. `bf` itself
 * holds only the count; a field with storage is declared with VYN_BF_DECLARE
 * and handed to the operations through its `base` member:
 *
 *     typedef VYN_BF_DECLARE(timeslots, 32) timeslots;
 *     timeslots ts = VYN_BF_INIT(32);        // cnt 32, every bit clear
 *     VYNconfig_bf_base_set_bit(&ts.base, 5);
 *     if (ts.field.bytes[0] & 0x20) ...      // the same bit, read directly
 *
 * Results: operations that do work return 0 for success and -1 for failure;
 * every NULL argument and every refused count or bit writes one check line to
 * the system log.
 */
#ifndef VYNCONFIG_BITSETS_H
#define VYNCONFIG_BITSETS_H

#include "vynconfig/foundation.h"

#include <stddef.h>
#include <stdint.h>

VYN_BEGIN_DECLS

/* The record's head: the bit count. The storage bytes follow it directly
 * (at byte offset 2), inside the object that VYN_BF_DECLARE gives. */
typedef struct bf {
    uint16_t cnt;
} bf;

/* Storage bytes of a field of nbits bits (nbits >= 1). */
#define VYN_BF_SIZE(nbits) (((nbits) + 7) / 8)

/* A record type with room for nbits bits: `field` names the count and the
 * bytes, `base` is the same record seen as a `bf` for the operations. The
 * result can be embedded in other records and arrays like any union. */
#define VYN_BF_DECLARE(tag, nbits)                                                              \
    union tag {                                                                                 \
        struct {                                                                                \
            uint16_t cnt;                                                                       \
            unsigned char bytes[VYN_BF_SIZE(nbits)];                                            \
        } field;                                                                                \
        bf base;                                                                                \
    }

/* Initialiser of a VYN_BF_DECLARE record: cnt = nbits, every byte 0. */
#define VYN_BF_INIT(nbits) { { (uint16_t)(nbits), { 0 } } }

/* ---- Size and count ------------------------------------------------------- */

/* Number of storage bytes; -1 for NULL or cnt 0. */
VYN_API int VYNconfig_bf_base_size(const bf *bf);

/* The bit count; -1 for NULL. */
VYN_API int VYNconfig_bf_base_cnt(const bf *bf);

/* ---- One bit ----------------------------------------------------------------
 * bit must lie in 0..cnt-1; a negative or too large bit, a cnt of 0 or NULL
 * is refused and the field is left as it was. */

/* Sets the bit. 0, or -1. */
VYN_API int VYNconfig_bf_base_set_bit(bf *bf, int bit);

/* 1 if the bit is set, 0 if clear, -1 on error. */
VYN_API int VYNconfig_bf_base_get_bit(const bf *bf, int bit);

/* Clears the bit. 0, or -1. */
VYN_API int VYNconfig_bf_base_clear_bit(bf *bf, int bit);

/* ---- Whole field --------------------------------------------------------- */

/* Every storage byte 0. 0, or -1 for NULL; a cnt of 0 succeeds and does
 * nothing. */
VYN_API int VYNconfig_bf_base_clear_all(bf *bf);

/* Every storage byte 0xff, spare high bits included. 0, or -1 for NULL; a cnt
 * of 0 succeeds and does nothing. */
VYN_API int VYNconfig_bf_base_set_all(bf *bf);

/* data_old := data_old OR data_new, byte by byte; data_new is not changed.
 * 0, or -1 for NULL, a cnt of 0 or counts that differ. */
VYN_API int VYNconfig_bf_base_or_bits(bf *data_old, const bf *data_new);

/* data_old := data_old AND data_new, byte by byte; as or_bits otherwise. */
VYN_API int VYNconfig_bf_base_and_bits(bf *data_old, const bf *data_new);

/* Every storage byte inverted, spare high bits included. 0, or -1 for NULL
 * or cnt 0. */
VYN_API int VYNconfig_bf_base_not_bits(bf *bf);

/* ---- Hexadecimal text form ------------------------------------------------
 * The stored form of a field: each storage byte, byte 0 first, as two
 * lower-case hex digits; a 12-bit field with bits 0 and 9 set is "0102". */

/* 2 * size + 1: the length of the text plus its NUL; -1 for NULL or cnt 0. */
VYN_API int VYNconfig_bf_base_get_hex_str_size(const bf *bf);

/* Writes the text form and its NUL into data (size bytes). 0, or -1 for NULL,
 * cnt 0 or a buffer smaller than VYNconfig_bf_base_get_hex_str_size; data is
 * not touched on failure. */
VYN_API int VYNconfig_bf_base_stringize(const bf *bf, char *data, size_t size);

/* Reads a text form into the storage bytes, byte 0 first, two digits (either
 * case) per byte. A trailing odd digit is ignored, and bytes past the text
 * keep their contents: clear the field first for a fresh value. An empty text
 * succeeds and changes nothing. 0, or -1 for NULL, cnt 0, a text longer than
 * 2 * size characters or a pair that is not two hex digits; the field is left
 * as it was on failure. */
VYN_API int VYNconfig_bf_base_parse(bf *bf, const char *hex_str);

/* ---- Emptiness -------------------------------------------------------------
 * Only bits 0..cnt-1 count, never the spare high bits; a field of cnt 0 holds
 * no bit and so is both empty and filled. 0 for NULL. */

/* 1 if no bit below cnt is set, else 0. */
VYN_API int VYNconfig_bf_base_is_empty(const bf *bf);

/* 1 if every bit below cnt is set, else 0. */
VYN_API int VYNconfig_bf_base_is_filled(const bf *bf);

/* Beware the name: this does NOT count set bits. It returns the number of
 * bit positions 1..cnt-1, that is cnt - 1 (0 for cnt 0), whatever the bits
 * hold; position 0 is never counted. 0 for NULL. Kept as it is for callers
 * that rely on it; to count set bits, walk the field with get_bit. */
VYN_API int VYNconfig_bf_base_active_bits_count(const bf *bf);

/* ==== Set types ===========================================================
 * Fixed-width fields with their own text and JSON forms. Each type has a
 * parse_refattr (set cnt to the type's width, clear, read a text), a
 * serialize (add the text form as one JSON string named ref_attr_name to the
 * caller's object parent) and a deserialize (read that string back; another
 * item type logs "Bad json type, json type = %d"). The caller owns every JSON
 * tree; nothing returned needs freeing. Records are declared with the
 * typedefs below and passed as &rec.base. */

struct cJSON;
struct iface_desc;

/* The bit counts of the fixed-width sets. */
#define VYN_BF_VLAN_CNT 4094
#define VYN_BF_E1_TIMESLOTS_CNT 32
#define VYN_BF_L2PROTO_FORWARD_CNT 16
#define VYN_BF_ALARMS_CNT 102
#define VYN_BF_SWITCHPORT_CNT 524

/* The fixed-width sets, each a bf head and its bytes, passed to the
 * functions below as &set.base. VLANs 1-4094. */
typedef VYN_BF_DECLARE(bf_vlans, VYN_BF_VLAN_CNT) bf_vlans;
/* E1 timeslots 0-31. */
typedef VYN_BF_DECLARE(bf_e1_timeslots, VYN_BF_E1_TIMESLOTS_CNT) bf_e1_timeslots;
/* Layer-2 protocols forwarded. */
typedef VYN_BF_DECLARE(bf_l2proto_forward, VYN_BF_L2PROTO_FORWARD_CNT) bf_l2proto_forward;
/* Alarm codes 0-101. */
typedef VYN_BF_DECLARE(bf_alarms, VYN_BF_ALARMS_CNT) bf_alarms;
/* Switchport members. */
typedef VYN_BF_DECLARE(bf_switchport, VYN_BF_SWITCHPORT_CNT) bf_switchport;

/* ---- VLAN sets: bit i is VLAN id i + 1 (ids 1..4094) ---------------------- */

/* Writes the ids as ascending comma-separated runs, "1-3,5" (a run of two is
 * "1-2"), with separator written after each comma when it is not 0 ("1-3, 5"
 * for ' '). The buffer is cleared first; an empty set gives "". 1 on
 * success; -1 for NULL, cnt 0 or a text that does not fit with its NUL (str
 * is then left empty). */
VYN_API int VYNconfig_bf_vlan_stringize(const bf *bf, char *str, size_t size, char separator);

/* Sets the bit of every VLAN that an interface range text names (see
 * VYNconfig_iface_it_begin): "vlan 1-5,7", "vlan10,vlan 12-13", "vlan all".
 * The text is not modified. The bits already set stay set. 1 on success,
 * also for a text of blanks only; -1 for NULL, a malformed text, a text of
 * empty pieces (","), an interface that is not a VLAN or an id outside
 * 1..4094 (logged), with the bits set so far left set. */
VYN_API int VYNconfig_bf_vlan_parse(bf *bf, const char *str);

/* cnt := 4094, clear, parse. 0, or -1 (logged). */
VYN_API int VYNconfig_bf_vlans_parse_refattr(const char *str, bf *bf);

/* JSON text "vlan " and the set ("vlan 1-5,7"). 0, or -1 (parent unchanged). */
VYN_API int VYNconfig_bf_vlans_serialize(struct cJSON *parent, const char *ref_attr_name, const bf *bf);

/* Reads what serialize wrote, through parse_refattr; the text "vlan " of an
 * empty set reads back as the empty set. 0, or -1. */
VYN_API int VYNconfig_bf_vlans_deserialize(const struct cJSON *parent, const char *ref_attr_name, bf *bf);

/* 1 when 1 <= vid <= 4094 and its bit is set, else 0. */
VYN_API int VYNconfig_bf_vlan_is_set_VID(const bf *bf, int vid);

/* Sets the bit of vid: the result of VYNconfig_bf_base_set_bit for 1 <= vid
 * <= 4094; otherwise a check line and 0, with nothing set. */
VYN_API int VYNconfig_bf_vlan_set_VID(bf *bf, int vid);

/* 1 when no VLAN other than VLAN 1 is set (VLAN 1 alone counts as empty),
 * else 0; 0 for NULL. */
VYN_API int VYNconfig_bf_vlan_is_empty(const bf *bf);

/* Number of set ids (bits below cnt); -1 for NULL. */
VYN_API int VYNconfig_bf_vlan_count(const bf *bf);

/* ---- E1 timeslot sets: bit i is timeslot i (0..31) ------------------------ */

/* The list iterator: state is 1 while it stands on a value (cur), last is the
 * end of the current a-b item and rest the unread list (inside the caller's
 * text, which is not modified). */
typedef struct timeslot_it {
    int state;
    int cur;
    int last;
    const char *rest;
} timeslot_it;

/* Stands on the first value of a list "1-15,17,20-31" (items joined by ",",
 * each "a" or "a-b" with decimal a <= b). A NULL or malformed list gives an
 * ended iterator (state 0). 0 when it stands on a value, else -1; -1 and
 * nothing else for a NULL it. */
VYN_API int VYNconfig_timeslot_it_begin(timeslot_it *it, const char *list);

/* 1 unless state is 1 (also for NULL). */
VYN_API int VYNconfig_timeslot_it_is_end(const timeslot_it *it);

/* Steps to the next value: 0 when it stands on one, 1 at the end of the list,
 * -1 on a malformed item or NULL; the iterator has ended on 1 and -1. */
VYN_API int VYNconfig_timeslot_it_next(timeslot_it *it);

/* The timeslots in the VLAN form without separator ("1-15,17-31"). 1 on
 * success (an empty set gives ""); -1 for NULL, cnt 0 or a buffer too small
 * (str left empty). */
VYN_API int VYNconfig_bf_e1_timeslots_stringize(const bf *bf, char *str, size_t size);

/* Reads "timeslots <list>": the keyword, blanks, then one word of at most
 * 511 characters that the iterator walks; every value must be 1..31 and sets
 * its bit. 1 on success; -1 otherwise, with the bits set so far left set. */
VYN_API int VYNconfig_bf_e1_timeslots_parse(bf *bf, const char *str);

/* cnt := 32, clear, parse. 0, or -1 (logged). */
VYN_API int VYNconfig_bf_e1_timeslots_parse_refattr(const char *str, bf *bf);

/* JSON text "timeslots " and the set. 0, or -1 (parent unchanged). */
VYN_API int VYNconfig_bf_e1_timeslots_serialize(struct cJSON *parent, const char *ref_attr_name, const bf *bf);

/* Reads what serialize wrote, through parse_refattr; the text "timeslots " of
 * an empty set reads back as the empty set. 0, or -1. */
VYN_API int VYNconfig_bf_e1_timeslots_deserialize(const struct cJSON *parent, const char *ref_attr_name, bf *bf);

/* 1 when 0 <= ts < 32 and its bit is set, else 0. */
VYN_API int VYNconfig_bf_e1_timeslots_is_set_TIMESLOT(const bf *bf, int ts);

/* 1 when timeslots 1..31 are set and timeslot 0 is clear, else 0. */
VYN_API int VYNconfig_bf_e1_timeslots_is_default(const bf *bf);

/* ---- Layer-2 protocol forward sets ------------------------------------------
 * Bit 0 "stp", 2 "lacp", 3 "pnac", 14 "lldp", 4..13 and 15 "R4".."RD", "RF";
 * bit 1 has no word and is set by no token. */

/* "all" when every bit but bit 1 is set; otherwise the words of the set
 * bits in bit order joined by one space ("stp lldp"; "" when empty). 0, or
 * -1 for NULL, cnt 0 or a buffer too small (str left empty). 52 bytes always
 * suffice. */
VYN_API int VYNconfig_bf_l2proto_forward_stringize(const bf *bf, char *str, size_t size);

/* A text that begins with "all" sets every bit but bit 1. Otherwise each word
 * (split at spaces) is "stp", "lacp", "pnac", "lldp" or "R" and a hex bit
 * number below 16 other than 1, and sets its bit; a word given twice sets it
 * once. 0; -1 for NULL or a word that is none of these (the bits set so far
 * stay set). */
VYN_API int VYNconfig_bf_l2proto_forward_parse(bf *bf, const char *str);

/* cnt := 16, clear, parse. 0, or -1 (logged with the text). */
VYN_API int VYNconfig_bf_l2proto_forward_parse_refattr(const char *str, bf *bf);

/* JSON text: the stringized set. 0, or -1 (parent unchanged). */
VYN_API int VYNconfig_bf_l2proto_forward_serialize(struct cJSON *parent, const char *ref_attr_name, const bf *bf);

/* Reads what serialize wrote, through parse_refattr. 0, or -1. */
VYN_API int VYNconfig_bf_l2proto_forward_deserialize(const struct cJSON *parent, const char *ref_attr_name,
                                                     bf *bf);

/* Bit i of the set as bit i of the result (storage byte 0 low, byte 1 high);
 * 0 for NULL. */
VYN_API unsigned int VYNconfig_bf_l2proto_forward_to_uint(const bf *bf);

/* ---- Alarm sets: bit i is alarm code i (codes of the alarm library) ------ */

/* Clears the set, then sets the bit of every ","-separated alarm name that
 * the alarm library knows and supports; other names are skipped. 0, or -1
 * for NULL or cnt 0. */
VYN_API int VYNconfig_bf_alarms_parse_by_codes_str(bf *bf, const char *codes_str);

/* Reads one alarm name into *code. 0, or -1 (logged; *code unchanged). */
VYN_API int VYNconfig_bf_alarms_parse_refattr(const char *str, int *code);

/* Adds the names of the set codes joined by "," under ref_attr_name, and
 * those of codes 40, 42, 43, 52 and 53 that are set but not operated under
 * "inactive"; a list that is empty is not added (an empty set adds nothing).
 * 0, or -1 (logged). */
VYN_API int VYNconfig_bf_alarms_serialize(struct cJSON *parent, const char *ref_attr_name, const bf *bf);

/* cnt := 102, then parse_by_codes_str of the string under ref_attr_name.
 * 0, or -1. */
VYN_API int VYNconfig_bf_alarms_deserialize(const struct cJSON *parent, const char *ref_attr_name, bf *bf);

/* ---- Switchport sets: members of the switch of a switch-based board ------
 * Bits 0..511 are switch port numbers: the Ethernet ports, host ports and
 * the service port have the bit of their switch port in the switch daemon's
 * ports map (VYNinterfaces_switchd_ports_map_get). Bits 512..523 are
 * port-channels 1..12: port-channel n has bit 511 + n. Only interfaces of
 * this device's stack unit can be members: the ports map numbers ports as on
 * unit 1, and a set names them on this device's unit. On a board without a
 * switch only port-channels can be members. */

/* Sets the bit of every interface that an interface range text names (see
 * VYNconfig_iface_it_begin): "gi1/0/1-4,te1/0/2,port-channel 1-3",
 * "gigabitethernet local". The text is not modified; the bits already set
 * stay set. 0 on success, also for a text of blanks only; -1 for NULL, a
 * malformed text, a text of empty pieces (",") or an interface that cannot
 * be a member (logged "not supported the interface '%s'" with its name:
 * another kind, a port of another unit, a port missing from the ports map),
 * with the bits set so far left set. */
VYN_API int VYNconfig_bf_switchport_parse(bf *bf, const char *range);

/* cnt := 524, clear, then parse the text, after a leading "RANGE " when it
 * has one. 0, or -1 (logged). */
VYN_API int VYNconfig_bf_switchport_parse_refattr(const char *str, bf *bf);

/* Writes the members as one range text of short names in the order of
 * VYNconfig_iface_desc_range_stringize (Ethernet and host ports, then
 * port-channels, then the service port): "gi1/0/1-4,te1/0/2,po1-3,sp1"
 * (", " between pieces when blank is nonzero); an empty set gives "". 0 on
 * success; -1 (logged, str left empty when size > 0) for NULL, size 0, cnt
 * 0, a set port bit that the board's ports map does not name, or a text
 * that does not fit with its NUL. */
VYN_API int VYNconfig_bf_switchport_stringize(const bf *bf, char *str, size_t size, int blank);

/* JSON text: the stringized set (at most 511 characters). 0, or -1 (logged;
 * parent unchanged). */
VYN_API int VYNconfig_bf_switchport_serialize(struct cJSON *parent, const char *ref_attr_name, const bf *bf);

/* Reads what serialize wrote, through parse_refattr. 0, or -1 (logged). */
VYN_API int VYNconfig_bf_switchport_deserialize(const struct cJSON *parent, const char *ref_attr_name, bf *bf);

/* 1 when the bit of the interface desc names is set, 0 when it is clear;
 * -1 (logged) for NULL, an unset desc ("desc is invalid"), an interface that
 * cannot be a member or a bit at or above the set's cnt. */
VYN_API int VYNconfig_bf_switchport_is_set_desc(const bf *bf, const struct iface_desc *desc);

VYN_END_DECLS

#endif
