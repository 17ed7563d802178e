// The stack-wide port index space on the board this process runs on (ctest
// runs these once per board family, see board_limits_test.cpp).
#include "capture.hpp"
#include "support/iface_descs.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using vyn::test::desc_of;
using vyn::test::log_capture;
using vyn::test::same;
using strings = std::vector<std::string>;

namespace {

// Without VYN_BOARD_FAMILY the tests assume family 29. atoi turns text that is not a number into
// 0, which has no case in known_ports, so known_layouts then compares nothing and the family-bound
// tests skip.
int board_family()
{
    const char *family = std::getenv("VYN_BOARD_FAMILY");
    return family != nullptr ? std::atoi(family) : 29;
}

// Ports per unit in the index space (gigabit to host ports), 0 without a plan.
unsigned ports_per_unit()
{
    uint32_t max[9] = {};
    if (VYNinterfaces_ports_max_get(max) != 0)
        return 0;
    // Adds the first eight of the nine counts: 4 + 2 = 6 on family 12, and 4 + 8 + 5 = 17 on
    // family 29, which fills a unit's whole stretch of indexes.
    unsigned n = 0;
    for (int k = 0; k < 8; ++k)
        n += max[k];
    return n;
}

struct port_case {
    int idx;
    iface_desc desc; // unset: no port has this index
};

// Boards with known layouts: 12 has 4 gigabit and 2 10G ports, 29 4
// gigabit, 8 10G and 5 host ports, 38 4 25G, 4 100G and an oob port.
std::vector<port_case> known_ports(int family)
{
    const iface_desc none = iface_desc_make(IFACE_TYPE_UNSET);
    switch (family) {
    case 12:
        // A unit owns 17 indexes however few ports it has. Unit 2 starts at 17 and its first 10G
        // port is 17 + 4 = 21; 6 to 16 is the gap of unit 1, and 67 = 3 * 17 + 16 lies in the gap
        // of unit 4.
        return {{0, desc_of(0, 1, 0, 1)},  {3, desc_of(0, 1, 0, 4)},  {4, desc_of(1, 1, 0, 1)},
                {5, desc_of(1, 1, 0, 2)},  {6, none},                 {16, none},
                {17, desc_of(0, 2, 0, 1)}, {21, desc_of(1, 2, 0, 1)}, {22, desc_of(1, 2, 0, 2)},
                {67, none}};
    // All 17 places are taken here, so no row is unset: 33 = 17 + 16 is the last host port of unit
    // 2 and 34 the first port of unit 3.
    case 29:
        return {{3, desc_of(0, 1, 0, 4)},   {4, desc_of(1, 1, 0, 1)},  {11, desc_of(1, 1, 0, 8)},
                {12, desc_of(7, 1, 0, 1)},  {16, desc_of(7, 1, 0, 5)}, {33, desc_of(7, 2, 0, 5)},
                {34, desc_of(0, 3, 0, 1)},  {67, desc_of(7, 4, 0, 5)}};
    case 38:
        return {{0, desc_of(2, 1, 0, 1)}, {4, desc_of(5, 1, 0, 1)}, {8, desc_of(6, 1, 0, 1)}, {9, none},
                {25, desc_of(6, 2, 0, 1)}};
    default:
        return {};
    }
}

} // namespace

