// The strict test of a descriptor (may it be printed and stored?) in its
// common case: a descriptor that passes with no reason, note or line due.
// The conversions that check every descriptor they take or make ask this
// first and the exported VYNconfig_iface_desc_is_valid_strict only when it
// says no, so that a reason text is built only for a refusal.
//
// What the test asks of each type comes from the type table, one rule per
// type value: a descriptor is checked with a few loads and compares.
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
};

constexpr rule rule_for(int type, const type_info &t)
{
    const bool channel = t.family == IFACE_TYPE_HOST_CHANNEL || t.family == IFACE_TYPE_PORT_CHANNEL;
    const bool vlan = type == IFACE_TYPE_VLAN, e1 = type == IFACE_TYPE_E1_LINK;
    return {t.unit_slot,
            channel,
            e1,
            vlan || t.form != shape::plain,
            t.form == shape::qinq,
            type == IFACE_TYPE_PW || type == IFACE_TYPE_DYPW || type == IFACE_TYPE_RA_WIREGUARD,
            vlan || e1,
            t.count,
            t.fixed_max};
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
};

// D: a descriptor, or any record with its fields (compile-time checks).
template <class D>
constexpr refusal field_refusal(const D &d, const rule &r)
{
    if (r.unit_slot) {
        if (!((d.unit >= 1 && d.unit <= max_unit) || (r.channel && d.unit == 0)))
            return {"unit", d.unit};
        if (r.e1) {
            if (d.slot >= e1_slots)
                return {"slot", d.slot};
            if (d.number != 1)
                return {"number", std::uint16_t{d.number}};
        } else if (d.slot != 0) {
            return {"slot", d.slot};
        }
    }
    // A QinQ interface needs its outer VLAN as much as a sub-interface does.
    if (r.vid && !vid_ok(d.vid))
        return {"vid", std::uint16_t{d.vid}};
    if (r.innervid && !vid_ok(d.innervid))
        return {"innervid", std::uint16_t{d.innervid}};
    return {};
}

// The board's counts by kind (board::plan::max) once the board plan is
// built: it never changes then, and a check reads them with no call.
inline std::atomic<const std::uint32_t *> board_counts{nullptr};

// Gets the board plan, and with it board_counts; null when the plan is not
// to be had quietly (its failure lines are left to the exported test).
const std::uint32_t *board_counts_get() noexcept;

// The board's count of one kind, 0 when the board plan is not to be had.
inline std::uint32_t board_limit(board_count count) noexcept
{
    const std::uint32_t *counts = board_counts.load(std::memory_order_acquire);
    if (counts == nullptr && (counts = board_counts_get()) == nullptr)
        return 0;
    return counts[static_cast<std::size_t>(count)];
}

// Whether the number passes; false also when only the exported number
// test (VYNconfig_iface_desc_number_is_valid, with its line) can tell.
inline bool number_within(const iface_desc &d, const rule &r) noexcept
{
    if (r.any_number)
        return true;
    const std::uint32_t max = r.count == board_count::none ? r.fixed_max : board_limit(r.count);
    const unsigned number = std::uint16_t{d.number};
    return number >= 1 && number <= max;
}

// True when desc passes the strict test outright. False when it is refused,
// passes only with a note (pseudowires, remote-access WireGuard), or its
// number limit cannot be read without a line: VYNconfig_iface_desc_is_valid_strict
// then decides, and says why.
inline bool strictly_valid(const iface_desc &desc) noexcept
{
    const rule *r = rule_of(desc.type);
    return r != nullptr && !r->note && field_refusal(desc, *r).field == nullptr && number_within(desc, *r);
}

} // namespace vyn::ifc::display::strict
