/*
 * libVYNconfig configuration change log: the lines a daemon writes when it
 * replaces its running configuration by a candidate one.
 *
 * A configuration is an array of objects_count slots of object_size bytes;
 * the daemon describes its objects through a set of callbacks. The walk
 * writes, through those callbacks, one line for each object that
 * disappeared, each object that appeared and each attribute whose value
 * changed: all removals first, in the order of the running array, then per
 * candidate object, in its array order, its creation line (when it is new)
 * and its attribute lines.
 *
 * Lines go out through the platform's logging library under the AAA, ACL or
 * FIREWALL facility, each written only when its flag is on:
 *   "%AAA-F-INFO: <sentence>"       flag (0, 3),  level 0
 *   "%ACL-I-INFO: <sentence>"       flag (65, 0), level 6
 *   "%FIREWALL-I-CONFIG: <sentence>" flag (51, 4), level 6
 *
 * Nothing here returns a result; a NULL argument ends the call after its
 * check line in the system log. Nothing is allocated for the caller.
 */
#ifndef VYNCONFIG_CHANGELOG_H
#define VYNCONFIG_CHANGELOG_H

#include "vynconfig/foundation.h"

#include <stddef.h>
#include <stdint.h>

VYN_BEGIN_DECLS

/* ---- Callbacks ------------------------------------------------------------ */

/* The first in-use slot after idx (idx -1 starts the walk), or a negative
 * number when there is none. */
typedef int (*cb_next_idx_fn)(const void *objects, int idx, size_t object_size, int objects_count);
/* Logs that an object disappeared (c_obj is none) or appeared (r_obj is
 * none); prefix names it. */
typedef void (*cb_object_existence_fn)(const void *c_obj, const void *r_obj, const void *none,
                                       const char *prefix);
/* 0 when the two objects are the same object (the same key), else nonzero. */
typedef int (*cb_comparator_fn)(const void *c_obj, const void *r_obj);
/* A text naming the object, in a buffer of the callback's own, valid until
 * its next call. */
typedef const char *(*cb_mk_prefix_static_fn)(const void *obj);
/* Logs the attribute changes of the candidate object c_obj against r_obj
 * (none for a new object). */
typedef void (*cb_attrs_diff_fn)(const void *c_obj, const void *r_obj, const char *prefix);

/* The callback set of log_configs_diff, passed by value.
 * cb_object_existence and cb_attrs_diff may be NULL (no such lines). */
typedef struct log_diff_cbs {
    cb_next_idx_fn cb_next_idx;
    cb_object_existence_fn cb_object_existence;
    cb_comparator_fn cb_comparator;
    cb_mk_prefix_static_fn cb_mk_prefix_static;
    cb_attrs_diff_fn cb_attrs_diff;
} log_diff_cbs;

/* For log_configs_diff_keyed: a hash of the object's identity. Two objects
 * the comparator calls the same must give the same key; others may share
 * one (they are then told apart by the comparator). */
typedef uint64_t (*cb_object_key_fn)(const void *obj);

/* For log_attr_changes: nonzero when the value at attr is the default. */
typedef int (*cb_attr_is_default_fn)(const void *attr);
/* Writes the value at attr as text into buffer (size bytes) and returns the
 * text (normally buffer). */
typedef const char *(*cb_attr_stringize_fn)(char *buffer, const void *attr, size_t size);
/* Writes one formatted line. */
typedef void (*cb_changes_log_fn)(const char *format, ...);

/* ---- The walk --------------------------------------------------------------
 * Compares the candidate objects c_objects with the running objects
 * r_objects (both objects_count slots of object_size bytes, the same
 * layout). none (normally NULL) stands for a missing counterpart in the
 * callbacks; a slot whose address equals it ends a walk over its array.
 *  1. Each in-use running object that has no candidate object the
 *     comparator calls the same: cb_object_existence(none, r, none, prefix).
 *  2. Each in-use candidate object c: cb_mk_prefix_static(c); when no
 *     running object is the same, cb_object_existence(c, none, none,
 *     prefix); then cb_attrs_diff(c, r, prefix), r being the running object
 *     that is the same, or none.
 * An object is looked for in the slot of the same index first, so a walk
 * over configurations whose objects keep their slots costs one comparison
 * per object. When several running objects are the same as one candidate,
 * the one in the candidate's own slot is taken, else the first.
 * Checks, in order: c_objects, r_objects, cbs.cb_next_idx,
 * cbs.cb_comparator, cbs.cb_mk_prefix_static. */
