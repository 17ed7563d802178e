/*
 * AAA method lists: authentication of logins and of privilege elevation,
 * accounting of logins and of commands, and command authorization, each an
 * ordered list of methods tried in turn. A list is a fixed array of method
 * codes filled from the front; the first 0 ends it (a full array has no 0).
 *
 *   list                      prefix                        max  methods
 *   login authentication      VYNconfig_aaa_auth_login_     4    1 local, 2 radius, 3 tacacs, 4 ldap
 *   enable authentication     VYNconfig_aaa_auth_enable_    4    1 enable, 2 radius, 3 tacacs, 4 ldap
 *   login accounting          VYNconfig_aaa_acnt_login_     2    1 radius, 2 tacacs
 *   command accounting        VYNconfig_aaa_acnt_commands_  1    1 tacacs
 *   command authorization     VYNconfig_aaa_authorization_  2    1 local, 2 tacacs
 *
 * Every list has, with its prefix P and its record type T:
 *   int P##methods_init(T *methods)              all 0; 0, or -1 for NULL
 *   int P##methods_is_default(const T *methods)  1 all 0, else 0; -1 for NULL
 *   int P##methods_is_valid(const T *methods)    1 when no method repeats
 *       before the first 0, else 0; -1 for NULL (command accounting: 1)
 *   int P##method_parse(const char *str, uint32_t *data)
 *       0 with the code; an unknown keyword stores 0, returns -1 and logs
 *       "unknown AAA <list> method: '<keyword>'"
 *   const char *P##method_stringize(uint32_t code)
 *       the keyword; NULL for 0 (no line) and for an unknown code (logged)
 *   int P##methods_stringize(const T *data, char *str, size_t size)
 *       each keyword followed by one blank ("local radius "); "" for an
 *       empty list. 0, or -1 when it does not fit or a code has no keyword
 *   int P##methods_serialize(struct cJSON *json, const T *data)
 *       adds to the caller's object one empty object per method, named by
 *       its keyword, in list order: {"local":{},"radius":{}}. 0, or -1 (the
 *       members added so far stay)
 *   int P##methods_deserialize(const struct cJSON *json, T *data)
 *       reads such an object: every member must be an object named by a
 *       method, at most the list's capacity. 0 with the list stored (codes
 *       after the last member set to 0); -1 with data untouched otherwise
 * Login and command accounting also have
 *   int P##methods_cmp(const T *a, const T *b)  0 when the arrays are equal,
 *       else their byte order (-1 or 1); -1 for NULL.
 */
#ifndef VYNCONFIG_SERVICES_AAA_H
#define VYNCONFIG_SERVICES_AAA_H

#include "vynconfig/foundation.h"

#include <stddef.h>
#include <stdint.h>

VYN_BEGIN_DECLS

struct cJSON;

/* How many methods each list holds. */
#define VYN_AAA_AUTH_LOGIN_METHODS_MAX 4
#define VYN_AAA_AUTH_ENABLE_METHODS_MAX 4
#define VYN_AAA_ACNT_LOGIN_METHODS_MAX 2
#define VYN_AAA_ACNT_COMMANDS_METHODS_MAX 1
#define VYN_AAA_AUTHORIZATION_METHODS_MAX 2

/* The method lists: the method codes in the order they are tried. */
typedef struct aaa_auth_login_methods { uint32_t methods[VYN_AAA_AUTH_LOGIN_METHODS_MAX]; } aaa_auth_login_methods;
/* The enable authentication methods, in order. */
typedef struct aaa_auth_enable_methods { uint32_t methods[VYN_AAA_AUTH_ENABLE_METHODS_MAX]; } aaa_auth_enable_methods;
/* The login accounting methods, in order. */
typedef struct aaa_acnt_login_methods { uint32_t methods[VYN_AAA_ACNT_LOGIN_METHODS_MAX]; } aaa_acnt_login_methods;
/* The command accounting method. */
typedef struct aaa_acnt_commands_methods {
    uint32_t methods[VYN_AAA_ACNT_COMMANDS_METHODS_MAX];
} aaa_acnt_commands_methods;
/* The authorization methods, in order. */
typedef struct aaa_authorization_methods {
    uint32_t methods[VYN_AAA_AUTHORIZATION_METHODS_MAX];
} aaa_authorization_methods;

