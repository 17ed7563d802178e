/*
 * libVYNconfig BGP values: AS paths, community lists, extended community
 * lists, their match forms (a list, or a regular expression), integer
 * matches and route distinguishers.
 *
 * Text forms (numbers in decimal; every number must fit its field, never
 * wrapped; items joined by "," without blanks):
 *   AS path                 "65000,65001,4200000000"   up to 10 AS numbers, 1..4294967295
 *   community list          "65000:100,no-export"      up to 64, each half 0..65535;
 *                                                      "no-export" is 65535:65281,
 *                                                      "no-advertise" 65535:65282
 *   extended community list "rt:65000:100,ro:10.0.0.1:7,rt:4200000000:5"   up to 64:
 *                           kind "rt" (route target) or "ro" (route origin), then
 *                           a two-byte AS and a 32-bit number, an IPv4 address and
 *                           a 16-bit number, or a four-byte AS (65536 and above)
 *                           and a 16-bit number
 * The empty text is the empty list. A parser writes its record only on
 * success; records are zero beyond their count, so equal lists are equal
 * bytes.
 *
 * JSON (match forms): serialize adds "type" (the type word) and either
 * "regex" (the expression) or the printed value under "as-path",
 * "community", "extcommunity" or "value"; deserialize reads them back in
 * any order.
 *
 * Results: 0 on success and -1 on failure unless stated; predicates 1 or 0
 * (0 for NULL); comparisons 0 for equal. Failures are logged.
 */
#ifndef VYNCONFIG_VALUES_BGP_H
#define VYNCONFIG_VALUES_BGP_H

#include "vynconfig/foundation.h"

#include <stddef.h>
#include <stdint.h>

VYN_BEGIN_DECLS

struct cJSON;

/* ---- AS paths ------------------------------------------------------------ */

#define VYN_BGP_AS_PATH_MAX 10

/* 44 bytes. */
typedef struct bgp_as_path {
    uint32_t as[VYN_BGP_AS_PATH_MAX];
    uint8_t count;
} bgp_as_path;

/* Fails with "wrong format 32bit uinteger: '%s'" for an item that is not an
 * AS number (0 is none: the printer stops at it) and "as-path overflow" for
 * an eleventh item. */
VYN_API int VYNconfig_bgp_as_path_parse(const char *text, bgp_as_path *path);
/* The numbers joined by ",", up to the count or the first 0. -1 when the
 * text does not fit in size bytes. */
VYN_API int VYNconfig_bgp_as_path_stringize(const bgp_as_path *path, char *str, size_t size);
VYN_API int VYNconfig_init_bgp_as_path(bgp_as_path *path);
/* 1 when the count is above 0. */
VYN_API int VYNconfig_bgp_as_path_is_valid(const bgp_as_path *path);
/* Byte comparison: <0, 0, >0; -1 for NULL. */
VYN_API int VYNconfig_bgp_as_path_cmp(const bgp_as_path *left, const bgp_as_path *right);
/* The count, or -1 for NULL. */
VYN_API int VYNconfig_bgp_as_path_get_count(const bgp_as_path *path);

/* ---- Communities --------------------------------------------------------- */

#define VYN_BGP_COMMUNITY_MAX 64

/* 258 bytes: the first halves, the second halves, the count. */
typedef struct bgp_community {
    uint16_t first[VYN_BGP_COMMUNITY_MAX];
    uint16_t second[VYN_BGP_COMMUNITY_MAX];
    uint8_t count;
} bgp_community;

/* Community actions. */
#define VYN_BGP_COMMUNITY_ACTION_SET 0
#define VYN_BGP_COMMUNITY_ACTION_ADD 1
#define VYN_BGP_COMMUNITY_ACTION_REMOVE 2

/* Fails with "wrong format 16bit uintegers: '%s'" for a malformed item and
 * "community overflow" for a 65th. */
VYN_API int VYNconfig_bgp_community_parse(const char *text, bgp_community *list);
/* Each community as "first:second", joined by ","; with names set,
 * 65535:65281 and 65535:65282 print as "no-export" and "no-advertise"
 * (other 65535:x communities print as numbers). -1 when the text does not
 * fit. */
VYN_API int VYNconfig_bgp_community_stringize(const bgp_community *list, char *str, size_t size, int names);
VYN_API int VYNconfig_init_bgp_community(bgp_community *list);
VYN_API int VYNconfig_bgp_community_is_valid(const bgp_community *list);
VYN_API int VYNconfig_bgp_community_cmp(const bgp_community *left, const bgp_community *right);
VYN_API int VYNconfig_bgp_community_get_count(const bgp_community *list);
/* "set", "add", "remove"; "" for another code. */
VYN_API const char *VYNconfig_bgp_community_action_stringize(int action);