VYN_API void log_configs_diff(const void *c_objects, const void *r_objects, const void *none,
                              size_t object_size, int objects_count, log_diff_cbs cbs);

/* The same walk, the same lines in the same order, for configurations
 * whose objects may be in any order: an object that is not in its
 * counterpart's slot is looked for only among the objects of the same
 * cb_object_key, so the walk costs about one comparison per object
 * however the arrays are shuffled (log_configs_diff scans the other array
 * for each such object). The keys are asked once per object, before the
 * first line is written; without memory for their table nothing is
 * written but the "out of memory" line. A NULL cb_object_key gives
 * log_configs_diff's walk. Checks as log_configs_diff.
 * An addition beyond the documented names. */
VYN_API void log_configs_diff_keyed(const void *c_objects, const void *r_objects, const void *none,
                                    size_t object_size, int objects_count, log_diff_cbs cbs,
                                    cb_object_key_fn cb_object_key);

/* Compares two attribute values of attr_size bytes byte for byte and, when
 * they differ, logs through cb_changes_log (texts made in buffers of
 * attr_str_len bytes by cb_attr_stringize):
 *   candidate default, running not: "<prefix>: <name> has been removed"
 *   running default, candidate not: "<prefix>: <name> has been set to \"<c>\""
 *   neither default:  "<prefix>: <name> has been changed from \"<r>\" to \"<c>\""
 *   both default: nothing.
 * Checks: c_attr, r_attr, attr_size > 0; then, only when the values differ,
 * prefix, name, cb_attr_is_default, cb_attr_stringize, cb_changes_log and
 * attr_str_len > 0. Nothing is logged when a buffer cannot be allocated or
 * cb_attr_stringize gives NULL. */
VYN_API void log_attr_changes(const void *c_attr, const void *r_attr, const char *prefix, const char *name,
                              cb_attr_is_default_fn cb_attr_is_default,
                              cb_attr_stringize_fn cb_attr_stringize, cb_changes_log_fn cb_changes_log,
                              int attr_size, int attr_str_len);

/* ---- Ready-made callbacks -------------------------------------------------- */

/* cb_changes_log for each facility: one line holding the formatted sentence,
 * written only when the facility's flag is on. */
VYN_API void cb_aaa_changes_log(const char *format, ...) VYN_PRINTF(1, 2);
VYN_API void cb_acl_changes_log(const char *format, ...) VYN_PRINTF(1, 2);
VYN_API void cb_firewall_changes_log(const char *format, ...) VYN_PRINTF(1, 2);

/* cb_object_existence for each facility: "<prefix> has been deteled" when
 * c_obj is none, "<prefix> has been created" when r_obj is none (the first
 * spelling is the one the log readers match). A NULL prefix is a check
 * line and nothing else. */
VYN_API void cb_aaa_object_existence(const void *c_obj, const void *r_obj, const void *none, const char *prefix);
VYN_API void cb_acl_object_existence(const void *c_obj, const void *r_obj, const void *none, const char *prefix);
VYN_API void cb_firewall_object_existence(const void *c_obj, const void *r_obj, const void *none,
                                          const char *prefix);

/* cb_next_idx for objects whose byte 4 has bit 0 set while in use: the first
 * such slot from idx + 1 (from 0 for any idx below 0) to objects_count - 1,
 * else -1; -1 with a check line for NULL objects, an idx of objects_count or
 * more, and an object_size below 5. */
VYN_API int cb_default_next_idx(const void *objects, int idx, size_t object_size, int objects_count);

/* cb_attr_is_default for text attributes: 1 for the empty text, 0 for any
 * other; -1 for NULL. */
VYN_API int cb_string_is_default(const void *data);

/* cb_attr_stringize for a 32-bit signed integer (any alignment): its decimal
 * text in buffer (cut to size bytes), and buffer; NULL for NULL arguments. */
VYN_API const char *cb_digit_stringize(char *buffer, const void *data, size_t size);

VYN_END_DECLS

#endif
