// The board port plan, the port maxima, combination and fibre ports, the
// interface map and the skip list, built from board_data.cpp's tables for
// the board family the factory settings name. Callers: the exported
// VYNinterfaces_* functions here (vynconfig/interfaces/board.h: the port
// daemons, the bitsets' port sets, the tool's board), and inside the
// library the strict test (display_strict.cpp) and the switch daemon's view
// (board_switchd.cpp), through board.hpp.
#include "interfaces/board/board.hpp"

#include "foundation/check.hpp"
#include "foundation/entry.hpp"
#include "interfaces/board/board_data.hpp"
#include "foundation/resources.hpp"
#include "foundation/writer.hpp"

#include "factory_settings.h"

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>

namespace vyn::ifc::board {
namespace {

// Kernel names of ports: the kind's short word, the unit digit (always 1)
// and the number, e.g. gi1_5. Host ports have none.
bool port_kernel_name(const iface_desc &desc, char (&name)[IFNAMSIZ])
{
    if (desc.type < IFACE_TYPE_PORT_GIG || desc.type > IFACE_TYPE_PORT_OOB)
        return false;
    vyn::text_writer w(name, sizeof name);
    w.put(type_word(desc.type, true));
    w.put("1_");
    w.put_dec(unsigned{desc.number});
    return w.ok();
}

std::optional<int> get_ifindex_by_ifname(int sock, const char *ifname)
{
    ifreq req{};
    std::memcpy(req.ifr_name, ifname, std::min(std::strlen(ifname), sizeof req.ifr_name - 1));
    if (::ioctl(sock, SIOCGIFINDEX, &req) < 0) {
        VYN_LOG(log::board_error, "Cannot get interface index: %s", std::strerror(errno));
        return std::nullopt;
    }
    return req.ifr_ifindex;
}

// The ports are kernel interfaces that exist when the process starts: ask
// the kernel for the index of each.
bool interfaces_map_fill_dynamic(std::vector<VYNinterfaces_map_entry> &ports)
{
    const vyn::unique_fd sock{::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0)};
    if (sock.get() < 0) {
        VYN_LOG(log::board_error, "cannot create unix socket: %s", std::strerror(errno));
        return false;
    }
    for (VYNinterfaces_map_entry &e : ports) {
        char name[IFNAMSIZ];
        if (!port_kernel_name(e.desc, name))
            continue;
        const std::optional<int> ifindex = get_ifindex_by_ifname(sock.get(), name);
        if (!ifindex) {
            VYN_LOG(log::board_error, "get_ifindex_by_ifname failed");
            return false;
        }
        e.ifindex = *ifindex;
    }
    return true;
}

// The unit's ports in position order, each kind numbered from 1.
std::vector<VYNinterfaces_map_entry> unit_ports(const maxima &max)
{
    std::vector<VYNinterfaces_map_entry> ports;
    // The port type doubles as the index into the maxima. Family 26, with 8 gigabit, 4 10G and 1
    // host port, yields 13 entries: places 0 to 7, 8 to 11 and 12.
    for (int kind = IFACE_TYPE_PORT_GIG; kind <= IFACE_TYPE_HOST_PORT; ++kind)
        for (std::uint32_t n = 1; n <= max[kind]; ++n) {
            VYNinterfaces_map_entry e{};
            e.desc = iface_desc_make(kind);
            e.desc.unit = 1;
            e.desc.number = static_cast<std::uint16_t>(n);
            ports.push_back(e);
        }
    return ports;
}

// Fibre ports as ranges of positions: the fibre gigabit ports, then every
// port of the kinds 10G to 100G, adjacent positions joined.
std::vector<uint32_range> fiber_ranges(const maxima &max, std::uint32_t fiber_gig)
{
    std::vector<uint32_range> ranges;
    const auto add = [&ranges](std::uint32_t pos) {
        if (!ranges.empty() && ranges.back().last + 1 == pos)
            ranges.back().last = pos;
        else
            ranges.push_back({pos, pos});
    };
    // Positions start at 1 and run on across the kinds. On family 26, with fibre gigabit ports 3,
    // 4, 7 and 8 and four 10G ports at positions 9 to 12, the ranges are 3 to 4 and 7 to 12.
    std::uint32_t pos = 0;
    for (int kind = IFACE_TYPE_PORT_GIG; kind <= IFACE_TYPE_PORT_HU; ++kind)
        for (std::uint32_t n = 1; n <= max[kind]; ++n) {
            ++pos;
            // A shift by 32 or more is undefined for the 32-bit mask, hence the test of n first.
            if (kind != IFACE_TYPE_PORT_GIG || (n < 32 && (fiber_gig >> n & 1)))
                add(pos);
        }
    return ranges;
}

// The plan, or nothing; may_pass is set for a failure that a later build
// may not meet (the factory settings file could not be read this time).
std::optional<plan> interfaces_map_init(bool &may_pass)
{
    if (factory_settings_init() != 0) {
        may_pass = errno != EINVAL;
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
    p.combo = combo_ports(p.family);
    p.fiber_gig = p.combo | fiber_only_ports(p.family);
    p.fiber_ranges = fiber_ranges(p.max, p.fiber_gig);
    p.ports = unit_ports(p.max);
    if (p.family == 41 && !interfaces_map_fill_dynamic(p.ports)) {
        VYN_LOG(log::board_error, "interfaces_map_fill_dynamic failed");
        return std::nullopt;
    }
    p.switchd = switchd_tables(p.family);
    return p;
}

// The internal interfaces, in byte order (callers search it).
constexpr const char *skiplist[] = {
    "dbr", "dsa0eth0", "dummy0", "dummy_vlan", "eth10", "eth14", "eth18", "eth4", "eth8", "gre0",
    "gretap0", "intra0", "intra1", "ip6gre0", "ip6tnl0", "ip_vti0", "lo", "sdma0", "sit0", "tunl0",
    "vlan",
};
static_assert(std::is_sorted(std::begin(skiplist), std::end(skiplist),
                             [](std::string_view a, std::string_view b) { return a < b; }));

} // namespace

const plan *plan_get()
{
    // Built once: the plan, or a failure the next build would meet again
    // (an unknown board family, malformed settings). A failure that may pass
    // (the factory settings unreadable this time; memory running out, whose
    // exception reaches the exported caller's boundary) leaves it unbuilt,
    // and a later call builds it.
    static std::atomic<bool> done{false};
    static std::mutex building;
    static std::optional<plan> built;
    if (!done.load(std::memory_order_acquire)) {
        const std::lock_guard hold{building};
        if (!done.load(std::memory_order_relaxed)) {
            bool may_pass = false;
            std::optional<plan> p = interfaces_map_init(may_pass);
            if (!p && may_pass)
                return nullptr;
            built = std::move(p);
            done.store(true, std::memory_order_release);
        }
    }
    return built ? &*built : nullptr;
}

std::uint32_t ports_count(const maxima &m)
{
    // Serial ports count too: family 11 gives 12 + 3 = 15, while family 25 gives 16 + 8 = 24
    // without its host port.
    std::uint32_t sum = 0;
    for (int k = 0; k < board_count_kinds; ++k)
        if (k != static_cast<int>(board_count::host))
            sum += m[k];
    return sum;
}

} // namespace vyn::ifc::board

