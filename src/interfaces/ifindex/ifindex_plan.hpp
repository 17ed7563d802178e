// The interface index plan: fixed bases per interface kind, from which an
// interface's ifindex is computed and read back. Compiled in; nothing
// changes it at run time.
//
// The plan numbers the ports of one board family (4 gigabit, 8 ten-gigabit,
// 5 host ports, 12 port-channels). Sub-interfaces and QinQ interfaces share
// one row each: their parents (ports, port-channels, soft-GRE and GRE
// tunnels) are numbered one after another, and each parent takes 4094 vids,
// or 4094 x 4094 outer and inner vids. Its readers are ifindex.cpp and
// ifindex_tables.cpp.
#pragma once

#include "interfaces/identity/types.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// The offsets of the exported tables, written once here.
#define VYN_IFINDEX_SUBS_OFFSETS 0, 4, 12, 12, 12, 12, 12, 12, 24, 8193
#define VYN_IFINDEX_QINQS 21, 22, 23, 24, 25, 26, 27, 28
#define VYN_IFINDEX_QINQS_OFFSETS 0, 4, 12, 12, 12, 12, 12, 12

namespace vyn::ifc::ifindex {

struct range_row {
    std::int8_t type;
    std::uint32_t first;
    std::uint32_t last; // below first: the row is empty
    constexpr bool contains(std::uint32_t ifindex) const { return first <= ifindex && ifindex <= last; }
    constexpr bool empty() const { return last < first; }
};

// clang-format off
inline constexpr std::array<range_row, 32> ranges{{
    {IFACE_TYPE_PORT_GIG,      1,          4},
    {IFACE_TYPE_PORT_TEN,      49,         56},
    {IFACE_TYPE_PORT_TWE,      100,        99},
    {IFACE_TYPE_PORT_FO,       149,        148},
    {IFACE_TYPE_PORT_HU,       198,        197},
    {IFACE_TYPE_PORT_OOB,      247,        246},
    {IFACE_TYPE_PORT_FI,       790,        789},
    {IFACE_TYPE_HOST_PORT,     801,        805},
    {IFACE_TYPE_HOST_CHANNEL,  901,        900},
    {IFACE_TYPE_PORT_CHANNEL,  1001,       1012},
    {IFACE_TYPE_VLAN,          1999,       6092},
    {IFACE_TYPE_VTI,           9001,       9500},
    {IFACE_TYPE_LOOPBACK,      13001,      13032},
    {IFACE_TYPE_L2TPV3,        14001,      14500},
    {IFACE_TYPE_L2TP,          14901,      14910},
    {IFACE_TYPE_IP4IP4,        18001,      18500},
    {IFACE_TYPE_LT,            19001,      19128},
    {IFACE_TYPE_BRIDGE,        20001,      20500},
    {IFACE_TYPE_SERVICE_PORT,  20551,      20551},
    {IFACE_TYPE_VOICE_PORT,    20601,      20608},
    {IFACE_TYPE_E1_LINK,       21000,      21012},
    {IFACE_TYPE_MULTILINK,     22001,      22004},
    {IFACE_TYPE_SERIAL,        23001,      23000},
    {IFACE_TYPE_MODEM,         24001,      24010},
    {IFACE_TYPE_PPTP,          25001,      25010},
    {IFACE_TYPE_PPPOE,         26001,      26010},
    {IFACE_TYPE_OPENVPN,       27001,      27010},
    {IFACE_TYPE_GRE,           28001,      31200},
    {IFACE_TYPE_WIREGUARD,     40001,      40016},
    {IFACE_TYPE_PORT_GIG_SUB,  100001,     46742942},   // every sub-interface type
    {IFACE_TYPE_PORT_GIG_QINQ, 50000001,   452260064},  // every QinQ type
    {IFACE_TYPE_SOFTGRE,       2000000001, 2000008169},
}};
// clang-format on

inline constexpr std::uint32_t vids_per_parent = 4094;
inline constexpr std::uint32_t vid_pairs_per_parent = vids_per_parent * vids_per_parent; // 16760836
// A family of interfaces on parents: its types in numbering order and the
// number of parents that come before each type's parents.
template <std::size_t N>
struct family_plan {
    std::array<std::int8_t, N> types;
    std::array<std::uint32_t, N> offsets;
    std::uint32_t per_parent;
    std::size_t row;
    // Where the parents of each type begin, in ifindexes from the row's
    // first: offsets x per_parent (made by family()).
    std::array<std::uint32_t, N> starts{};

