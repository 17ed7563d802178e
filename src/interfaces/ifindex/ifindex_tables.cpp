// The display tables of the interface index plan: the ranges of every
// configurable type, and the sub-interface and QinQ offsets side by side.
// Callers: the
// tool's board and the daemons, through vynconfig/interfaces/ifindex.h.
#include "interfaces/ifindex/ifindex_plan.hpp"
#include "interfaces/identity/types.hpp"

#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include <cstddef>
#include <vector>

// Turns the compile-time plan into two read-only display tables and hands them out through two C
// getters. The ranges table starts from the plan's rows, with the two rows shared by
// sub-interfaces and QinQ interfaces expanded into one row per type. The offsets table sets
// sub-interface types beside QinQ types by position. Each table is a function-local static, so it
// is built on first use and callers get a pointer that they must not free. The getters write their
// outputs only on success, and the asserts here pin the row layout that callers read.
static_assert(sizeof(ifindex_range_row) == 16 && offsetof(ifindex_range_row, last) == 4 &&
              offsetof(ifindex_range_row, first) == 8 && offsetof(ifindex_range_row, allowed) == 12);
static_assert(sizeof(ifindex_offsets_row) == 16 && offsetof(ifindex_offsets_row, sub_offset) == 4 &&
              offsetof(ifindex_offsets_row, qinq_type) == 8 && offsetof(ifindex_offsets_row, qinq_offset) == 12);

namespace vyn::ifc::ifindex {
namespace {

void add_range(std::vector<ifindex_range_row> &rows, int type, std::uint32_t first, std::uint32_t last)
{
    // Plain rows and family rows both come through here, so a system type is left out of the table
    // whichever way it arrives. An empty range is still added, with last below first.
    if (VYNconfig_iface_type_is_system(type))
        return;
    // The record holds last before first, the reverse of the parameter order.
    rows.push_back({static_cast<std::uint8_t>(type), last, first,
                    static_cast<std::uint32_t>(VYNconfig_iface_type_is_allowed(type) != 0)});
}

// One row per type of the family, with the ifindexes its parents take.
template <std::size_t N>
void add_family(std::vector<ifindex_range_row> &rows, const family_plan<N> &plan)
{
    const range_row &row = ranges[plan.row];
    for (std::size_t i = 0; i < N; ++i) {
        // For sub-interfaces (first 100001, 4094 vids per parent), the type at offset 4 starts at
        // 100001 + 4 x 4094 = 116377.
        const std::uint32_t first = row.first + plan.offsets[i] * plan.per_parent;
        // A type ends just before the next one starts: offsets 4 and 12 give 116377 to 149128. Two
        // equal offsets give last = first - 1, an empty range. The final type has no successor and
        // runs to the end of the row.
        const std::uint32_t last = i + 1 < N ? row.first + plan.offsets[i + 1] * plan.per_parent - 1 : row.last;
        add_range(rows, plan.types[i], first, last);
    }
}

std::vector<ifindex_range_row> ranges_display()
{
    std::vector<ifindex_range_row> rows;
    for (std::size_t r = 0; r < ranges.size(); ++r) {
        // The shared rows are expanded in place, so the output keeps the order of the plan's rows.
        if (r == subs.row)
            add_family(rows, subs);
        else if (r == qinqs.row)
            add_family(rows, qinqs);
        else
            add_range(rows, ranges[r].type, ranges[r].first, ranges[r].last);
    }
    return rows;
}

std::array<ifindex_offsets_row, 10> offsets_display()
{
    std::array<ifindex_offsets_row, 10> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = {static_cast<std::int8_t>(subs.types[i]), _iface_types_subs_offsets[i], IFACE_TYPE_UNSET, 0};
        // There are ten sub-interface types but eight QinQ types, so the last two rows keep
        // IFACE_TYPE_UNSET and offset 0 on the QinQ side.
        if (i < qinqs.types.size()) {
            rows[i].qinq_type = static_cast<std::int8_t>(_iface_types_qinqs[i]);
            rows[i].qinq_offset = _iface_types_qinqs_offsets[i];
        }
    }
    return rows;
}

} // namespace
} // namespace vyn::ifc::ifindex

using namespace vyn::ifc::ifindex;

namespace {

// The ranges display table, built on first use; null when that fails (no
// exception leaves the library; a later call tries again).
const std::vector<ifindex_range_row> *ranges_rows() noexcept
{
    try {
        static const std::vector<ifindex_range_row> rows = ranges_display();
        return &rows;
    } catch (...) {
        return nullptr;
    }
}

} // namespace

extern "C" int VYNconfig_ifindex_ranges_table_get(const ifindex_range_row **table, uint32_t *row_num)
{
    if (PTR_IS_NULL(table) || PTR_IS_NULL(row_num))
        return -1;
    const std::vector<ifindex_range_row> *rows = ranges_rows();
    if (rows == nullptr) {
        VYN_ERROR_LINE("out of memory");
        return -1;
    }
    *table = rows->data();
    *row_num = static_cast<uint32_t>(rows->size());
    return 0;
}

extern "C" int VYNconfig_ifindex_offsets_table_get(const ifindex_offsets_row **table, uint32_t *row_num)
{
    if (PTR_IS_NULL(table) || PTR_IS_NULL(row_num))
        return -1;
    static const std::array<ifindex_offsets_row, 10> rows = offsets_display();
    // One row can show both kinds only if its two types belong to the same family and have equal
    // offsets. Each call checks this for the eight paired rows before it writes any output.
    for (std::size_t i = 0; i < qinqs.types.size(); ++i) {
        if (VYNconfig_iface_type_family_compare(rows[i].sub_type, rows[i].qinq_type) != 0 ||
            IS_NE(_iface_types_subs_offsets[i], _iface_types_qinqs_offsets[i])) {
            VYN_ERROR_LINE("cant print a single table for subs and qinqs");
            return -1;
        }
    }
    *table = rows.data();
    *row_num = static_cast<uint32_t>(rows.size());
    return 0;
}
