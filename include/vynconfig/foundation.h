/*
 * libVYNconfig foundations: text building, integer reading and hex helpers.
 *
 * Conventions shared by the whole library:
 *  - Operations that do work return 0 on success and a negative number
 *    (mostly -1) on failure; predicates return 1 or 0 (0 for a null record);
 *    stringizers return a constant string or NULL.
 *  - Every operation checks its pointer arguments first, then its ranges; the
 *    first failing check writes one line to the system log and the operation
 *    returns its failure value. Nothing is printed to stdout or stderr.
 *  - Output texts are NUL-terminated and bounded by the size the caller
 *    gives; a text that does not fit is a failure.
 *  - An operation that runs out of memory returns its failure value with one
 *    line ("out of memory") and keeps nothing it took; a table built on
 *    first use is built by a later call.
 *  - On a 32-bit target the library is compiled with -D_FILE_OFFSET_BITS=64
 *    -D_TIME_BITS=64 (64-bit file offsets, inode numbers and time_t), and so
 *    must every program that uses it; the headers whose functions take a
 *    time_t refuse to compile otherwise.
 */
#ifndef VYNCONFIG_FOUNDATION_H
#define VYNCONFIG_FOUNDATION_H

#include "vynconfig/version.h"

#include <stddef.h>

#if defined(__GNUC__)
/* VYN_API marks an exported function or datum; VYN_PRINTF(f, a) a function
 * whose argument f is a printf format for the arguments from a on. */
#define VYN_API __attribute__((visibility("default")))
#define VYN_PRINTF(fmt_index, args_index) __attribute__((format(printf, fmt_index, args_index)))
#else
/* The same for other compilers: no marks. */
#define VYN_API
#define VYN_PRINTF(fmt_index, args_index)
#endif

#ifdef __cplusplus
/* The C linkage of the declarations between them, for C++ callers. */
#define VYN_BEGIN_DECLS extern "C" {
#define VYN_END_DECLS }
#else
/* Nothing for C callers. */
#define VYN_BEGIN_DECLS
#define VYN_END_DECLS
#endif

VYN_BEGIN_DECLS

/* ---- Appending formatter ------------------------------------------------
 * A text under construction is (buffer, size, end): end points at the NUL of
 * the text so far, and the room left is size - (end - buffer). Each call
 * returns the new end, so calls chain:
 *
 *     char name[48], *p = name;
 *     p = VYNconfig_snprintf(name, sizeof name, p, "%s", "gi");
 *     p = VYNconfig_snprintf(name, sizeof name, p, "%u/%u", unit, port);
 *     if (p == NULL) ... the name did not fit
 */

/* Formats at ptr. Returns ptr + length of the piece, or NULL when the piece
 * and its NUL do not fit (logs "buffer overflow"; the text is left cut at the
 * end of the buffer and buffer[size - 1] is NUL) or an argument is NULL. */
VYN_API char *VYNconfig_snprintf(char *buffer, size_t size, char *ptr, const char *fmt, ...)
    VYN_PRINTF(4, 5);

/* As VYNconfig_snprintf, but a piece that does not fit is not logged: the
 * text is restored (NUL at ptr) and ptr is returned unchanged, so the caller
 * compares the result with ptr. NULL only for a NULL argument. */
VYN_API char *VYNconfig_snprintf_try(char *buffer, size_t size, char *ptr, const char *fmt, ...)
    VYN_PRINTF(4, 5);

/* Puts the formatted piece in front of the text start..end (end at its NUL).
 * Returns end + length of the piece, or NULL (text unchanged) when the piece
 * is empty, cannot be formatted, or the whole text and its NUL do not fit in
 * size bytes. */
VYN_API char *VYNconfig_snprintf_prepend(char *start, size_t size, char *end, const char *fmt, ...)
    VYN_PRINTF(4, 5);

/* strncpy, then dst[len - 1] = NUL when len is not 0. Returns dst, or NULL
 * (logged) for a NULL dst or src; a NULL src leaves dst empty when len is
 * not 0. */