    constexpr std::optional<std::size_t> position(int type) const
    {
        for (std::size_t i = 0; i < N; ++i)
            if (types[i] == type)
                return i;
        return std::nullopt;
    }
    // The type of d = ifindex - first: the last whose parents begin at or
    // before d.
    constexpr std::optional<std::size_t> position_of_offset(std::uint32_t d) const
    {
        for (std::size_t i = N; i-- > 0;)
            if (starts[i] <= d)
                return i;
        return std::nullopt;
    }
};

template <std::size_t N>
constexpr family_plan<N> family(const std::array<std::int8_t, N> &types, const std::array<std::uint32_t, N> &offsets,
                                std::uint32_t per_parent, std::size_t row)
{
    family_plan<N> plan{types, offsets, per_parent, row};
    for (std::size_t i = 0; i < N; ++i)
        plan.starts[i] = offsets[i] * per_parent;
    return plan;
}

inline constexpr family_plan<10> subs = family<10>(
    {IFACE_TYPE_PORT_GIG_SUB, IFACE_TYPE_PORT_TEN_SUB, IFACE_TYPE_PORT_TWE_SUB, IFACE_TYPE_PORT_FO_SUB,
     IFACE_TYPE_PORT_FI_SUB, IFACE_TYPE_PORT_HU_SUB, IFACE_TYPE_PORT_OOB_SUB, IFACE_TYPE_TRUNK_SUB,
     IFACE_TYPE_SOFTGRE_SUB, IFACE_TYPE_GRE_SUB},
    {VYN_IFINDEX_SUBS_OFFSETS}, vids_per_parent, 29);

inline constexpr family_plan<8> qinqs =
    family<8>({VYN_IFINDEX_QINQS}, {VYN_IFINDEX_QINQS_OFFSETS}, vid_pairs_per_parent, 30);

// The starts do not descend and fit 32 bits.
template <std::size_t N>
constexpr bool starts_ascend(const family_plan<N> &plan)
{
    for (std::size_t i = 1; i < N; ++i)
        if (plan.offsets[i] < plan.offsets[i - 1])
            return false;
    return std::uint64_t{plan.offsets[N - 1]} * plan.per_parent <= INT32_MAX;
}
static_assert(starts_ascend(subs) && starts_ascend(qinqs), "the parents of a family are numbered in type order");

inline constexpr std::uint32_t subs_min = ranges[subs.row].first;
inline constexpr std::uint32_t qinqs_min = ranges[qinqs.row].first;

// The type whose row numbers a type: a sub-interface's is that of
// port_gig_sub, a QinQ interface's that of port_gig_qinq.
constexpr int row_type(int type)
{
    return has_shape(type, shape::sub)    ? IFACE_TYPE_PORT_GIG_SUB
           : has_shape(type, shape::qinq) ? IFACE_TYPE_PORT_GIG_QINQ
                                          : type;
}

// Row position by type value (0..55), -1 for a type without a row.
inline constexpr std::array<std::int8_t, IFACE_TYPE_COUNT> row_by_type = [] {
    std::array<std::int8_t, IFACE_TYPE_COUNT> by{};
    by.fill(-1);
    for (std::size_t r = 0; r < ranges.size(); ++r)
        by[static_cast<std::size_t>(ranges[r].type)] = static_cast<std::int8_t>(r);
    return by;
}();

// Position in ranges of the row that numbers a type, or -1.
constexpr int row_at_of_type(int type)
{
    const int t = row_type(type);
    return t < 0 || t >= IFACE_TYPE_COUNT ? -1 : row_by_type[static_cast<std::size_t>(t)];
}

// The rows that hold ifindexes, in ascending order of their ifindexes.
inline constexpr std::size_t filled_rows = static_cast<std::size_t>(
    std::count_if(ranges.begin(), ranges.end(), [](const range_row &r) { return !r.empty(); }));

inline constexpr std::array<std::uint8_t, filled_rows> by_first = [] {
    std::array<std::uint8_t, filled_rows> at{};
    std::size_t n = 0;
    for (std::size_t r = 0; r < ranges.size(); ++r)
        if (!ranges[r].empty())
            at[n++] = static_cast<std::uint8_t>(r);
    return at;
}();

constexpr bool filled_rows_ascend()
{
    for (std::size_t i = 1; i < filled_rows; ++i)
        if (ranges[by_first[i - 1]].last >= ranges[by_first[i]].first)
            return false;
    return true;
}
static_assert(filled_rows_ascend(), "rows that hold ifindexes must ascend without overlapping");

inline constexpr std::uint32_t last_ifindex = 2000008169;

// Position in ranges of the row that contains ifindex: the first, in table
// order, whose [first, last] holds it.
constexpr std::optional<std::size_t> row_containing(std::uint32_t ifindex)
{
    for (std::size_t r = 0; r < ranges.size(); ++r)
        if (ranges[r].contains(ifindex))
            return r;
    return std::nullopt;
}

// The plan fills its sub-interface and QinQ rows exactly.
static_assert(ranges[subs.row].last - ranges[subs.row].first + 1 == (8193u + 3200u) * vids_per_parent);
static_assert(ranges[qinqs.row].last - ranges[qinqs.row].first + 1 == 24u * vid_pairs_per_parent);
static_assert(ranges[31].last == last_ifindex && last_ifindex < INT32_MAX);
static_assert(ranges[subs.row].last - ranges[subs.row].first < INT32_MAX &&
              ranges[qinqs.row].last - ranges[qinqs.row].first < INT32_MAX);
static_assert(ranges[10].last - ranges[10].first + 1 == 4094, "a VLAN's ifindex follows its vid");

} // namespace vyn::ifc::ifindex
