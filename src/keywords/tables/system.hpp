// System-wide settings: syslog severities, transports, week days, NetFlow
// directions, SLA test types, STP priorities, OSPF summary advertising,
// BRAS actions, conntrack sync and zone pair rule actions, error-disable
// causes and content-filtering vendors.
#pragma once

#include "keywords/tables/row.hpp"
#include "vynconfig/keywords.h"

namespace vyn::keywords::tables {

inline constexpr row conntrack_sync_type_rows[] = {{0, "multicast"}, {1, "unicast"}};
inline constexpr auto conntrack_sync_type = kw::table<conntrack_sync_type_rows>({
    .word_message = "unknown sync-type: '%s'",
});
inline constexpr row ospf_summary_advertise_rows[] = {{0, "advertise"}, {1, "not-advertise"}, {2, "invalid"}};
inline constexpr auto ospf_summary_advertise = kw::table<ospf_summary_advertise_rows>({.unknown_word = on::keep});
inline constexpr row stp_priority_rows[] = {
    {0, "0"},         {4096, "4096"},   {8192, "8192"},   {12288, "12288"}, {16384, "16384"}, {20480, "20480"},
    {24576, "24576"}, {28672, "28672"}, {32768, "32768"}, {36864, "36864"}, {40960, "40960"}, {45056, "45056"},
    {49152, "49152"}, {53248, "53248"}, {57344, "57344"}, {61440, "61440"},
};
inline constexpr auto stp_priority = kw::table<stp_priority_rows>({
    .unknown_word = on::fail_store,
    .marker = all_ones,
    .word_message = "unknown stp priority: '%s'",
});
// One bit per level.
inline constexpr row syslog_severity_rows[] = {
    {0, "none"},     {1, "emerg"},   {2, "alert"}, {4, "crit"},   {8, "error"},
    {16, "warning"}, {32, "notice"}, {64, "info"}, {128, "debug"},
};
inline constexpr auto syslog_severity = kw::table<syslog_severity_rows>({.code_message = "Unknown severity (%d)"});
// An unknown word stores the marker and succeeds, and the parser checks no
// pointer: stored configurations from newer releases still load.
inline constexpr row transport_rows[] = {{0, "tcp"}, {1, "udp"}, {2, "both"}};
inline constexpr auto transport = kw::table<transport_rows>({
    .unknown_word = on::store,
    .marker = all_ones,
    .word_message = "unknown transport type: '%s'",
    .code_message = "Unknown transport (%d)",
    .check_null = false,
});
inline constexpr row week_day_rows[] = {
    {0, "Sunday"},   {1, "Monday"}, {2, "Tuesday"},  {3, "Wednesday"},
    {4, "Thursday"}, {5, "Friday"}, {6, "Saturday"}, {7, "invalid"},
};
inline constexpr auto week_day = kw::table<week_day_rows>({
    .code_message = "unknown wekk day: '%d'",
    .check_null = false,
});
inline constexpr row zone_pair_rule_action_rows[] = {
    {0, "permit"},       {1, "deny"},       {2, "reject"},         {3, "netflow-sample"},
    {4, "sflow-sample"}, {5, "rate-limit"}, {6, "session-limit"},
};
inline constexpr auto zone_pair_rule_action =
    kw::table<zone_pair_rule_action_rows>({.code_message = "unknown zone pair rule action: '%d'"});
inline constexpr row bras_action_rows[] = {{1, "permit"}, {2, "deny"}, {3, "redirect"}};
inline constexpr auto bras_action = kw::table<bras_action_rows>({.code_message = "unknown type %d"});
inline constexpr row netflow_direction_rows[] = {
    {0, "unknown", print_only}, {1, "ingress"}, {2, "egress"}, {3, "both"},
};
inline constexpr auto netflow_direction = kw::table<netflow_direction_rows>({
    .unknown_word = on::fail_store,
    .word_message = "unknown netflow direction: '%s'",
    .code_message = "Unknown netflow direction (%d)",
});
inline constexpr row sla_test_type_rows[] = {
    {0, "default"}, {1, "udp-jitter"}, {2, "icmp-jitter"}, {3, "icmp-echo"}, {4, "tcp-connect"},
};
// Any other code: null, no line.
inline constexpr auto sla_test_type = kw::table<sla_test_type_rows>({});
inline constexpr row cf_vendor_rows[] = {{1, "kaspersky-lab"}};
inline constexpr auto cf_vendor = kw::table<cf_vendor_rows>({
    .word_message = "unknown content filtering vendor: '%s'",
    .code_message = "unknown content filtering vendor: '%d'",
});
// The parser only recognises the keyword: it stores nothing, writes no
// line and checks no pointer (NULL is simply not the keyword).
inline constexpr row errdisable_cause_rows[] = {{0, "bpduguard"}};
inline constexpr auto errdisable_cause = kw::table<errdisable_cause_rows>({.check_null = false, .store = false});

// Security screens: the code is the position.
inline constexpr row screen_rows[] = {
    {0, "destination-limit"},      {1, "fin-no-ack-flags"},       {2, "icmp-frag"},
    {3, "icmp-threshold"},         {4, "icmp-type-echo-request"}, {5, "icmp-type-quench"},
    {6, "icmp-type-reserved"},     {7, "icmp-type-time-exceeded"}, {8, "icmp-type-unreachable"},
    {9, "ip-frag"},                {10, "ip-spoofing"},           {11, "ip-spoofing-exception"},
    {12, "ip-sweep"},              {13, "land-attack"},           {14, "large-icmp"},
    {15, "no-flags"},              {16, "port-scan"},             {17, "source-limit"},
    {18, "syn-fin-flags"},         {19, "syn-flood"},             {20, "syn-frag"},
    {21, "tcp-all-flags"},         {22, "udp-frag"},              {23, "udp-threshold"},
    {24, "unknown-proto"},         {25, "win-nuke"},
};
inline constexpr auto screens = kw::table<screen_rows>({.code_message = "Unknown security screen id (%d)"});
static_assert(screens.size() == VYN_SCREEN_COUNT && screens.dense());

} // namespace vyn::keywords::tables
