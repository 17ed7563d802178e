// The board port plan and the port maxima.
#include "interfaces/board.hpp"

#include "foundation/check.hpp"
#include "interfaces/board_data.hpp"

#include "factory_settings.h"

#include <mutex>
#include <optional>

namespace vyn::ifc::board {
namespace {

// Works out the board's port counts once per process and hands them to C callers. The factory
// settings give the family, the family selects a table row, and the hardware version then settles
// the oob count where it depends on it. plan_get keeps the result, and VYNinterfaces_ports_max_get
// copies the counts out of it.
std::optional<plan> interfaces_map_init()
{
    if (factory_settings_init() != 0) {
        VYN_LOG(log::board_error, "factory_settings_init failed");
        return std::nullopt;
    }
    plan p;
    p.family = factory_settings_get_board_type_family();
    const std::optional<maxima> max = family_maxima(p.family);
    if (!max) {
        VYN_LOG(log::board_error, "unsupported board type!");
        return std::nullopt;
    }
    p.max = *max;
    if (oob_by_hw_version(p.family)) {
        int major = 0, minor = 0;
        if (factory_settings_parse_hw_ver(&major, &minor) != 0)
            VYN_LOG(log::board_error, "factory_settings_parse_hw_ver failed");
        else
            p.max[static_cast<int>(board_count::oob)] = minor >= 2 ? 1 : 0;
    }
    return p;
}

} // namespace

const plan *plan_get()
{
    static const std::optional<plan> built = [] {
        try {
            return interfaces_map_init();
        } catch (...) {
            // Returning an empty plan completes the static's initialisation, so a failure by
            // exception is kept like the others and not tried again.
            return std::optional<plan>{};
        }
    }();
    return built ? &*built : nullptr;
}

std::uint32_t ports_count(const maxima &m)
{
    std::uint32_t sum = 0;
    for (int k = 0; k < board_count_kinds; ++k)
        if (k != static_cast<int>(board_count::host))
            sum += m[k];
    return sum;
}

} // namespace vyn::ifc::board

using namespace vyn::ifc::board;

extern "C" VYN_API int VYNinterfaces_ports_max_get(uint32_t *ports_max)
{
    if (PTR_IS_NULL(ports_max))
        return -1;
    VYN_BOARD_PLAN(p, -1);
    // The caller's array must hold board_count_kinds values.
    for (int k = 0; k < vyn::ifc::board_count_kinds; ++k)
        ports_max[k] = p->max[k];
    return 0;
}
