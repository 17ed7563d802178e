// Tracking objects and VRRP tracking.
#pragma once

#include "keywords/tables/row.hpp"

namespace vyn::keywords::tables {

// An unknown keyword stores 0 and succeeds; an unknown code prints
// "invalid" without a line.
constexpr kw::rules tracking_rules(const char *word_message)
{
    // Only the message differs between callers. No marker is given, so the stored value is 0,
    // which works because each table built with these rules starts its codes at 1.
    return {.unknown_word = on::store, .word_message = word_message, .unknown_code_text = "invalid"};
}

inline constexpr row track_mode_rows[] = {{1, "and"}, {2, "or"}};
inline constexpr auto track_mode = kw::table<track_mode_rows>(tracking_rules("unknown track mode: '%s'"));
inline constexpr row track_condition_type_rows[] = {{1, "sla"}, {2, "vrrp"}, {3, "interface"}};
inline constexpr auto track_condition_type =
    kw::table<track_condition_type_rows>(tracking_rules("unknown track condition type: '%s'"));
inline constexpr row track_sla_mode_rows[] = {{1, "state"}, {2, "reachability"}};
inline constexpr auto track_sla_mode = kw::table<track_sla_mode_rows>(tracking_rules("unknown track mode: '%s'"));
inline constexpr row track_sla_state_rows[] = {{1, "success"}, {2, "fail"}};
inline constexpr auto track_sla_state =
    kw::table<track_sla_state_rows>(tracking_rules("unknown track sla state: '%s'"));
inline constexpr row track_vrrp_state_rows[] = {{1, "master"}, {2, "backup"}, {3, "fault"}};
inline constexpr auto track_vrrp_state =
    kw::table<track_vrrp_state_rows>(tracking_rules("unknown track condition vrrp state: '%s'"));
inline constexpr row track_interface_state_rows[] = {{1, "up"}, {2, "down"}};
inline constexpr auto track_interface_state =
    kw::table<track_interface_state_rows>(tracking_rules("unknown track condition interface state: '%s'"));

// An unknown keyword keeps the code and succeeds.
inline constexpr row vrrp_track_change_rows[] = {{0, "set"}, {1, "increment"}, {2, "decrement"}};
inline constexpr auto vrrp_track_change = kw::table<vrrp_track_change_rows>({
    .unknown_word = on::keep,
    .word_message = "unknown track vrrp change priority mode: '%s'",
    .unknown_code_text = "invalid",
});

} // namespace vyn::keywords::tables
