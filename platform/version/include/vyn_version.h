/* The firmware's version library: the running software's version and the
 * software branch a stored configuration was written by.
 *
 * A version reads "<hw>.<major>.<revision>", three decimal numbers
 * (0..4294967295 each) joined by dots, for example "2.18.5": the hardware
 * branch, the major branch and the revision within it.
 *
 * The running version is the first line of the file /etc/vyn/version (under
 * VYN_SYSROOT), read again on every call.
 *
 * A stored configuration names its branch on its third line, "#" and a
 * version ("#2.18.5"). Configurations written before branches existed have
 * a command there (or nothing at all): there is nothing to convert. */
#ifndef VYN_VERSION_H
#define VYN_VERSION_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct version_info {
    uint32_t hw;                 /* hardware branch */
    uint32_t major;              /* major branch */
    uint32_t revision;           /* revision within the major branch */
    uint32_t nothing_to_convert; /* 1: the text names no branch */
} version_info;

/* The running software's version. 0 on success with *version filled
 * (nothing_to_convert 0); -1 (*version unchanged) when version is NULL or the
 * file is missing or does not hold a version. */
int version_get(version_info *version);

/* The branch named by a configuration's third line (without its newline).
 * 0 on success: "#<hw>.<major>.<revision>" fills the three numbers, a line
 * that does not begin with "#" (an empty one included) sets only
 * nothing_to_convert to 1. -1 (*version unchanged) for NULL arguments or a
 * "#" line that is not a version. */
int version_get_branch(const char *line, version_info *version);

#ifdef __cplusplus
}
#endif

#endif
