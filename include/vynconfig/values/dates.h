/*
 * libVYNconfig typed values: dates and date-time ranges in the local time
 * zone, times of day, bandwidths and counter actions.
 *
 * Dates are the C library's broken-down time (struct tm) read and printed
 * in the local time zone (TZ). The other records are small, caller-owned
 * and laid out the same on every target. <vynconfig/values.h> includes this
 * header.
 */
#ifndef VYNCONFIG_VALUES_DATES_H
#define VYNCONFIG_VALUES_DATES_H

#include "vynconfig/foundation.h"

#include <stddef.h>
#include <stdint.h>
#include <time.h>

/* The moments the date functions take are the C library's time_t, which is
 * 64 bits wide in the library on every target. On a 32-bit target a caller
 * must be compiled as the library is, with -D_FILE_OFFSET_BITS=64
 * -D_TIME_BITS=64 (the pkg-config file and the CMake package give them);
 * built otherwise, this header does not compile. */
#if defined(__cplusplus)
static_assert(sizeof(time_t) == 8, "libVYNconfig takes a 64-bit time_t: compile with -D_FILE_OFFSET_BITS=64 -D_TIME_BITS=64");
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
_Static_assert(sizeof(time_t) == 8, "libVYNconfig takes a 64-bit time_t: compile with -D_FILE_OFFSET_BITS=64 -D_TIME_BITS=64");
#else
/* Before C11: an array of negative size when time_t is not 64 bits. */
typedef char vyn_time_t_must_be_64_bits_compile_with_TIME_BITS_64[sizeof(time_t) == 8 ? 1 : -1];
#endif

VYN_BEGIN_DECLS

/* ---- Dates ------------------------------------------------------------- */

/* The text form that VYNconfig_date_time_parse and the range parser read,
 * as strptime writes it: "13:45:00 25 December 2026". */
#define VYN_DATE_TIME_FORMAT "%H:%M:%S %d %B %Y"

/* Reads date with strptime and VYN_DATE_TIME_FORMAT into d (cleared first).
 * Returns 0 whether or not the whole text matched (the fields read so far
 * are kept); -1 for NULL, and -1 with d cleared for a day its month does not
 * have ("31 April 2026", "29 February 2025"; 29 February when the year was
 * not read), logged "impossible date: ...". */
VYN_API int VYNconfig_date_time_parse(const char *date, struct tm *d);

/* Prints date as "%d.%m.%Y %H:%M" ("25.12.2026 13:45") into str (size
 * bytes). 0, or -1 for NULL or a text that does not fit (str then holds the
 * empty text when size is not 0). */
VYN_API int VYNconfig_date_time_stringize(const struct tm *date, char *str, size_t size);

/* The local broken-down time of the moment *t (tzset, then localtime_r).
 * 0, or -1 for NULL or a moment localtime_r cannot represent. */
VYN_API int VYNconfig_date_time_to_date(const time_t *t, struct tm *date);

/* The local broken-down time of the moment 0 (the epoch). 0, or -1. */
VYN_API int VYNconfig_date_init(struct tm *date);

/* mktime(a) - mktime(b) in seconds, on copies (the records are not
 * normalised in place); a difference beyond the range of int is given as
 * INT_MIN or INT_MAX. A NULL a gives -1 (0 when b is NULL too), a NULL b 1. */
VYN_API int VYNconfig_date_cmp(const struct tm *a, const struct tm *b);

/* 1 when date is the moment VYNconfig_date_init gives (or NULL), else 0. */
VYN_API int VYNconfig_date_is_zero(const struct tm *date);

/* The local time of *t as "%Y-%m-%d %H:%M:%S" ("2026-12-25 13:45:00").
 * 0, or -1 for NULL, a size of 0, or a text that does not fit (that text
 * goes to the system log; str then holds the empty text). */
VYN_API int VYNconfig_date_time_stringize_for_bird(const time_t *t, char *str, size_t size);

