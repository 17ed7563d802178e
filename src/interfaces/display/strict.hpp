// The strict test of a descriptor (may it be printed and stored?) in its
// common case: a descriptor that passes with no reason, note or line due.
// The conversions that check every descriptor they take or make ask this
// first and the exported VYNconfig_iface_desc_is_valid_strict only when it
// says no, so that a reason text is built only for a refusal.
//
// What the test asks of each type comes from the type table, one rule per
// type value, made at compile time. Callers: display_strict.cpp, the ifindex
// conversions (ifindex/ifindex.cpp) and the range walk (ranges/range.cpp).
#pragma once

#include "interfaces/identity/types.hpp"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace vyn::ifc::display::strict {

inline constexpr unsigned max_unit = 4;
inline constexpr unsigned e1_slots = 13;
inline constexpr unsigned max_vid = 4094;

struct rule {
    bool unit_slot;    // unit 1-4, and slot 0 (E1 lines: below 13, number 1)
    bool channel;      // a port-channel type: unit 0 (unspecified) passes too
    bool e1;           // an E1 line
    bool vid;          // VLANs, sub-interfaces and QinQ interfaces: vid 1-4094
    bool innervid;     // QinQ interfaces: innervid 1-4094
    bool note;         // numbered where they are made: passes with a note
    bool any_number;   // VLANs and E1 lines: every number is valid
    board_count count; // the board maximum that bounds the number
    std::uint16_t fixed_max;
    // The same as the values each field may take: lo..hi (a field that is
    // not looked at takes every value).
    std::uint8_t unit_lo, unit_hi, slot_hi;
    std::uint16_t vid_lo, vid_hi, innervid_lo, innervid_hi;
    std::uint16_t number_lo, number_hi; // without a board count: above hi the number test decides
};

constexpr rule rule_for(int type, const type_info &t)
{
    const bool channel = t.family == IFACE_TYPE_HOST_CHANNEL || t.family == IFACE_TYPE_PORT_CHANNEL;
    const bool vlan = type == IFACE_TYPE_VLAN, e1 = type == IFACE_TYPE_E1_LINK;
    const bool vid = vlan || t.form != shape::plain, innervid = t.form == shape::qinq;
    rule r{t.unit_slot,
           channel,
           e1,
           vid,
           innervid,
           type == IFACE_TYPE_PW || type == IFACE_TYPE_DYPW || type == IFACE_TYPE_RA_WIREGUARD,
           vlan || e1,
           t.count,
           t.fixed_max,
           0, UINT8_MAX, UINT8_MAX, 0, UINT16_MAX, 0, UINT16_MAX, 1, t.fixed_max};
    if (t.unit_slot) {
        r.unit_lo = channel ? 0 : 1;
        r.unit_hi = max_unit;
        r.slot_hi = e1 ? e1_slots - 1 : 0;
    }
    if (vid)
        r.vid_lo = 1, r.vid_hi = max_vid;
    if (innervid)
        r.innervid_lo = 1, r.innervid_hi = max_vid;
    if (e1)
        r.number_hi = 1; // an E1 line is number 1
    else if (vlan)
        r.number_lo = 0, r.number_hi = UINT16_MAX;
    return r;
}

inline constexpr auto rules = [] {
    std::array<rule, IFACE_TYPE_COUNT> r{};
    for (std::size_t t = 0; t < types.size(); ++t)
        r[t] = rule_for(static_cast<int>(t), types[t]);
    return r;
}();

// The rule of a type value taken whole (a negative type is no type).
constexpr const rule *rule_of(int type)
{
    const unsigned t = static_cast<unsigned>(type);
    return t < rules.size() ? &rules[t] : nullptr;
}

constexpr bool vid_ok(unsigned vid)
{
    return vid >= 1 && vid <= max_vid;
}

