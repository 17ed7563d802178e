// Interface indexes: descriptor to ifindex and back through the plan of
// interfaces/ifindex/ifindex_plan.hpp, and the names and paths of an ifindex.
// Callers: the daemons and the tool through vynconfig/interfaces/ifindex.h.
#include "interfaces/display/display.hpp"
#include "interfaces/display/strict.hpp"
#include "interfaces/ifindex/ifindex_plan.hpp"
#include "interfaces/identity/types.hpp"

#include "foundation/check.hpp"
#include "foundation/last_error.hpp"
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
    const int at = row_at_of_type(type);
    if (at < 0)
        return {};
    const range_row *row = &ranges[static_cast<std::size_t>(at)];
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
// counts nothing, whatever it holds. D: a descriptor, or the fields of one
// (compile-time checks). In 32 bits (Int std::uint32_t) where the result is
// known to fit: the sum modulo 2^32 is then the ifindex itself.
template <class Int = std::int64_t, class D>
constexpr Int plan_ifindex(const numbering &n, const D &d)
{
    return Int{n.first} + (Int{std::uint16_t{d.number}} - 1) * n.per_number +
           (Int{std::uint16_t{d.vid}} - 1) * n.per_vid + (Int{std::uint16_t{d.innervid}} - 1) * n.per_innervid +
           Int{d.slot} * n.per_slot;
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

// The plan's own reading of an ifindex: its row, then in the sub-interface
// and QinQ rows the type whose parents it falls among.
constexpr std::optional<spot> locate_by_rows(std::uint32_t ifindex)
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

// ---- The plan in parts -------------------------------------------------------
//
// The same reading in one step: the plan cut into parts, each a stretch of
// ifindexes of one type (a row of its own, or the parents of one type in the
// sub-interface or QinQ row), ascending. An ifindex is read by one search
// of the parts' firsts.

// How the fields of an interface follow from its place in a part.
enum class layout : std::uint8_t {
    plain, // number
    sub,   // number and vid
    qinq,  // number, vid and innervid
    e1,    // slot (number 1)
    vlan,  // vid
};

struct part {
    int type;
    std::uint32_t first, last;
    std::uint8_t row;
    layout form;
    bool takes_unit;   // this device's unit (unit-slot types off the port-channels)
    board_count count; // the board count that bounds the number, if any
    std::uint16_t limit; // else the number's limit (every number: UINT16_MAX)
};

constexpr part part_of_type(int type, std::uint32_t first, std::uint32_t last, std::size_t row)
{
    const type_info &t = row_of(type);
    const layout form = t.form == shape::sub    ? layout::sub
                        : t.form == shape::qinq ? layout::qinq
                        : type == IFACE_TYPE_E1_LINK ? layout::e1
                        : type == IFACE_TYPE_VLAN    ? layout::vlan
                                                     : layout::plain;
    const bool any_number = form == layout::e1 || form == layout::vlan;
    return {type, first, last, static_cast<std::uint8_t>(row), form,
            t.unit_slot && t.family != IFACE_TYPE_PORT_CHANNEL, t.count,
            any_number ? std::uint16_t{UINT16_MAX} : t.fixed_max};
}

template <std::size_t N, class Out>
constexpr void family_parts(const family_plan<N> &plan, Out &out, std::size_t &n)
{
    const range_row &row = ranges[plan.row];
    for (std::size_t i = 0; i < N; ++i) {
        if (i + 1 < N && plan.starts[i + 1] == plan.starts[i])
            continue; // no parents of its own: the next type's start is the same
        const std::uint32_t last = i + 1 < N ? row.first + plan.starts[i + 1] - 1 : row.last;
        out[n++] = part_of_type(plan.types[i], row.first + plan.starts[i], last, plan.row);
    }
}

template <class Out>
constexpr std::size_t cut_parts(Out &out)
{
    std::size_t n = 0;
    for (std::size_t r : by_first)
        if (r == subs.row)
            family_parts(subs, out, n);
        else if (r == qinqs.row)
            family_parts(qinqs, out, n);
        else
            out[n++] = part_of_type(ranges[r].type, ranges[r].first, ranges[r].last, r);
    return n;
}

inline constexpr std::size_t part_count = [] {
    std::array<part, ranges.size() + 10 + 8> all{};
    return cut_parts(all);
}();

inline constexpr std::array<part, part_count> parts = [] {
    std::array<part, part_count> all{};
    cut_parts(all);
    return all;
}();

// ---- Finding the part of an ifindex -----------------------------------------

// The firsts of the parts, ascending.
inline constexpr std::array<std::uint32_t, part_count> part_firsts = [] {
    std::array<std::uint32_t, part_count> firsts{};
    for (std::size_t i = 0; i < part_count; ++i)
        firsts[i] = parts[i].first;
    return firsts;
}();
static_assert(std::is_sorted(part_firsts.begin(), part_firsts.end()));

// The position of the part that holds an ifindex, or -1: the last part
// that begins at or before it, if the ifindex is not past its end.
constexpr int part_at(std::uint32_t ifindex)
{
    const auto after = std::upper_bound(part_firsts.begin(), part_firsts.end(), ifindex);
    if (after == part_firsts.begin())
        return -1;
    const auto at = static_cast<std::size_t>(after - part_firsts.begin()) - 1;
    return ifindex <= parts[at].last ? static_cast<int>(at) : -1;
}

// The part that holds an ifindex, or null.
inline const part *part_holding(std::uint32_t ifindex)
{
    const int at = part_at(ifindex);
    return at < 0 ? nullptr : &parts[static_cast<std::size_t>(at)];
}

// Where an ifindex lies.
constexpr std::optional<spot> locate(std::uint32_t ifindex)
{
    const int at = part_at(ifindex);
    if (at < 0)
        return std::nullopt;
    const part &p = parts[static_cast<std::size_t>(at)];
    return spot{p.row, p.type, ifindex - p.first};
}

// The parts read every ifindex as the plan does: checked at both ends of
// every part and on either side of them.
constexpr bool same_spot(std::uint32_t ifindex)
{
    const std::optional<spot> a = locate(ifindex), b = locate_by_rows(ifindex);
    return a.has_value() == b.has_value() &&
           (!a || (a->row == b->row && a->type == b->type && a->within == b->within));
}

constexpr bool parts_read_as_the_plan()
{
    for (const part &p : parts)
        if (!same_spot(p.first - 1) || !same_spot(p.first) || !same_spot(p.first + 1) || !same_spot(p.last - 1) ||
            !same_spot(p.last) || !same_spot(p.last + 1))
            return false;
    return same_spot(0) && same_spot(UINT32_MAX) && same_spot(last_ifindex + 1);
}
static_assert(parts_read_as_the_plan());

// ---- Numbers that cannot run into another kind's ifindexes ----------------
//
// On a board with more ports than the plan counts, the formula runs on into
// the ifindexes of another kind, and the conversion refuses such a number by
// reading the computed ifindex back. Worked out here once, per type: every
// number up to clear_numbers[type] gives, whatever its vids or slot within
// the strict test's bounds, an ifindex of the type itself or of no kind at
// all, so the read back is needed only above it.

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
        if (numberings[t].has_row && types[t].count == board_count::none &&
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

// The fields of the interface at within (ifindex - first) of part p, its
// unit being unit when the type takes one.
struct fields {
    int type;
    unsigned unit, slot;
    std::uint16_t vid, innervid, number;
};

constexpr fields fields_at(const part &p, std::uint32_t within, unsigned unit)
{
    fields f{p.type, p.takes_unit ? unit : 0, 0, IFACE_VID_NONE, IFACE_VID_NONE, 0};
    switch (p.form) {
    case layout::sub:
        f.vid = static_cast<std::uint16_t>(within % vids_per_parent + 1);
        f.number = static_cast<std::uint16_t>(within / vids_per_parent + 1);
        break;
    case layout::qinq:
        f.innervid = static_cast<std::uint16_t>(within % vids_per_parent + 1);
        f.vid = static_cast<std::uint16_t>(within / vids_per_parent % vids_per_parent + 1);
        f.number = static_cast<std::uint16_t>(within / vid_pairs_per_parent + 1);
        break;
    case layout::e1:
        f.slot = within;
        f.number = 1;
        break;
    case layout::vlan:
        f.vid = static_cast<std::uint16_t>(within + 1);
        break;
    case layout::plain:
        f.number = static_cast<std::uint16_t>(within + 1);
        break;
    }
    return f;
}

// Every interface the plan makes passes the strict test, but for what only
// the running device knows (the unit it reports, the board's count of a
// board-counted type) and its number's limit, which the part holds. Shown
// here for both ends of every part, which covers the part: along a part the
// number grows (and an E1 slot with it), the vids wrap within 1-4094, the
// unit stays.
constexpr bool made_ones_pass(const part &p, std::uint32_t within)
{
    using namespace vyn::ifc::display::strict;
    const fields f = fields_at(p, within, 1);
    const rule &r = *rule_of(f.type);
    return !r.note && !field_refusal(f, r).refused && (r.any_number || f.number >= 1) &&
           r.count == p.count && p.limit == (r.any_number ? UINT16_MAX : r.fixed_max);
}

constexpr bool plan_makes_valid_ones()
{
    for (const part &p : parts)
        if (!made_ones_pass(p, 0) || !made_ones_pass(p, p.last - p.first))
            return false;
    return true;
}
static_assert(plan_makes_valid_ones());

// And what it makes converts back to where it was made: the numbering of
// each type reverses its parts, at both ends of every part.
constexpr bool numberings_reverse_parts()
{
    for (const part &p : parts)
        for (const std::uint32_t within : {0u, p.last - p.first})
            if (plan_ifindex(numberings[static_cast<std::size_t>(p.type)], fields_at(p, within, 1)) !=
                std::int64_t{p.first} + within)
                return false;
    return true;
}
static_assert(numberings_reverse_parts());

// The strict test of what the plan made (see plan_makes_valid_ones): the
// unit and the board's count; false sends it to the full test.
inline bool made_one_passes(const part &p, const fields &f)
{
    using vyn::ifc::display::strict::max_unit;
    return (!p.takes_unit || (f.unit >= 1 && f.unit <= max_unit)) &&
           f.number <= (p.count == board_count::none ? p.limit : vyn::ifc::display::strict::board_limit(p.count));
}

// The interface at within of part p, into d; its unit is this device's.
// Written field by field: d may be the caller's own record. The unit is
// asked last, once the fields are written, so that little is kept across
// the call to the platform.
[[gnu::always_inline]] inline fields fill_desc(const part &p, std::uint32_t within, iface_desc &d)
{
    fields f = fields_at(p, within, 0);
    d.type = static_cast<signed char>(f.type);
    d.unit = 0;
    d.slot = static_cast<unsigned char>(f.slot);
    d.vid = f.vid;
    d.innervid = f.innervid;
    d.number = f.number;
    if (p.takes_unit) {
        d.unit = static_cast<unsigned char>(lh_unit_id_get());
        f.unit = d.unit;
    }
    return f;
}

// The exported strict test, for a descriptor that the common case did not
// pass, with the refusal's line under the name and line of the exported
// caller: out of the way of the common case, with its reason buffer.
[[gnu::cold, gnu::noinline]] bool passes_full_test(const iface_desc &d, const char *func, int line)
{
    char reason[reason_size]; // written by a refusal, read only then
    if (VYNconfig_iface_desc_is_valid_strict(&d, reason, sizeof reason))
        return true;
    VYN_EMIT_(::vyn::log::config_error, "<%s:%d> invalid desc: '%s' (%s)", func, line,
              vyn::ifc::display::name_of(d, 0).text, reason);
    return false;
}

// ---- Descriptor to ifindex ---------------------------------------------------

// The part of the ifindex computed for d when that is another interface's
// (see clear_numbers), else null.
const part *taken_by_another(const iface_desc &d, std::uint32_t value)
{
    if (std::uint16_t{d.number} <= clear_numbers[static_cast<std::size_t>(d.type)])
        return nullptr;
    const part *p = part_holding(value);
    return p != nullptr && p->type != d.type ? p : nullptr;
}

// The line of a descriptor that has no ifindex of its own, under the name
// and line of the exported caller; -1. Out of the way of the common case.
[[gnu::cold, gnu::noinline]] int refuse_ifindex(const iface_desc &d, const numbering &n, std::int64_t value,
                                                const char *func, int line)
{
    const vyn::ifc::display::own_name name = vyn::ifc::display::name_of(d, 0);
    if (!n.has_row) {
        VYN_EMIT_(::vyn::log::config_error, "<%s:%d> VYNconfig_iface_ifindex_range_get failed for '%s'", func, line,
                  name.text);
        vyn::log::reason("no ifindex: interfaces of this kind are not numbered");
    } else if (value > std::int64_t{UINT32_MAX}) {
        VYN_EMIT_(::vyn::log::config_error, "<%s:%d> ifindex of '%s' does not fit 32 bits", func, line, name.text);
        vyn::log::reason("no ifindex: its number does not fit 32 bits");
    } else {
        // On a board with more ports than the plan counts, the formula runs
        // on into the range of another kind: that number is another
        // interface's.
        const part &p = *taken_by_another(d, static_cast<std::uint32_t>(value));
        iface_desc other;
        fill_desc(p, static_cast<std::uint32_t>(value) - p.first, other);
        VYN_EMIT_(::vyn::log::config_error, "<%s:%d> ifindex of '%s' is outside the numbering plan (%u is that of '%s')",
                  func, line, name.text, static_cast<unsigned>(value), vyn::ifc::display::name_of(other, 0).text);
        vyn::log::reason("no ifindex: the numbering plan has no room for it (%u is that of %s)",
                         static_cast<unsigned>(value), vyn::ifc::display::name_of(other, 0).text);
    }
    return -1;
}

// Up to its clear number, every descriptor of a type that the strict test
// passes outright has a row and an ifindex that fits 32 bits, so the common
// path below asks neither and counts in 32 bits (a 64-bit product is a
// call on the 32-bit target). The ifindex grows with every field: the
// lowest and highest fields the test passes show it.
struct field_corner {
    unsigned slot;
    std::uint16_t vid, innervid, number;
};

constexpr bool clear_numbers_fit()
{
    namespace strict = vyn::ifc::display::strict;
    for (std::size_t t = 0; t < types.size(); ++t) {
        const strict::rule &r = strict::rules[t];
        const unsigned number_hi = r.count == board_count::none ? r.number_hi : UINT16_MAX;
        const unsigned top = std::min<unsigned>(clear_numbers[t], number_hi);
        if (r.note || top < r.number_lo)
            continue; // never on the common path
        const field_corner lo{0, r.vid_lo, r.innervid_lo, r.number_lo};
        const field_corner hi{r.slot_hi, r.vid_hi, r.innervid_hi, static_cast<std::uint16_t>(top)};
        if (!numberings[t].has_row || plan_ifindex(numberings[t], lo) < 0 ||
            plan_ifindex(numberings[t], hi) > std::int64_t{UINT32_MAX})
            return false;
    }
    return true;
}
static_assert(clear_numbers_fit());

// The common case of descriptor -> ifindex, which makes no call and writes
// no line: a descriptor that passes the strict test outright, on a
// board whose counts are kept, whose number stays clear of the other kinds'
// ifindexes. False leaves the descriptor to the full path, which decides.
inline bool common_ifindex(const iface_desc &d, std::uint32_t &ifindex) noexcept
{
    namespace strict = vyn::ifc::display::strict;
    if (!strict::strictly_valid<strict::board_asked::kept_only>(d) ||
        std::uint16_t{d.number} > clear_numbers[static_cast<std::size_t>(d.type)])
        return false;
    // a valid type (the strict test says so) with a row, and a value that fits (clear_numbers_fit)
    ifindex = plan_ifindex<std::uint32_t>(numberings[static_cast<std::size_t>(d.type)], d);
    return true;
}

// Descriptor -> ifindex in full, every line under the exported name func.
[[gnu::noinline]] int desc_to_ifindex(const iface_desc *desc, uint32_t *ifindex, const char *func)
{
    if (vyn::check::null(desc, "desc", func, __LINE__) || vyn::check::null(ifindex, "ifindex", func, __LINE__))
        return -1;
    if (!vyn::ifc::display::strict::strictly_valid(*desc) && !passes_full_test(*desc, func, __LINE__))
        return -1;
    const numbering &n = numberings[static_cast<std::size_t>(desc->type)]; // a valid type: the strict test says so
    const std::int64_t value = plan_ifindex(n, *desc);
    if (!n.has_row || value > std::int64_t{UINT32_MAX} || taken_by_another(*desc, static_cast<std::uint32_t>(value)))
        return refuse_ifindex(*desc, n, value, func, __LINE__);
    *ifindex = static_cast<std::uint32_t>(value);
    return 0;
}

} // namespace
} // namespace vyn::ifc::ifindex