/* ---- Date-time ranges ---------------------------------------------------
 * Two moments in seconds since the epoch, start then stop, each a signed
 * 32-bit number on every target: 8 bytes. */
typedef struct range_date_time {
    int32_t start;
    int32_t stop;
} range_date_time;

/* Longest range text VYNconfig_range_date_time_parse reads. */
#define VYN_RANGE_DATE_TIME_TEXT_MAX 255

/* Both moments 0. 0, or -1 for NULL. */
VYN_API int VYNconfig_range_date_time_init(range_date_time *range);

/* Reads "START-STOP", split at the first "-", each moment in
 * VYN_DATE_TIME_FORMAT in the local time zone (blanks around either are
 * allowed). Returns 0, or -1 with range untouched: a text longer than
 * VYN_RANGE_DATE_TIME_TEXT_MAX, a missing start or stop (check lines
 * "start", "stop"), a moment that does not match the format, one on a day
 * its month does not have, or one outside the signed 32-bit range. */
VYN_API int VYNconfig_range_date_time_parse(const char *str, range_date_time *range);

/* 0 when stop is later than start, else -1 (also for NULL). */
VYN_API int VYNconfig_init_range_date_time_is_valid(const range_date_time *range);

/* 0 when both records hold the same bytes, else nonzero (memcmp's sign);
 * -1 for NULL. */
VYN_API int VYNconfig_range_date_time_cmp(const range_date_time *a, const range_date_time *b);

/* ---- Times of day ---------------------------------------------------------
 * Hour then minute, one byte each. The initial value 24:60 is not a valid
 * time. */
typedef struct time_of_day {
    uint8_t hour;
    uint8_t minute;
} time_of_day;

/* Sets 24:60. 0, or -1 for NULL. */
VYN_API int VYNconfig_time_init(time_of_day *t);

/* Reads "H:M", two decimal numbers of 0..255 (the fields' range; not tested
 * against 24 and 60 here). 0, or -1 (t untouched; debug line "invalid
 * format of time(%s)") for any other text; -1 for NULL. */
VYN_API int VYNconfig_time_parse(const char *str, time_of_day *t);

/* 0 when the hour is below 24 and the minute below 60, else -1 (debug line
 * "invalid value of time"); -1 for NULL. */
VYN_API int VYNconfig_init_time_is_valid(const time_of_day *t);

/* By hour, then minute: 1, 0 or -1 for a after, equal to or before b; -1
 * for NULL. */
VYN_API int VYNconfig_time_cmp(const time_of_day *a, const time_of_day *b);

/* "HH:MM" with leading zeros in a newly allocated 6-byte text that the
 * caller releases with free(); NULL for NULL, when memory runs out or when
 * the text is not five characters (a field above 99; "time string was
 * overflowed"). */
VYN_API char *VYNconfig_time_stringize(const time_of_day *t);

/* ---- Bandwidths -----------------------------------------------------------
 * A value and its unit: 8 bytes. */
enum bandwidth_unit {
    BANDWIDTH_UNIT_K = 0,
    BANDWIDTH_UNIT_M = 1,
    BANDWIDTH_UNIT_G = 2,
    BANDWIDTH_UNIT_INVALID = 3
};

/* A bandwidth: the value and its unit (enum bandwidth_unit). */
typedef struct bandwidth {
    uint32_t value;
    uint32_t unit; /* enum bandwidth_unit */
} bandwidth;

/* Longest bandwidth text with its NUL: "4294967295K". */
#define VYN_BANDWIDTH_STRLEN 12

/* Sets value and unit as given. 0, or -1 for NULL. */
VYN_API int VYNconfig_bandwidth_init(bandwidth *b, uint32_t value, uint32_t unit);

/* Reads a decimal number of 0..4294967295 directly followed by one unit
 * letter "K", "M" or "G" ("10M"). 0, or -1 with b untouched: debug line
 * "invalid multiplier(%s)" (the letter) for another letter, "invalid
 * format of bandwidth(%s)" (the text) for any other text. */
