// Whether a physical port is taken by a port-channel in the configuration.
// Callers: the port daemons, through vynconfig/interfaces/queries.h.
#include "vynconfig/interfaces.h"

#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include <cstdio>

// Answers 1 for a port with a channel group and also for one whose configuration record is absent;
// null arguments, non-ports and descriptors without a name or a usable index give 0. msg may be
// null, is written only when the answer is 1, and must have room for IFACE_PORT_CHANNEL_MSG_SIZE
// bytes.
extern "C" int VYNconfig_interface_is_in_port_channel(const iface_config_root *root, const iface_desc *desc,
                                                      char *msg)
{
    if (PTR_IS_NULL(root) || PTR_IS_NULL(desc))
        return 0;
    if (VYNconfig_iface_desc_is_port(desc) == 0)
        return 0;
    char name[VYN_IFACE_DISPLAY_NAME_SIZE];
    // Made before the lookup because both messages quote it; a failure here ends the query even
    // when msg is null.
    if (VYNconfig_iface_stringize_desc(desc, 1, name, sizeof name) != 0) {
        VYN_ERROR("could not be converted to a string desc");
        return 0;
    }
    const int idx = VYNconfig_iface_desc_to_port(desc);
    // Keeps the index inside root->ports, whose entries may themselves be null.
    if (idx < 0 || idx >= IFACE_CONFIG_PORTS)
        return 0;
    const iface_port_config *port = root->ports[idx];
    if (port == nullptr) {
        if (msg != nullptr)
            std::snprintf(msg, IFACE_PORT_CHANNEL_MSG_SIZE,
                          "check 'port-channel': Memory for interface '%s' is not allocated", name);
        return 1;
    }
    if (port->channel_group == IFACE_CHANNEL_GROUP_NONE)
        return 0;
    if (msg != nullptr)
        std::snprintf(msg, IFACE_PORT_CHANNEL_MSG_SIZE, "check 'port-channel': interface '%s' is used in the "
                                                        "port-channel '%d'",
                      name, static_cast<int>(port->channel_group));
    return 1;
}
