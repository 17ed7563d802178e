// Tunnel and VPN server settings: OpenVPN, GRE, L2TPv3, SoftGRE.
#pragma once

#include "keywords/tables/row.hpp"

namespace vyn::keywords::tables {

inline constexpr row l2tpv3_protocol[] = {{1, "ip"}, {2, "udp"}};
inline constexpr row softgre_tunnel_type[] = {{1, "data"}, {2, "management"}};
inline constexpr row openvpn_server_protocol[] = {{1, "tcp"}, {2, "udp"}};
inline constexpr row openvpn_tunnel_protocol[] = {{0, "none"}, {1, "tcp"}, {2, "udp"}};
inline constexpr row openvpn_tunnel[] = {{1, "ip"}, {2, "ethernet"}};
inline constexpr row gre_tunnel[] = {{0, "ip"}, {1, "ethernet"}}; // 2 has no keyword
inline constexpr row openvpn_encryption_algorithm[] = {
    {0, "none"},   {1, "blowfish128"}, {2, "aes128"},      {3, "aes192"},       {4, "aes256"},
    {5, "des"},    {6, "des-ede"},     {7, "desx"},        {8, "3des"},         {9, "camellia128"},
    {10, "camellia192"}, {11, "camellia256"}, {12, "seed"},
};
inline constexpr row openvpn_authentication_algorithm[] = {
    {0, "md5"},           {1, "none"},          {2, "rsa-md5"},     {3, "sha"},           {4, "rsa-sha"},
    {5, "rsa-sha1"},      {6, "rsa-sha1-2"},    {7, "dsa-sha"},     {8, "dsa-sha1"},      {9, "dsa-sha1-old"},
    {10, "mdc2"},         {11, "dsa"},          {12, "ripemd160"},  {13, "rsa-ripemd160"}, {14, "md4"},
    {15, "rsa-md4"},      {16, "rsa-mdc2"},     {17, "ecdsa-with-sha1"}, {18, "rsa-sha-256"}, {19, "rsa-sha-384"},
    {20, "rsa-sha-512"},  {21, "rsa-sha-224"},  {22, "sha1"},       {23, "sha-256"},      {24, "sha-384"},
    {25, "sha-512"},      {26, "sha-224"},      {27, "whirlpool"},
};

} // namespace vyn::keywords::tables
