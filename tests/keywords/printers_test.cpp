// The policy-routing next-hop printer, port speeds, the speed printer and
// the traffic-control match lines.
#include "capture.hpp"

#include <vynconfig/keywords.h>

#include "network.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// Gives a port without vid or innervid. Both must be set to IFACE_VID_NONE explicitly, because the
// zero fill would leave 0 there. The 16-bit fields go through vyn_be16_set, which stores them in
// big-endian order. Unit 1 and number 3 on a gigabit type print as "gigabitethernet 1/0/3".
iface_desc port(int type, unsigned number)
{
    iface_desc d{};
    d.type = static_cast<signed char>(type);
    d.unit = 1;
    vyn_be16_set(&d.vid, IFACE_VID_NONE);
    vyn_be16_set(&d.innervid, IFACE_VID_NONE);
    vyn_be16_set(&d.number, static_cast<uint16_t>(number));
    return d;
}

// Zeroes the whole record, so a test sets just the field that its kind reads. Left as it is, kind
// 1 has an all-zero address, which serves below as the target that can't be printed.
routing_pbr_nexthop nexthop(uint32_t kind)
{
    routing_pbr_nexthop nh;
    std::memset(&nh, 0, sizeof nh);
    nh.kind = kind;
    return nh;
}

} // namespace

TEST(pbr_nexthop_stringize, prints_each_kind)
{
    routing_pbr_nexthop by_address = nexthop(1);
    network_ip_address a;
    ASSERT_EQ(network_ip_parse_address("2001:db8::1", &a), 0);
    std::memcpy(by_address.address, &a, sizeof a);
    routing_pbr_nexthop by_iface = nexthop(2);
    by_iface.iface = port(IFACE_TYPE_PORT_GIG, 3);
    routing_pbr_nexthop wan = nexthop(6);
    wan.lb_rule = 7;
    // Kinds 3 to 5 print a fixed word and need no other field. Kinds 1, 2 and 6 print a target
    // from the address, iface or lb_rule field, so 7 in lb_rule ends up in "wan load-balance 7".
    const struct {
        routing_pbr_nexthop nh;
        const char *text;
    } cases[] = {
        {by_address, "2001:db8::1"}, {by_iface, "gigabitethernet 1/0/3"},
        {nexthop(3), "blackhole"},   {nexthop(4), "unreachable"},
        {nexthop(5), "prohibit"},    {wan, "wan load-balance 7"},
    };
    log_capture log;
    for (const auto &c : cases)
        EXPECT_STREQ(VYNconfig_routing_pbr_set_nexthop_stringize(&c.nh), c.text);
    EXPECT_TRUE(log.texts().empty());
}

TEST(pbr_nexthop_stringize, unknown_kinds_and_unprintable_targets_are_logged)
{
    log_capture log;
    // These lie just outside the known kinds 1 to 6. An unknown kind prints "unsupported", while a
    // known kind with an unprintable target prints an empty text; each case logs an error.
    const routing_pbr_nexthop zero = nexthop(0), seven = nexthop(7);
    EXPECT_STREQ(VYNconfig_routing_pbr_set_nexthop_stringize(&zero), "unsupported");
    EXPECT_STREQ(VYNconfig_routing_pbr_set_nexthop_stringize(&seven), "unsupported");
    const routing_pbr_nexthop no_address = nexthop(1);
    EXPECT_STREQ(VYNconfig_routing_pbr_set_nexthop_stringize(&no_address), "");
    EXPECT_EQ(log.texts(), (strings{
                               "%VYN_CONFIG-E-ERR: <VYNconfig_routing_pbr_set_nexthop_stringize> unknown nexthop: '0'",
                               "%VYN_CONFIG-E-ERR: <VYNconfig_routing_pbr_set_nexthop_stringize> unknown nexthop: '7'",
                               "%VYN_CONFIG-E-ERR: <VYNconfig_routing_pbr_set_nexthop_stringize> "
                               "network_ip_stringize_address failed",
                           }));
    log.clear();
    routing_pbr_nexthop bad_iface = nexthop(2);
    bad_iface.iface = port(IFACE_TYPE_UNSET, 1);
    EXPECT_STREQ(VYNconfig_routing_pbr_set_nexthop_stringize(&bad_iface), "");
    // The check comes first because back() on an empty vector is undefined. Only the last line is
    // compared, so lines logged earlier during the same call don't matter.
    ASSERT_FALSE(log.texts().empty());
    EXPECT_EQ(log.texts().back(),
              "%VYN_CONFIG-E-ERR: <VYNconfig_routing_pbr_set_nexthop_stringize> can't stringize desc");
    // A null record gives a null pointer, not the empty text of a failed target.
    EXPECT_EQ(VYNconfig_routing_pbr_set_nexthop_stringize(nullptr), nullptr);
}

TEST(port_speed, auto_is_the_top_speed_of_the_port_kind)
{
    // The sub and qinq forms get the speed of their port family: all three TEN types give 10000000
    // kbps. A port channel and an unset type get 1000000 kbps, so auto yields a speed even for a
    // descriptor without a type.
    const struct {
        int type;
        int64_t kbps;
    } cases[] = {
        {IFACE_TYPE_PORT_GIG, 1000000},       {IFACE_TYPE_PORT_TEN, 10000000},     {IFACE_TYPE_PORT_TEN_SUB, 10000000},
        {IFACE_TYPE_PORT_TEN_QINQ, 10000000}, {IFACE_TYPE_PORT_TWE_SUB, 25000000}, {IFACE_TYPE_PORT_FO, 40000000},
        {IFACE_TYPE_PORT_FI_QINQ, 50000000},  {IFACE_TYPE_PORT_HU_SUB, 100000000}, {IFACE_TYPE_PORT_CHANNEL, 1000000},
        {IFACE_TYPE_UNSET, 1000000},
    };
    for (const auto &c : cases) {
        const iface_desc d = port(c.type, 1);
        EXPECT_EQ(VYNconfig_get_port_speed(&d, VYN_PORT_SPEED_AUTO), c.kbps) << c.type;
    }
}