VYN_API char *VYNconfig_strncpy(char *dst, const char *src, size_t len);

/* 0 when str holds at least one character and its NUL within maxlen bytes;
 * -1 for an empty, unterminated or NULL string. */
VYN_API int VYNconfig_string_check(const char *str, size_t maxlen);

/* ---- Integer readers -----------------------------------------------------
 * Read a signed 32-bit integer as strtol does in the given base (0 or 2..36)
 * and store it at data. str_len is the length of the text, which must be
 * NUL-terminated right after the number. Returns 0 on success and 1 on
 * failure (empty, not a whole number, out of the 32-bit range, bad base);
 * data is left untouched on failure. The long form is 32 bits wide on the
 * target and behaves the same on a 64-bit host. */
VYN_API int VYNconfig_str_to_int(const char *str, size_t str_len, int base, int *data);
VYN_API int VYNconfig_str_to_lint(const char *str, size_t str_len, int base, long *data);

/* ---- Hex converters --------------------------------------------------------
 * They do not roll back: on failure the output holds what was written before
 * the failing step. */

/* "0x" then two lower-case hex digits per byte of ascii_str, cut to fit
 * hex_str_size bytes with the NUL. 0, or -1 for a NULL pointer or size 0. */
VYN_API int ascii_to_hex(char *hex_str, const char *ascii_str, size_t hex_str_size);

/* Hex digit pairs (an optional leading "0x" skipped) to printable
 * characters. 0, or -1 for an empty or odd-length text, a pair that is not
 * hex, a character that is not printable, or an output that does not fit. */
VYN_API int hex_to_ascii(const char *hex, char *ascii, size_t ascii_size);

/* Hex digit pairs (optional "0x") to bytes. Returns the number of bytes
 * written, or -1 for an odd length, a bad pair or a full binary buffer. */
VYN_API int asciihex_to_binary(const char *text, unsigned char *binary, size_t binary_size);

/* Two upper-case hex digits per byte; ascii_size must be at least
 * 2 * bin_len + 1. 0, or -1. */
VYN_API int binary_to_asciihex(const unsigned char *bin, size_t bin_len, char *ascii, size_t ascii_size);

/* ---- Why the last call failed --------------------------------------------
 * Additions beyond the library's documented names (not on the router's
 * original interface; a program that must also run against it checks for
 * them at build time: VYNCONFIG_HAS_LAST_ERROR, vynconfig/version.h).
 *
 * Each thread has a record of the error lines the library wrote in it since
 * the record was last cleared: check lines, error lines of every facility
 * (kept whether or not the facility's flag lets them reach the log) and the
 * short low-level lines, each exactly as logged, in the order written. The
 * first one is the root reason: inner steps fail first, their callers add
 * their lines after. The log lines themselves are unchanged.
 *
 * The record is cleared only by VYNconfig_last_error_clear(): clear it right
 * before a call whose reason you want, and read it when that call fails.
 * It holds about 2 KiB; a later line that does not fit is dropped whole, so
 * the root reason is always kept. Nothing is allocated; the texts belong to
 * the thread and stay valid until its next library call. */

/* The first line of the record ("" when it is empty). Never NULL. */
VYN_API const char *VYNconfig_last_error(void);

/* Every line of the record, separated by '\n' (no final newline; "" when it
 * is empty). Never NULL. */
VYN_API const char *VYNconfig_last_error_lines(void);

/* The reason in a person's words that the refusal of the last failed call
 * gave, bare: what is wrong with the input and, where there is one, the
 * bound it broke ("no such port: this board has gigabit ports 1-4"), the
 * refused piece of a longer text in front ("4: not an interface name").
 * It never holds a log head or a function name. Clear the record right
 * before the call, as for the lines: a refusal replaces the reason an
 * earlier one left, and one that gives no reason leaves it as it was (""
 * after a clear). Cleared with the lines. Never NULL. */
VYN_API const char *VYNconfig_last_error_reason(void);

/* Empties this thread's record. */
VYN_API void VYNconfig_last_error_clear(void);

VYN_END_DECLS

#endif
