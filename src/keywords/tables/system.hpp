// System-wide settings: syslog severities, transports, week days, NetFlow
// directions, SLA test types, STP priorities, OSPF summary advertising,
// BRAS actions, conntrack sync and zone pair rule actions, error-disable
// causes and content-filtering vendors.
#pragma once

#include "keywords/tables/row.hpp"

namespace vyn::keywords::tables {

inline constexpr row conntrack_sync_type[] = {{0, "multicast"}, {1, "unicast"}};
inline constexpr row ospf_summary_advertise[] = {{0, "advertise"}, {1, "not-advertise"}, {2, "invalid"}};
inline constexpr row stp_priority[] = {
    {0, "0"},         {4096, "4096"},   {8192, "8192"},   {12288, "12288"}, {16384, "16384"}, {20480, "20480"},
    {24576, "24576"}, {28672, "28672"}, {32768, "32768"}, {36864, "36864"}, {40960, "40960"}, {45056, "45056"},
    {49152, "49152"}, {53248, "53248"}, {57344, "57344"}, {61440, "61440"},
};
// One bit per level.
inline constexpr row syslog_severity[] = {
    {0, "none"},     {1, "emerg"},   {2, "alert"}, {4, "crit"},   {8, "error"},
    {16, "warning"}, {32, "notice"}, {64, "info"}, {128, "debug"},
};
inline constexpr row transport[] = {{0, "tcp"}, {1, "udp"}, {2, "both"}};
inline constexpr row week_day[] = {
    {0, "Sunday"},   {1, "Monday"}, {2, "Tuesday"},  {3, "Wednesday"},
    {4, "Thursday"}, {5, "Friday"}, {6, "Saturday"}, {7, "invalid"},
};
inline constexpr row zone_pair_rule_action[] = {
    {0, "permit"},       {1, "deny"},       {2, "reject"},         {3, "netflow-sample"},
    {4, "sflow-sample"}, {5, "rate-limit"}, {6, "session-limit"},
};
inline constexpr row bras_action[] = {{1, "permit"}, {2, "deny"}, {3, "redirect"}};
// "unknown" (0) is printed, not read.
inline constexpr row netflow_direction[] = {{0, "unknown"}, {1, "ingress"}, {2, "egress"}, {3, "both"}};
inline constexpr row sla_test_type[] = {
    {0, "default"}, {1, "udp-jitter"}, {2, "icmp-jitter"}, {3, "icmp-echo"}, {4, "tcp-connect"},
};
inline constexpr row cf_vendor[] = {{1, "kaspersky-lab"}};
inline constexpr row errdisable_cause[] = {{0, "bpduguard"}};

// Security screens: the code is the position.
inline constexpr row screens[] = {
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

} // namespace vyn::keywords::tables
