// The configuration's interface value record: to a descriptor and to a
// kernel interface name. Callers: the daemons that read the configuration's
// interface values, through vynconfig/interfaces/names.h.
#include "vynconfig/interfaces.h"

#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

static_assert(sizeof(iface_value) == 18 && alignof(iface_value) == 1, "18 bytes at any alignment");
static_assert(offsetof(iface_value, payload) == 9);

namespace vyn::ifc::value {

namespace {

// What the payload holds.
enum class payload : std::uint8_t {
    index,  // an array index, converted as it stands
    number, // a 1-based number, converted as number - 1
    desc,   // a whole descriptor
};

struct row {
    std::uint32_t code;
    payload what;
    int (*to_desc)(int, iface_desc *);
};

constexpr row rows[] = {
    {54, payload::index, VYNconfig_iface_trunk_to_desc},
    {56, payload::index, VYNconfig_iface_port_to_desc},
    {71, payload::desc, nullptr},
    {73, payload::desc, nullptr},
    {80, payload::index, VYNconfig_iface_e1_link_to_desc},
    {82, payload::index, VYNconfig_iface_multilink_to_desc},
    {88, payload::number, VYNconfig_iface_modem_to_desc},
    {94, payload::index, VYNconfig_iface_l2tpv3_to_desc},
    {96, payload::index, VYNconfig_iface_l2tp_to_desc},
    {98, payload::index, VYNconfig_iface_gre_to_desc},
    {100, payload::index, VYNconfig_iface_ip4ip4_to_desc},
    {102, payload::index, VYNconfig_iface_vti_to_desc},
    {104, payload::index, VYNconfig_iface_lt_to_desc},
    {106, payload::index, VYNconfig_iface_pptp_to_desc},
    {108, payload::index, VYNconfig_iface_pppoe_to_desc},
    {110, payload::index, VYNconfig_iface_openvpn_to_desc},
    {120, payload::desc, nullptr},
    {152, payload::index, VYNconfig_iface_bridge_to_desc},
};

const row *row_of(std::uint32_t code)
{
    for (const auto &r : rows)
        if (r.code == code)
            return &r;
    return nullptr;
}

} // namespace

} // namespace vyn::ifc::value

using namespace vyn::ifc;

extern "C" int VYNconfig_iface_to_desc(const iface_value *o, iface_desc *desc)
{
    if (PTR_IS_NULL(o) || PTR_IS_NULL(desc))
        return -1;
    const std::uint32_t code = iface_value_get_type(o);
    const value::row *r = value::row_of(code);
    if (r == nullptr) {
        VYN_ERROR("unknown VYNconfig_type_t %d", static_cast<int>(code));
        return -1;
    }
    // Built from the unset descriptor, so that the conversions that write
    // only type and number leave nothing of desc's earlier contents, and
    // desc is written only on success.
    iface_desc out = iface_desc_make(IFACE_TYPE_UNSET);
    if (r->what == value::payload::desc) {
        std::memcpy(&out, o->payload, sizeof out);
    } else {
        // The payload's 32 bits as the conversions' int: values above
        // INT_MAX (and a number 0) turn negative and fail the range check.
        std::uint32_t arg = vyn_be32_get(o->payload);
        if (r->what == value::payload::number)
            arg -= 1u;
        const int rc = r->to_desc(static_cast<int>(arg), &out);
        if (rc != 0)
            return rc;
    }
    *desc = out;
    return 0;
}

extern "C" char *VYNconfig_iface_to_ifname(const iface_value *o, char *dst)
{
    if (PTR_IS_NULL(o) || PTR_IS_NULL(dst))
        return nullptr;
    iface_desc desc;
    if (VYNconfig_iface_to_desc(o, &desc) != 0)
        return nullptr;
    if (VYNconfig_iface_desc_to_ifname(&desc, dst) != 0) {
        VYN_ERROR("failed to convert desc to ifname");
        return nullptr;
    }
    return dst;
}

extern "C" const char *VYNconfig_iface_to_ifname_static(const iface_value *o)
{
    static char ifname[VYN_IFNAME_SIZE];
    if (PTR_IS_NULL(o))
        return nullptr;
    std::memset(ifname, 0, sizeof ifname);
    return VYNconfig_iface_to_ifname(o, ifname);
}