using namespace vyn::ifc::ifindex;

extern "C" int VYNconfig_iface_desc_to_ifindex(const iface_desc *desc, uint32_t *ifindex)
{
    if (desc == nullptr || ifindex == nullptr)
        return desc_to_ifindex(desc, ifindex, __func__);
    // The common case reads a copy of the descriptor; the full path, with its
    // lines, gets the caller's.
    const iface_desc d = *desc;
    std::uint32_t value = 0;
    if (common_ifindex(d, value)) [[likely]] {
        *ifindex = value;
        return 0;
    }
    return desc_to_ifindex(desc, ifindex, __func__);
}

extern "C" int VYNconfig_iface_ifindex_to_desc(uint32_t ifindex, iface_desc *desc)
{
    if (PTR_IS_NULL(desc))
        return -1;
    const part *p = part_holding(ifindex);
    if (p == nullptr) {
        *desc = iface_desc_make(IFACE_TYPE_UNSET);
        VYN_ERROR_LINE("VYNconfig_iface_type_and_ifindex_range_get_by_ifindex failed for %i", static_cast<int>(ifindex));
        return -1;
    }
    if (made_one_passes(*p, fill_desc(*p, ifindex - p->first, *desc)) || passes_full_test(*desc, __func__, __LINE__))
        return 0;
    *desc = iface_desc_make(IFACE_TYPE_UNSET);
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
    const part *p = part_holding(static_cast<std::uint32_t>(ifindex));
    if (p == nullptr)
        return 0;
    iface_desc d;
    return made_one_passes(*p, fill_desc(*p, static_cast<std::uint32_t>(ifindex) - p->first, d)) ||
           VYNconfig_iface_desc_is_valid_strict(&d, nullptr, 0);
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