/* ---- Extended communities ------------------------------------------------ */

#define VYN_BGP_EXTCOMMUNITY_MAX 64

/* Kinds. */
#define VYN_BGP_EXTCOMMUNITY_ROUTE_ORIGIN 0 /* "ro" */
#define VYN_BGP_EXTCOMMUNITY_ROUTE_TARGET 1 /* "rt" */
/* Value forms: what value4 and value2 hold. */
#define VYN_BGP_EXTCOMMUNITY_AS2_NN4 1 /* value2 two-byte AS, value4 32-bit number */
#define VYN_BGP_EXTCOMMUNITY_IP4_NN2 2 /* value4 IPv4 address (a.b.c.d as a << 24 | ...), value2 number */
#define VYN_BGP_EXTCOMMUNITY_AS4_NN2 3 /* value4 four-byte AS, value2 16-bit number */

/* 900 bytes. */
typedef struct bgp_extcommunity {
    uint32_t kind[VYN_BGP_EXTCOMMUNITY_MAX];
    uint32_t form[VYN_BGP_EXTCOMMUNITY_MAX];
    uint32_t value4[VYN_BGP_EXTCOMMUNITY_MAX];
    uint16_t value2[VYN_BGP_EXTCOMMUNITY_MAX];
    uint8_t count;
} bgp_extcommunity;

/* Fails with "wrong format token: '%s'" (a kind other than "rt" or "ro"),
 * "wrong format uintegers: '%s'" (a malformed value) or "community
 * overflow" (a 65th item). */
VYN_API int VYNconfig_bgp_extcommunity_parse(const char *text, bgp_extcommunity *list);
/* -1 when the text does not fit, or for an entry of another kind or form
 * ("unsupported type of extended community: %d"). */
VYN_API int VYNconfig_bgp_extcommunity_stringize(const bgp_extcommunity *list, char *str, size_t size);
VYN_API int VYNconfig_init_bgp_extcommunity(bgp_extcommunity *list);
VYN_API int VYNconfig_bgp_extcommunity_is_valid(const bgp_extcommunity *list);
VYN_API int VYNconfig_bgp_extcommunity_cmp(const bgp_extcommunity *left, const bgp_extcommunity *right);
VYN_API int VYNconfig_bgp_extcommunity_get_count(const bgp_extcommunity *list);
/* As VYNconfig_bgp_community_action_stringize. */
VYN_API const char *VYNconfig_bgp_extcommunity_action_stringize(int action);

/* ---- Match forms --------------------------------------------------------- */

/* Room for a regular expression with its NUL. */
#define VYN_BGP_REGEX_SIZE 256

/* AS-path match types: "plain", "begin", "end", "contain", "empty",
 * "regex", "any". */
#define VYN_MATCH_AS_PATH_PLAIN 0
#define VYN_MATCH_AS_PATH_BEGIN 1
#define VYN_MATCH_AS_PATH_END 2
#define VYN_MATCH_AS_PATH_CONTAIN 3
#define VYN_MATCH_AS_PATH_EMPTY 4
#define VYN_MATCH_AS_PATH_REGEX 5
#define VYN_MATCH_AS_PATH_ANY 6
/* Community, extended-community and integer match types: "plain", "regex". */
#define VYN_MATCH_PLAIN 0
#define VYN_MATCH_REGEX 1

/* The match records: the match type (VYN_MATCH_...) and the value or the
 * regular expression. An AS path match. */
typedef struct match_bgp_as_path {
    uint32_t type;
    union {
        bgp_as_path as_path;
        char regex[VYN_BGP_REGEX_SIZE];
    } u;
} match_bgp_as_path;

/* A community list match. */
typedef struct match_bgp_community {
    uint32_t type;
    union {
        bgp_community community;
        char regex[VYN_BGP_REGEX_SIZE];
    } u;
} match_bgp_community;

/* An extended community list match. */
typedef struct match_bgp_extcommunity {
    uint32_t type;
    union {
        bgp_extcommunity extcommunity;
        char regex[VYN_BGP_REGEX_SIZE];
    } u;
} match_bgp_extcommunity;

/* An integer match. */
typedef struct match_int {
    uint32_t type;
    union {
        uint32_t value;
        char regex[VYN_BGP_REGEX_SIZE];
    } u;
} match_int;

