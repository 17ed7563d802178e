// Tracking objects and VRRP tracking.
#pragma once

#include "keywords/tables/row.hpp"

namespace vyn::keywords::tables {

inline constexpr row track_mode[] = {{1, "and"}, {2, "or"}};
inline constexpr row track_condition_type[] = {{1, "sla"}, {2, "vrrp"}, {3, "interface"}};
inline constexpr row track_sla_mode[] = {{1, "state"}, {2, "reachability"}};
inline constexpr row track_sla_state[] = {{1, "success"}, {2, "fail"}};
inline constexpr row track_vrrp_state[] = {{1, "master"}, {2, "backup"}, {3, "fault"}};
inline constexpr row track_interface_state[] = {{1, "up"}, {2, "down"}};
inline constexpr row vrrp_track_change[] = {{0, "set"}, {1, "increment"}, {2, "decrement"}};

} // namespace vyn::keywords::tables
