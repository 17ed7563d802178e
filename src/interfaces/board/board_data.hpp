// Per-family board data: port maxima, combination and fibre ports, and the
// switch daemon's tables of the switch-based families. Read by the board plan
// (board.cpp, board_switchd.cpp).
#pragma once

#include "interfaces/board/board.hpp"

#include <optional>

namespace vyn::ifc::board {

inline constexpr int family_limit = 45; // families 0..44 may have table rows

// The maxima of a family, oob of families 32 and 35 still 0 (it depends on
// the hardware version); nullopt for a family without a row.
std::optional<maxima> family_maxima(int family);

// Families 32 and 35 have an oob port from hardware version x.2 on.
constexpr bool oob_by_hw_version(int family)
{
    return family == 32 || family == 35;
}

// Gigabit port numbers as bits (bit n = port n): the combination ports, and
// the gigabit ports that are fibre-only.
std::uint32_t combo_ports(int family);
std::uint32_t fiber_only_ports(int family);

// The fibre port count of a family as the board documentation gives it.
std::uint32_t fiber_ports_count(int family);

// The switch daemon's tables of a family; nullptr for a board without a
// switch.
const VYNinterfaces_switchd_tables *switchd_tables(int family);

// All of them, for the switch daemon (a constant count, so that the
// exported record pointing at them is constant data).
inline constexpr std::size_t switchd_families_count = 5;
extern const VYNinterfaces_switchd_tables switchd_families[switchd_families_count];

} // namespace vyn::ifc::board