/* For each form M (bgp_as_path, bgp_community, bgp_extcommunity, int):
 *   VYNconfig_init_match_M: clears the record (type plain, empty value).
 *   VYNconfig_match_M_is_valid: 1 for a known type whose value is set: a
 *     non-empty expression for regex, a list with members for the list
 *     types that need one (as-path "empty" and "any" need none).
 *   VYNconfig_match_M_cmp: byte comparison, 0 for equal; -1 for NULL.
 *   VYNconfig_match_M_type_stringize: the type word, "unknown" for another
 *     type; NULL for NULL.
 *   VYNconfig_match_M_type_parse: the type's code, or one past the last
 *     type (7 for AS paths, 2 for the others: not valid) for another word.
 *   VYNconfig_serialize_match_M: "type" and "regex" or the value member;
 *     -1 ("unknown match type") for a record that is not valid, or when
 *     memory runs out (object unchanged).
 *   VYNconfig_deserialize_match_M: 0, or -1 (m unchanged) for a missing
 *     member (its check line), another JSON type, an unknown type word or a
 *     value that does not parse. */
VYN_API int VYNconfig_init_match_bgp_as_path(match_bgp_as_path *m);
VYN_API int VYNconfig_match_bgp_as_path_is_valid(const match_bgp_as_path *m);
VYN_API int VYNconfig_match_bgp_as_path_cmp(const match_bgp_as_path *left, const match_bgp_as_path *right);
VYN_API const char *VYNconfig_match_bgp_as_path_type_stringize(const match_bgp_as_path *m);
VYN_API int VYNconfig_match_bgp_as_path_type_parse(const char *word);
VYN_API int VYNconfig_serialize_match_bgp_as_path(struct cJSON *object, const match_bgp_as_path *m);
VYN_API int VYNconfig_deserialize_match_bgp_as_path(const struct cJSON *object, match_bgp_as_path *m);

/* The same functions for community matches (M = bgp_community, types plain
 * and regex): see the list above. */
VYN_API int VYNconfig_init_match_bgp_community(match_bgp_community *m);
VYN_API int VYNconfig_match_bgp_community_is_valid(const match_bgp_community *m);
VYN_API int VYNconfig_match_bgp_community_cmp(const match_bgp_community *left, const match_bgp_community *right);
VYN_API const char *VYNconfig_match_bgp_community_type_stringize(const match_bgp_community *m);
VYN_API int VYNconfig_match_bgp_community_type_parse(const char *word);
VYN_API int VYNconfig_serialize_match_bgp_community(struct cJSON *object, const match_bgp_community *m);
VYN_API int VYNconfig_deserialize_match_bgp_community(const struct cJSON *object, match_bgp_community *m);

/* The same functions for extended-community matches (M = bgp_extcommunity, types plain
 * and regex): see the list above. */
VYN_API int VYNconfig_init_match_bgp_extcommunity(match_bgp_extcommunity *m);
VYN_API int VYNconfig_match_bgp_extcommunity_is_valid(const match_bgp_extcommunity *m);
VYN_API int VYNconfig_match_bgp_extcommunity_cmp(const match_bgp_extcommunity *left,
                                                 const match_bgp_extcommunity *right);
VYN_API const char *VYNconfig_match_bgp_extcommunity_type_stringize(const match_bgp_extcommunity *m);
VYN_API int VYNconfig_match_bgp_extcommunity_type_parse(const char *word);
VYN_API int VYNconfig_serialize_match_bgp_extcommunity(struct cJSON *object, const match_bgp_extcommunity *m);
VYN_API int VYNconfig_deserialize_match_bgp_extcommunity(const struct cJSON *object, match_bgp_extcommunity *m);

/* The same functions for integer matches (M = int, types plain
 * and regex): see the list above. */
VYN_API int VYNconfig_init_match_int(match_int *m);
VYN_API int VYNconfig_match_int_is_valid(const match_int *m);
VYN_API int VYNconfig_match_int_cmp(const match_int *left, const match_int *right);
VYN_API const char *VYNconfig_match_int_type_stringize(const match_int *m);
VYN_API int VYNconfig_match_int_type_parse(const char *word);
VYN_API int VYNconfig_serialize_match_int(struct cJSON *object, const match_int *m);
VYN_API int VYNconfig_deserialize_match_int(const struct cJSON *object, match_int *m);

/* ---- Route distinguishers ------------------------------------------------ */

/* The 8 bytes of a route distinguisher as carried in BGP (type, then
 * value, most significant byte first). */
typedef struct route_distinguisher {
    unsigned char bytes[8];
} route_distinguisher;

/* Sets all bytes to 0. 0, or -1 for NULL. */
VYN_API int VYNconfig_init_route_distinguisher(route_distinguisher *rd);
/* Byte comparison: <0, 0, >0; -1 for NULL ("left", "right"). */
VYN_API int VYNconfig_route_distinguisher_cmp(const route_distinguisher *left, const route_distinguisher *right);

VYN_END_DECLS

#endif