TEST(board_ports, every_port_index_comes_back)
{
    const unsigned per_unit = ports_per_unit();
    log_capture log;
    for (int idx = 0; idx < 68; ++idx) {
        // The 9s match no expected result, so a field that the conversion fails to write shows up
        // in the comparisons below.
        iface_desc d = desc_of(IFACE_TYPE_BRIDGE, 9, 9, 9, 9, 9);
        const bool exists = static_cast<unsigned>(idx % 17) < per_unit;
        ASSERT_EQ(VYNconfig_iface_port_to_desc(idx, &d), exists ? 0 : -1) << idx;
        if (!exists) {
            // A gap index still overwrites the record: the type becomes unset but the unit is
            // filled in. With 6 ports per unit, index 23 gives position 6 of unit 2.
            iface_desc unset = iface_desc_make(IFACE_TYPE_UNSET);
            unset.unit = static_cast<unsigned char>(idx / 17 + 1);
            EXPECT_TRUE(same(d, unset)) << idx;
            continue;
        }
        EXPECT_EQ(VYNconfig_iface_desc_to_port(&d), idx);
        EXPECT_EQ(VYNconfig_iface_get_idx(&d), idx);
        EXPECT_EQ(VYNconfig_iface_desc_to_per_unit_port(&d), idx % 17);
        EXPECT_EQ(d.unit, idx / 17 + 1);
    }
    // Index 0 of the log exists only if some lookup failed. With 17 ports none does, and without a
    // plan the first failure would not be at per_unit. Otherwise the first gap index equals
    // per_unit, 6 on family 12.
    if (per_unit != 0 && per_unit < 17) {
        EXPECT_EQ(log.texts()[0], "%VYN_CONFIG-E-ERR: <VYNconfig_iface_port_to_desc> failed to resolve idx to desc (" +
                                      std::to_string(per_unit) + ")\n");
    }
}

TEST(board_ports, known_layouts)
{
    for (const port_case &c : known_ports(board_family())) {
        iface_desc d = desc_of(IFACE_TYPE_BRIDGE, 9, 9, 9, 9, 9);
        const bool exists = c.desc.type != IFACE_TYPE_UNSET;
        EXPECT_EQ(VYNconfig_iface_port_to_desc(c.idx, &d), exists ? 0 : -1) << c.idx;
        if (exists) {
            EXPECT_TRUE(same(d, c.desc)) << c.idx;
        }
    }
}

TEST(board_ports, port_checks_bound_only_the_total)
{
    if (board_family() != 12)
        GTEST_SKIP() << "needs 4 gigabit and 2 10G ports per unit";
    // The index is (unit - 1) * 17, plus the ports of the types before, plus number - 1. So 10G
    // port 14 of unit 1 gives 0 + 4 + 13 = 17, and on unit 4 it gives 51 + 4 + 13 = 68, one past
    // the end. A bad unit or slot logs one line, a bad total or type two.
    struct {
        iface_desc desc;
        int idx;
        strings lines;
    } const cases[] = {
        {desc_of(0, 1, 0, 5), 4, {}},   // past the gigabit ports: the first 10G port
        {desc_of(1, 1, 0, 14), 17, {}}, // a port of unit 2
        {desc_of(1, 4, 0, 14), -1,
         {"<vyn_test(4242):VYNconfig_iface_desc_to_port:N> OUT_OF_RANGE check failed: port_idx is really out of range (0 68 67) !!!",
          "%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_to_port> failed to resolve desc to port_idx (68)\n"}},
        {desc_of(0, 0, 0, 1), -1,
         {"<vyn_test(4242):VYNconfig_iface_desc_to_port:N> OUT_OF_RANGE check failed: desc->unit is really out of range (1 0 4) !!!"}},
        {desc_of(0, 5, 0, 1), -1,
         {"<vyn_test(4242):VYNconfig_iface_desc_to_port:N> OUT_OF_RANGE check failed: desc->unit is really out of range (1 5 4) !!!"}},
        {desc_of(0, 1, 1, 1), -1,
         {"<vyn_test(4242):VYNconfig_iface_desc_to_port:N> OUT_OF_RANGE check failed: desc->slot is really out of range (0 1 0) !!!"}},
        {desc_of(9, 1, 0, 1), -1,
         {"<vyn_test(4242):VYNconfig_iface_desc_to_port:N> OUT_OF_RANGE check failed: desc->type is really out of range (0 9 7) !!!",
          "%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_to_port> failed to resolve desc, bad type (9)\n"}},
    };
    for (const auto &c : cases) {
        log_capture log;
        EXPECT_EQ(VYNconfig_iface_desc_to_port(&c.desc), c.idx);
        EXPECT_EQ(log.texts(), c.lines);
    }
    log_capture log;
    const iface_desc vlan = desc_of(IFACE_TYPE_VLAN, 0, 0, 0, 5);
    EXPECT_EQ(VYNconfig_iface_get_idx(&vlan), -1);
    EXPECT_EQ(log.texts(), strings{"%VYN_CONFIG-E-ERR: <VYNconfig_iface_get_idx> iface type is invalid: 10\n"});
}

