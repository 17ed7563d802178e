// Bridge members, secondary addresses, the service port and transceiver
// indexes. The program runs once per board family (see tests/CMakeLists.txt).
#include "capture.hpp"
#include "support/iface_descs.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

using vyn::test::desc_of;
using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// Tests questions answered from an iface_desc: which types belong to a set, how a service port
// index maps to a descriptor and back, and which transceiver index a port has. For the sets,
// types_where tries a predicate on a range of type numbers and span writes the expected answer as
// ranges, so a missing type and an extra one both show. The transceiver test takes the board's own
// map as its reference, which lets it run on different boards. Failed calls are checked for
// outputs left alone, and many also for their exact log lines.
std::set<int> types_where(int (*pred)(const iface_desc *))
{
    std::set<int> out;
    // Runs from -1 to 127, so numbers below zero and far above the highest expected type must be
    // refused as well.
    for (int t = -1; t < 128; ++t) {
        const iface_desc d = desc_of(t, 1, 0, 1);
        if (pred(&d) != 0)
            out.insert(t);
    }
    return out;
}

// Both ends of a range are included: {0, 5} stands for six types and {9, 9} for one.
std::set<int> span(std::initializer_list<std::pair<int, int>> ranges)
{
    std::set<int> out;
    for (const auto &[a, b] : ranges)
        for (int t = a; t <= b; ++t)
            out.insert(t);
    return out;
}

} // namespace

TEST(iface_type_sets, bridge_members_and_secondary_addresses)
{
    // oob (6) and its sub-interface and QinQ interface (17, 27), loopbacks
    // (30) and L2TP (31) stay out of bridges; GRE (33) and L2TPv3 (32) join.
    EXPECT_EQ(types_where(VYNconfig_iface_desc_is_legal_bridge_interface),
              span({{0, 5}, {9, 9}, {11, 16}, {18, 26}, {28, 28}, {32, 33}}));
    // The two sets differ in both directions. Types 17, 27 and 30 take secondary addresses but may
    // not join a bridge, while type 32 may join and takes none.
    EXPECT_EQ(types_where(VYNconfig_iface_desc_has_secondary_addresses),
              span({{9, 9}, {11, 28}, {29, 30}, {33, 33}, {35, 36}, {41, 41}}));
    log_capture log;
    // A null descriptor gives 0, the same answer as a plain no, so only the log line tells them
    // apart.
    EXPECT_EQ(VYNconfig_iface_desc_is_legal_bridge_interface(nullptr), 0);
    EXPECT_EQ(VYNconfig_iface_desc_has_secondary_addresses(nullptr), 0);
    EXPECT_EQ(VYNconfig_iface_desc_is_service_port(nullptr), 0);
    EXPECT_EQ(log.texts(),
              (strings{"<vyn_test(4242):VYNconfig_iface_desc_is_legal_bridge_interface:N> PTR_IS_NULL: desc",
                       "<vyn_test(4242):VYNconfig_iface_desc_has_secondary_addresses:N> PTR_IS_NULL: desc",
                       "<vyn_test(4242):VYNconfig_iface_desc_is_service_port:N> PTR_IS_NULL: desc"}));
}

TEST(service_port, converts_between_index_and_descriptor)
{
    EXPECT_EQ(types_where(VYNconfig_iface_desc_is_service_port), std::set<int>{IFACE_TYPE_SERVICE_PORT});

    // The odd starting values show which fields the conversion writes. All are replaced except the
    // last: the 77 is expected again in sp0.
    iface_desc d = desc_of(IFACE_TYPE_UNSET, 9, 9, 9, 9, 77);
    EXPECT_EQ(VYNconfig_iface_service_port_to_desc(0, &d), 0);
    const iface_desc sp0 = desc_of(IFACE_TYPE_SERVICE_PORT, 0, 0, 1, IFACE_VID_NONE, 77);
    EXPECT_EQ(std::memcmp(&d, &sp0, sizeof d), 0);
    // The index is the port number less one, so number 1 comes back as index 0.
    EXPECT_EQ(VYNconfig_iface_desc_to_service_port(&d), 0);

    iface_desc local = desc_of(IFACE_TYPE_UNSET, 9, 9, 9, 9, 9);
    EXPECT_EQ(VYNconfig_iface_local_service_port_to_desc(&local), 0);
    // The local port differs from index 0 by having unit 1 instead of 0. Its last field is not
    // carried over from the input but expected at the default of desc_of.
    const iface_desc sp_local = desc_of(IFACE_TYPE_SERVICE_PORT, 1, 0, 1);
    EXPECT_EQ(std::memcmp(&local, &sp_local, sizeof local), 0);

    log_capture log;
    iface_desc untouched = desc_of(IFACE_TYPE_UNSET, 9, 9, 9, 9, 9);
    const iface_desc before = untouched;
    EXPECT_EQ(VYNconfig_iface_service_port_to_desc(1, &untouched), -1);
    EXPECT_EQ(VYNconfig_iface_service_port_to_desc(-1, &untouched), -1);
    EXPECT_EQ(std::memcmp(&untouched, &before, sizeof before), 0);
    EXPECT_EQ(VYNconfig_iface_service_port_to_desc(0, nullptr), -1);
    EXPECT_EQ(VYNconfig_iface_local_service_port_to_desc(nullptr), -1);
    // Number 2 gives index 1 and number 0 gives index -1, both outside the only valid index, 0.
    // The bridge below has the valid number 1, so its type alone makes it fail.
    const iface_desc sp2 = desc_of(IFACE_TYPE_SERVICE_PORT, 0, 0, 2);
    const iface_desc sp_none = desc_of(IFACE_TYPE_SERVICE_PORT, 0, 0, 0);
    const iface_desc bridge = desc_of(IFACE_TYPE_BRIDGE, 0, 0, 1);
    EXPECT_EQ(VYNconfig_iface_desc_to_service_port(&sp2), -1);
    EXPECT_EQ(VYNconfig_iface_desc_to_service_port(&sp_none), -1);
    EXPECT_EQ(VYNconfig_iface_desc_to_service_port(&bridge), -1);
    EXPECT_EQ(VYNconfig_iface_desc_to_service_port(nullptr), -1);
    // A refused descriptor logs two lines: the failed check, which shows the index, then an error
    // with the number or type as it stands in the descriptor. For number 2 these are 1 and 2. A
    // null pointer logs the check only.
    const std::string check = "<vyn_test(4242):VYNconfig_iface_desc_to_service_port:N> ";
    EXPECT_EQ(log.texts(),
              (strings{"<vyn_test(4242):VYNconfig_iface_service_port_to_desc:N> OUT_OF_RANGE check failed: idx is "
                       "really out of range (0 1 0) !!!",
                       "<vyn_test(4242):VYNconfig_iface_service_port_to_desc:N> OUT_OF_RANGE check failed: idx is "
                       "really out of range (0 -1 0) !!!",
                       "<vyn_test(4242):VYNconfig_iface_service_port_to_desc:N> PTR_IS_NULL: desc",
                       "<vyn_test(4242):VYNconfig_iface_local_service_port_to_desc:N> PTR_IS_NULL: desc",
                       check + "OUT_OF_RANGE check failed: VYNconfig_SERVICE_PORT_to_idx(desc->number) is really "
                               "out of range (0 1 0) !!!",
                       "%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_to_service_port> failed to resolve desc to number "
                       "(2)\n",
                       check + "OUT_OF_RANGE check failed: VYNconfig_SERVICE_PORT_to_idx(desc->number) is really "
                               "out of range (0 -1 0) !!!",
                       "%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_to_service_port> failed to resolve desc to number "
                       "(0)\n",
                       check + "IS_NE check failed: desc->type (41 != 42) !!!",
                       "%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_to_service_port> failed to resolve desc, bad type "
                       "(41)\n",
                       check + "PTR_IS_NULL: desc"}));
}

