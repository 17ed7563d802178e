// Kernel interface names to descriptors, with this device's unit and the
// units map laid out under a temporary system root.
#include "capture.hpp"
#include "support/sysroot_dir.hpp"
#include "interfaces/parse/desc_fixture.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

using vyn::test::desc_of;
using vyn::test::log_capture;
using vyn::test::pw_of;
using vyn::test::same;
using vyn::test::sentinel;
using strings = std::vector<std::string>;

namespace {

constexpr int here = 2; // this device's stack unit in these tests

class ifname_parse : public ::testing::Test {
protected:
    vyn::test::sysroot_dir root;

    void SetUp() override
    {
        ::setenv("VYN_UNIT_ID", "2", 1);
        root.write("var/cache/interfaces_units_map", "po2 9 2 3\n"
                                                     "po5 9 5 4\n"
                                                     "gi1_5 0 5 4\n");
    }
    void TearDown() override { ::unsetenv("VYN_UNIT_ID"); }
};

} // namespace

TEST_F(ifname_parse, reads_every_kernel_name_form)
{
    // clang-format off
    const struct {
        const char *name;
        iface_desc want;
    } cases[] = {
        // Ethernet ports on this unit (the units map is not asked); vids in
        // hexadecimal.
        {"gi1_5",          desc_of(0, here, 0, 5)},
        {"te1_3",          desc_of(1, here, 0, 3)},
        {"twe1_1",         desc_of(2, here, 0, 1)},
        {"fo1_2",          desc_of(3, here, 0, 2)},
        {"fi1_4",          desc_of(4, here, 0, 4)},
        {"hu1_6",          desc_of(5, here, 0, 6)},
        {"oob1_1",         desc_of(6, here, 0, 1)},
        {"gi1_5.64",       desc_of(11, here, 0, 5, 100)},
        {"te1_1.ffe",      desc_of(12, here, 0, 1, 4094)},
        {"oob1_1.a",       desc_of(17, here, 0, 1, 10)},
        {"gi1_5.64.c8",    desc_of(21, here, 0, 5, 100, 200)},
        {"hu1_2.FFE.0c8",  desc_of(26, here, 0, 2, 4094, 200)},
        // Port-channels: the unit from the units map, 0 when not listed.
        {"po2",            desc_of(9, 3, 0, 2)},
        {"po2.64",         desc_of(18, 3, 0, 2, 100)},
        {"po5.64.c8",      desc_of(28, 4, 0, 5, 100, 200)},
        {"po7",            desc_of(9, 0, 0, 7)},
        // Tunnels and the rest, all given this unit.
        {"dygre5",         desc_of(34, here, 0, 5)},
        {"dygre5.100",     desc_of(19, here, 0, 5, 100)},
        {"gre_5",          desc_of(33, here, 0, 5)},
        {"gre_5.100",      desc_of(20, here, 0, 5, 100)},
        {"vlan.100",       desc_of(10, here, 0, 0, 100)},
        {"vti5",           desc_of(29, here, 0, 5)},
        {"lo_5",           desc_of(30, here, 0, 5)},
        {"l2tp_5",         desc_of(31, here, 0, 5)},
        {"l2tpv3_5",       desc_of(32, here, 0, 5)},
        {"ip4ip4_5",       desc_of(35, here, 0, 5)},
        {"lt_5",           desc_of(36, here, 0, 5)},
        {"pptp_5",         desc_of(37, here, 0, 5)},
        {"pppoe_5",        desc_of(38, here, 0, 5)},
        {"openvpn_5",      desc_of(39, here, 0, 5)},
        {"wg5",            desc_of(40, here, 0, 5)},
        {"br5",            desc_of(41, here, 0, 5)},
        {"e1_1_3_5",       desc_of(43, here, 3, 5)},
        {"mu_2",           desc_of(44, here, 0, 2)},
        {"s_1_0_2",        desc_of(45, here, 0, 2)},
        {"aux1",           desc_of(46, here, 0, 1)},
        {"vport_5",        desc_of(47, here, 0, 5)},
        {"modem5",         desc_of(48, here, 0, 5)},
        {"vrrp.5",         desc_of(52, here, 0, 5)},
        {"ovpn5",          desc_of(53, here, 0, 5)},
        {"wg_5",           desc_of(54, here, 0, 5)},
        {"ppp5",           desc_of(55, here, 0, 5)},
        // Pseudowires are recognised, not read.
        {"pw",             pw_of(49, 0, 0)},
        {"pw1.2.3",        pw_of(49, 0, 0)},
        {"dypw7",          pw_of(51, 0, 0)},
    };
    // clang-format on
    log_capture log;
    for (const auto &c : cases) {
        iface_desc d = sentinel();
        ASSERT_EQ(VYNconfig_ifname_parse_desc_try(c.name, &d), 0) << c.name;
        EXPECT_TRUE(same(d, c.want)) << c.name << ": " << d << ", want " << c.want;
    }
    EXPECT_EQ(log.texts(), strings{});
}

