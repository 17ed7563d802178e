/*
 * libVYNconfig typed values: ranges of unsigned 32-bit numbers and the
 * iterator over comma-separated lists of them ("1-4,7,10-12").
 *
 * This header stands on its own (the interfaces header uses the record for
 * the board's fibre port ranges); <vynconfig/values.h> includes it.
 */
#ifndef VYNCONFIG_VALUES_RANGES_H
#define VYNCONFIG_VALUES_RANGES_H

#include "vynconfig/foundation.h"

#include <stddef.h>
#include <stdint.h>

VYN_BEGIN_DECLS

/* An unsigned range of numbers, first to last inclusive: 8 bytes, both in
 * the host's byte order (uint32_range_bswap turns them around). */
typedef struct uint32_range {
    uint32_t first;
    uint32_t last;
} uint32_range;

/* Longest text of a range with its NUL: "4294967295-4294967295". */
#define VYN_UINT32_RANGE_STRLEN 22

/* Reads "N" (the range [N, N]) or "N-M": decimal numbers of 1 to 4294967295
 * without sign or blanks, M not below N. Returns 0, or -1 with range
 * untouched: "invalid range: %s" for an empty text, "can't parse range: %s"
 * for a text that is not such numbers (a 0 or a number past 32 bits
 * included), "invalid range" when M is below N. */
VYN_API int uint32_range_parse(const char *str, uint32_range *range);

/* Prints "N" when first equals last, else "N-M", into str (size bytes).
 * Returns 0, or -1: "cannot stringize range" when the text and its NUL do
 * not fit (str then holds the empty text when size is not 0). */
VYN_API int uint32_range_stringize(const uint32_range *range, char *str, size_t size);

/* The same text in one process-wide buffer that the next call overwrites;
 * NULL for a NULL range. */
VYN_API const char *uint32_range_stringize_static(const uint32_range *range);

/* 1 when first <= value <= last, else 0; 0 for NULL. */
VYN_API int uint32_range_value_in_range(const uint32_range *range, uint32_t value);

/* 1 when the two ranges share at least one number, else 0; 0 for NULL. */
VYN_API int uint32_range_overlap(const uint32_range *a, const uint32_range *b);

/* Turns the byte order of both numbers around (for a peer of the other
 * byte order). 0, or -1 for NULL. */
VYN_API int uint32_range_bswap(uint32_range *range);

/* ---- Walking a list of ranges --------------------------------------------
 * A list is ranges as uint32_range_parse reads them joined by ","; the
 * iterator stands on one range at a time (not one number):
 *
 *     uint32_range_iterator it;
 *     for (VYNconfig_uint32_range_it_begin(&it, list); !VYNconfig_uint32_range_it_is_end(&it);
 *          VYNconfig_uint32_range_it_next(&it))
 *         use(VYNconfig_uint32_range_it_get(&it));
 *
 * A piece that does not parse (an empty one included) ends the walk, with
 * the parser's line. The iterator keeps a pointer into the caller's list,
 * which must stay alive and unchanged while it is used; the list itself is
 * never written. 40 bytes on a 32-bit target (48 with 64-bit pointers). */
typedef struct uint32_range_iterator {
    int32_t is_valid;                  /* 1 while on a range; anything else: the end */
    uint32_range range;                /* the range it stands on */
    char str[VYN_UINT32_RANGE_STRLEN]; /* that range printed */
    char *rest;                        /* the unread rest of the list, after the "," */
} uint32_range_iterator;

/* Starts it on the first range of list. Returns 0 on a range, 1 for an
 * empty or NULL list and -1 for a malformed first piece; in both latter
 * cases it is the end iterator (every field cleared). -1 for a NULL it. */
VYN_API int VYNconfig_uint32_range_it_begin(uint32_range_iterator *it, char *list);

/* 1 unless it stands on a range (also for NULL), else 0. */
VYN_API int VYNconfig_uint32_range_it_is_end(const uint32_range_iterator *it);

/* The range it stands on (inside it), or NULL (check line) for a NULL or
 * ended iterator. */
VYN_API uint32_range *VYNconfig_uint32_range_it_get(uint32_range_iterator *it);

/* Steps to the next range. 0 on a range; 1 at the end of the list (also
 * for an iterator already at its end); -1 for a malformed piece or a NULL
 * it. At 1 and -1 the iterator is the end iterator. */
VYN_API int VYNconfig_uint32_range_it_next(uint32_range_iterator *it);

VYN_END_DECLS

#endif