TEST(sfp_idx, every_transceiver_of_the_board_and_ports_without_one)
{
    const VYNinterfaces_switchd_tcv *map = VYNinterfaces_switchd_ports_tcv_map_get();
    const size_t size = VYNinterfaces_switchd_ports_tcv_map_size_get();
    const uint32_t combos = VYNinterfaces_combo_ports_count();
    std::set<uint32_t> cages;
    for (size_t i = 0; i < size; ++i) {
        // Neither starting value is a plausible answer, so an output that was not written is
        // noticed.
        uint32_t idx = 0xdead;
        int is_ten = -1;
        ASSERT_EQ(VYNconfig_get_sfp_idx_by_desc(&map[i].desc, &idx, &is_ten), 0) << i;
        const bool ten = map[i].desc.type == IFACE_TYPE_PORT_TEN;
        EXPECT_EQ(is_ten, ten ? 1 : 0) << i;
        // Ports of type IFACE_TYPE_PORT_TEN are numbered after the combo ports. With 4 combo
        // ports, for example, one whose tcv_idx is 1 gets index 5.
        EXPECT_EQ(idx, map[i].tcv_idx + (ten ? combos : 0)) << i;
        // Entries of type IFACE_TYPE_PORT_FO may repeat an index of another entry, so they stay
        // out of the uniqueness check.
        if (map[i].desc.type != IFACE_TYPE_PORT_FO) {
            EXPECT_TRUE(cages.insert(idx).second) << "cage " << idx << " twice";
        }
    }
    // No transceiver: a port of another unit, a port beyond the board, a VLAN.
    for (const iface_desc &d : {desc_of(IFACE_TYPE_PORT_GIG, 2, 0, 1), desc_of(IFACE_TYPE_PORT_GIG, 1, 0, 60),
                                desc_of(IFACE_TYPE_VLAN, 0, 0, 0, 1)}) {
        uint32_t idx = 0xdead;
        int is_ten = -1;
        EXPECT_EQ(VYNconfig_get_sfp_idx_by_desc(&d, &idx, &is_ten), -1);
        EXPECT_EQ(idx, 0xdeadu);
        EXPECT_EQ(is_ten, -1);
    }
    // Capture starts after the lookups above, so the expected lines come only from the three null
    // arguments.
    log_capture log;
    const iface_desc gi = desc_of(IFACE_TYPE_PORT_GIG, 1, 0, 1);
    uint32_t idx = 0;
    int is_ten = 0;
    EXPECT_EQ(VYNconfig_get_sfp_idx_by_desc(nullptr, &idx, &is_ten), -1);
    EXPECT_EQ(VYNconfig_get_sfp_idx_by_desc(&gi, nullptr, &is_ten), -1);
    EXPECT_EQ(VYNconfig_get_sfp_idx_by_desc(&gi, &idx, nullptr), -1);
    EXPECT_EQ(log.texts(), (strings{"<vyn_test(4242):VYNconfig_get_sfp_idx_by_desc:N> PTR_IS_NULL: desc",
                                    "<vyn_test(4242):VYNconfig_get_sfp_idx_by_desc:N> PTR_IS_NULL: sfp_idx",
                                    "<vyn_test(4242):VYNconfig_get_sfp_idx_by_desc:N> PTR_IS_NULL: is_ten"}));
}
