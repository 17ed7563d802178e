/*
 * libVYNconfig typed values: parsing, printing, comparing, validating and
 * storing configuration values as JSON.
 *
 * JSON forms are built with cJSON. The caller owns every JSON tree it passes
 * in; a serialize operation adds its member(s) to the caller's object, and a
 * deserialize operation only reads. Values are stored in their text form.
 *
 * Result conventions are those of foundation.h: 0 on success, -1 on failure;
 * predicates 1 or 0. Argument faults write one check line to the system log.
 */
#ifndef VYNCONFIG_VALUES_H
#define VYNCONFIG_VALUES_H

#include "vynconfig/foundation.h"
#include "vynconfig/values/bgp.h"
#include "vynconfig/values/passwords.h"

#include <stddef.h>

VYN_BEGIN_DECLS

/* cJSON's node; include <cJSON.h> to build or read trees. */
struct cJSON;

/* ---- Dotted-decimal identifiers -----------------------------------------
 * Router ids, route-reflector cluster ids and OSPF areas: 32-bit identifiers
 * written like IPv4 addresses (a.b.c.d, each number 0..255, no leading
 * zeros). The record is the 4 bytes in network byte order, most significant
 * first, exactly as inet_pton stores an IPv4 address; it has no alignment
 * of its own, so it may overlay any 4 bytes of a packed record. */
typedef struct dot_decimal {
    unsigned char octets[4];
} dot_decimal;

/* Longest text of a dotted-decimal value with its NUL: "255.255.255.255". */
#define VYN_DOT_DECIMAL_STRLEN 16

/* Sets the value to 0.0.0.0. 0, or -1 for NULL. */
VYN_API int VYNconfig_init_dot_decimal(dot_decimal *data);

/* Reads a dotted IPv4 text. 0 on success; -1 (no log line, data unchanged)
 * when the text is not exactly four numbers 0..255 joined by dots. */
VYN_API int VYNconfig_dot_decimal_parse(const char *str, dot_decimal *data);

/* Prints the value into str (size bytes, VYN_DOT_DECIMAL_STRLEN always
 * enough). 0, or -1 when the text and its NUL do not fit (logged; str is
 * left as it was) or an argument is NULL. */
VYN_API int VYNconfig_dot_decimal_stringize(const dot_decimal *data, char *str, size_t size);

/* 1 when the value is not 0.0.0.0, else 0; 0 for NULL. */
VYN_API int VYNconfig_dot_decimal_is_valid_router_id(const dot_decimal *data);
VYN_API int VYNconfig_dot_decimal_is_valid_rr_cluster_id(const dot_decimal *data);

/* Orders as the printed numbers do: -1, 0 or 1 for left below, equal to or
 * above right. -1 also when an argument is NULL (logged). */
VYN_API int VYNconfig_dot_decimal_cmp(const dot_decimal *left, const dot_decimal *right);

/* Adds the value's text as a JSON string named attr_name to object_json.
 * 0, or -1 when it cannot be printed or allocated (object_json unchanged). */
VYN_API int VYNconfig_serialize_dot_decimal(struct cJSON *object_json, const char *attr_name,
                                            const dot_decimal *data);

/* Reads the value from a JSON string item (the member a serialize added).
 * 0, or -1 when the item is not a string or not a dotted-decimal text
 * (data unchanged). */
VYN_API int VYNconfig_deserialize_dot_decimal(const struct cJSON *json, dot_decimal *data);

VYN_END_DECLS

/* The other typed values by topic (the wildcards build on the
 * dotted-decimal record above); each header may also be included alone. */
#include "vynconfig/values/ranges.h"
#include "vynconfig/values/dates.h"
#include "vynconfig/values/wildcards.h"
#include "vynconfig/values/match.h"
#include "vynconfig/values/options.h"

#endif