/* Declares the functions of one method list type T, named with prefix P. */
#define VYN_AAA_METHOD_LIST_DECLS(P, T)                                                            \
    VYN_API int P##methods_init(T *methods);                                                       \
    VYN_API int P##methods_is_default(const T *methods);                                           \
    VYN_API int P##methods_is_valid(const T *methods);                                             \
    VYN_API int P##method_parse(const char *str, uint32_t *data);                                  \
    VYN_API const char *P##method_stringize(uint32_t code);                                        \
    VYN_API int P##methods_stringize(const T *data, char *str, size_t size);                       \
    VYN_API int P##methods_serialize(struct cJSON *json, const T *data);                           \
    VYN_API int P##methods_deserialize(const struct cJSON *json, T *data)

/* Each AAA method list has these functions, with P its prefix (e.g.
 * VYNconfig_aaa_auth_login_) and T its record. The list holds method codes
 * in order; the first 0 ends it. This first one: the authentication login
 * methods local, radius, tacacs, ldap, up to 4.
 *   Pmethods_init: clears the list. 0, or -1 for NULL.
 *   Pmethods_is_default: 1 when every slot is 0, else 0; -1 for NULL.
 *   Pmethods_is_valid: 1 when no method repeats (always 1 for accounting
 *     commands), else 0; -1 for NULL.
 *   Pmethod_parse: 0 with the method's code; -1 for NULL or an unknown
 *     word (logged, data set to 0).
 *   Pmethod_stringize: the method word (static, never free it); NULL for
 *     0 or an unknown code (logged).
 *   Pmethods_stringize: the method words, each followed by a blank, into
 *     str of size bytes. 0, or -1 for NULL, a size of 0, an unknown code
 *     or text that does not fit.
 *   Pmethods_serialize: adds one empty object member per method, named by
 *     its word, to json. 0, or -1 for NULL, an unknown code or no memory.
 *   Pmethods_deserialize: reads such an object; 0, or -1 (data unchanged)
 *     for NULL, a value that is not an object, a member that is not an
 *     object or is an unknown method, or more members than the list holds. */
VYN_AAA_METHOD_LIST_DECLS(VYNconfig_aaa_auth_login_, aaa_auth_login_methods);
/* The list functions above for the authentication enable methods:
 * enable, radius, tacacs, ldap, up to 4. */
VYN_AAA_METHOD_LIST_DECLS(VYNconfig_aaa_auth_enable_, aaa_auth_enable_methods);
/* The same for the accounting login methods: radius, tacacs, up to 2. */
VYN_AAA_METHOD_LIST_DECLS(VYNconfig_aaa_acnt_login_, aaa_acnt_login_methods);
/* The same for the accounting commands method: tacacs, 1. */
VYN_AAA_METHOD_LIST_DECLS(VYNconfig_aaa_acnt_commands_, aaa_acnt_commands_methods);
/* The same for the authorization methods: local, tacacs, up to 2. */
VYN_AAA_METHOD_LIST_DECLS(VYNconfig_aaa_authorization_, aaa_authorization_methods);

/* Compares two accounting method lists slot by slot: 0 when equal, 1 or
 * -1 by the first differing bytes; -1 for NULL. */
VYN_API int VYNconfig_aaa_acnt_login_methods_cmp(const aaa_acnt_login_methods *a, const aaa_acnt_login_methods *b);
VYN_API int VYNconfig_aaa_acnt_commands_methods_cmp(const aaa_acnt_commands_methods *a,
                                                    const aaa_acnt_commands_methods *b);

/* What a RADIUS server serves: 1 "all", 2 "aaa", 3 "auth", 4 "acct",
 * 5 "pptp", 6 "l2tp" (0: not set, no keyword). parse: 0 with the code, -1
 * for an unknown keyword (data untouched) or NULL; stringize: the keyword,
 * NULL for 0 or an unknown code. */
VYN_API int VYNconfig_access_radius_server_usage_parse(const char *str, uint32_t *data);
VYN_API const char *VYNconfig_access_radius_server_usage_stringize(uint32_t code);

/* Subscriber-service RADIUS usage: 1 "sessions auth", 2 "sessions acct",
 * 3 "services auth", 4 "services acct"; any other code "invalid". */
VYN_API const char *VYNinfo_bras_radius_server_usage_stringize(uint32_t code);

VYN_END_DECLS

#endif
