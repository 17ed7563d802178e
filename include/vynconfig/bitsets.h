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

VYN_END_DECLS

#endif
