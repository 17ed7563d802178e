// Small questions about one descriptor that the interface daemons share:
// bridge membership, secondary addresses, the service port and transceiver
// cages. Callers: those daemons and
// the bitsets' switchport sets, through vynconfig/interfaces/queries.h.
#include "interfaces/identity/types.hpp"

#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include <cstdint>

namespace {

using vyn::ifc::trait;
using vyn::ifc::type_set;

// Ethernet ports except oob, port-channels, their sub-interfaces and QinQ
// interfaces except those of oob, tunnel sub-interfaces, L2TPv3 and GRE.
constexpr type_set bridge_members = type_set::with(trait::bridge);

// Logical tunnels, VTIs, IPv4-in-IPv4 and GRE tunnels, loopbacks, every
// sub-interface and QinQ interface, port-channels and bridges.
constexpr type_set secondary_address_types = type_set::with(trait::secondary);

constexpr int service_ports = vyn::ifc::types[IFACE_TYPE_SERVICE_PORT].fixed_max;

// Index of service port number n.
constexpr int VYNconfig_SERVICE_PORT_to_idx(unsigned n)
{
    return static_cast<int>(n) - 1;
}

} // namespace

extern "C" int VYNconfig_iface_desc_is_legal_bridge_interface(const iface_desc *desc)
{
    if (PTR_IS_NULL(desc))
        return 0;
    return bridge_members.has(desc->type) ? 1 : 0;
}

extern "C" int VYNconfig_iface_desc_has_secondary_addresses(const iface_desc *desc)
{
    if (PTR_IS_NULL(desc))
        return 0;
    return secondary_address_types.has(desc->type) ? 1 : 0;
}

extern "C" int VYNconfig_iface_desc_is_service_port(const iface_desc *desc)
{
    if (PTR_IS_NULL(desc))
        return 0;
    return desc->type == IFACE_TYPE_SERVICE_PORT ? 1 : 0;
}

extern "C" int VYNconfig_iface_desc_to_service_port(const iface_desc *desc)
{
    if (PTR_IS_NULL(desc))
        return -1;
    if (IS_NE(desc->type, IFACE_TYPE_SERVICE_PORT)) {
        VYN_ERROR("failed to resolve desc, bad type (%d)\n", desc->type);
        return -1;
    }
    if (OUT_OF_RANGE(VYNconfig_SERVICE_PORT_to_idx(desc->number), 0, service_ports - 1)) {
        VYN_ERROR("failed to resolve desc to number (%d)\n", static_cast<int>(desc->number));
        return -1;
    }
    return VYNconfig_SERVICE_PORT_to_idx(desc->number);
}

extern "C" int VYNconfig_iface_service_port_to_desc(int idx, iface_desc *desc)
{
    if (PTR_IS_NULL(desc) || OUT_OF_RANGE(idx, 0, service_ports - 1))
        return -1;
    desc->type = IFACE_TYPE_SERVICE_PORT;
    desc->unit = 0;
    desc->slot = 0;
    desc->vid = IFACE_VID_NONE;
    desc->number = static_cast<uint16_t>(idx + 1);
    return 0;
}

extern "C" int VYNconfig_iface_local_service_port_to_desc(iface_desc *desc)
{
    if (PTR_IS_NULL(desc))
        return -1;
    *desc = iface_desc_make(IFACE_TYPE_SERVICE_PORT);
    desc->unit = 1;
    desc->number = 1;
    return 0;
}

extern "C" int VYNconfig_get_sfp_idx_by_desc(const iface_desc *desc, uint32_t *sfp_idx, int *is_ten)
{
    if (PTR_IS_NULL(desc) || PTR_IS_NULL(sfp_idx) || PTR_IS_NULL(is_ten))
        return -1;
    const VYNinterfaces_switchd_tcv *map = VYNinterfaces_switchd_ports_tcv_map_get();
    const size_t size = VYNinterfaces_switchd_ports_tcv_map_size_get();
    for (size_t i = 0; map != nullptr && i < size; ++i) {
        if (VYNconfig_iface_desc_cmp(&map[i].desc, desc) != 0)
            continue;
        const bool ten = map[i].desc.type == IFACE_TYPE_PORT_TEN;
        *sfp_idx = map[i].tcv_idx + (ten ? VYNinterfaces_combo_ports_count() : 0);
        *is_ten = ten ? 1 : 0;
        return 0;
    }
    return -1;
}
