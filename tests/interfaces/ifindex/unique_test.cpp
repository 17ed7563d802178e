// No two interfaces of the board share an ifindex: every interface the board
// can configure either has its own or is refused with the numbering plan
// line. Runs on the plan's own board and on one with more ports than it.
#include "capture.hpp"
#include "support/iface_descs.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include "lh.h"

#include <map>
#include <string>

using vyn::test::desc_of;
using vyn::test::log_capture;

namespace {

std::string shown(const iface_desc &d)
{
    char text[VYN_IFACE_DISPLAY_NAME_SIZE] = "?";
    VYNconfig_iface_stringize_desc(&d, 1, text, sizeof text);
    return text;
}

// The types the plan numbers and this board allows: numbers 1..max of each (at most 64 of those without a small bound), with
// the first and last VLAN ids where the type takes them.
template <class Each>
void for_each_interface(Each each)
{
    const unsigned unit = static_cast<unsigned>(lh_unit_id_get());
    const ifindex_range_row *rows = nullptr;
    std::uint32_t count = 0;
    ASSERT_EQ(VYNconfig_ifindex_ranges_table_get(&rows, &count), 0);
    for (std::uint32_t r = 0; r < count; ++r) {
        if (!rows[r].allowed)
            continue;
        const int type = rows[r].type;
        const iface_desc probe = iface_desc_make(type);
        const bool sub = VYNconfig_iface_desc_is_sub(&probe), qinq = VYNconfig_iface_desc_is_qinq(&probe);
        std::uint32_t max = VYNconfig_iface_max_number_get(type);
        if (max == 0 || max > 64)
            max = 64;
        for (unsigned n = 1; n <= max; ++n)
            for (unsigned vid : {1u, 4094u}) {
                iface_desc d = desc_of(type, unit, 0, n, sub || qinq ? vid : IFACE_VID_NONE,
                                       qinq ? 4095u - vid : IFACE_VID_NONE);
                if (!VYNconfig_iface_desc_is_unit_slot(&d) || VYNconfig_iface_desc_is_trunk_any(&d))
                    d.unit = 0;
                char reason[256];
                if (VYNconfig_iface_desc_is_valid_strict(&d, reason, sizeof reason))
                    each(d);
                if (!sub && !qinq)
                    break;
            }
    }
}

} // namespace

TEST(ifindex_unique, every_interface_has_its_own_ifindex_or_is_refused)
{
    std::map<std::uint32_t, std::string> owners;
    std::size_t refused = 0, checked = 0;
    for_each_interface([&](const iface_desc &d) {
        ++checked;
        log_capture log;
        std::uint32_t ifindex = 0;
        if (VYNconfig_iface_desc_to_ifindex(&d, &ifindex) != 0) {
            ++refused;
            ASSERT_EQ(log.texts().size(), 1u) << shown(d);
            EXPECT_TRUE(log.texts()[0].find("is outside the numbering plan") != std::string::npos) << log.texts()[0];
            return;
        }
        const auto [at, fresh] = owners.emplace(ifindex, shown(d));
        EXPECT_TRUE(fresh) << shown(d) << " has " << ifindex << ", the ifindex of " << at->second;
        // A number the plan reads back names this same interface.
        iface_desc back;
        if (VYNconfig_iface_ifindex_to_desc(ifindex, &back) == 0) {
            EXPECT_EQ(shown(back), shown(d)) << ifindex;
        }
    });
    EXPECT_GT(checked, 100u);
    std::uint32_t max[VYN_BOARD_PORT_KINDS] = {};
    ASSERT_EQ(VYNinterfaces_ports_max_get(max), 0);
    if (max[0] > 4) { // more gigabit ports than the plan: their sub-interfaces run into the 10G ones'
        EXPECT_GT(refused, 0u);
    } else if (max[0] == 4 && max[1] == 8) {
        EXPECT_EQ(refused, 0u);
    }
}

TEST(ifindex_unique, a_gigabit_sub_interface_beyond_the_plan_is_refused_with_its_line)
{
    std::uint32_t max[VYN_BOARD_PORT_KINDS] = {};
    ASSERT_EQ(VYNinterfaces_ports_max_get(max), 0);
    if (max[0] < 5)
        GTEST_SKIP() << "needs more than 4 gigabit ports";
    log_capture log;
    const iface_desc gi5 = desc_of(IFACE_TYPE_PORT_GIG_SUB, static_cast<unsigned>(lh_unit_id_get()), 0, 5, 10);
    std::uint32_t ifindex = 7;
    EXPECT_EQ(VYNconfig_iface_desc_to_ifindex(&gi5, &ifindex), -1);
    EXPECT_EQ(ifindex, 7u);
    EXPECT_EQ(log.texts(), std::vector<std::string>{
                               "%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_to_ifindex:N> ifindex of 'gigabitethernet "
                               "1/0/5.10' is outside the numbering plan (116386 is that of 'tengigabitethernet "
                               "1/0/1.10')"});
    // A port whose number lies in no range keeps it.
    const iface_desc port16 = desc_of(IFACE_TYPE_PORT_GIG, 1, 0, max[0]);
    EXPECT_EQ(VYNconfig_iface_desc_to_ifindex(&port16, &ifindex), 0);
    EXPECT_EQ(ifindex, max[0]);
}
