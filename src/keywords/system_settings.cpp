// The exported parsers and stringizers of the system-wide settings.
#include "vynconfig/keywords.h"

#include "keywords/tables/system.hpp"

using namespace vyn::keywords::tables;

// Gives C callers a flat set of functions that turn setting keywords into codes and codes back
// into keywords. Each body names one constexpr table from system.hpp and hands its arguments to
// the parse or stringize macro, so the accepted words, the messages and the treatment of unknown
// input are changed in the table, not here. The functions keep no state and do not call one
// another, so they can be called in any order.
extern "C" int VYNconfig_security_conntrack_sync_type_parse(const char *str, uint32_t *data)
{
    return VYN_KW_PARSE(conntrack_sync_type, str, data);
}

extern "C" int VYNconfig_routing_ospf_summary_advertise_parse(const char *str, uint32_t *data)
{
    return VYN_KW_PARSE(ospf_summary_advertise, str, data);
}

extern "C" int VYNconfig_stp_priority_parse(const char *str, uint32_t *data)
{
    // "4097" has no row, so it takes the failure path with the marker 0xFFFFFFFF; 0 could not be
    // the marker because it is a real priority.
    return VYN_KW_PARSE(stp_priority, str, data);
}

extern "C" const char *VYNconfig_syslog_stringize_severity(int32_t code)
{
    // Codes are single bits, so a mask such as 12 (crit 4 plus error 8) has no row and counts as
    // unknown.
    return VYN_KW_STRINGIZE(syslog_severity, code);
}

extern "C" int VYNconfig_parse_transport(const char *str, uint32_t *data)
{
    // Success does not prove the word was known: callers must also compare *data with 0xFFFFFFFF,
    // and must pass valid pointers.
    return VYN_KW_PARSE(transport, str, data);
}

extern "C" const char *VYNconfig_stringize_transport(int32_t code)
{
    return VYN_KW_STRINGIZE(transport, code);
}

extern "C" int VYNconfig_week_day_parse(const char *str, uint32_t *data)
{
    // "invalid" is a row of its own, so it parses to 7 just as "Monday" parses to 1.
    return VYN_KW_PARSE(week_day, str, data);
}

extern "C" const char *VYNconfig_week_day_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(week_day, code);
}

extern "C" const char *VYNconfig_security_zone_pair_rule_action_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(zone_pair_rule_action, code);
}

extern "C" const char *VYNconfig_bras_global_bras_default_action_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(bras_action, code);
}

extern "C" const char *VYNconfig_bras_global_bras_filter_action_stringize(int32_t code)
{
    // Shares its table with the default action above, so a change to those rows alters both
    // settings.
    return VYN_KW_STRINGIZE(bras_action, code);
}

extern "C" int VYNconfig_netflow_direction_parse(const char *str, uint32_t *data)
{
    return VYN_KW_PARSE(netflow_direction, str, data);
}

extern "C" const char *VYNconfig_netflow_direction_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(netflow_direction, code);
}

extern "C" const char *VYNconfig_sla_test_type_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(sla_test_type, code);
}

extern "C" int VYNconfig_object_group_cf_vendor_parse(const char *str, uint32_t *data)
{
    return VYN_KW_PARSE(cf_vendor, str, data);
}

extern "C" const char *VYNconfig_object_group_cf_vendor_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(cf_vendor, code);
}

extern "C" int VYNconfig_errdisable_cause_parse(const char *str, uint32_t *data)
{
    return VYN_KW_PARSE(errdisable_cause, str, data);
}

extern "C" const char *VYNconfig_errdisable_cause_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(errdisable_cause, code);
}