TEST(port_speed, fixed_codes_whatever_the_port_and_nothing_outside_them)
{
    const int64_t kbps[] = {10000, 100000, 1000000, 10000000, 25000000, 40000000, 50000000, 100000000};
    // A single fast port is used for all codes. If the port type had a say, the slow codes would
    // not give 10000 or 100000 here.
    const iface_desc d = port(IFACE_TYPE_PORT_HU, 1);
    // The codes run from 2 to 9 without a gap, so code - 2 is the index into kbps: code 2 reads
    // 10000 and code 9 reads 100000000.
    for (uint32_t code = VYN_PORT_SPEED_10M; code <= VYN_PORT_SPEED_100G; ++code)
        EXPECT_EQ(VYNconfig_get_port_speed(&d, code), kbps[code - 2]) << code;
    log_capture log;
    // Code 0 lies below the auto code and 10 is one past the last fixed code. Each of these three
    // failures logs one line.
    EXPECT_EQ(VYNconfig_get_port_speed(&d, 0), -1);
    EXPECT_EQ(VYNconfig_get_port_speed(&d, 10), -1);
    EXPECT_EQ(VYNconfig_get_port_speed(nullptr, 1), -1);
    EXPECT_EQ(log.texts().size(), 3u);
}

TEST(speed_value_stringize, divides_by_1000_into_a_unit)
{
    // The input is in kbps, so 1500 prints as "1.5M". Six significant digits are kept: 999999999
    // is 999.999999 in G and rounds to "1000G", and 1234567890123 becomes "1.23457P". The step to
    // the next unit is pinned on both sides: 1000000 still prints "1000M", 1000001 prints "1G".
    // Zero has its own word, and the largest 64-bit value must still find a unit.
    const struct {
        uint64_t kbps;
        const char *text;
    } cases[] = {
        {0, "unknown"},
        {1, "1K"},
        {500, "500K"},
        {999, "999K"},
        {1000, "1M"},
        {1500, "1.5M"},
        {1000000, "1000M"},
        {1000001, "1G"},
        {2500000, "2.5G"},
        {100000000, "100G"},
        {999999999, "1000G"},
        {1000000000, "1T"},
        {1234567890123ull, "1.23457P"},
        {UINT64_MAX, "18.4467Z"},
    };
    log_capture log;
    for (const auto &c : cases)
        EXPECT_STREQ(VYNconfig_stringize_speed_value(c.kbps), c.text) << c.kbps;
    EXPECT_TRUE(log.texts().empty());
}

TEST(tc_match_lines, a_port_range_gives_its_bound_lines)
{
    // Equal bounds give one exact match on the port in hex. Otherwise each bound becomes a strict
    // comparison, so the numbers move by one: 2 to 10 prints gt 0x1 and lt 0xb. A high of 65535
    // needs no upper line and a low of 0 no lower line; 1 to 65535 also gives an empty text. The
    // 22 passed in is printed after "at".
    const struct {
        uint32_t low, high;
        const char *text;
    } cases[] = {
        {80, 80, "\t\tmatch u16 0x50 0xffff at 22 \\\n"},
        {1, 65535, ""},
        {0, 65535, ""},
        {1024, 65535, "\t\tmatch comp gt 0x3ff 0xffff0000 at 22 \\\n"},
        {0, 1023, "\t\tmatch comp lt 0x400 0xffff0000 at 22 \\\n"},
        {2, 10, "\t\tmatch comp gt 0x1 0xffff0000 at 22 \\\n\t\tmatch comp lt 0xb 0xffff0000 at 22 \\\n"},
    };
    for (const auto &c : cases) {
        const uint32_t range[2] = {c.low, c.high};
        char out[256];
        // The fill proves that the empty results are written: without a terminator at the start,
        // the comparison would see x characters.
        std::memset(out, 'x', sizeof out);
        ASSERT_EQ(VYNconfig_acl_port_range_to_tc_match_str(range, 22, out, sizeof out), 0) << c.low;
        EXPECT_STREQ(out, c.text) << c.low;
    }
}

TEST(tc_match_lines, a_text_that_does_not_fit_fails_keeping_whole_lines)
{
    const uint32_t range[2] = {2, 10};
    const std::string first = "\t\tmatch comp gt 0x1 0xffff0000 at 22 \\\n";
    // There is room for the first line and ten more characters, too few for the second line. That
    // line must be dropped as a whole, since half a match line would be useless in a command.
    std::vector<char> out(first.size() + 10, 'x');
    EXPECT_EQ(VYNconfig_acl_port_range_to_tc_match_str(range, 22, out.data(), out.size()), -1);
    EXPECT_EQ(std::string(out.data()), first);
    // With a size of 5 not even the first line fits, so the text left by the call above must be
    // replaced by an empty one.
    EXPECT_EQ(VYNconfig_acl_port_range_to_tc_match_str(range, 22, out.data(), 5), -1);
    EXPECT_STREQ(out.data(), "");
    // Created after the calls above, so the two lines counted below belong to the null range and
    // the zero size.
    log_capture log;
    EXPECT_EQ(VYNconfig_acl_port_range_to_tc_match_str(nullptr, 22, out.data(), out.size()), -1);
    EXPECT_EQ(VYNconfig_acl_port_range_to_tc_match_str(range, 22, out.data(), 0), -1);
    EXPECT_EQ(log.texts().size(), 2u);
}
