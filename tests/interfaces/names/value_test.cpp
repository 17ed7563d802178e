// The interface value record: to a descriptor by its type code, and to a
// kernel interface name.
#include "capture.hpp"
#include "descs.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <string>
#include <vector>

using vyn::test::desc;
using vyn::test::log_capture;
using vyn::test::same;
using strings = std::vector<std::string>;

namespace {

// Both setters write over bytes of 0xa5, so whatever they leave alone is non-zero, and a
// conversion that read such bytes would give a wrong answer instead of a believable zero. The type
// code goes in before the index, and with_desc keeps the same order for its descriptor.
iface_value with_index(uint32_t code, uint32_t idx)
{
    iface_value v;
    std::memset(&v, 0xa5, sizeof v);
    iface_value_set_type(&v, code);
    iface_value_set_index(&v, idx);
    return v;
}

// d may be a temporary: the one given for code 120 is gone when the loop reads its record, so that
// case holds only if the record carries the descriptor itself and not a pointer to d.
iface_value with_desc(uint32_t code, const iface_desc &d)
{
    iface_value v;
    std::memset(&v, 0xa5, sizeof v);
    iface_value_set_type(&v, code);
    iface_value_set_desc(&v, &d);
    return v;
}

// Starting value of the output in both table tests. No expected descriptor has a field of 9, so
// one the conversion forgets to write shows up, and after a refusal the 9s must still be there.
const iface_desc sentinel = desc(IFACE_TYPE_PORT_HU_QINQ, {.number = 9, .vid = 9, .innervid = 9, .slot = 9, .unit = 9});

// The rows fix the index arithmetic. Code 54 has 12 channels to a unit: 11 is channel 12 of unit
// 0, 12 is channel 1 of unit 1. Code 80 has 13 slots to a unit, units counted from 1: 51 = 3 * 13
// + 12 is unit 4, slot 12. Tunnels and bridges take index + 1, so 499 is 500, but code 88 takes
// the number itself, so 1 is modem 1.
TEST(iface_to_desc, converts_each_type_code)
{
    // Kernel names show the vid in hexadecimal, 100 as 64, and leave the unit out: unit 2 still
    // gives gi1_3.64.
    const iface_desc gi_sub = desc(IFACE_TYPE_PORT_GIG_SUB, {.number = 3, .vid = 100, .unit = 2});
    const struct {
        iface_value in;
        iface_desc want;
        const char *ifname; // nullptr: no kernel name
    } cases[] = {
        {with_index(54, 12), desc(IFACE_TYPE_PORT_CHANNEL, {.number = 1, .unit = 1}), "po1"},
        {with_index(54, 11), desc(IFACE_TYPE_PORT_CHANNEL, {.number = 12, .unit = 0}), "po12"},
        {with_index(56, 0), desc(IFACE_TYPE_PORT_GIG, {.number = 1, .unit = 1}), "gi1_1"},
        {with_desc(71, gi_sub), gi_sub, "gi1_3.64"},
        {with_desc(73, gi_sub), gi_sub, "gi1_3.64"},
        {with_desc(120, desc(IFACE_TYPE_SERIAL, {.number = 2, .unit = 0})), desc(IFACE_TYPE_SERIAL, {.number = 2, .unit = 0}),
         nullptr},
        {with_index(80, 13), desc(IFACE_TYPE_E1_LINK, {.number = 1, .slot = 0, .unit = 2}), "e1_1_0_1"},
        {with_index(80, 51), desc(IFACE_TYPE_E1_LINK, {.number = 1, .slot = 12, .unit = 4}), "e1_1_12_1"},
        {with_index(82, 3), desc(IFACE_TYPE_MULTILINK, {.number = 4, .unit = 0}), "mu_4"},
        {with_index(88, 1), desc(IFACE_TYPE_MODEM, {.number = 1, .unit = 0}), "modem1"},
        {with_index(88, 10), desc(IFACE_TYPE_MODEM, {.number = 10, .unit = 0}), "modem10"},
        {with_index(94, 499), desc(IFACE_TYPE_L2TPV3, {.number = 500, .unit = 0}), "l2tpv3_500"},
        {with_index(96, 9), desc(IFACE_TYPE_L2TP, {.number = 10, .unit = 0}), "l2tp_10"},
        {with_index(98, 3199), desc(IFACE_TYPE_GRE, {.number = 3200, .unit = 0}), "gre_3200"},
        {with_index(100, 0), desc(IFACE_TYPE_IP4IP4, {.number = 1, .unit = 0}), "ip4ip4_1"},
        {with_index(102, 499), desc(IFACE_TYPE_VTI, {.number = 500, .unit = 0}), "vti500"},
        {with_index(104, 127), desc(IFACE_TYPE_LT, {.number = 128, .unit = 0}), "lt_128"},
        {with_index(106, 9), desc(IFACE_TYPE_PPTP, {.number = 10, .unit = 0}), "pptp_10"},
        {with_index(108, 0), desc(IFACE_TYPE_PPPOE, {.number = 1, .unit = 0}), "pppoe_1"},
        {with_index(110, 9), desc(IFACE_TYPE_OPENVPN, {.number = 10, .unit = 0}), "openvpn_10"},
        {with_index(152, 499), desc(IFACE_TYPE_BRIDGE, {.number = 500, .unit = 0}), "br500"},
    };
    log_capture log;
    for (const auto &c : cases) {
        const uint32_t code = iface_value_get_type(&c.in);
        iface_desc d = sentinel;
        EXPECT_EQ(VYNconfig_iface_to_desc(&c.in, &d), 0) << code;
        EXPECT_TRUE(same(d, c.want)) << code << ": " << d << " want " << c.want;
        if (c.ifname == nullptr)
            continue;
        char name[VYN_IFNAME_SIZE];
        // Compares addresses: on success the function returns the caller's own buffer.
        EXPECT_EQ(VYNconfig_iface_to_ifname(&c.in, name), name) << code;
        EXPECT_STREQ(name, c.ifname);
        EXPECT_STREQ(VYNconfig_iface_to_ifname_static(&c.in), c.ifname);
    }
    // The capture spans the whole loop, so a line logged by any case fails here.
    EXPECT_EQ(log.texts(), strings{});
}

TEST(iface_to_desc, refusals_keep_the_descriptor)
{
    uint32_t ports_max[VYN_BOARD_PORT_KINDS] = {};
    ASSERT_EQ(VYNinterfaces_ports_max_get(ports_max), 0);
    const uint32_t per_unit = std::accumulate(ports_max, ports_max + 8, 0u);

    // The last case depends on the board. A unit has 17 places in the index space, so with 10
    // ports, say, index 10 is in range but has no port and fails to resolve. With 17 or more there
    // is no such gap, and the case repeats 68, which is 4 * 17 and out of range.
    const struct {
        iface_value in;
        // Code 0xffffffff is expected as -1 because the message shows the code as a signed number.
        const char *line; // the start of the first line written
    } cases[] = {
        {with_index(55, 0), "%VYN_CONFIG-E-ERR: <VYNconfig_iface_to_desc> unknown VYNconfig_type_t 55"},
        {with_index(0, 0), "%VYN_CONFIG-E-ERR: <VYNconfig_iface_to_desc> unknown VYNconfig_type_t 0"},
        {with_index(0xffffffffu, 0), "%VYN_CONFIG-E-ERR: <VYNconfig_iface_to_desc> unknown VYNconfig_type_t -1"},
        // Indexes the conversion refuses, and values that would wrap.
        {with_index(56, 68), "<vyn_test(4242):VYNconfig_iface_port_to_desc:N> OUT_OF_RANGE"},
        {with_index(54, 60), "<vyn_test(4242):VYNconfig_iface_trunk_to_desc:N> OUT_OF_RANGE"},
        {with_index(54, 0x80000000u), "<vyn_test(4242):VYNconfig_iface_trunk_to_desc:N> OUT_OF_RANGE"},
        {with_index(88, 0), "<vyn_test(4242):VYNconfig_iface_modem_to_desc:N> OUT_OF_RANGE"},
        {with_index(88, 11), "<vyn_test(4242):VYNconfig_iface_modem_to_desc:N> OUT_OF_RANGE"},
        {with_index(102, 500), "<vyn_test(4242):VYNconfig_iface_vti_to_desc:N> OUT_OF_RANGE"},
        {with_index(152, 0xffffffffu), "<vyn_test(4242):VYNconfig_iface_bridge_to_desc:N> OUT_OF_RANGE"},
        // A port index past this board's ports of the first unit.
        {with_index(56, per_unit < 17 ? per_unit : 68), per_unit < 17
                                                             ? "%VYN_CONFIG-E-ERR: <VYNconfig_iface_port_to_desc> failed to resolve idx to desc"
                                                             : "<vyn_test(4242):VYNconfig_iface_port_to_desc:N> OUT_OF_RANGE"},
    };
    for (const auto &c : cases) {
        // A fresh capture per case makes the first line the one from VYNconfig_iface_to_desc;
        // lines added by the later name conversion are not compared.
        log_capture log;
        iface_desc d = sentinel;
        EXPECT_EQ(VYNconfig_iface_to_desc(&c.in, &d), -1) << c.line;
        EXPECT_TRUE(same(d, sentinel)) << c.line;
        char name[VYN_IFNAME_SIZE] = "untouched";
        EXPECT_EQ(VYNconfig_iface_to_ifname(&c.in, name), nullptr) << c.line;
        EXPECT_STREQ(name, "untouched");
        const strings lines = log.texts();
        ASSERT_FALSE(lines.empty()) << c.line;
        // rfind from position 0 can match nowhere but at the start, so this is a prefix test.
        EXPECT_EQ(lines.front().rfind(c.line, 0), 0u) << lines.front();
    }
}

TEST(iface_to_ifname, a_descriptor_without_a_kernel_name_is_logged)
{
    const iface_value v = with_desc(71, desc(IFACE_TYPE_HOST_PORT, {.number = 1}));
    log_capture log;
    char name[VYN_IFNAME_SIZE] = "untouched";
    EXPECT_EQ(VYNconfig_iface_to_ifname(&v, name), nullptr);
    EXPECT_STREQ(name, "untouched");
    EXPECT_EQ(VYNconfig_iface_to_ifname_static(&v), nullptr);
    // The static variant's failure is logged under VYNconfig_iface_to_ifname, so it gets its name
    // through that function. The outer parentheses keep the macro from splitting the list at its
    // comma.
    EXPECT_EQ(log.texts(), (strings{"%VYN_CONFIG-E-ERR: <VYNconfig_iface_to_ifname> failed to convert desc to ifname",
                                    "%VYN_CONFIG-E-ERR: <VYNconfig_iface_to_ifname> failed to convert desc to ifname"}));
}

TEST(iface_to_desc, null_arguments_are_refused_in_order)
{
    // A convertible record, index 0 being channel 1 of unit 0, so a null argument is the sole
    // cause of each failure.
    const iface_value v = with_index(54, 0);
    iface_desc d;
    char name[VYN_IFNAME_SIZE];
    log_capture log;
    EXPECT_EQ(VYNconfig_iface_to_desc(nullptr, &d), -1);
    EXPECT_EQ(VYNconfig_iface_to_desc(&v, nullptr), -1);
    EXPECT_EQ(VYNconfig_iface_to_ifname(nullptr, name), nullptr);
    EXPECT_EQ(VYNconfig_iface_to_ifname(&v, nullptr), nullptr);
    EXPECT_EQ(VYNconfig_iface_to_ifname_static(nullptr), nullptr);
    EXPECT_EQ(log.texts(), (strings{
                               "<vyn_test(4242):VYNconfig_iface_to_desc:N> PTR_IS_NULL: o",
                               "<vyn_test(4242):VYNconfig_iface_to_desc:N> PTR_IS_NULL: desc",
                               "<vyn_test(4242):VYNconfig_iface_to_ifname:N> PTR_IS_NULL: o",
                               "<vyn_test(4242):VYNconfig_iface_to_ifname:N> PTR_IS_NULL: dst",
                               "<vyn_test(4242):VYNconfig_iface_to_ifname_static:N> PTR_IS_NULL: o",
                           }));
}

} // namespace
