// Access and remote-access settings: LDAP, remote-access VPN, L2TP and
// PPTP servers.
#pragma once

#include "keywords/tables/row.hpp"

namespace vyn::keywords::tables {

// Pairs the stored codes of the access settings with their keywords. An array of rows holds the
// data, and a table built from it adds the rules for unknown words and the messages. Rows and
// rules can be shared separately: three address tables use one rules object, and two L2TP tables
// use one array.
inline constexpr row ldap_search_scope_rows[] = {{-1, none}, {0, "subtree"}, {1, "onelevel"}};
inline constexpr auto ldap_search_scope =
    kw::table<ldap_search_scope_rows>({.code_message = "unknown search scope: '%d'"});

// Code 0 is a known value without a keyword here, unlike server_authmode below, where 0 has the
// word "none".
inline constexpr row remote_access_authentication_mode_rows[] = {{0, none}, {1, "local"}, {2, "radius"}};
inline constexpr auto remote_access_authentication_mode = kw::table<remote_access_authentication_mode_rows>({
    .unknown_word = on::fail_store,
    .word_message = "unknown authentication_mode: '%s'",
    .code_message = "unknown auth mode: '%d'",
});

// The three address kinds share their rules, messages included.
inline constexpr kw::rules remote_access_type_rules{
    .unknown_word = on::fail_store,
    .word_message = "unknown outside_type: '%s'",
    .code_message = "unknown auth mode: '%d'",
};
inline constexpr row remote_access_outside_type_rows[] = {{1, "object-group"}, {2, "address"}, {3, "interface"}};
inline constexpr auto remote_access_outside_type = kw::table<remote_access_outside_type_rows>(remote_access_type_rules);
inline constexpr row remote_access_local_type_rows[] = {{1, "object-group"}, {2, "address"}};
inline constexpr auto remote_access_local_type = kw::table<remote_access_local_type_rows>(remote_access_type_rules);
// Code 2 means "address-range" here but "address" in the two tables above, so a code has to be
// printed through its own setting's table.
inline constexpr row remote_access_remote_type_rows[] = {{1, "object-group"}, {2, "address-range"}};
inline constexpr auto remote_access_remote_type = kw::table<remote_access_remote_type_rows>(remote_access_type_rules);

// "none" (0) is printed, not read.
inline constexpr row l2tp_ipsec_authentication_rows[] = {
    {0, "none", print_only}, {1, "pre-shared-key"}, {2, "x509"},
};
inline constexpr auto l2tp_ipsec_authentication_method = kw::table<l2tp_ipsec_authentication_rows>({
    .unknown_word = on::fail_store,
    .word_message = "unknown authentication_mode: '%s'",
    .code_message = "unknown auth mode: '%d'",
});
// Uses the same rows as the table above, so a new method reaches both; only the rules differ.
inline constexpr auto l2tp_ipsec_auth =
    kw::table<l2tp_ipsec_authentication_rows>({.code_message = "Unknown mode (%d)"});

// "none" carries no print_only mark here, in contrast to the L2TP rows.
inline constexpr row server_authmode_rows[] = {{0, "none"}, {1, "local"}, {2, "radius"}};
inline constexpr auto server_authmode = kw::table<server_authmode_rows>({.code_message = "Unknown mode (%d)"});

} // namespace vyn::keywords::tables
