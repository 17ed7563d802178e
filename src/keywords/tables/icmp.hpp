// ICMP and ICMPv6 message names and the types they stand for. Several
// names share a type (the code within the type is not kept), so these
// tables are read one way only.
#pragma once

#include "keywords/tables/row.hpp"

namespace vyn::keywords::tables {

inline constexpr row icmp_types[] = {
    {0, "echo-reply"},
    {3, "administratively-prohibited"}, {3, "dod-host-prohibited"}, {3, "dod-network-prohibited"},
    {3, "host-isolated"},               {3, "host-precedence"},     {3, "host-tos-unreachable"},
    {3, "host-unknown"},                {3, "host-unreachable"},    {3, "network-tos-unreachable"},
    {3, "network-unknown"},             {3, "network-unreachable"}, {3, "packet-too-big"},
    {3, "port-unreachable"},            {3, "precedence"},          {3, "protocol-unreachable"},
    {3, "source-route-failed"},
    {4, "source-quench"},
    {5, "host-redirect"}, {5, "host-tos-redirect"}, {5, "network-redirect"}, {5, "network-tos-redirect"},
    {6, "alternate-address"},
    {8, "echo"},
    {9, "router-advertisement"},
    {10, "router-solicitation"},
    {11, "reassembly-timeout"}, {11, "time-exceeded"},
    {12, "parameter-problem"}, {12, "option-missing"},
    {13, "timestamp-request"},
    {14, "timestamp-reply"},
    {15, "information-request"},
    {16, "information-reply"},
    {17, "mask-request"},
    {18, "mask-reply"},
    {30, "traceroute"},
    {31, "conversion-error"},
};

inline constexpr row icmp6_types[] = {
    {1, "no-route"},         {1, "no-communication"}, {1, "beyond-source-address"},
    {1, "address-unreachable"}, {1, "port-unreachable"}, {1, "reject-route"},
    {1, "error-source-routing-header"}, {1, "headers-too-long"}, {1, "error-in-p-route"},
    {2, "packet-too-big"},
    {3, "reassembly-timeout"}, {3, "time-exceeded"},
    {4, "parameter-problem"},
    {128, "echo"},
    {129, "echo-reply"},
    {130, "multicast-listener-query"},
    {131, "multicast-listener-report"},
    {132, "multicast-listener-done"},
    {133, "router-solicitation"},
    {134, "router-advertisement"},
    {135, "neighbor-solicitation"},
    {136, "neighbor-advertisement"},
    {137, "redirect"},
};

} // namespace vyn::keywords::tables
