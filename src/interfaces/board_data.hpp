// Per-family board data: port maxima, combination and fibre ports, and the
// switch daemon's tables of the switch-based families.
#pragma once

#include "interfaces/board.hpp"

#include <optional>

namespace vyn::ifc::board {

inline constexpr int family_limit = 45; // families 0..44 have table rows

// The maxima of a family, oob of families 32 and 35 still 0 (it depends on
// the hardware version); nullopt for a family without a row.
std::optional<maxima> family_maxima(int family);

// Families 32 and 35 have an oob port from hardware version x.2 on.
constexpr bool oob_by_hw_version(int family)
{
    return family == 32 || family == 35;
}

} // namespace vyn::ifc::board
