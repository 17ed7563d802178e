// The type predicates and the stack-unit queries.
#include "capture.hpp"
#include "support/iface_descs.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <bitset>
#include <cstdlib>
#include <sstream>
#include <string>

using vyn::test::desc_of;
using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// "0-7, 9, 43" -> the set of those type values.
std::bitset<256> types(const std::string &list)
{
    // An empty list yields an empty set, which is how the table says that a predicate accepts no
    // type.
    std::bitset<256> set;
    std::istringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        const auto dash = item.find('-');
        // stoi skips the blank after a comma and stops at the dash, so " 11-20" gives 11 here and
        // 20 below. An item without a dash is a range of one.
        const int first = std::stoi(item);
        const int last = dash == std::string::npos ? first : std::stoi(item.substr(dash + 1));
        for (int t = first; t <= last; ++t)
            set.set(static_cast<size_t>(t));
    }
    return set;
}

struct predicate {
    const char *name;
    int (*fn)(const iface_desc *);
    // Types not listed must be refused, so a new type has to be added to each list it belongs to.
    const char *accepted;
};

// Builds the name and the function pointer from the same suffix, so the name expected in a log
// line cannot drift from the function called.
#define P(suffix, accepted) {"VYNconfig_iface_desc_" #suffix, VYNconfig_iface_desc_##suffix, accepted}
// clang-format off
const predicate predicates[] = {
    P(is_port, "0-7"), P(is_port_eth, "0-6"),
    P(is_port_gig, "0"), P(is_port_ten, "1"), P(is_port_twe, "2"), P(is_port_fo, "3"), P(is_port_fi, "4"),
    P(is_port_hu, "5"), P(is_port_oob, "6"), P(is_port_qsfp, "3, 5"), P(is_host_port, "7"),
    P(is_trunk, "8, 9"), P(is_port_channel, "9"), P(is_trunk_any, "8, 9, 18, 28"), P(is_vlan, "10"),
    P(is_sub, "11-20"), P(is_interfaces_sub, "11-18"), P(is_port_sub, "11-17"),
    P(is_port_gig_sub, "11"), P(is_port_ten_sub, "12"), P(is_port_twe_sub, "13"), P(is_port_fo_sub, "14"),
    P(is_port_fi_sub, "15"), P(is_port_hu_sub, "16"), P(is_port_oob_sub, "17"),
    P(is_trunk_sub, "18"), P(is_tunnel_sub, "19, 20"), P(is_softgre_sub, "19"), P(is_gre_sub, "20"),
    P(is_hwgre_sub, ""),
    P(is_qinq, "21-28"), P(is_port_qinq, "21-27"),
    P(is_port_gig_qinq, "21"), P(is_port_ten_qinq, "22"), P(is_port_twe_qinq, "23"), P(is_port_fo_qinq, "24"),
    P(is_port_fi_qinq, "25"), P(is_port_hu_qinq, "26"), P(is_port_oob_qinq, "27"), P(is_trunk_qinq, "28"),
    P(is_port_ten_sub_qinq, "12, 22"), P(is_oob_interface, "6, 17, 27"),
    P(contains_sub, "0-6, 9, 33, 34"), P(contains_qinq, "0-6, 9"),
    P(is_unit_slot, "0-7, 9, 11-18, 21-28, 43"),
    P(is_ip_interface, "0-6, 9-18, 21-31, 33, 35-39, 41, 43, 44, 48"),
    P(is_dhcp_interface, "0-6, 9, 11-18, 21-28, 33, 41, 48"),
    P(is_ppp_interface, "31, 37, 38, 43, 44, 48"),
    P(is_tunnel, "19, 20, 29, 31-40, 49, 51"),
    P(is_vti, "29"), P(is_loopback, "30"), P(is_l2tp, "31"), P(is_l2tpv3, "32"), P(is_gre, "33"),
    P(is_softgre, "34"), P(is_ip4ip4, "35"), P(is_lt, "36"), P(is_pptp, "37"), P(is_pppoe, "38"),
    P(is_openvpn, "39"), P(is_wireguard, "40"), P(is_bridge, "41"),
    P(is_e1_link, "43"), P(is_multilink, "44"), P(is_serial, "45"), P(is_access_lines_aux, "46"),
    P(is_modem, "48"),
    P(is_pw, "49"), P(is_lt_l3vpn, "50"), P(is_dypw, "51"), P(is_ovpn, "53"), P(is_ra_wireguard, "54"),
    P(is_ppp, "55"),
};
// clang-format on
#undef P

} // namespace