// Why desc is refused, before its number is looked at: the field ("invalid
// <field>: <value>") and its value, or no field.
struct refusal {
    const char *field = nullptr;
    long long value = 0;
    bool refused = false; // tested instead of field: no pointer compare in a constant expression
};

// Sets the record's reason for a refused field of an interface of type in
// a person's words, with the bound it broke: "no such port: this board has
// gigabit ports 1-4", "no such sub-interface: ids 1-4094". field is one of
// refusal's ("unit", "slot", "number", "vid", "innervid", "type").
[[gnu::cold]] void say_refusal(int type, const char *field, long long value) noexcept;

// D: a descriptor, or any record with its fields (compile-time checks).
template <class D>
constexpr refusal field_refusal(const D &d, const rule &r)
{
    if (r.unit_slot) {
        if (!((d.unit >= 1 && d.unit <= max_unit) || (r.channel && d.unit == 0)))
            return {"unit", d.unit, true};
        if (r.e1) {
            if (d.slot >= e1_slots)
                return {"slot", d.slot, true};
            if (d.number != 1)
                return {"number", std::uint16_t{d.number}, true};
        } else if (d.slot != 0) {
            return {"slot", d.slot, true};
        }
    }
    // A QinQ interface needs its outer VLAN as much as a sub-interface does.
    if (r.vid && !vid_ok(d.vid))
        return {"vid", std::uint16_t{d.vid}, true};
    if (r.innervid && !vid_ok(d.innervid))
        return {"innervid", std::uint16_t{d.innervid}, true};
    return {};
}

// The board's counts by kind (board::plan::max) once the board plan is
// built: it never changes then, and a check reads them with no call.
inline std::atomic<const std::uint32_t *> board_counts{nullptr};

// Gets the board plan, and with it board_counts; null when the plan is not
// to be had quietly (its failure lines are left to the exported test).
const std::uint32_t *board_counts_get() noexcept;

// Whether the board's counts are got when they are not kept yet: a path
// that makes no call takes only what is kept, and leaves a descriptor it
// cannot decide so to the full test.
enum class board_asked { when_needed, kept_only };

// The board's count of one kind, 0 when the board plan is not to be had
// (or, kept_only, not yet kept).
template <board_asked ask = board_asked::when_needed>
inline std::uint32_t board_limit(board_count count) noexcept
{
    const std::uint32_t *counts = board_counts.load(std::memory_order_acquire);
    if (counts == nullptr && (ask == board_asked::kept_only || (counts = board_counts_get()) == nullptr))
        return 0;
    return counts[static_cast<std::size_t>(count)];
}

// 1 when lo <= v <= hi, else 0: a number, so that the tests of several
// fields combine with &.
constexpr unsigned within(unsigned v, unsigned lo, unsigned hi)
{
    return static_cast<unsigned>(lo <= v) & static_cast<unsigned>(v <= hi);
}

// True when desc passes the strict test outright. False when it is refused,
// passes only with a note (pseudowires, remote-access WireGuard), or its
// number limit cannot be read without a line: VYNconfig_iface_desc_is_valid_strict
// then decides, and says why. Every field is tested against its range.
template <board_asked ask = board_asked::when_needed>
inline bool strictly_valid(const iface_desc &d) noexcept
{
    const rule *r = rule_of(d.type);
    if (r == nullptr || r->note)
        return false;
    const unsigned number = std::uint16_t{d.number};
    const unsigned fields = within(d.unit, r->unit_lo, r->unit_hi) & within(d.slot, 0, r->slot_hi) &
                            within(std::uint16_t{d.vid}, r->vid_lo, r->vid_hi) &
                            within(std::uint16_t{d.innervid}, r->innervid_lo, r->innervid_hi);
    if (r->count == board_count::none)
        return (fields & within(number, r->number_lo, r->number_hi)) != 0;
    return fields != 0 && within(number, 1, board_limit<ask>(r->count)) != 0;
}

} // namespace vyn::ifc::display::strict
