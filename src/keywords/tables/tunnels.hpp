// Tunnel and VPN server settings: OpenVPN, GRE, L2TPv3, SoftGRE.
#pragma once

#include "keywords/tables/row.hpp"

namespace vyn::keywords::tables {

// Most of these print other codes with the same line.
inline constexpr kw::rules protocol_rules{.code_message = "unknown protocol: '%d'"};

inline constexpr row l2tpv3_protocol_rows[] = {{0, none}, {1, "ip"}, {2, "udp"}};
inline constexpr auto l2tpv3_protocol = kw::table<l2tpv3_protocol_rows>(protocol_rules);
inline constexpr row softgre_tunnel_type_rows[] = {{0, none}, {1, "data"}, {2, "management"}};
inline constexpr auto softgre_tunnel_type = kw::table<softgre_tunnel_type_rows>({
    .unknown_word = on::fail_store,
    .word_message = "unknown tunnel type: '%s'",
    .code_message = "unknown tunnel type: '%d'",
});
inline constexpr row openvpn_server_protocol_rows[] = {{0, none}, {1, "tcp"}, {2, "udp"}};
inline constexpr auto openvpn_server_protocol = kw::table<openvpn_server_protocol_rows>(protocol_rules);
inline constexpr row openvpn_tunnel_protocol_rows[] = {{0, "none"}, {1, "tcp"}, {2, "udp"}};
inline constexpr auto openvpn_tunnel_protocol = kw::table<openvpn_tunnel_protocol_rows>(protocol_rules);
inline constexpr row openvpn_tunnel_rows[] = {{0, none}, {1, "ip"}, {2, "ethernet"}};
inline constexpr auto openvpn_tunnel = kw::table<openvpn_tunnel_rows>(protocol_rules);
inline constexpr row gre_tunnel_rows[] = {{0, "ip"}, {1, "ethernet"}, {2, none}};
inline constexpr auto gre_tunnel = kw::table<gre_tunnel_rows>(protocol_rules);
inline constexpr row openvpn_encryption_algorithm_rows[] = {
    {0, "none"},   {1, "blowfish128"}, {2, "aes128"},      {3, "aes192"},       {4, "aes256"},
    {5, "des"},    {6, "des-ede"},     {7, "desx"},        {8, "3des"},         {9, "camellia128"},
    {10, "camellia192"}, {11, "camellia256"}, {12, "seed"},
};
inline constexpr auto openvpn_encryption_algorithm = kw::table<openvpn_encryption_algorithm_rows>(protocol_rules);
inline constexpr row openvpn_authentication_algorithm_rows[] = {
    {0, "md5"},           {1, "none"},          {2, "rsa-md5"},     {3, "sha"},           {4, "rsa-sha"},
    {5, "rsa-sha1"},      {6, "rsa-sha1-2"},    {7, "dsa-sha"},     {8, "dsa-sha1"},      {9, "dsa-sha1-old"},
    {10, "mdc2"},         {11, "dsa"},          {12, "ripemd160"},  {13, "rsa-ripemd160"}, {14, "md4"},
    {15, "rsa-md4"},      {16, "rsa-mdc2"},     {17, "ecdsa-with-sha1"}, {18, "rsa-sha-256"}, {19, "rsa-sha-384"},
    {20, "rsa-sha-512"},  {21, "rsa-sha-224"},  {22, "sha1"},       {23, "sha-256"},      {24, "sha-384"},
    {25, "sha-512"},      {26, "sha-224"},      {27, "whirlpool"},
};
inline constexpr auto openvpn_authentication_algorithm =
    kw::table<openvpn_authentication_algorithm_rows>(protocol_rules);

} // namespace vyn::keywords::tables