using namespace vyn::ifc::board;
namespace ifc = vyn::ifc;

extern "C" {

VYN_API int VYNinterfaces_ports_max_get(uint32_t *ports_max)
try {
    if (PTR_IS_NULL(ports_max))
        return -1;
    VYN_BOARD_PLAN(p, -1);
    std::copy(p->max.begin(), p->max.end(), ports_max);
    return 0;
}
VYN_ENTRY_CATCH(-1)

VYN_API uint32_t VYNinterfaces_ports_max_count_get(void)
try {
    VYN_BOARD_PLAN(p, 0);
    return ports_count(p->max);
}
VYN_ENTRY_CATCH(0)

VYN_API int VYNinterfaces_port_is_combo(const iface_desc *desc)
try {
    if (PTR_IS_NULL(desc))
        return 0;
    VYN_BOARD_PLAN(p, 0);
    const unsigned n = desc->number;
    // Family 10 has ports 2 and 4, mask 0x14: number 4 shifts down to a set bit, number 3 does
    // not. Number 0 gives 0, since the tables set no bit 0.
    return desc->type == IFACE_TYPE_PORT_GIG && n < 32 && (p->combo >> n & 1);
}
VYN_ENTRY_CATCH(0)

VYN_API uint32_t VYNinterfaces_combo_ports_count(void)
try {
    VYN_BOARD_PLAN(p, 0);
    return static_cast<uint32_t>(std::popcount(p->combo));
}
VYN_ENTRY_CATCH(0)

VYN_API int VYNinterfaces_port_is_fiber(const iface_desc *desc)
try {
    if (PTR_IS_NULL(desc))
        return 0;
    VYN_BOARD_PLAN(p, 0);
    const unsigned n = desc->number;
    if (desc->type == IFACE_TYPE_PORT_GIG)
        return n < 32 && (p->fiber_gig >> n & 1);
    // Every port of a faster kind is fibre, so the number only has to exist on this board; oob and
    // host ports are beyond the range and give 0.
    return desc->type > IFACE_TYPE_PORT_GIG && desc->type <= IFACE_TYPE_PORT_HU && n >= 1 &&
           n <= p->max[static_cast<std::size_t>(desc->type)];
}
VYN_ENTRY_CATCH(0)

VYN_API uint32_t VYNinterfaces_fiber_ports_count(void)
try {
    VYN_BOARD_PLAN(p, 0);
    // Read from the table, not counted from the plan: family 41 gives 0 here although its 10G and
    // 40G ports are in fiber_ranges.
    return fiber_ports_count(p->family);
}
VYN_ENTRY_CATCH(0)

VYN_API size_t VYNinterfaces_fiber_ports_map(const uint32_range **ranges)
try {
    if (PTR_IS_NULL(ranges))
        return 0;
    *ranges = nullptr;
    VYN_BOARD_PLAN(p, 0);
    // The ranges belong to the plan, which lives as long as the process; the caller must not free
    // them.
    if (!p->fiber_ranges.empty())
        *ranges = p->fiber_ranges.data();
    return p->fiber_ranges.size();
}
VYN_ENTRY_CATCH(0)

VYN_API const char *const *VYNinterfaces_skiplist_get(size_t *count)
try {
    if (PTR_IS_NULL(count))
        return nullptr;
    // Without a plan the list is refused, and count keeps its old value.
    VYN_BOARD_PLAN(p, nullptr);
    (void)p;
    *count = std::size(skiplist);
    return skiplist;
}
VYN_ENTRY_CATCH(nullptr)

VYN_API const VYNinterfaces_map_entry *VYNinterfaces_map_get_by_idx(int port_idx)
try {
    if (OUT_OF_RANGE(port_idx, 0, 67))
        return nullptr;
    VYN_BOARD_PLAN(p, nullptr);
    const auto place = static_cast<std::size_t>(port_idx % 17);
    return place < p->ports.size() ? &p->ports[place] : nullptr;
}
VYN_ENTRY_CATCH(nullptr)

} // extern "C"
