/*
 * Command modes and access views: the one table of the command shell's
 * modes, lookups in it, the help list of modes, the system user and group
 * names that configured users may not take, and the auxiliary console line's
 * words.
 */
#ifndef VYNCONFIG_SERVICES_ACCESS_H
#define VYNCONFIG_SERVICES_ACCESS_H

#include "vynconfig/foundation.h"

#include <stddef.h>
#include <stdint.h>

VYN_BEGIN_DECLS

/* The number of command modes, and the room for a name with its NUL. */
#define VYN_ACCESS_COMMAND_COUNT 185
#define VYN_ACCESS_COMMAND_NAME_SIZE 64

/* One command mode (132 bytes): its code (equal to its position in the
 * table), the name of the shell view that serves it (the mode name followed
 * by "-view") and the mode name, both NUL-terminated. */
typedef struct access_command_rec {
    int32_t code;
    char view_name[VYN_ACCESS_COMMAND_NAME_SIZE];
    char mode_name[VYN_ACCESS_COMMAND_NAME_SIZE];
} access_command_rec;

/* Every command mode, codes 0..184 in code order (read-only). */
VYN_API extern const access_command_rec access_command[VYN_ACCESS_COMMAND_COUNT];

/* The code of the mode named exactly mode; -1 for NULL or an unknown name
 * (no log line). */
VYN_API int32_t VYNconfig_access_command_mode_parse(const char *mode);

/* The mode name or the view name of code (a pointer into access_command);
 * NULL for an unknown code (logs "unknown command mode: '<code>'"). */
VYN_API const char *VYNconfig_access_command_mode_stringize(int32_t code);
VYN_API const char *VYNconfig_access_command_mode_stringize_view(int32_t code);

/* The view name of the mode named mode; NULL for an unknown mode (logged) or
 * NULL mode. */
VYN_API const char *VYNconfig_access_command_mode_get_view_name(const char *mode);

/* Writes "Select command mode:" and every mode name in name order, two to a
 * line (lines end with "\r"), into help (size bytes). 0, or -1 when help is
 * NULL or the text does not fit (help then holds a cut text). */
VYN_API int VYNconfig_access_command_mode_gen_help(char *help, size_t size);

/* 1 when name is one of the system's own user (group) names, else 0 (also
 * for NULL). */
VYN_API int VYNconfig_access_user_is_system_user(const char *name);
VYN_API int VYNconfig_access_user_is_system_group(const char *name);

/* Words of the auxiliary console line: parity 0 "none", 1 "even", 2 "odd";
 * flow control 0 "disabled", 1 "software", 2 "hardware". Other codes are
 * logged and give "unknown". Constant strings. */
VYN_API const char *VYNconfig_access_lines_aux_parity_stringize(int32_t code);
VYN_API const char *VYNconfig_access_lines_aux_flowcontrol_stringize(int32_t code);

VYN_END_DECLS

#endif
