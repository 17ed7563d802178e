// Port-channel membership of physical ports in a configuration root.
#include "capture.hpp"
#include "support/iface_descs.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using vyn::test::desc_of;
using vyn::test::log_capture;
using strings = std::vector<std::string>;

// Asks whether a port belongs to a port-channel, using a small configuration root built by hand.
// The root holds pointers to port configurations, indexed by the result of
// VYNconfig_iface_desc_to_port, and the group stored there decides the answer. Each case is asked
// with and without a message buffer, and both calls must agree.
TEST(interface_is_in_port_channel, answers_from_the_ports_channel_group)
{
    // The root stores only addresses, so both configurations must live as long as it does. Several
    // ports can share one of them.
    const iface_port_config free_port{IFACE_CHANNEL_GROUP_NONE};
    const iface_port_config member{5};
    const iface_desc gi1 = desc_of(IFACE_TYPE_PORT_GIG, 1, 0, 1);
    const iface_desc gi2 = desc_of(IFACE_TYPE_PORT_GIG, 1, 0, 2);
    const iface_desc gi3 = desc_of(IFACE_TYPE_PORT_GIG, 1, 0, 3);
    const iface_desc gi2_u2 = desc_of(IFACE_TYPE_PORT_GIG, 2, 0, 2);
    // The braces set all entries to null, which is how a port without configuration looks to the
    // function.
    iface_config_root root{};
    for (const iface_desc *d : {&gi1, &gi3})
        root.ports[VYNconfig_iface_desc_to_port(d)] = &free_port;
    root.ports[VYNconfig_iface_desc_to_port(&gi2)] = &member;
    root.ports[VYNconfig_iface_desc_to_port(&gi2_u2)] = &member;
    // gi3 of unit 2 has no configuration entry.

    struct member_case {
        iface_desc desc;
        int result;
        const char *msg; // "#": left as it was
    };
    // Result 1 means either a member or a port with no entry, and only the message tells which. A
    // port of unit 5 gives 0, since it has no index to look up. The sub-interface of gi1/0/2 also
    // gives 0, although the port itself is in group 5.
    const member_case cases[] = {
        {gi1, 0, "#"},
        {gi2, 1, "check 'port-channel': interface 'gi1/0/2' is used in the port-channel '5'"},
        {gi2_u2, 1, "check 'port-channel': interface 'gi2/0/2' is used in the port-channel '5'"},
        {desc_of(IFACE_TYPE_PORT_GIG, 2, 0, 3), 1,
         "check 'port-channel': Memory for interface 'gi2/0/3' is not allocated"},
        {desc_of(IFACE_TYPE_PORT_GIG, 5, 0, 1), 0, "#"},       // no port index
        {desc_of(IFACE_TYPE_PORT_CHANNEL, 0, 0, 5), 0, "#"},   // not a physical port
        {desc_of(IFACE_TYPE_PORT_GIG_SUB, 1, 0, 2, 10), 0, "#"},
        {desc_of(IFACE_TYPE_VLAN, 0, 0, 0, 5), 0, "#"},
    };
    const std::string unit_line = "<vyn_test(4242):VYNconfig_iface_desc_to_port:N> OUT_OF_RANGE check failed: "
                                  "desc->unit is really out of range (1 5 4) !!!";
    for (const member_case &c : cases) {
        log_capture log;
        char msg[IFACE_PORT_CHANNEL_MSG_SIZE] = "#";
        EXPECT_EQ(VYNconfig_interface_is_in_port_channel(&root, &c.desc, msg), c.result) << c.msg;
        EXPECT_STREQ(msg, c.msg);
        EXPECT_EQ(VYNconfig_interface_is_in_port_channel(&root, &c.desc, nullptr), c.result) << c.msg;
        // Only the port index lookup of a port beyond the stack says why.
        const strings lines = c.desc.unit == 5 ? strings(2, unit_line) : strings{};
        EXPECT_EQ(log.texts(), lines) << c.msg;
    }
    log_capture log;
    // A null root or descriptor gives 0, the same as a port in no group, so the log line is the
    // only sign of the wrong argument.
    EXPECT_EQ(VYNconfig_interface_is_in_port_channel(nullptr, &gi2, nullptr), 0);
    EXPECT_EQ(VYNconfig_interface_is_in_port_channel(&root, nullptr, nullptr), 0);
    EXPECT_EQ(log.texts(), (strings{"<vyn_test(4242):VYNconfig_interface_is_in_port_channel:N> PTR_IS_NULL: root",
                                    "<vyn_test(4242):VYNconfig_interface_is_in_port_channel:N> PTR_IS_NULL: desc"}));
}
