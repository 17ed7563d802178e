// Interface indexes: descriptor to ifindex and back through the plan of
// interfaces/ifindex/ifindex_plan.hpp, and the names and paths of an ifindex.
#include "interfaces/display/display.hpp"
#include "interfaces/display/strict.hpp"
#include "interfaces/ifindex/ifindex_plan.hpp"
#include "interfaces/identity/types.hpp"

#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include "lh.h"

#include <algorithm>
#include <cstdint>

extern "C" {
const uint32_t _iface_types_subs_offsets[10] = {VYN_IFINDEX_SUBS_OFFSETS};
const uint8_t _iface_types_qinqs[8] = {VYN_IFINDEX_QINQS};
const uint32_t _iface_types_qinqs_offsets[19] = {VYN_IFINDEX_QINQS_OFFSETS};
}

namespace vyn::ifc::ifindex {
namespace {

// Every sub-interface and QinQ type has its offset, and the first parents
// begin the row: every ifindex of those rows names a type.
static_assert(subs.offsets[0] == 0 && qinqs.offsets[0] == 0);
static_assert(subs.types.front() == IFACE_TYPE_PORT_GIG_SUB && subs.types.back() == IFACE_TYPE_GRE_SUB);
static_assert(qinqs.types.front() == IFACE_TYPE_PORT_GIG_QINQ && qinqs.types.back() == IFACE_TYPE_TRUNK_QINQ);
static_assert(ranges[subs.row].type == IFACE_TYPE_PORT_GIG_SUB && ranges[qinqs.row].type == IFACE_TYPE_PORT_GIG_QINQ);

// The families number exactly the sub-interface and QinQ types of the type
// table.
template <std::size_t N>
constexpr bool holds_every(const family_plan<N> &plan, shape s)
{
    std::size_t n = 0;
    for (std::size_t t = 0; t < types.size(); ++t) {
        if (types[t].form != s)
            continue;
        if (!plan.position(static_cast<int>(t)))
            return false;
        ++n;
    }
    return n == N;
}
static_assert(holds_every(subs, shape::sub) && holds_every(qinqs, shape::qinq));

// A row of a type numbered 1..limit holds exactly the type's limit; VLANs
// (by vid), E1 lines (by slot) and the types without a limit of their own
// (the board's ports, voice ports, serial lines) are laid out otherwise.
constexpr bool numbered_rows_fit()
{
    for (const range_row &r : ranges) {
        const type_info &t = types[static_cast<std::size_t>(r.type)];
        const bool by_number = t.count == board_count::none && t.fixed_max != 0 && r.type != IFACE_TYPE_VLAN &&
                               r.type != IFACE_TYPE_E1_LINK && t.form == shape::plain;
        if (by_number && r.last - r.first + 1 != t.fixed_max)
            return false;
    }
    return true;
}
static_assert(numbered_rows_fit());

constexpr std::size_t reason_size = 256;

// How the ifindex of a type follows from the fields of its descriptor:
//   first + (number - 1) x per_number + (vid - 1) x per_vid
//         + (innervid - 1) x per_innervid + slot x per_slot
// with first the type's row's (past the parents of the types before it in
// a sub-interface or QinQ row). Worked out from the plan for every type.
struct numbering {
    bool has_row;
    std::uint32_t first;
    std::uint32_t per_number, per_vid, per_innervid, per_slot;
};

template <std::size_t N>
constexpr numbering on_parents(const family_plan<N> &plan, int type)
{
    const std::uint32_t first = ranges[plan.row].first + plan.starts[*plan.position(type)];
    return plan.per_parent == vids_per_parent ? numbering{true, first, vids_per_parent, 1, 0, 0}
                                              : numbering{true, first, vid_pairs_per_parent, vids_per_parent, 1, 0};
}

constexpr numbering numbering_of(int type)
{
    const range_row *row = row_of_type(type);
    if (row == nullptr)
        return {};
    if (has_shape(type, shape::sub))
        return on_parents(subs, type);
    if (has_shape(type, shape::qinq))
        return on_parents(qinqs, type);
    if (type == IFACE_TYPE_E1_LINK)
        return {true, row->first, 0, 0, 0, 1};
    if (type == IFACE_TYPE_VLAN)
        return {true, row->first, 0, 1, 0, 0}; // a VLAN's ifindex follows its vid
    return {true, row->first, 1, 0, 0, 0};
}

inline constexpr std::array<numbering, IFACE_TYPE_COUNT> numberings = [] {
    std::array<numbering, IFACE_TYPE_COUNT> n{};
    for (std::size_t t = 0; t < n.size(); ++t)
        n[t] = numbering_of(static_cast<int>(t));
    return n;
}();

// The ifindex of a descriptor that passed the strict test, in 64 bits (the
// caller refuses what does not fit 32). A field that the type does not use
// counts nothing, whatever it holds.
std::int64_t plan_ifindex(const numbering &n, const iface_desc &d)
{
    return std::int64_t{n.first} + (std::int64_t{std::uint16_t{d.number}} - 1) * n.per_number +
           (std::int64_t{std::uint16_t{d.vid}} - 1) * n.per_vid +
           (std::int64_t{std::uint16_t{d.innervid}} - 1) * n.per_innervid + std::int64_t{d.slot} * n.per_slot;
}

// Where an ifindex lies: its row and, in the sub-interface and QinQ rows,
// the position of its type in the family plan.
struct spot {
    std::size_t row;
    int type;
    std::uint32_t within; // ifindex - first, less the parents before the type's
};

template <std::size_t N>
constexpr spot on_parents_spot(const family_plan<N> &plan, std::uint32_t rel)
{
    const std::size_t at = *plan.position_of_offset(rel);
    return {plan.row, plan.types[at], rel - plan.starts[at]};
}

constexpr std::optional<spot> locate(std::uint32_t ifindex)
{
    const std::optional<std::size_t> row = row_containing(ifindex);
    if (!row)
        return std::nullopt;
    const std::uint32_t rel = ifindex - ranges[*row].first;
    if (*row == subs.row)
        return on_parents_spot(subs, rel);
    if (*row == qinqs.row)
        return on_parents_spot(qinqs, rel);
    return spot{*row, ranges[*row].type, rel};
}

// ---- Numbers that cannot run into another kind's ifindexes ----------------
//
// On a board with more ports than the plan counts, the formula runs on into
// the ifindexes of another kind, and the conversion refuses such a number by
// reading the computed ifindex back. Worked out here once, per type: every
// number up to clear_numbers[type] gives, whatever its vids or slot within
// the strict test's bounds, an ifindex of the type itself or of no kind at
// all, so the read back is needed only above it.

// A stretch of ifindexes that locate() gives to one type.
struct part {
    int type;
    std::uint32_t first, last;
};

template <std::size_t N, class Out>
constexpr void family_parts(const family_plan<N> &plan, Out &out, std::size_t &n)
{
    const range_row &row = ranges[plan.row];
    for (std::size_t i = 0; i < N; ++i) {
        if (i + 1 < N && plan.starts[i + 1] == plan.starts[i])
            continue; // no parents of its own: the next type's start is the same
        const std::uint32_t last = i + 1 < N ? row.first + plan.starts[i + 1] - 1 : row.last;
        out[n++] = {plan.types[i], row.first + plan.starts[i], last};
    }
}

inline constexpr std::size_t part_count = [] {
    std::array<part, ranges.size() + 10 + 8> all{};
    std::size_t n = 0;
    for (std::size_t r : by_first)
        if (r == subs.row)
            family_parts(subs, all, n);
        else if (r == qinqs.row)
            family_parts(qinqs, all, n);
        else
            all[n++] = {ranges[r].type, ranges[r].first, ranges[r].last};
    return n;
}();

inline constexpr std::array<part, part_count> parts = [] {
    std::array<part, part_count> all{};
    std::size_t n = 0;
    for (std::size_t r : by_first)
        if (r == subs.row)
            family_parts(subs, all, n);
        else if (r == qinqs.row)
            family_parts(qinqs, all, n);
        else
            all[n++] = {ranges[r].type, ranges[r].first, ranges[r].last};
    return all;
}();

// The parts are what locate() finds, end to end.
constexpr bool parts_are_located()
{
    for (const part &p : parts) {
        const std::optional<spot> a = locate(p.first), b = locate(p.last);
        if (!a || !b || a->type != p.type || b->type != p.type)
            return false;
    }
    return true;
}
static_assert(parts_are_located());

// The ifindexes that number n of a type can take are [base + (n - 1) x
// step, + width): one block per number (step = width), or, for VLANs and E1
// lines, whose ifindex does not follow the number, one block for all.
struct blocks {
    std::uint64_t base, width, step;
};

constexpr blocks blocks_of(int type)
{
    // Within the strict test's bounds: vids 1-4094, E1 slots 0-12.
    const numbering &n = numberings[static_cast<std::size_t>(type)];
    const std::uint64_t width = 1 + std::uint64_t{vids_per_parent - 1} * (n.per_vid + n.per_innervid) + 12u * n.per_slot;
    return {n.first, width, n.per_number};
}

constexpr std::uint16_t every_number = UINT16_MAX;

constexpr std::uint16_t clear_number(int type)
{
    if (!numberings[static_cast<std::size_t>(type)].has_row)
        return 0;
    const blocks b = blocks_of(type);
    std::uint64_t clear = every_number;
    for (const part &p : parts) {
        if (p.type == type || p.last < b.base)
            continue;
        // The first number whose block reaches p.
        const std::uint64_t hit = b.step == 0 ? (p.first < b.base + b.width ? 1 : every_number + 1)
                                  : p.first <= b.base ? 1
                                                      : 1 + (p.first - b.base) / b.step;
        clear = std::min(clear, hit - 1);
    }
    return static_cast<std::uint16_t>(clear);
}

inline constexpr std::array<std::uint16_t, IFACE_TYPE_COUNT> clear_numbers = [] {
    std::array<std::uint16_t, IFACE_TYPE_COUNT> clear{};
    for (std::size_t t = 0; t < clear.size(); ++t)
        clear[t] = clear_number(static_cast<int>(t));
    return clear;
}();

// Every type with a limit of its own stays within the plan up to it; the
// board's kinds do as far as the plan's board counts them (4 gigabit, 8
// ten-gigabit and 5 host ports).
constexpr bool limits_clear()
{
    for (std::size_t t = 0; t < types.size(); ++t)
        if (row_of_type(static_cast<int>(t)) != nullptr && types[t].count == board_count::none &&
            clear_numbers[t] < types[t].fixed_max)
            return false;
    return true;
}
static_assert(limits_clear());
static_assert(clear_numbers[IFACE_TYPE_PORT_GIG] == 48 && clear_numbers[IFACE_TYPE_PORT_GIG_SUB] == 4 &&
              clear_numbers[IFACE_TYPE_PORT_TEN_SUB] == 8 && clear_numbers[IFACE_TYPE_PORT_GIG_QINQ] == 4 &&
              clear_numbers[IFACE_TYPE_HOST_PORT] >= 5 && clear_numbers[IFACE_TYPE_VLAN] == every_number &&
              clear_numbers[IFACE_TYPE_E1_LINK] == every_number && clear_numbers[IFACE_TYPE_PORT_TWE_SUB] == 0);

// ---- Ifindex to descriptor ---------------------------------------------------

// The interface at s, written into d field by field: d may be the caller's
// own record, and the strict test reads the fields right back (a copy of
// the whole record would wait on the field stores).
[[gnu::always_inline]] inline void fill_desc(const spot &s, iface_desc &d)
{
    std::uint16_t vid = IFACE_VID_NONE, innervid = IFACE_VID_NONE, number = 0;
    std::uint8_t slot = 0;
    if (has_shape(s.type, shape::sub)) {
        vid = static_cast<std::uint16_t>(s.within % vids_per_parent + 1);
        number = static_cast<std::uint16_t>(s.within / vids_per_parent + 1);
    } else if (has_shape(s.type, shape::qinq)) {
        innervid = static_cast<std::uint16_t>(s.within % vids_per_parent + 1);
        vid = static_cast<std::uint16_t>(s.within / vids_per_parent % vids_per_parent + 1);
        number = static_cast<std::uint16_t>(s.within / vid_pairs_per_parent + 1);
    } else if (s.type == IFACE_TYPE_E1_LINK) {
        slot = static_cast<std::uint8_t>(s.within);
        number = 1;
    } else if (s.type == IFACE_TYPE_VLAN) {
        vid = static_cast<std::uint16_t>(s.within + 1);
    } else {
        number = static_cast<std::uint16_t>(s.within + 1);
    }
    // Port-channels, and what sits on them, keep unit 0.
    const bool channel = row_of(s.type).family == IFACE_TYPE_PORT_CHANNEL;
    d.type = static_cast<signed char>(s.type);
    d.unit = is_unit_slot(s.type) && !channel ? static_cast<unsigned char>(lh_unit_id_get()) : 0;
    d.slot = slot;
    d.vid = vid;
    d.innervid = innervid;
    d.number = number;
}

iface_desc desc_at(const spot &s)
{
    iface_desc d;
    fill_desc(s, d);
    return d;
}

// The strict test of a descriptor: its common case directly, the exported
// test (with its reason, into reason when not NULL) otherwise.
bool strict(const iface_desc &d, char *reason)
{
    return vyn::ifc::display::strict::strictly_valid(d) ||
           VYNconfig_iface_desc_is_valid_strict(&d, reason, reason_size);
}

// ---- Descriptor to ifindex ---------------------------------------------------

// Where the ifindex computed for d lies when that is another interface's
// (see clear_numbers).
std::optional<spot> taken_by_another(const iface_desc &d, std::uint32_t value)
{
    if (std::uint16_t{d.number} <= clear_numbers[static_cast<std::size_t>(d.type)])
        return std::nullopt;
    const std::optional<spot> s = locate(value);
    if (!s || s->type == d.type)
        return std::nullopt;
    return s;
}

} // namespace
} // namespace vyn::ifc::ifindex