TEST(predicates, every_type_value_against_every_member)
{
    log_capture log;
    for (const predicate &p : predicates) {
        const std::bitset<256> accepted = types(p.accepted);
        // Covers every value the type byte can hold. The cast turns 128 to 255 into -128 to -1,
        // none of which a predicate may accept.
        for (unsigned v = 0; v < 256; ++v) {
            // Fields other than the type do not matter.
            const iface_desc d = desc_of(static_cast<signed char>(v), 9, 3, 1234);
            // The answer has to be exactly 1 or 0; another non-zero value would fail.
            EXPECT_EQ(p.fn(&d), accepted[v] ? 1 : 0) << p.name << " type " << v;
        }
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST(predicates, null_desc_is_false_and_named)
{
    for (const predicate &p : predicates) {
        // A fresh capture for each predicate, so the line compared below can only come from this
        // call.
        log_capture log;
        EXPECT_EQ(p.fn(nullptr), 0) << p.name;
        EXPECT_EQ(log.texts(), strings{"<vyn_test(4242):" + std::string(p.name) + ":N> PTR_IS_NULL: desc"});
    }
}

TEST(is_local_host_port, needs_this_unit_number_one_and_slot_zero)
{
    // The local unit comes from this variable. The next test sets 3, so when both run in one
    // process the library must not hold on to the 2.
    setenv("VYN_UNIT_ID", "2", 1);
    struct {
        // Every row after the first changes one field of the accepted descriptor, so each
        // condition is shown to matter by itself. Unit 0 is refused here, although the unit query
        // further down treats it as local.
        iface_desc desc;
        int expected;
    } const cases[] = {
        {desc_of(IFACE_TYPE_HOST_PORT, 2, 0, 1), 1},
        {desc_of(IFACE_TYPE_HOST_PORT, 1, 0, 1), 0},
        {desc_of(IFACE_TYPE_HOST_PORT, 0, 0, 1), 0},
        {desc_of(IFACE_TYPE_HOST_PORT, 2, 0, 2), 0},
        {desc_of(IFACE_TYPE_HOST_PORT, 2, 1, 1), 0},
        {desc_of(IFACE_TYPE_PORT_GIG, 2, 0, 1), 0},
        {desc_of(IFACE_TYPE_HOST_CHANNEL, 2, 0, 1), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VYNconfig_iface_desc_is_local_host_port(&c.desc), c.expected);
    log_capture log;
    EXPECT_EQ(VYNconfig_iface_desc_is_local_host_port(nullptr), 0);
    EXPECT_EQ(log.texts(),
              strings{"<vyn_test(4242):VYNconfig_iface_desc_is_local_host_port:N> PTR_IS_NULL: desc"});
    // Removed again so that later tests do not inherit this unit number.
    unsetenv("VYN_UNIT_ID");
}

TEST(unit_queries, local_unspecified_and_unit_sets)
{
    setenv("VYN_UNIT_ID", "3", 1);
    struct {
        iface_desc desc;
        int is_local;
        int is_unspec;
        int units_rc;
        // Bit 0 is set in every successful result, together with the bit of the unit: unit 3 gives
        // 0x08 + 0x01 = 0x09. Unit 0, or a type without units, gives all of bits 0 to 4, which is
        // 0x1f.
        unsigned units; // the byte after VYNconfig_iface_desc_to_units_set (preset 0xaa)
    } const cases[] = {
        {desc_of(IFACE_TYPE_PORT_GIG, 3, 0, 1), 1, 0, 0, 0x09},
        {desc_of(IFACE_TYPE_PORT_GIG, 2, 0, 1), 0, 0, 0, 0x05},
        {desc_of(IFACE_TYPE_PORT_GIG, 0, 0, 1), 1, 1, 0, 0x1f},
        {desc_of(IFACE_TYPE_PORT_GIG, 4, 0, 1), 0, 0, 0, 0x11},
        {desc_of(IFACE_TYPE_PORT_GIG, 5, 0, 1), 0, 0, -1, 0xaa},
        {desc_of(IFACE_TYPE_E1_LINK, 1, 0, 1), 0, 0, 0, 0x03},
        {desc_of(IFACE_TYPE_TRUNK_QINQ, 1, 0, 1), 0, 0, 0, 0x03},
        // Types without units: any unit byte is local and spans every unit.
        {desc_of(IFACE_TYPE_BRIDGE, 2, 0, 1), 1, 0, 0, 0x1f},
        {desc_of(IFACE_TYPE_HOST_CHANNEL, 7, 0, 1), 1, 0, 0, 0x1f},
        {desc_of(IFACE_TYPE_UNSET, 0, 0, 1), 1, 1, 0, 0x1f},
    };
    for (const auto &c : cases) {
        log_capture log;
        EXPECT_EQ(VYNconfig_iface_desc_unit_is_local(&c.desc), c.is_local) << int{c.desc.type} << "/" << int{c.desc.unit};
        EXPECT_EQ(VYNconfig_iface_desc_unit_is_unspec(&c.desc), c.is_unspec);
        // No successful row expects this value, so finding it afterwards proves that a failed call
        // left the output alone.
        uint8_t units = 0xaa;
        EXPECT_EQ(VYNconfig_iface_desc_to_units_set(&c.desc, &units), c.units_rc);
        EXPECT_EQ(units, c.units);
        // The static variant has no return code. On failure it yields 0, which cannot be mistaken
        // for a real set because those have bit 0 on.
        EXPECT_EQ(*VYNconfig_iface_desc_to_units_set_static(&c.desc), c.units_rc == 0 ? c.units : 0u);
        // The range line appears twice because the static variant calls the same function again
        // and then adds a line of its own. The two unit queries before it write nothing, even for
        // unit 5.
        if (c.units_rc != 0)
            EXPECT_EQ(log.texts(), (strings{
                "<vyn_test(4242):VYNconfig_iface_desc_to_units_set:N> OUT_OF_RANGE check failed: desc->unit is really out of range (1 5 4) !!!",
                "<vyn_test(4242):VYNconfig_iface_desc_to_units_set:N> OUT_OF_RANGE check failed: desc->unit is really out of range (1 5 4) !!!",
                "%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_to_units_set_static> VYNconfig_iface_desc_to_units_set failed",
            }));
        else
            EXPECT_TRUE(log.texts().empty());
    }
    unsetenv("VYN_UNIT_ID");
}

TEST(unit_queries, null_arguments)
{
    log_capture log;
    const iface_desc d = desc_of(IFACE_TYPE_PORT_GIG, 1, 0, 1);
    uint8_t units = 0xaa;
    EXPECT_EQ(VYNconfig_iface_desc_unit_is_local(nullptr), 0);
    EXPECT_EQ(VYNconfig_iface_desc_unit_is_unspec(nullptr), 0);
    // With both arguments null only desc is reported, so it is checked before units.
    EXPECT_EQ(VYNconfig_iface_desc_to_units_set(nullptr, nullptr), -1);
    EXPECT_EQ(VYNconfig_iface_desc_to_units_set(&d, nullptr), -1);
    EXPECT_EQ(VYNconfig_iface_desc_to_units_set(nullptr, &units), -1);
    EXPECT_EQ(units, 0xaa);
    const uint8_t *shared = VYNconfig_iface_desc_to_units_set_static(nullptr);
    // Fatal on purpose, since the next line dereferences the pointer.
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(*shared, 0);
    // Both calls return the same address, so the second overwrites what the first one reported:
    // *shared goes from 0 to 0x03. A caller that needs the value later has to copy it before
    // calling again.
    EXPECT_EQ(VYNconfig_iface_desc_to_units_set_static(&d), shared);
    EXPECT_EQ(*shared, 0x03);
    // The first five calls write one line each. The static call with a null descriptor writes two,
    // its own and that of the function it wraps, and the last, successful call writes none.
    EXPECT_EQ(log.texts(), (strings{
        "<vyn_test(4242):VYNconfig_iface_desc_unit_is_local:N> PTR_IS_NULL: desc",
        "<vyn_test(4242):VYNconfig_iface_desc_unit_is_unspec:N> PTR_IS_NULL: desc",
        "<vyn_test(4242):VYNconfig_iface_desc_to_units_set:N> PTR_IS_NULL: desc",
        "<vyn_test(4242):VYNconfig_iface_desc_to_units_set:N> PTR_IS_NULL: units",
        "<vyn_test(4242):VYNconfig_iface_desc_to_units_set:N> PTR_IS_NULL: desc",
        "<vyn_test(4242):VYNconfig_iface_desc_to_units_set:N> PTR_IS_NULL: desc",
        "%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_to_units_set_static> VYNconfig_iface_desc_to_units_set failed",
    }));
}
