// Strict validity: whether a descriptor may be printed and stored.
#include "interfaces/display/display.hpp"
#include "vynconfig/interfaces.h"

#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include <cstdio>

namespace {

constexpr unsigned max_unit = 4;
constexpr unsigned e1_slots = 13;
constexpr unsigned max_vid = 4094;

bool vid_ok(unsigned vid)
{
    return vid >= 1 && vid <= max_vid;
}

// Why desc is refused: the field ("invalid <field>: <value>") and its
// value, or no field.
struct refusal {
    const char *field = nullptr;
    long long value = 0;
};

refusal strict_refusal(const iface_desc &d)
{
    if (d.type < 0 || d.type >= IFACE_TYPE_COUNT)
        return {"type", d.type};
    if (VYNconfig_iface_desc_is_unit_slot(&d)) {
        const bool unit_ok = (d.unit >= 1 && d.unit <= max_unit) ||
                             (VYNconfig_iface_desc_is_trunk_any(&d) && VYNconfig_iface_desc_unit_is_unspec(&d));
        if (!unit_ok)
            return {"unit", d.unit};
        if (VYNconfig_iface_desc_is_e1_link(&d)) {
            if (d.slot >= e1_slots)
                return {"slot", d.slot};
            if (d.number != 1)
                return {"number", std::uint16_t{d.number}};
        } else if (d.slot != 0) {
            return {"slot", d.slot};
        }
    }
    // A QinQ interface needs its outer VLAN as much as a sub-interface does.
    if ((VYNconfig_iface_desc_is_vlan(&d) || VYNconfig_iface_desc_is_sub(&d) || VYNconfig_iface_desc_is_qinq(&d)) &&
        !vid_ok(d.vid))
        return {"vid", std::uint16_t{d.vid}};
    if (VYNconfig_iface_desc_is_qinq(&d) && !vid_ok(d.innervid))
        return {"innervid", std::uint16_t{d.innervid}};
    return {};
}

// Their numbers are checked where they are made, not against a type limit.
bool number_unchecked(const iface_desc &d)
{
    return VYNconfig_iface_desc_is_pw(&d) || VYNconfig_iface_desc_is_dypw(&d) ||
           VYNconfig_iface_desc_is_ra_wireguard(&d);
}

} // namespace

extern "C" int VYNconfig_iface_desc_is_valid_strict(const iface_desc *desc, char *msg, size_t msg_size)
{
    if (PTR_IS_NULL(desc))
        return 0;
    refusal r = strict_refusal(*desc);
    int n = 0;
    if (r.field == nullptr && number_unchecked(*desc)) {
        if (msg == nullptr)
            return 1;
        n = std::snprintf(msg, msg_size, "<%s:%d> %s must not be validated here", __func__, __LINE__,
                          vyn::ifc::display::name_of(*desc, 0).text);
        if (n < 0 || static_cast<size_t>(n) >= msg_size)
            VYN_ERROR_LINE("snprintf failed");
        return 1;
    }
    if (r.field == nullptr) {
        if (VYNconfig_iface_desc_number_is_valid(desc))
            return 1;
        r = {"number", std::uint16_t{desc->number}};
    }
    if (msg == nullptr)
        return 0;
    n = std::snprintf(msg, msg_size, "invalid %s: %lld", r.field, r.value);
    if (n < 0 || static_cast<size_t>(n) >= msg_size)
        VYN_ERROR_LINE("snprintf failed");
    return 0;
}