using namespace vyn::ifc::ifindex;

extern "C" int VYNconfig_iface_desc_to_ifindex(const iface_desc *desc, uint32_t *ifindex)
{
    if (PTR_IS_NULL(desc) || PTR_IS_NULL(ifindex))
        return -1;
    char reason[reason_size]; // written by a refusal, read only then
    if (!strict(*desc, reason)) {
        VYN_ERROR_LINE("invalid desc: '%s' (%s)", vyn::ifc::display::name_of(*desc, 0).text, reason);
        return -1;
    }
    const numbering &n = numberings[static_cast<std::size_t>(desc->type)]; // a valid type: the strict test says so
    if (!n.has_row) {
        VYN_ERROR_LINE("VYNconfig_iface_ifindex_range_get failed for '%s'",
                       vyn::ifc::display::name_of(*desc, 0).text);
        return -1;
    }
    const std::int64_t value = plan_ifindex(n, *desc);
    if (value > std::int64_t{UINT32_MAX}) {
        VYN_ERROR_LINE("ifindex of '%s' does not fit 32 bits", vyn::ifc::display::name_of(*desc, 0).text);
        return -1;
    }
    // On a board with more ports than the plan counts, the formula runs on
    // into the range of another kind: that number is another interface's.
    if (const std::optional<spot> s = taken_by_another(*desc, static_cast<std::uint32_t>(value))) {
        VYN_ERROR_LINE("ifindex of '%s' is outside the numbering plan (%u is that of '%s')",
                       vyn::ifc::display::name_of(*desc, 0).text, static_cast<unsigned>(value),
                       vyn::ifc::display::name_of(desc_at(*s), 0).text);
        return -1;
    }
    *ifindex = static_cast<std::uint32_t>(value);
    return 0;
}