TEST_F(ifname_parse, refuses_names_outside_the_scheme)
{
    const char *const refused[] = {
        // Other kernel names, and words that do not allow the dots found.
        "", "eth0", "lo", "gre0", "gretap0", "vlan100", "vrrp5", "vlan.1.2", "lo_5.1", "dygre5.1.2",
        "gre_5.1.2", "br5.1", "e1_1_3_5.1",
        // The digit after the kind is always 1; every field must be there.
        "gi2_5", "gi1_", "gi1_5.", "gi1_5..c8", "e1_1_3", "e1_2_3_5", "s_1_0", "wg_", "po",
        // Text after the numbers.
        "gi1_5x", "gi1_5.64x", "po2.64.c8.1", "br5pw", "vti5 ", "gre_5.100.1",
        // Numbers too large for their fields, signs, blanks, prefixes.
        "gi1_65536", "gi1_5.10000", "gi1_5.64.fffff", "e1_1_256_1", "po65536", "vlan.65536",
        "gi1_+5", "gi1_ 5", "gi1_5.0x64", "lo_-1",
        // Lower case only for the words.
        "GI1_5",
    };
    log_capture log;
    for (const char *name : refused) {
        iface_desc d = sentinel();
        EXPECT_EQ(VYNconfig_ifname_parse_desc_try(name, &d), -1) << '"' << name << '"';
    }
    EXPECT_EQ(log.texts(), strings{});
}

TEST_F(ifname_parse, fails_a_port_channel_when_the_units_map_cannot_be_read)
{
    root.remove("var/cache/interfaces_units_map");
    ASSERT_EQ(::mkdir(root.path("var/cache/interfaces_units_map").c_str(), 0700), 0);
    log_capture log;
    iface_desc d = sentinel();
    EXPECT_EQ(VYNconfig_ifname_parse_desc_try("po2", &d), -1);
    EXPECT_FALSE(log.texts().empty());
    for (const std::string &line : log.texts()) // the units map's own lines only
        EXPECT_NE(line.find("units_map"), std::string::npos) << line;
    log.clear();
    // Names that do not need the map still read.
    EXPECT_EQ(VYNconfig_ifname_parse_desc_try("gi1_5", &d), 0);
    EXPECT_TRUE(same(d, desc_of(0, here, 0, 5)));
    EXPECT_EQ(log.texts(), strings{});
}

TEST_F(ifname_parse, checks_name_then_desc)
{
    log_capture log;
    iface_desc d = sentinel();
    EXPECT_EQ(VYNconfig_ifname_parse_desc_try(nullptr, &d), -1);
    EXPECT_EQ(VYNconfig_ifname_parse_desc_try("gi1_5", nullptr), -1);
    EXPECT_TRUE(same(d, sentinel()));
    EXPECT_EQ(log.texts(), (strings{
                               "<vyn_test(4242):VYNconfig_ifname_parse_desc_try:N> PTR_IS_NULL: ifname",
                               "<vyn_test(4242):VYNconfig_ifname_parse_desc_try:N> PTR_IS_NULL: desc",
                           }));
}