VYN_API int VYNconfig_bandwidth_parse(const char *str, bandwidth *b);

/* Prints "<value><letter>" into str (size bytes). 0, or -1 for NULL, an
 * invalid unit or a text that does not fit (logged by
 * VYNconfig_snprintf). */
VYN_API int VYNconfig_bandwidth_stringize(const bandwidth *b, char *str, size_t size);

/* The size in K units: value x 1, x 1000 or x 1000000 (64 bits wide, so
 * no size wraps); 0 for an invalid unit and for NULL. */
VYN_API uint64_t VYNconfig_bandwidth_to_int(const bandwidth *b);

/* By size in K units: 1, 0 or -1 (1000K equals 1M); -1 for NULL. */
VYN_API int VYNconfig_bandwidth_cmp(const bandwidth *left, const bandwidth *right);

/* 1 when the value is not 0 and the unit is K, M or G, else 0. */
VYN_API int VYNconfig_bandwidth_is_valid(const bandwidth *b);

/* ---- Counter actions -------------------------------------------------------
 * Set, increase or decrease a counter by an amount: 12 bytes, most
 * significant byte first, on every target: a signed 64-bit amount, then
 * the 32-bit action. Read and write the fields with the accessors. */
enum action_int_action {
    ACTION_INT_SET = 0,
    ACTION_INT_INCREMENT = 1,
    ACTION_INT_DECREMENT = 2,
    ACTION_INT_INVALID = 3
};

/* A counter action: the 64-bit amount and the 32-bit action, most
 * significant byte first. */
typedef struct action_int {
    unsigned char amount[8];
    unsigned char action[4];
} action_int;

static inline int64_t action_int_get_amount(const action_int *ai)
{
    uint64_t v = 0;
    int i;
    for (i = 0; i < 8; i++)
        v = v << 8 | ai->amount[i];
    return (int64_t)v;
}

static inline uint32_t action_int_get_action(const action_int *ai)
{
    return (uint32_t)ai->action[0] << 24 | (uint32_t)ai->action[1] << 16 | (uint32_t)ai->action[2] << 8 |
           (uint32_t)ai->action[3];
}

/* Longest counter action text with its NUL: "decrement -9223372036854775808". */
#define VYN_ACTION_INT_STRLEN 32

/* Sets amount and action as given. 0, or -1 for NULL. */
VYN_API int VYNconfig_action_int_init(action_int *ai, int64_t amount, uint32_t action);

/* "set" 0, "increment" 1, "decrement" 2; any other word (and NULL) 3. */
VYN_API uint32_t VYNconfig_action_parse(const char *word);

/* The word of an action, or "invalid" for any other code. */
VYN_API const char *VYNconfig_action_stringize(uint32_t action);

/* "+" for increment, "-" for decrement, "" for every other code. */
VYN_API const char *VYNconfig_action_int_convert(uint32_t action);

/* Reads "<word> <amount>": an action word, blanks, a signed decimal 64-bit
 * amount. 0, or -1 (ai untouched; debug line "invalid format of action
 * int(%s)") for any other text. A word that is not an action word gives
 * the invalid action and still returns 0. */
VYN_API int VYNconfig_action_int_parse(const char *str, action_int *ai);

/* Prints "<word> <amount>" into str (size bytes). 0, or -1 for NULL or a
 * text that does not fit (logged by VYNconfig_snprintf). */
VYN_API int VYNconfig_action_int_stringize(char *str, size_t size, const action_int *ai);

/* 1 when the amount is above 0 and the action is set, increment or
 * decrement, else 0. */
VYN_API int VYNconfig_action_int_is_valid(const action_int *ai);

/* 0 when action and amount are both equal; otherwise 1 when a's amount is
 * greater than b's, else -1 (so equal amounts with different actions give
 * -1); -1 for NULL. */
VYN_API int VYNconfig_action_int_cmp(const action_int *a, const action_int *b);

VYN_END_DECLS

#endif