extern "C" int VYNconfig_iface_ifindex_to_desc(uint32_t ifindex, iface_desc *desc)
{
    if (PTR_IS_NULL(desc))
        return -1;
    const std::optional<spot> s = locate(ifindex);
    if (!s) {
        *desc = iface_desc_make(IFACE_TYPE_UNSET);
        VYN_ERROR_LINE("VYNconfig_iface_type_and_ifindex_range_get_by_ifindex failed for %i", static_cast<int>(ifindex));
        return -1;
    }
    fill_desc(*s, *desc);
    char reason[reason_size]; // written by a refusal, read only then
    if (strict(*desc, reason))
        return 0;
    const iface_desc refused = *desc;
    *desc = iface_desc_make(IFACE_TYPE_UNSET);
    VYN_ERROR_LINE("invalid desc: '%s' (%s)", vyn::ifc::display::name_of(refused, 0).text, reason);
    return -1;
}

extern "C" int VYNconfig_iface_type_and_ifindex_range_get_by_ifindex(int32_t ifindex, uint8_t *type, uint32_t range[2])
{
    if (PTR_IS_NULL(type) || PTR_IS_NULL(range))
        return -1;
    if (ifindex < 1)
        return -1;
    const std::optional<spot> s = locate(static_cast<std::uint32_t>(ifindex));
    if (!s)
        return -1;
    *type = static_cast<uint8_t>(s->type);
    range[0] = ranges[s->row].first;
    range[1] = ranges[s->row].last;
    return 0;
}

