// IPsec and IKE settings: modes, protocols, algorithms and their key sizes.
#pragma once

#include "keywords/tables/row.hpp"

#include <iterator>

namespace vyn::keywords::tables {

// Holds the data behind the exported IPsec and IKE functions: an array of code and keyword rows
// for each setting, and a table that adds its rules. Settings whose rules name only a code_message
// are just printed by ipsec_settings.cpp; those that set unknown_word have a parser as well. The
// two algorithm tables are tied by code to the key-size arrays at the end, so an algorithm is
// added in both places. Static assertions compare the lengths of those arrays with the invalid
// codes.
inline constexpr row ike_establish_criteria_rows[] = {{0, none}, {1, "by-request"}, {2, "route"}, {3, "immediate"}};
inline constexpr auto ike_establish_criteria =
    kw::table<ike_establish_criteria_rows>({.code_message = "unknown establish criteria: '%d'"});
inline constexpr row ike_policy_mode_rows[] = {{0, none}, {1, "main"}, {2, "aggressive"}};
inline constexpr auto ike_policy_mode = kw::table<ike_policy_mode_rows>({.code_message = "unknown phase 1 mode: '%d'"});
inline constexpr row ike_authentication_method_rows[] = {
    {0, none},          {1, "public-key"}, {2, "pre-shared-key"}, {3, "eap"},
    {4, "xauth"},       {5, "xauth-psk-key"}, {6, "keyring"},     {7, "trustpoint"},
};
inline constexpr auto ike_authentication_method =
    kw::table<ike_authentication_method_rows>({.code_message = "unknown authentication method: '%d'"});
inline constexpr row ike_authentication_mode_rows[] = {{0, none}, {1, "local"}, {2, "radius"}, {3, "client"}};
inline constexpr auto ike_authentication_mode =
    kw::table<ike_authentication_mode_rows>({.code_message = "unknown authentication mode: '%d'"});
// Codes in the order the groups were added, not in group order.
inline constexpr row ike_dh_group_rows[] = {
    {0, none},  {1, "1"},   {2, "2"},   {3, "5"},   {4, "14"},  {5, "15"},  {6, "16"},  {7, "17"},
    {8, "18"},  {9, "22"},  {10, "23"}, {11, "24"}, {12, "25"}, {13, "26"}, {14, "19"},
    {15, "20"}, {16, "21"}, {17, "27"}, {18, "28"}, {19, "29"}, {20, "30"}, {21, "31"},
};
// The code is not the group number: code 3 prints "5" and code 14 prints "19", while group 14 is
// code 4. Passing a group number as the code would name another group.
inline constexpr auto ike_dh_group = kw::table<ike_dh_group_rows>({.code_message = "unknown dh group: '%d'"});
// Codes 0 and 1 differ: 0 is the constant `none`, a row without a keyword, while 1 is the actual
// word "none".
inline constexpr row ike_dpd_action_rows[] = {{0, none}, {1, "none"}, {2, "clear"}, {3, "hold"}, {4, "restart"}};
inline constexpr auto ike_dpd_action = kw::table<ike_dpd_action_rows>({.code_message = "unknown dpd action: '%d'"});
inline constexpr row ike_gateway_version_rows[] = {{0, none}, {1, "v1-only"}, {2, "v2-only"}};
inline constexpr auto ike_gateway_version =
    kw::table<ike_gateway_version_rows>({.code_message = "unknown version: '%d'"});
// 1 is the empty keyword.
inline constexpr row ike_gateway_id_type_rows[] = {{0, none}, {1, ""}, {2, "ipv4"}, {3, "dns"}, {4, "keyid"}};
inline constexpr auto ike_gateway_id_type = kw::table<ike_gateway_id_type_rows>({
    .unknown_word = on::store,
    .word_message = "unknown id type: '%s'",
    .code_message = "unknown id type: '%d'",
});
inline constexpr row ipsec_vpn_mode_rows[] = {{0, none}, {1, "policy-based"}, {2, "route-based"}};
inline constexpr auto ipsec_vpn_mode = kw::table<ipsec_vpn_mode_rows>({
    .unknown_word = on::store,
    .word_message = "unknown vpn mode: '%s'",
    .code_message = "unknown vpn mode: '%d'",
});
// These codes are the setting's own, not the IP protocol numbers, which are 51 for AH and 50 for
// ESP.
inline constexpr row ipsec_protocol_rows[] = {{0, none}, {1, "ah"}, {2, "esp"}};
inline constexpr auto ipsec_protocol = kw::table<ipsec_protocol_rows>({
    .unknown_word = on::store,
    .word_message = "unknown ipsec protocol: '%s'",
    .code_message = "unknown ipsec protocol: '%d'",
});

// An unknown word stores the invalid value (9), which has no keyword, and
// succeeds: a loader meeting a newer release's word keeps going.
inline constexpr std::int32_t ipsec_authentication_invalid = 9;
// Here 0 is the actual word "none", while the last row uses the constant `none` to make the
// invalid value a known code without a word.
inline constexpr row ipsec_authentication_algorithm_rows[] = {
    {0, "none"},     {1, "md5"},     {2, "md5-128"},  {3, "sha1"},     {4, "sha1-160"},
    {5, "aesxcbc"},  {6, "sha2-256"}, {7, "sha2-384"}, {8, "sha2-512"}, {ipsec_authentication_invalid, none},
};
// A word without a row, say "sha3-256", stores 9. The key-size lookup then refuses that 9 with -1,
// so the unknown algorithm shows up there.
inline constexpr auto ipsec_authentication_algorithm = kw::table<ipsec_authentication_algorithm_rows>({
    .unknown_word = on::store,
    .marker = ipsec_authentication_invalid,
    .word_message = "unknown authentication algorithm: '%s'",
    .code_message = "unknown authentication algorithm: '%d'",
});

// As the integrity algorithms, with the invalid value 36. Codes 29-31 are
// read under one spelling and printed under another.
inline constexpr std::int32_t ipsec_encryption_invalid = 36;
// Rows need not follow code order: 29-31 stand after 35, twice each. Reading "aes128gcmac" gives
// 29, and printing 29 gives "aes128gmac"; the marks keep each spelling to its one direction.
inline constexpr row ipsec_encryption_algorithm_rows[] = {
    {0, "des"},          {1, "3des"},         {2, "blowfish128"},  {3, "blowfish192"},  {4, "blowfish256"},
    {5, "aes128"},       {6, "aes192"},       {7, "aes256"},       {8, "aes128ctr"},    {9, "aes192ctr"},
    {10, "aes256ctr"},   {11, "aes128ccm8"},  {12, "aes192ccm8"},  {13, "aes256ccm8"},  {14, "aes128ccm12"},
    {15, "aes192ccm12"}, {16, "aes256ccm12"}, {17, "aes128ccm16"}, {18, "aes192ccm16"}, {19, "aes256ccm16"},
    {20, "aes128gcm8"},  {21, "aes192gcm8"},  {22, "aes256gcm8"},  {23, "aes128gcm12"}, {24, "aes192gcm12"},
    {25, "aes256gcm12"}, {26, "aes128gcm16"}, {27, "aes192gcm16"}, {28, "aes256gcm16"}, {32, "camellia128"},
    {33, "camellia192"}, {34, "camellia256"}, {35, "null"},
    {29, "aes128gcmac", parse_only}, {30, "aes192gcmac", parse_only}, {31, "aes256gcmac", parse_only},
    {29, "aes128gmac", print_only},  {30, "aes192gmac", print_only},  {31, "aes256gmac", print_only},
    {ipsec_encryption_invalid, none},
};
// The marker is the first number after the real algorithms, 0 to 35, so it can never be mistaken
// for one of them.
inline constexpr auto ipsec_encryption_algorithm = kw::table<ipsec_encryption_algorithm_rows>({
    .unknown_word = on::store,
    .marker = ipsec_encryption_invalid,
    .word_message = "unknown encryption algorithm: '%s'",
    .code_message = "unknown encryption algorithm: '%d'",
});
// The rows cover 0 to 36 without a gap, which lets the key sizes below be a plain array indexed by
// code.
static_assert(ipsec_encryption_algorithm.dense());

// Key sizes in bits, by the codes above.
inline constexpr int auth_key_bits[] = {0, 128, 128, 160, 160, 128, 256, 384, 512}; // code 0 has none
// The position is the code, so the order must match the rows' codes and not their order in the
// list. The ctr, ccm and gcm sizes are 32 bits above the AES key: code 26, aes128gcm16, has 128 +
// 32 = 160. The gmac sizes have no such addition. The des and 3des sizes include the parity bits,
// 64 and not 56, 192 and not 168.
inline constexpr int enc_key_bits[] = {
    64,  192, 128, 192, 256, 128, 192, 256,                     // des, 3des, blowfish, aes
    160, 224, 288, 160, 224, 288, 160, 224, 288, 160, 224, 288, // ctr, ccm8, ccm12, ccm16
    160, 224, 288, 160, 224, 288, 160, 224, 288,                // gcm8, gcm12, gcm16
    128, 192, 256, 128, 192, 256, 0,                            // gmac, camellia, null
};
// 36 entries serve codes 0 to 35, so the invalid code 36 is the first that key_bits refuses. Only
// the length is compared, not the order of the sizes.
static_assert(std::size(enc_key_bits) == ipsec_encryption_invalid);
// Nine entries serve codes 0 to 8, which puts the invalid code 9 just past the end.
static_assert(std::size(auth_key_bits) == ipsec_authentication_invalid);

} // namespace vyn::keywords::tables
