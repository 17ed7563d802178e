/* C library extensions that the firmware's C library provides and glibc lacks. */
#ifndef VYN_CEXT_H
#define VYN_CEXT_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* BSD strlcpy/strlcat: copy or append at most size - 1 bytes, always
 * NUL-terminate when size > 0, return the length of the text they tried to
 * create (truncation when the result is >= size). */
size_t strlcpy(char *dst, const char *src, size_t size);
size_t strlcat(char *dst, const char *src, size_t size);

/* strtol limited to int: out-of-range values give INT_MAX or INT_MIN with
 * errno set to ERANGE. */
int strtoi(const char *nptr, char **endptr, int base);

/* Reads exactly len characters of nptr (no NUL needed) as an int in base.
 * Returns 0 with *value set, or -1 (nothing stored) when the characters are
 * not a whole number or it does not fit an int. */
int strltoi(const char *nptr, size_t len, int base, int *value);

/* bsearch with a context pointer handed to every comparison. */
void *bsearch_r(const void *key, const void *base, size_t nmemb, size_t size,
                int (*compar)(const void *key, const void *member, void *arg),
                void *arg);

/* Number of decimal digits of number, without the sign (0 has one digit). */
int math_get_number_digits(long long number);

#ifdef __cplusplus
}
#endif

#endif
