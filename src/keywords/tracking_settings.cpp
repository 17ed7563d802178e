// The exported parsers and stringizers of the tracking objects and VRRP tracking.
#include "vynconfig/keywords.h"

#include "keywords/tables/tracking.hpp"

using namespace vyn::keywords::tables;

// Exposes the tracking keyword tables to C callers as pairs of functions, one reading a word into
// a code and one printing a code as a word. Each function forwards to a table from tracking.hpp,
// except the IPv6 VRRP pair at the end, which forwards to the general VRRP pair. The functions
// hold no state, and unknown input is handled by the table's rules.
extern "C" int VYNconfig_tracking_track_track_mode_parse(const char *str, uint32_t *data)
{
    return VYN_KW_PARSE(track_mode, str, data);
}

extern "C" const char *VYNconfig_tracking_track_track_mode_stringize(int32_t code)
{
    // An unknown code yields the text "invalid", so the 0 left by a failed match can still be
    // printed.
    return VYN_KW_STRINGIZE(track_mode, code);
}

extern "C" int VYNconfig_tracking_condition_condition_type_parse(const char *str, uint32_t *data)
{
    return VYN_KW_PARSE(track_condition_type, str, data);
}

extern "C" const char *VYNconfig_tracking_condition_condition_type_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(track_condition_type, code);
}

extern "C" int VYNconfig_tracking_condition_sla_mode_parse(const char *str, uint32_t *data)
{
    return VYN_KW_PARSE(track_sla_mode, str, data);
}

extern "C" const char *VYNconfig_tracking_condition_sla_mode_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(track_sla_mode, code);
}

extern "C" int VYNconfig_tracking_condition_sla_state_parse(const char *str, uint32_t *data)
{
    // An unknown word also succeeds, so callers must check for a stored 0 to tell it from
    // "success" (1) or "fail" (2).
    return VYN_KW_PARSE(track_sla_state, str, data);
}

extern "C" const char *VYNconfig_tracking_condition_sla_state_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(track_sla_state, code);
}

extern "C" int VYNconfig_tracking_condition_vrrp_state_parse(const char *str, uint32_t *data)
{
    return VYN_KW_PARSE(track_vrrp_state, str, data);
}

extern "C" const char *VYNconfig_tracking_condition_vrrp_state_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(track_vrrp_state, code);
}

extern "C" int VYNconfig_tracking_condition_interface_state_parse(const char *str, uint32_t *data)
{
    return VYN_KW_PARSE(track_interface_state, str, data);
}

extern "C" const char *VYNconfig_tracking_condition_interface_state_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(track_interface_state, code);
}

extern "C" int VYNconfig_vrrp_track_vrrp_change_parse(const char *str, uint32_t *data)
{
    // An unknown word leaves *data as it was, unlike the parsers above, which store 0. A caller
    // that passes an uninitialised variable would read it back unset.
    return VYN_KW_PARSE(vrrp_track_change, str, data);
}

extern "C" const char *VYNconfig_vrrp_track_vrrp_change_stringize(int32_t code)
{
    // Code 0 prints as "set" here, whereas the tracking stringizers above print 0 as "invalid".
    return VYN_KW_STRINGIZE(vrrp_track_change, code);
}

// The IPv6 interface's VRRP tracking is the same setting.
extern "C" int VYNconfig_ip_iface_ipv6_vrrp_track_vrrp_change_parse(const char *str, uint32_t *data)
{
    return VYNconfig_vrrp_track_vrrp_change_parse(str, data);
}

extern "C" const char *VYNconfig_ip_iface_ipv6_vrrp_track_vrrp_change_stringize(int32_t code)
{
    // Calls the general function instead of naming the table, so both settings keep the same words
    // if that one is moved to another table.
    return VYNconfig_vrrp_track_vrrp_change_stringize(code);
}
