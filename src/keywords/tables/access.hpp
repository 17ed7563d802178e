// Access and remote-access settings: LDAP, remote-access VPN, L2TP and
// PPTP servers.
#pragma once

#include "keywords/tables/row.hpp"

namespace vyn::keywords::tables {

inline constexpr row ldap_search_scope[] = {{0, "subtree"}, {1, "onelevel"}}; // -1 has no keyword
inline constexpr row remote_access_authentication_mode[] = {{1, "local"}, {2, "radius"}};
inline constexpr row remote_access_outside_type[] = {{1, "object-group"}, {2, "address"}, {3, "interface"}};
inline constexpr row remote_access_local_type[] = {{1, "object-group"}, {2, "address"}};
inline constexpr row remote_access_remote_type[] = {{1, "object-group"}, {2, "address-range"}};
// "none" (0) is printed, not read.
inline constexpr row l2tp_ipsec_authentication[] = {{0, "none"}, {1, "pre-shared-key"}, {2, "x509"}};
inline constexpr row server_authmode[] = {{0, "none"}, {1, "local"}, {2, "radius"}};

} // namespace vyn::keywords::tables
