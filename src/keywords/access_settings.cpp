// The exported parsers and stringizers of the access and remote-access settings.
#include "vynconfig/keywords.h"

#include "keywords/tables/access.hpp"

using namespace vyn::keywords::tables;

// Translates between setting words and numeric codes by handing each call to a keyword table and
// returning the table macro's result unchanged. No state is kept here and the calls need no order.
// Where a setting has both a parser and a stringizer, the two name the same table, so an entry
// changed there affects both directions together.
extern "C" const char *VYNconfig_access_ldap_server_global_search_scope_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(ldap_search_scope, code);
}

// The parser hands out the code through a uint32_t, while the matching stringizer takes an
// int32_t, so a caller that goes both ways converts between the two.
extern "C" int VYNconfig_remote_access_authentication_mode_parse(const char *str, uint32_t *data)
{
    return VYN_KW_PARSE(remote_access_authentication_mode, str, data);
}

extern "C" const char *VYNconfig_remote_access_authentication_mode_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(remote_access_authentication_mode, code);
}

extern "C" int VYNconfig_remote_access_outside_type_parse(const char *str, uint32_t *data)
{
    return VYN_KW_PARSE(remote_access_outside_type, str, data);
}

extern "C" const char *VYNconfig_remote_access_outside_type_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(remote_access_outside_type, code);
}

extern "C" int VYNconfig_remote_access_local_type_parse(const char *str, uint32_t *data)
{
    return VYN_KW_PARSE(remote_access_local_type, str, data);
}

extern "C" const char *VYNconfig_remote_access_local_type_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(remote_access_local_type, code);
}

extern "C" int VYNconfig_remote_access_remote_type_parse(const char *str, uint32_t *data)
{
    return VYN_KW_PARSE(remote_access_remote_type, str, data);
}

extern "C" const char *VYNconfig_remote_access_remote_type_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(remote_access_remote_type, code);
}

extern "C" int VYNconfig_l2tp_server_ipsec_authentication_method_parse(const char *str, uint32_t *data)
{
    return VYN_KW_PARSE(l2tp_ipsec_authentication_method, str, data);
}

extern "C" const char *VYNconfig_l2tp_server_ipsec_authentication_method_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(l2tp_ipsec_authentication_method, code);
}

// Reads l2tp_ipsec_auth, a separate table from the l2tp_ipsec_authentication_method one used
// above, so a code of one setting must not be passed to the stringizer of the other.
extern "C" const char *VYNconfig_l2tp_server_ipsec_auth_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(l2tp_ipsec_auth, code);
}

// Shares the server_authmode table with the L2TP stringizer below: a change to that table shows in
// both.
extern "C" const char *VYNconfig_pptp_server_authmode_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(server_authmode, code);
}

extern "C" const char *VYNconfig_l2tp_server_authmode_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(server_authmode, code);
}
