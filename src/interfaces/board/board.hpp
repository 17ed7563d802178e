// The board port plan: what the board this process runs on has in ports,
// built once per process on first need from the factory settings and the
// tables in board_data.cpp. Callers: board.cpp, board_switchd.cpp and the
// strict test (display/display_strict.cpp).
#pragma once

#include "foundation/log.hpp"
#include "interfaces/identity/types.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace vyn::ifc::board {

using maxima = std::array<std::uint32_t, board_count_kinds>;

struct plan {
    int family = -1;
    maxima max{};
    std::uint32_t combo = 0;      // combination gigabit ports, bit n = port n
    std::uint32_t fiber_gig = 0;  // fibre gigabit ports (combination ones too)
    std::vector<uint32_range> fiber_ranges;       // fibre ports by position
    std::vector<VYNinterfaces_map_entry> ports;   // by per-unit port index
    const VYNinterfaces_switchd_tables *switchd = nullptr;
};

// The plan, or nullptr when it could not be built (the reason is logged
// once, when the build is tried). Throws std::bad_alloc when memory runs out
// while it is built; nothing is kept then, and the next call tries again.
const plan *plan_get();

// Sum of every count but the host ports.
std::uint32_t ports_count(const maxima &m);

} // namespace vyn::ifc::board

// Makes sure the plan is built, else logs the failure line in the calling
// function and returns `fail`.
#define VYN_BOARD_PLAN(var, fail)                                                                 \
    const ::vyn::ifc::board::plan *var = ::vyn::ifc::board::plan_get();                           \
    if (var == nullptr) {                                                                         \
        VYN_LOG(::vyn::log::board_error, "Failed interfaces map init");                           \
        return fail;                                                                              \
    }
