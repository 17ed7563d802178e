// The exported parsers and stringizers of the tunnel and VPN server settings.
#include "vynconfig/keywords.h"

#include "keywords/tables/tunnels.hpp"

using namespace vyn::keywords::tables;

// Gives C callers the keyword for an integer code of the l2tpv3, softgre, gre and openvpn
// settings, and reads a softgre tunnel type back from its keyword. Each function only hands its
// arguments to a keyword table, so words and codes are changed in the tables, not here. Nothing is
// kept between calls.
extern "C" const char *VYNconfig_tunnels_l2tpv3_protocol_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(l2tpv3_protocol, code);
}

extern "C" int VYNconfig_tunnels_softgre_tunnel_type_parse(const char *str, uint32_t *data)
{
    return VYN_KW_PARSE(softgre_tunnel_type, str, data);
}

extern "C" const char *VYNconfig_tunnels_softgre_tunnel_type_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(softgre_tunnel_type, code);
}

// The server protocol and the tunnel protocol have separate tables, so a word changed for one
// leaves the other as it is.
extern "C" const char *VYNconfig_openvpn_server_protocol_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(openvpn_server_protocol, code);
}

extern "C" const char *VYNconfig_tunnels_openvpn_protocol_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(openvpn_tunnel_protocol, code);
}

// Server and tunnel share the openvpn_tunnel table: a change to it shows in both functions.
extern "C" const char *VYNconfig_openvpn_server_tunnel_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(openvpn_tunnel, code);
}

extern "C" const char *VYNconfig_tunnels_openvpn_tunnel_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(openvpn_tunnel, code);
}

extern "C" const char *VYNconfig_gre_tunnel_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(gre_tunnel, code);
}

extern "C" const char *VYNconfig_openvpn_server_encryption_algorithm_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(openvpn_encryption_algorithm, code);
}

extern "C" const char *VYNconfig_tunnels_openvpn_encryption_algorithm_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(openvpn_encryption_algorithm, code);
}

extern "C" const char *VYNconfig_openvpn_server_authentication_algorithm_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(openvpn_authentication_algorithm, code);
}

extern "C" const char *VYNconfig_tunnels_openvpn_authentication_algorithm_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(openvpn_authentication_algorithm, code);
}