extern "C" int VYNconfig_iface_ifindex_is_valid(int32_t ifindex)
{
    if (ifindex < 1 || static_cast<std::uint32_t>(ifindex) > last_ifindex)
        return 0;
    const std::optional<spot> s = locate(static_cast<std::uint32_t>(ifindex));
    if (!s)
        return 0;
    iface_desc d;
    fill_desc(*s, d);
    return strict(d, nullptr);
}

extern "C" int VYNconfig_iface_ifindex_to_desc_str(int32_t ifindex, char *str, size_t size)
{
    if (PTR_IS_NULL(str))
        return -1;
    if (size < VYN_IFACE_DISPLAY_NAME_SIZE) {
        VYN_ERROR_LINE("invalid size (%zu < %d)", size, VYN_IFACE_DISPLAY_NAME_SIZE);
        return -1;
    }
    iface_desc d;
    if (VYNconfig_iface_ifindex_to_desc(static_cast<std::uint32_t>(ifindex), &d) != 0) {
        VYN_ERROR_LINE("VYNconfig_iface_ifindex_to_desc failed");
        return -1;
    }
    if (VYNconfig_iface_stringize_desc(&d, 0, str, size) != 0) {
        VYN_ERROR_LINE("VYNconfig_iface_stringize_desc failed");
        return -1;
    }
    return 0;
}

