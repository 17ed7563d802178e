// Interface indexes: descriptor to ifindex and back through the plan of
// interfaces/ifindex/ifindex_plan.hpp, and the names and paths of an ifindex.
#include "interfaces/display/display.hpp"
#include "interfaces/ifindex/ifindex_plan.hpp"
#include "interfaces/identity/types.hpp"

#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include "lh.h"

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

// The ifindex of a descriptor that passed the strict test, in 64 bits (the
// caller refuses what does not fit 32).
template <std::size_t N>
constexpr std::uint64_t on_parents(const family_plan<N> &plan, const iface_desc &d, std::uint64_t within)
{
    const std::size_t at = *plan.position(d.type);
    return ranges[plan.row].first + (std::uint64_t{d.number} + plan.offsets[at] - 1) * plan.per_parent + within;
}

constexpr std::uint64_t plan_ifindex(const range_row &row, const iface_desc &d)
{
    if (has_shape(d.type, shape::sub))
        return on_parents(subs, d, d.vid - 1u);
    if (has_shape(d.type, shape::qinq))
        return on_parents(qinqs, d, (d.vid - 1u) * std::uint64_t{vids_per_parent} + d.innervid - 1u);
    if (d.type == IFACE_TYPE_E1_LINK)
        return row.first + std::uint64_t{d.slot};
    if (d.type == IFACE_TYPE_VLAN)
        return row.first + std::uint64_t{d.vid} - 1;
    return row.first + std::uint64_t{d.number} - 1;
}

// Where an ifindex lies: its row and, in the sub-interface and QinQ rows,
// the position of its type in the family plan.
struct spot {
    std::size_t row;
    int type;
    std::uint32_t within; // ifindex - first, less the parents before the type's
};

template <std::size_t N>
spot on_parents_spot(const family_plan<N> &plan, std::uint32_t rel)
{
    const std::size_t at = *plan.position_of_offset(rel);
    return {plan.row, plan.types[at], rel - plan.offsets[at] * plan.per_parent};
}

std::optional<spot> locate(std::uint32_t ifindex)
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

iface_desc desc_at(const spot &s)
{
    iface_desc d = iface_desc_make(s.type);
    if (has_shape(s.type, shape::sub)) {
        d.vid = static_cast<std::uint16_t>(s.within % vids_per_parent + 1);
        d.number = static_cast<std::uint16_t>(s.within / vids_per_parent + 1);
    } else if (has_shape(s.type, shape::qinq)) {
        d.innervid = static_cast<std::uint16_t>(s.within % vids_per_parent + 1);
        d.vid = static_cast<std::uint16_t>(s.within / vids_per_parent % vids_per_parent + 1);
        d.number = static_cast<std::uint16_t>(s.within / vid_pairs_per_parent + 1);
    } else if (s.type == IFACE_TYPE_E1_LINK) {
        d.slot = static_cast<unsigned char>(s.within);
        d.number = 1;
    } else if (s.type == IFACE_TYPE_VLAN) {
        d.vid = static_cast<std::uint16_t>(s.within + 1);
        d.number = 0;
    } else {
        d.number = static_cast<std::uint16_t>(s.within + 1);
    }
    // Port-channels, and what sits on them, keep unit 0.
    const bool channel = row_of(s.type).family == IFACE_TYPE_PORT_CHANNEL;
    if (is_unit_slot(s.type) && !channel)
        d.unit = static_cast<unsigned char>(lh_unit_id_get());
    return d;
}

enum class read_back { ok, no_range, refused };

// The interface of an ifindex, checked strictly; reason (when not NULL)
// holds the refusal, written only when there is one.
read_back desc_of_ifindex(std::uint32_t ifindex, iface_desc &d, char *reason)
{
    const std::optional<spot> s = locate(ifindex);
    if (!s)
        return read_back::no_range;
    d = desc_at(*s);
    return VYNconfig_iface_desc_is_valid_strict(&d, reason, reason_size) ? read_back::ok : read_back::refused;
}

} // namespace
} // namespace vyn::ifc::ifindex

using namespace vyn::ifc::ifindex;

extern "C" int VYNconfig_iface_desc_to_ifindex(const iface_desc *desc, uint32_t *ifindex)
{
    if (PTR_IS_NULL(desc) || PTR_IS_NULL(ifindex))
        return -1;
    char reason[reason_size]; // written by a refusal, read only then
    if (!VYNconfig_iface_desc_is_valid_strict(desc, reason, sizeof reason)) {
        VYN_ERROR_LINE("invalid desc: '%s' (%s)", vyn::ifc::display::name_of(*desc, 0).text, reason);
        return -1;
    }
    const range_row *row = row_of_type(desc->type);
    if (row == nullptr) {
        VYN_ERROR_LINE("VYNconfig_iface_ifindex_range_get failed for '%s'",
                       vyn::ifc::display::name_of(*desc, 0).text);
        return -1;
    }
    const std::uint64_t value = plan_ifindex(*row, *desc);
    if (value > UINT32_MAX) {
        VYN_ERROR_LINE("ifindex of '%s' does not fit 32 bits", vyn::ifc::display::name_of(*desc, 0).text);
        return -1;
    }
    // On a board with more ports than the plan counts, the formula runs on
    // into the range of another kind: that number is another interface's.
    if (const std::optional<spot> s = locate(static_cast<std::uint32_t>(value)); s && s->type != desc->type) {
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
    *desc = iface_desc_make(IFACE_TYPE_UNSET);
    iface_desc d;
    char reason[reason_size]; // written by a refusal, read only then
    switch (desc_of_ifindex(ifindex, d, reason)) {
    case read_back::ok:
        *desc = d;
        return 0;
    case read_back::no_range:
        VYN_ERROR_LINE("VYNconfig_iface_type_and_ifindex_range_get_by_ifindex failed for %i", static_cast<int>(ifindex));
        return -1;
    case read_back::refused:
        VYN_ERROR_LINE("invalid desc: '%s' (%s)", vyn::ifc::display::name_of(d, 0).text, reason);
        return -1;
    }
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
    iface_desc d;
    return desc_of_ifindex(static_cast<std::uint32_t>(ifindex), d, nullptr) == read_back::ok;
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