TEST(board_ports, sub_interfaces_of_port_and_channel_indexes)
{
    if (board_family() != 29)
        GTEST_SKIP() << "needs 4 gigabit, 8 10G and 5 host ports per unit";
    log_capture log;
    iface_desc d = iface_desc_make(IFACE_TYPE_UNSET);
    // Port index 21 = 17 + 4 is the first 10G port of unit 2. Channels count 12 per unit from unit
    // 0, so 13 is channel 2 of unit 1.
    EXPECT_EQ(VYNconfig_iface_port_sub_to_desc(21, 100, &d), 0);
    EXPECT_TRUE(same(d, desc_of(IFACE_TYPE_PORT_TEN_SUB, 2, 0, 1, 100)));
    EXPECT_EQ(VYNconfig_iface_trunk_sub_to_desc(13, 7, &d), 0);
    EXPECT_TRUE(same(d, desc_of(IFACE_TYPE_TRUNK_SUB, 1, 0, 2, 7)));
    EXPECT_TRUE(log.texts().empty());

    // Each of the four refused calls below must leave the record as the last good call filled it.
    const iface_desc before = d;
    EXPECT_EQ(VYNconfig_iface_port_sub_to_desc(12, 100, &d), -1); // host port
    // The same host port with a bad vid logs only the vid line, so the vid is checked before the
    // port type.
    EXPECT_EQ(VYNconfig_iface_port_sub_to_desc(12, 4095, &d), -1);
    EXPECT_EQ(VYNconfig_iface_port_sub_to_desc(68, 100, &d), -1);
    EXPECT_EQ(VYNconfig_iface_trunk_sub_to_desc(60, 100, &d), -1);
    EXPECT_TRUE(same(d, before));
    EXPECT_EQ(log.texts(), (strings{
        "%VYN_CONFIG-E-ERR: <VYNconfig_iface_port_sub_to_desc> subinterfaces not supported for type 7",
        "<vyn_test(4242):VYNconfig_iface_port_sub_to_desc:N> OUT_OF_RANGE check failed: vid is really out of range (1 4095 4094) !!!",
        "<vyn_test(4242):VYNconfig_iface_port_to_desc:N> OUT_OF_RANGE check failed: idx is really out of range (0 68 67) !!!",
        "%VYN_CONFIG-E-ERR: <VYNconfig_iface_port_sub_to_desc> VYNconfig_iface_port_to_desc failed",
        "<vyn_test(4242):VYNconfig_iface_trunk_to_desc:N> OUT_OF_RANGE check failed: idx is really out of range (0 60 59) !!!",
        "%VYN_CONFIG-E-ERR: <VYNconfig_iface_trunk_sub_to_desc> VYNconfig_iface_trunk_to_desc failed",
    }));

    // Parents of port sub-interfaces and QinQ interfaces by port index.
    const iface_desc gi_sub = desc_of(IFACE_TYPE_PORT_GIG_SUB, 2, 0, 3, 10),
                     te_qinq = desc_of(IFACE_TYPE_PORT_TEN_QINQ, 1, 0, 8, 10, 20);
    // Port 3 of unit 2 gives 17 + 2 = 19; 10G port 8 of unit 1 follows the 4 gigabit ports, 4 + 7
    // = 11.
    EXPECT_EQ(VYNconfig_iface_desc_to_parent_sub(&gi_sub), 19);
    EXPECT_EQ(VYNconfig_iface_desc_to_parent_qinq(&te_qinq), 11);
}
