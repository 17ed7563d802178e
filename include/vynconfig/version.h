/*
 * libVYNconfig's version, and a macro per addition beyond the library's
 * documented names, for a daemon that must build against either:
 *
 *   #include <vynconfig/version.h>
 *   #if VYNCONFIG_VERSION >= VYNCONFIG_VERSION_OF(1, 0, 0)
 *   ...
 *   #endif
 *   #ifdef VYNCONFIG_HAS_LAST_ERROR
 *       fprintf(stderr, "%s\n", VYNconfig_last_error());
 *   #endif
 *
 * The numbers are the project's version (CMake's configure step refuses a
 * header that disagrees with it). A feature macro names the functions it
 * stands for; the export list's additions are each covered by one (the
 * export test holds the two together). Nothing here needs the
 * rest of the library: the header includes nothing.
 */
#ifndef VYNCONFIG_VERSION_H
#define VYNCONFIG_VERSION_H

/* The version of these headers: major, minor, patch. */
#define VYNCONFIG_VERSION_MAJOR 1
#define VYNCONFIG_VERSION_MINOR 0
#define VYNCONFIG_VERSION_PATCH 0

/* The version as one number that grows with it, and as text. */
#define VYNCONFIG_VERSION_OF(major, minor, patch) (((major) << 16) | ((minor) << 8) | (patch))
#define VYNCONFIG_VERSION \
    VYNCONFIG_VERSION_OF(VYNCONFIG_VERSION_MAJOR, VYNCONFIG_VERSION_MINOR, VYNCONFIG_VERSION_PATCH)
#define VYNCONFIG_VERSION_STRING "1.0.0"

/* The per-thread error record (foundation.h): VYNconfig_last_error,
 * VYNconfig_last_error_lines, VYNconfig_last_error_clear. */
#define VYNCONFIG_HAS_LAST_ERROR 1

/* The reason of the last refusal in a person's words, beside the log lines
 * of the error record (foundation.h): VYNconfig_last_error_reason. */
#define VYNCONFIG_HAS_LAST_ERROR_REASON 1

/* The change log's walk for configurations in any order (changelog.h):
 * log_configs_diff_keyed. */
#define VYNCONFIG_HAS_CONFIGS_DIFF_KEYED 1

/* A range walk's batch step (interfaces/ranges.h): VYNconfig_iface_it_next_n. */
#define VYNCONFIG_HAS_IFACE_IT_NEXT_N 1

/* A range fold that gives the size of its text (interfaces/ranges.h):
 * VYNconfig_iface_desc_range_stringize_size. */
#define VYNCONFIG_HAS_IFACE_DESC_RANGE_STRINGIZE_SIZE 1

#endif
