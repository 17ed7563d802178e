// The stack-wide index spaces of ports, port-channels and E1 lines. Shared by
// indexes.cpp, parents.cpp and shared_tables.cpp.
#pragma once

#include "interfaces/identity/types.hpp"

#include <array>
#include <cstdint>

namespace vyn::ifc {

inline constexpr int max_units = 4;
inline constexpr int ports_per_unit = 17;
inline constexpr int ports_total = max_units * ports_per_unit;
inline constexpr int trunks_per_unit = types[IFACE_TYPE_PORT_CHANNEL].fixed_max;
inline constexpr int trunks_total = (max_units + 1) * trunks_per_unit; // units 0-4
inline constexpr int e1_per_unit = 13;
inline constexpr int e1_links = max_units * e1_per_unit;

// Port kinds in index order: the types 0-7 and the first eight board
// counts, gigabit to host ports.
inline constexpr int port_kinds = 8;
static_assert(static_cast<int>(board_count::host) == port_kinds - 1 && IFACE_TYPE_HOST_PORT == port_kinds - 1);

using port_counts = std::array<std::uint32_t, port_kinds>;

// The board's port counts; false when they cannot be read.
bool port_counts_get(port_counts &counts);

// Index of a port (types 0-7) in the port space, unchecked.
int port_index(const iface_desc &d, const port_counts &counts);

// Index of a port-channel in the port-channel space, unchecked.
int trunk_index(const iface_desc &d);

} // namespace vyn::ifc