extern "C" int VYNconfig_iface_ifindex_to_reflection_path(int32_t ifindex, char *path, size_t size)
{
    if (PTR_IS_NULL(path))
        return -1;
    iface_desc d;
    if (VYNconfig_iface_ifindex_to_desc(static_cast<std::uint32_t>(ifindex), &d) != 0) {
        VYN_ERROR_LINE("VYNconfig_iface_ifindex_to_desc failed");
        return -1;
    }
    if (VYNconfig_iface_desc_to_reflection_path(&d, path, size) != 0) {
        VYN_ERROR_LINE("VYNconfig_iface_desc_to_reflection_path failed");
        return -1;
    }
    return 0;
}

extern "C" int VYNconfig_iface_ifname_to_ifindex(const char *name, uint32_t *ifindex)
{
    if (PTR_IS_NULL(name) || PTR_IS_NULL(ifindex))
        return -1;
    iface_desc d = iface_desc_make(IFACE_TYPE_UNSET);
    if (VYNconfig_iface_parse_desc_try(name, &d) != 0) {
        d = iface_desc_make(IFACE_TYPE_UNSET);
        if (VYNconfig_ifname_parse_desc_try(name, &d) != 0) {
            VYN_ERROR_LINE("VYNconfig_ifname_parse_desc_try failed for '%s'", name);
            return -1;
        }
    }
    return VYNconfig_iface_desc_to_ifindex(&d, ifindex);
}

extern "C" uint32_t VYNconfig_ifindex_subs_min_get(void)
{
    return subs_min;
}

extern "C" uint32_t VYNconfig_ifindex_qinqs_min_get(void)
{
    return qinqs_min;
}
