// Interface ranges: which descriptor field a range of each type runs over,
// shared by the iterator and the folding printer. Callers: range.cpp,
// range_fold.cpp and the bitsets' VLAN sets (bitsets/sets.cpp).
#pragma once

#include "interfaces/identity/types.hpp"

#include <cstdint>

namespace vyn::ifc::range {

enum class field : std::uint8_t {
    number,   // ports, channels, tunnels and the other numbered kinds
    vid,      // VLAN interfaces and sub-interfaces
    innervid, // QinQ interfaces
    slot,     // E1 lines
};

constexpr field field_of(int type)
{
    if (type == IFACE_TYPE_VLAN || has_shape(type, shape::sub))
        return field::vid;
    if (has_shape(type, shape::qinq))
        return field::innervid;
    if (type == IFACE_TYPE_E1_LINK)
        return field::slot;
    return field::number;
}

inline unsigned get(const iface_desc &d, field f)
{
    switch (f) {
    case field::vid:
        return d.vid;
    case field::innervid:
        return d.innervid;
    case field::slot:
        return d.slot;
    case field::number:
        break;
    }
    return d.number;
}

inline void set(iface_desc &d, field f, unsigned v)
{
    switch (f) {
    case field::vid:
        d.vid = static_cast<std::uint16_t>(v);
        return;
    case field::innervid:
        d.innervid = static_cast<std::uint16_t>(v);
        return;
    case field::slot:
        d.slot = static_cast<unsigned char>(v);
        return;
    case field::number:
        d.number = static_cast<std::uint16_t>(v);
        return;
    }
}

// The highest value the range field of type may take: the board's count
// for ports and serial lines, the type's limit, or the field's own.
unsigned field_bound(int type);

// The last E1 slot of a unit.
inline constexpr unsigned e1_slot_max = 12;

// Pseudowires and the interfaces named from kernel aliases carry no number
// a range could run over.
constexpr bool has_runs(int type)
{
    switch (type) {
    case IFACE_TYPE_SOFTGRE_SUB:
    case IFACE_TYPE_GRE_SUB:
    case IFACE_TYPE_PW:
    case IFACE_TYPE_LT_L3VPN:
    case IFACE_TYPE_DYPW:
    case IFACE_TYPE_OVPN:
    case IFACE_TYPE_RA_WIREGUARD:
    case IFACE_TYPE_PPP:
        return false;
    default:
        return type >= 0 && type < IFACE_TYPE_COUNT;
    }
}

// The descriptors left in the piece the iterator stands on, on its current
// unit, when they are one run of the range field with every other field
// fixed (a first interface and a last value, or "<kind> all" on each of its
// units): true with the field's values first..last, the descriptor it
// stands on first. A reader that takes the whole run at once then calls
// skip_run, after which the next step reads the next unit or piece; one
// that takes the run up to a value v (first <= v <= last) calls
// skip_run_to(it, v), after which the next step stands on v + 1.
bool current_run(const iface_iterator &it, unsigned &first, unsigned &last);
void skip_run(iface_iterator &it);
void skip_run_to(iface_iterator &it, unsigned value);

} // namespace vyn::ifc::range
