// ICMP and ICMPv6 message names and the types they stand for. Several
// names share a type (the code within the type is not kept), so these
// tables are read one way only.
#pragma once

#include "keywords/tables/row.hpp"

namespace vyn::keywords::tables {

// Turns ICMP message names into numeric types for the two match parsers in shaped_tables.cpp.
// Their shared helper looks a word up in one of these tables first and tries it as a decimal
// number only when no row matches. The rows are marked parse_only because a type such as 3 has
// many names, and the number alone cannot tell which was meant.
inline constexpr row icmp_type_rows[] = {
    {0, "echo-reply", parse_only},
    {3, "administratively-prohibited", parse_only},
    {3, "dod-host-prohibited", parse_only},
    {3, "dod-network-prohibited", parse_only},
    {3, "host-isolated", parse_only},
    {3, "host-precedence", parse_only},
    {3, "host-tos-unreachable", parse_only},
    {3, "host-unknown", parse_only},
    {3, "host-unreachable", parse_only},
    {3, "network-tos-unreachable", parse_only},
    {3, "network-unknown", parse_only},
    {3, "network-unreachable", parse_only},
    {3, "packet-too-big", parse_only},
    {3, "port-unreachable", parse_only},
    {3, "precedence", parse_only},
    {3, "protocol-unreachable", parse_only},
    {3, "source-route-failed", parse_only},
    {4, "source-quench", parse_only},
    {5, "host-redirect", parse_only},
    {5, "host-tos-redirect", parse_only},
    {5, "network-redirect", parse_only},
    {5, "network-tos-redirect", parse_only},
    {6, "alternate-address", parse_only},
    {8, "echo", parse_only},
    {9, "router-advertisement", parse_only},
    {10, "router-solicitation", parse_only},
    {11, "reassembly-timeout", parse_only},
    {11, "time-exceeded", parse_only},
    {12, "parameter-problem", parse_only},
    {12, "option-missing", parse_only},
    {13, "timestamp-request", parse_only},
    {14, "timestamp-reply", parse_only},
    {15, "information-request", parse_only},
    {16, "information-reply", parse_only},
    {17, "mask-request", parse_only},
    {18, "mask-reply", parse_only},
    {30, "traceroute", parse_only},
    {31, "conversion-error", parse_only},
};

// The protocols number the same words differently: "echo" is 8 in ICMP and 128 here,
// "packet-too-big" 3 and 2, "time-exceeded" 11 and 3. A word must be looked up in the table of its
// own protocol.
inline constexpr row icmp6_type_rows[] = {
    {1, "no-route", parse_only},
    {1, "no-communication", parse_only},
    {1, "beyond-source-address", parse_only},
    {1, "address-unreachable", parse_only},
    {1, "port-unreachable", parse_only},
    {1, "reject-route", parse_only},
    {1, "error-source-routing-header", parse_only},
    {1, "headers-too-long", parse_only},
    {1, "error-in-p-route", parse_only},
    {2, "packet-too-big", parse_only},
    {3, "reassembly-timeout", parse_only},
    {3, "time-exceeded", parse_only},
    {4, "parameter-problem", parse_only},
    {128, "echo", parse_only},
    {129, "echo-reply", parse_only},
    {130, "multicast-listener-query", parse_only},
    {131, "multicast-listener-report", parse_only},
    {132, "multicast-listener-done", parse_only},
    {133, "router-solicitation", parse_only},
    {134, "router-advertisement", parse_only},
    {135, "neighbor-solicitation", parse_only},
    {136, "neighbor-advertisement", parse_only},
    {137, "redirect", parse_only},
};

// No rules are given because the caller uses find_word directly and returns -1 itself when neither
// a name nor a number fits; there is no message to configure.
inline constexpr auto icmp_types = kw::table<icmp_type_rows>();
// A type without a name here, such as 138, can still be given as a number.
inline constexpr auto icmp6_types = kw::table<icmp6_type_rows>();

} // namespace vyn::keywords::tables
