// The switch daemon's view of the board: its port tables and switchd_board,
// the record of function pointers the switch daemon calls (each one an
// entry of its own). Callers: the switch daemon, through
// vynconfig/interfaces/board.h.
#include "interfaces/board/board.hpp"
#include "interfaces/board/board_data.hpp"

#include "foundation/entry.hpp"

#include <cstddef>

namespace vyn::ifc::board {
namespace {

// Gives the switch daemon the tables of the board in use and the switch port number of its service
// port. Each getter takes the plan first and reads through its switchd pointer, which is null on a
// board without a switch; the array is then nullptr and its length 0. switchd_board puts the
// tables of all families and the entry functions into one constant record. The checks here stop
// the build if the size of one of these records or the offset of a checked field changes.
static_assert(sizeof(VYNinterfaces_switchd_port) == 16 && offsetof(VYNinterfaces_switchd_port, desc) == 4);
static_assert(sizeof(VYNinterfaces_switchd_tcv) == 16 && offsetof(VYNinterfaces_switchd_tcv, desc) == 4);
static_assert(sizeof(VYNinterfaces_map_entry) == 16 && offsetof(VYNinterfaces_map_entry, ifindex) == 12);

// Reached from C through switchd_board.
const VYNinterfaces_switchd_tables *tables_get()
try {
    const plan *p = plan_get();
    // No plan and no switch give the same nullptr, without a log line of its own.
    return p != nullptr ? p->switchd : nullptr;
}
VYN_ENTRY_CATCH(nullptr)

} // namespace
} // namespace vyn::ifc::board

using namespace vyn::ifc::board;

// One getter pair per table: the array of this board and its length.
#define VYN_SWITCHD_TABLE(name, member, record)                                                   \
    VYN_API const record *VYNinterfaces_switchd_ports_##name##_get(void)                          \
    try {                                                                                         \
        VYN_BOARD_PLAN(p, nullptr);                                                               \
        return p->switchd != nullptr ? p->switchd->member : nullptr;                              \
    }                                                                                             \
    VYN_ENTRY_CATCH(nullptr)                                                                      \
    VYN_API size_t VYNinterfaces_switchd_ports_##name##_size_get(void)                            \
    try {                                                                                         \
        VYN_BOARD_PLAN(p, 0);                                                                     \
        return p->switchd != nullptr ? p->switchd->member##_size : 0;                             \
    }                                                                                             \
    VYN_ENTRY_CATCH(0)

extern "C" {

// The map getters read the ports member; the others are named after theirs. The length getter
// pastes _size to the member, as in ports_size.
VYN_SWITCHD_TABLE(map, ports, VYNinterfaces_switchd_port)
VYN_SWITCHD_TABLE(mapping, mapping, VYNinterfaces_switchd_mapping)
VYN_SWITCHD_TABLE(swap_map, swap_map, VYNinterfaces_switchd_swap)
VYN_SWITCHD_TABLE(serdes_map, serdes_map, VYNinterfaces_switchd_serdes)
VYN_SWITCHD_TABLE(led_map, led_map, VYNinterfaces_switchd_led)
VYN_SWITCHD_TABLE(tcv_map, tcv_map, VYNinterfaces_switchd_tcv)

VYN_API uint32_t VYNinterfaces_switchd_sp_num_get(void)
try {
    VYN_BOARD_PLAN(p, 0);
    // make_ports gives every table one service port, in the last row, so the log line below is
    // reached only on a board without a switch. Its 0 cannot be a real number, since those start
    // at 1.
    if (p->switchd != nullptr)
        for (std::size_t i = 0; i < p->switchd->ports_size; ++i)
            if (p->switchd->ports[i].desc.type == IFACE_TYPE_SERVICE_PORT)
                return p->switchd->ports[i].sp_num;
    VYN_LOG(vyn::log::board_error, "can't find portnum for service-port");
    return 0;
}
VYN_ENTRY_CATCH(0)

const VYNinterfaces_switchd_board switchd_board = {
    switchd_families,      switchd_families_count,           tables_get,
    VYNinterfaces_switchd_sp_num_get, VYNinterfaces_map_get_by_idx, VYNinterfaces_ports_max_get,
};

} // extern "C"
