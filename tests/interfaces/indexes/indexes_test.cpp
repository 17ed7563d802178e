// Descriptors to per-kind array indexes and back, VLANs, E1 lines,
// port-channels, parents and the shared-table lookups.
#include "capture.hpp"
#include "support/iface_descs.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using vyn::test::desc_of;
using vyn::test::log_capture;
using vyn::test::same;
using strings = std::vector<std::string>;

namespace {

// Start of each expected check message; range_line builds on it. The logs are compared as whole
// strings, so spacing and punctuation count.
std::string check_line(const std::string &func, const std::string &tail)
{
    return "<vyn_test(4242):" + func + ":N> " + tail;
}

// The three numbers are the lower bound, the rejected value and the upper bound, in that order: 0,
// 60, 59 ends in "(0 60 59) !!!". No newline follows, unlike many of the error lines.
std::string range_line(const std::string &func, const std::string &expr, long long lo, long long v, long long hi)
{
    return check_line(func, "OUT_OF_RANGE check failed: " + expr + " is really out of range (" + std::to_string(lo) +
                                " " + std::to_string(v) + " " + std::to_string(hi) + ") !!!");
}

// Adds no newline of its own, because some of the library's messages end in one and others do not;
// the caller puts it into text where it belongs.
std::string error_line(const std::string &func, const std::string &text)
{
    return "%VYN_CONFIG-E-ERR: <" + func + "> " + text;
}

// fmt must contain "%d": otherwise find returns npos and replace throws. It is taken by value, so
// the table's text stays reusable for the next value.
std::string with_value(std::string fmt, long long v)
{
    fmt.replace(fmt.find("%d"), 2, std::to_string(v));
    return fmt;
}

// fn applied to a descriptor given by value.
int call(int (*fn)(const iface_desc *), iface_desc desc)
{
    // The parameter is a copy that lives for this call, which lets the tests pass a temporary to
    // functions that want a pointer.
    return fn(&desc);
}

// A record whose every field differs from what a conversion writes.
iface_desc sentinel()
{
    // Where 7, 999, 77 or 88 turns up in an expected record, it marks a field that the conversion
    // must leave alone.
    return desc_of(IFACE_TYPE_SERIAL, 7, 7, 999, 77, 88);
}

// One row per conversion from a descriptor to an array index. The tests derive both the results
// and the exact log lines from these fields, so a changed limit or message needs a change in its
// row only.
struct to_index {
    const char *name;
    int (*fn)(const iface_desc *);
    int type;
    // When set, a slot other than 0 is refused with a single range line; otherwise the slot is
    // ignored.
    bool slot_checked;
    bool dynamic;      // index = number (0-based), type checked with IS_NE
    const char *index; // the index expression of the check line
    // Highest valid index, not number: a 1-based kind with last 499 accepts the numbers 1 to 500.
    int last;
    // Template of the error line that follows a failed index check; with_value puts the rejected
    // index in place of %d.
    const char *bad_index;
};

// Produces the first two fields of a row from one word, so the name expected in the log and the
// function called cannot drift apart.
#define K(kind) "VYNconfig_iface_desc_to_" #kind, VYNconfig_iface_desc_to_##kind
// Shared by the kinds whose message says "number" where others name their own index.
const char *const number_line = "failed to resolve desc to number (%d)\n";
// clang-format off
const to_index to_indexes[] = {
    {K(vti), 29, true, false, "VYNconfig_TUN_to_idx(desc->number)", 499, "failed to resolve desc to vti_idx (%d)\n"},
    {K(loopback), 30, true, false, "VYNconfig_LOOP_to_idx(desc->number)", 31, "failed to resolve desc to loopback_idx (%d)\n"},
    {K(l2tp), 31, false, false, "VYNconfig_TUN_to_idx(desc->number)", 9, number_line},
    {K(l2tpv3), 32, false, false, "VYNconfig_TUN_to_idx(desc->number)", 499, number_line},
    {K(gre), 33, false, false, "VYNconfig_TUN_to_idx(desc->number)", 3199, number_line},
    {K(softgre), 34, false, false, "VYNconfig_TUN_to_idx(desc->number)", 8168, number_line},
    {K(ip4ip4), 35, false, false, "VYNconfig_TUN_to_idx(desc->number)", 499, number_line},
    {K(lt), 36, false, false, "VYNconfig_TUN_to_idx(desc->number)", 127, number_line},
    {K(pptp), 37, false, false, "VYNconfig_TUN_to_idx(desc->number)", 9, number_line},
    {K(pppoe), 38, false, false, "VYNconfig_TUN_to_idx(desc->number)", 9, number_line},
    {K(openvpn), 39, false, false, "VYNconfig_TUN_to_idx(desc->number)", 9, number_line},
    {K(wireguard), 40, false, false, "VYNconfig_TUN_to_idx(desc->number)", 15, number_line},
    {K(bridge), 41, false, false, "VYNconfig_BRDG_to_idx(desc->number)", 499, number_line},
    {K(multilink), 44, false, false, "VYNconfig_MLINK_to_idx(desc->number)", 3, number_line},
    {K(modem), 48, true, false, "VYNconfig_MODEM_ID_to_idx(desc->number)", 9, "failed to resolve desc to modem_idx (%d)\n"},
    {K(ovpn), 53, true, true, "desc->number", 15, "failed to resolve desc to ovpn_idx (%d)\n"},
    {K(ra_wireguard), 54, true, true, "desc->number", 15, "failed to resolve desc to ra_wireguard_idx (%d)\n"},
    {K(ppp), 55, true, true, "desc->number", 15, "failed to resolve desc to ppp_idx (%d)\n"},
};
// clang-format on
#undef K

} // namespace

// Tries both ends of each kind's range and the first value outside them. With last 31, numbers 1
// and 32 give 0 and 31, while 33 and 0 are refused as indexes 32 and -1.
TEST(desc_to_index, every_kind_at_and_beyond_its_limits)
{
    for (const to_index &k : to_indexes) {
        const int base = k.dynamic ? 0 : 1; // number of index 0
        log_capture log;
        EXPECT_EQ(call(k.fn, desc_of(k.type, 0, 0, base)), 0) << k.name;
        // Unit 3 instead of 0 shows that the unit has no part in the index of these kinds.
        EXPECT_EQ(call(k.fn, desc_of(k.type, 3, 0, k.last + base)), k.last) << k.name;
        EXPECT_TRUE(log.texts().empty()) << k.name;

        // Despite its name this is the last number still accepted; past + 1 is the first one
        // refused, and its index is k.last + 1.
        const int past = k.last + base;
        EXPECT_EQ(call(k.fn, desc_of(k.type, 0, 0, past + 1)), -1) << k.name;
        strings expected{range_line(k.name, k.index, 0, past + 1 - base, k.last),
                         error_line(k.name, with_value(k.bad_index, past + 1 - base))};
        // Only 1-based kinds can fall below the range, as number 0 becomes index -1. For the
        // others 0 is the first valid number and the unsigned field holds nothing smaller.
        if (!k.dynamic) {
            EXPECT_EQ(call(k.fn, desc_of(k.type, 0, 0, 0)), -1) << k.name;
            expected.push_back(range_line(k.name, k.index, 0, -1, k.last));
            expected.push_back(error_line(k.name, with_value(k.bad_index, -1)));
        }
        EXPECT_EQ(log.texts(), expected) << k.name;
    }
}

TEST(desc_to_index, slot_and_type_checks)
{
    for (const to_index &k : to_indexes) {
        log_capture log;
        // Slot 1 is the only doubtful field here. Kinds that ignore it return the index of number
        // 1, which is 1 when numbers count from 0 and 0 when they count from 1.
        EXPECT_EQ(call(k.fn, desc_of(k.type, 1, 1, 1)), k.slot_checked ? -1 : 1 - (k.dynamic ? 0 : 1))
            << k.name;
        // IFACE_TYPE_VRRP is the 52 of the expected lines, a type that no row of the table uses.
        EXPECT_EQ(call(k.fn, desc_of(IFACE_TYPE_VRRP, 0, 0, 1)), -1) << k.name;
        EXPECT_EQ(k.fn(nullptr), -1);
        // Lines are added in the order of the three calls. A bad slot or a null pointer logs one
        // line, a bad type a check line and then an error line.
        strings expected;
        if (k.slot_checked)
            expected.push_back(range_line(k.name, "desc->slot", 0, 1, 0));
        const std::string type = std::to_string(k.type);
        // The same mistake is worded in two ways: the 0-based kinds compare for equality, the
        // others test a range whose two bounds are both the type.
        expected.push_back(k.dynamic ? check_line(k.name, "IS_NE check failed: desc->type (52 != " + type + ") !!!")
                                     : range_line(k.name, "desc->type", k.type, 52, k.type));
        expected.push_back(error_line(k.name, "failed to resolve desc, bad type (52)\n"));
        expected.push_back(check_line(k.name, "PTR_IS_NULL: desc"));
        EXPECT_EQ(log.texts(), expected) << k.name;
    }
}

// The index is (unit - 1) * 13 + slot + number - 1. Unit 4, slot 12 gives 39 + 12 = 51, the last
// one; number 2 there gives 52, and unit 0 gives -13.
TEST(desc_to_index, e1_lines_span_four_units_of_thirteen)
{
    struct {
        unsigned unit, slot, number;
        int idx;
    } const cases[] = {{1, 0, 1, 0}, {2, 0, 1, 13}, {4, 12, 1, 51}, {1, 12, 1, 12}, {4, 12, 2, 52}, {0, 0, 1, -13}};
    for (const auto &c : cases) {
        log_capture log;
        const iface_desc d = desc_of(IFACE_TYPE_E1_LINK, c.unit, c.slot, c.number);
        // The function returns -1 for each index outside 0 to 51, while the log line keeps the
        // computed value, such as 52 or -13.
        const bool ok = c.idx >= 0 && c.idx <= 51;
        EXPECT_EQ(VYNconfig_iface_desc_to_e1_link(&d), ok ? c.idx : -1) << c.idx;
        const strings lines =
            ok ? strings{} : strings{range_line("VYNconfig_iface_desc_to_e1_link", "e1_link_idx(*desc)", 0, c.idx, 51)};
        EXPECT_EQ(log.texts(), lines);
    }
}

namespace {

// Which fields a conversion writes besides type and number. tunnel also sets unit, slot and vid,
// all adds innervid, number_only sets nothing more, and vlan acts like tunnel but puts the
// argument into vid and 0 into number.
enum class fills { tunnel, number_only, all, vlan };

// One row per conversion from an index or number to a descriptor. expected_fill reads type, how
// and number_offset to predict the record, and the tests take their limits and log lines from the
// rest.
struct to_desc {
    const char *name;
    int (*fn)(int, iface_desc *);
    // The parameter's name as it appears in the range line, which differs between the rows.
    const char *arg;
    // Both bounds are valid arguments; the tests step one outside each to see it refused.
    int first, last;
    int type;
    fills how;
    int number_offset; // number = argument + offset
    int (*back)(const iface_desc *); // the inverse conversion, if any
};

// Gives a row its logged name and its function from one word, as K does for the opposite
// direction.
#define D(kind) "VYNconfig_iface_" #kind "_to_desc", VYNconfig_iface_##kind##_to_desc
// clang-format off
const to_desc to_descs[] = {
    {D(vti), "idx", 0, 499, 29, fills::tunnel, 1, VYNconfig_iface_desc_to_vti},
    {D(loopback), "idx", 0, 31, 30, fills::tunnel, 1, VYNconfig_iface_desc_to_loopback},
    {D(l2tp), "idx", 0, 9, 31, fills::tunnel, 1, VYNconfig_iface_desc_to_l2tp},
    {D(lt), "idx", 0, 127, 36, fills::tunnel, 1, VYNconfig_iface_desc_to_lt},
    {D(pptp), "idx", 0, 9, 37, fills::tunnel, 1, VYNconfig_iface_desc_to_pptp},
    {D(pppoe), "idx", 0, 9, 38, fills::tunnel, 1, VYNconfig_iface_desc_to_pppoe},
    {D(openvpn), "idx", 0, 9, 39, fills::tunnel, 1, VYNconfig_iface_desc_to_openvpn},
    {D(multilink), "idx", 0, 3, 44, fills::tunnel, 1, VYNconfig_iface_desc_to_multilink},
    {D(l2tpv3), "idx", 0, 499, 32, fills::number_only, 1, VYNconfig_iface_desc_to_l2tpv3},
    {D(gre), "idx", 0, 3199, 33, fills::number_only, 1, VYNconfig_iface_desc_to_gre},
    {D(softgre), "idx", 0, 8168, 34, fills::number_only, 1, VYNconfig_iface_desc_to_softgre},
    {D(ip4ip4), "idx", 0, 499, 35, fills::number_only, 1, VYNconfig_iface_desc_to_ip4ip4},
    {D(bridge), "idx", 0, 499, 41, fills::number_only, 1, VYNconfig_iface_desc_to_bridge},
    {D(modem), "idx", 0, 9, 48, fills::number_only, 1, VYNconfig_iface_desc_to_modem},
    {D(wireguard), "idx", 0, 15, 40, fills::all, 1, VYNconfig_iface_desc_to_wireguard},
    {D(ra_wireguard), "idx", 0, 15, 54, fills::all, 0, VYNconfig_iface_desc_to_ra_wireguard},
    {D(vrrp_vrid), "vrrp_vrid", 1, 255, 52, fills::all, 0, nullptr},
    {D(number_port_channel), "number", 1, 60, 9, fills::all, 0, nullptr},
    {D(vlan), "vid", 1, 4094, 10, fills::vlan, 0, nullptr},
};
// clang-format on
#undef D

// Builds the record a successful call must leave, starting from the same sentinel the test passes
// in. For gre with 3199 only type 33 and number 3200 change, and the unit, slot, vid and innervid
// keep 7, 7, 77 and 88.
iface_desc expected_fill(const to_desc &k, int arg)
{
    iface_desc d = sentinel();
    d.type = static_cast<signed char>(k.type);
    d.number = static_cast<uint16_t>(k.how == fills::vlan ? 0 : arg + k.number_offset);
    // These kinds leave the other fields to the caller, so the sentinel values must survive.
    if (k.how == fills::number_only)
        return d;
    d.unit = 0;
    d.slot = 0;
    d.vid = static_cast<uint16_t>(k.how == fills::vlan ? arg : IFACE_VID_NONE);
    // For tunnel and vlan the inner vid stays at 88, which is the whole difference between tunnel
    // and all.
    if (k.how == fills::all)
        d.innervid = IFACE_VID_NONE;
    return d;
}

} // namespace

TEST(index_to_desc, fills_and_range_checks)
{
    for (const to_desc &k : to_descs) {
        log_capture log;
        for (int arg : {k.first, k.last}) {
            iface_desc d = sentinel();
            EXPECT_EQ(k.fn(arg, &d), 0) << k.name << " " << arg;
            EXPECT_TRUE(same(d, expected_fill(k, arg))) << k.name << " " << arg;
        }
        EXPECT_TRUE(log.texts().empty()) << k.name;
        // One below and one above the range: the call must fail before it writes, so the record
        // still equals the sentinel.
        for (int arg : {k.first - 1, k.last + 1}) {
            iface_desc d = sentinel();
            EXPECT_EQ(k.fn(arg, &d), -1) << k.name << " " << arg;
            EXPECT_TRUE(same(d, sentinel())) << k.name;
        }
        // The argument is valid, so the null pointer is the only reason to refuse, and its line
        // comes last in the log.
        EXPECT_EQ(k.fn(k.first, nullptr), -1);
        EXPECT_EQ(log.texts(), (strings{range_line(k.name, k.arg, k.first, k.first - 1, k.last),
                                        range_line(k.name, k.arg, k.first, k.last + 1, k.last),
                                        check_line(k.name, "PTR_IS_NULL: desc")}))
            << k.name;
    }
}

// Runs each inverse pair over its whole range, where the table tests look only at the ends. One
// capture spans all the loops, so a single stray message fails the test at the end.
TEST(index_to_desc, every_index_comes_back)
{
    log_capture log;
    for (const to_desc &k : to_descs) {
        // The virtual router, channel number and VLAN rows name no inverse; channels and VLANs get
        // loops of their own below.
        if (k.back == nullptr)
            continue;
        for (int idx = k.first; idx <= k.last; ++idx) {
            iface_desc d = iface_desc_make(IFACE_TYPE_UNSET);
            // ASSERT ends the test at the first mismatch; a range such as softgre's would
            // otherwise report thousands of failures.
            ASSERT_EQ(k.fn(idx, &d), 0);
            ASSERT_EQ(k.back(&d), idx) << k.name;
        }
    }
    // 52 lines are 4 units of 13.
    for (int idx = 0; idx < 52; ++idx) {
        iface_desc d = iface_desc_make(IFACE_TYPE_UNSET);
        ASSERT_EQ(VYNconfig_iface_e1_link_to_desc(idx, &d), 0);
        EXPECT_EQ(VYNconfig_iface_desc_to_e1_link(&d), idx);
    }
    for (int vid = 1; vid <= 4094; ++vid) {
        iface_desc d = iface_desc_make(IFACE_TYPE_UNSET);
        ASSERT_EQ(VYNconfig_iface_vlan_to_desc(vid, &d), 0);
        ASSERT_EQ(VYNconfig_iface_desc_get_vid(&d), vid);
        // The vid itself starts at 1 but the VLAN array index at 0, so vid 4094 has index 4093.
        ASSERT_EQ(VYNconfig_iface_desc_to_vlan(&d), vid - 1);
    }
    // 60 channels are 5 units of 12, with units counted from 0. Index 25 is unit 2, channel 2, and
    // its index within the unit is 1.
    for (int idx = 0; idx < 60; ++idx) {
        iface_desc d = iface_desc_make(IFACE_TYPE_UNSET);
        ASSERT_EQ(VYNconfig_iface_trunk_to_desc(idx, &d), 0);
        EXPECT_EQ(VYNconfig_iface_desc_to_trunk(&d), idx);
        EXPECT_EQ(VYNconfig_iface_desc_get_trunk_num(&d), idx % 12 + 1);
        EXPECT_EQ(VYNconfig_iface_desc_to_per_unit_trunk_idx(&d), idx % 12);
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST(index_to_desc, e1_trunk_and_host_port_records)
{
    // The local host port takes its unit from this variable, hence unit 3 in the expected record.
    // It has to be set before the call and is removed afterwards so that later tests do not see
    // it.
    setenv("VYN_UNIT_ID", "3", 1);
    // Each got starts as the sentinel, so the 88 of the E1 row and the two 7s of the softgre row
    // are fields left alone. E1 index 25 = 13 + 12 is unit 2, slot 12; channel index 11 ends unit
    // 0 and 12 starts unit 1.
    struct {
        const char *what;
        int rc;
        iface_desc got;
        iface_desc expected;
    } cases[] = {
        {"e1 25", 0, sentinel(), desc_of(43, 2, 12, 1, 4095, 88)},
        {"trunk 11", 0, sentinel(), desc_of(9, 0, 0, 12)},
        {"trunk 12", 0, sentinel(), desc_of(9, 1, 0, 1)},
        {"host port", 0, sentinel(), desc_of(7, 3, 0, 1)},
        {"softgre sub", 0, sentinel(), desc_of(19, 7, 7, 8169, 4094, 88)},
    };
    // The functions take different arguments and cannot sit in the table, so each call fills a row
    // by position. A new or moved row needs these subscripts changed too.
    EXPECT_EQ(VYNconfig_iface_e1_link_to_desc(25, &cases[0].got), 0);
    EXPECT_EQ(VYNconfig_iface_trunk_to_desc(11, &cases[1].got), 0);
    EXPECT_EQ(VYNconfig_iface_trunk_to_desc(12, &cases[2].got), 0);
    EXPECT_EQ(VYNconfig_iface_local_host_port_to_desc(&cases[3].got), 0);
    EXPECT_EQ(VYNconfig_iface_softgre_sub_to_desc(8168, 4094, &cases[4].got), 0);
    for (const auto &c : cases)
        EXPECT_TRUE(same(c.got, c.expected)) << c.what;
    unsetenv("VYN_UNIT_ID");

    // Capturing starts here, so only the three refused calls below count towards the expected
    // lines.
    log_capture log;
    iface_desc d = sentinel();
    EXPECT_EQ(VYNconfig_iface_softgre_sub_to_desc(8169, 1, &d), -1);
    EXPECT_EQ(VYNconfig_iface_softgre_sub_to_desc(0, 4095, &d), -1);
    EXPECT_EQ(VYNconfig_iface_local_host_port_to_desc(nullptr), -1);
    EXPECT_TRUE(same(d, sentinel()));
    EXPECT_EQ(log.texts(), (strings{
        range_line("VYNconfig_iface_softgre_sub_to_desc", "idx", 0, 8169, 8168),
        range_line("VYNconfig_iface_softgre_sub_to_desc", "vid", 1, 4095, 4094),
        check_line("VYNconfig_iface_local_host_port_to_desc", "PTR_IS_NULL: desc"),
    }));
}

// 4095 lies outside the valid vids 1 to 4094, so it can stand for failure in a function that
// returns no negative value. The second row shows that unit and number do not matter for a VLAN.
TEST(vlan_index, vid_getter_gives_4095_on_every_failure)
{
    struct {
        iface_desc desc;
        unsigned vid;
        int idx;
        // Empty for the rows that succeed and must log nothing.
        std::string line; // check line tail
    } const cases[] = {
        {desc_of(10, 0, 0, 0, 1), 1, 0, ""},
        {desc_of(10, 4, 0, 7, 4094), 4094, 4093, ""},
        {desc_of(10, 0, 1, 0, 5), 4095, -1, "OUT_OF_RANGE check failed: desc->slot is really out of range (0 1 0) !!!"},
        {desc_of(11, 0, 0, 0, 5), 4095, -1, "OUT_OF_RANGE check failed: desc->type is really out of range (10 11 10) !!!"},
        {desc_of(10, 0, 0, 0, 0), 4095, -1, "OUT_OF_RANGE check failed: desc->vid is really out of range (1 0 4094) !!!"},
        {desc_of(10, 0, 0, 0, 4095), 4095, -1, "OUT_OF_RANGE check failed: desc->vid is really out of range (1 4095 4094) !!!"},
    };
    for (const auto &c : cases) {
        log_capture log;
        EXPECT_EQ(VYNconfig_iface_desc_get_vid(&c.desc), c.vid);
        EXPECT_EQ(VYNconfig_iface_desc_to_vlan(&c.desc), c.idx);
        // Both functions make the same checks and differ only in the name they log, so one tail
        // serves for two lines, in call order.
        const strings lines = c.line.empty() ? strings{}
                                             : strings{check_line("VYNconfig_iface_desc_get_vid", c.line),
                                                       check_line("VYNconfig_iface_desc_to_vlan", c.line)};
        EXPECT_EQ(log.texts(), lines);
    }
}

// The index is unit * 12 + number - 1: channel 12 of unit 4 gives 48 + 11 = 59, and number 13
// gives 60, just outside. Type 8 passes the type check of 8 to 9 but is refused by
// VYNconfig_iface_get_idx, whose -1 then fails the range check, hence three lines.
TEST(trunk_index, channels_of_units_zero_to_four)
{
    struct {
        iface_desc desc;
        int idx;
        strings lines;
    } const cases[] = {
        {desc_of(9, 0, 0, 1), 0, {}},
        {desc_of(9, 4, 0, 12), 59, {}},
        {desc_of(9, 4, 0, 13), -1,
         {range_line("VYNconfig_iface_desc_to_trunk", "trunk_idx", 0, 60, 59),
          error_line("VYNconfig_iface_desc_to_trunk", "failed to resolve desc to trunk_idx (60)\n")}},
        {desc_of(8, 1, 0, 1), -1,
         {error_line("VYNconfig_iface_get_idx", "iface type is invalid: 8\n"),
          range_line("VYNconfig_iface_desc_to_trunk", "trunk_idx", 0, -1, 59),
          error_line("VYNconfig_iface_desc_to_trunk", "failed to resolve desc to trunk_idx (-1)\n")}},
        {desc_of(18, 1, 0, 1), -1,
         {range_line("VYNconfig_iface_desc_to_trunk", "desc->type", 8, 18, 9),
          error_line("VYNconfig_iface_desc_to_trunk", "failed to resolve desc, bad type (18)\n")}},
        {desc_of(9, 1, 2, 1), -1, {range_line("VYNconfig_iface_desc_to_trunk", "desc->slot", 0, 2, 0)}},
    };
    for (const auto &c : cases) {
        log_capture log;
        EXPECT_EQ(VYNconfig_iface_desc_to_trunk(&c.desc), c.idx);
        // Compared before the two calls below, so anything those log for a bad row does not count.
        EXPECT_EQ(log.texts(), c.lines);
        // On failure the channel number is 61, one more than the 60 channels, while the index
        // within the unit is -1 as usual.
        EXPECT_EQ(VYNconfig_iface_desc_get_trunk_num(&c.desc), c.idx < 0 ? 61 : c.idx % 12 + 1);
        EXPECT_EQ(VYNconfig_iface_desc_to_per_unit_trunk_idx(&c.desc), c.idx < 0 ? -1 : c.idx % 12);
    }
}

// These conversions return 1 on success, not 0. The plain parent loses its vids, while the
// sub-interface parent of a QinQ interface keeps the outer vid 10 and drops the inner 20. Types do
// not map by a fixed distance: 17 goes to 6 but 18 to 9, and 19 goes to 34 but 20 to 33.
TEST(parents, sub_and_qinq_interfaces_to_their_parents)
{
    struct {
        int (*fn)(const iface_desc *, iface_desc *);
        iface_desc child;
        iface_desc parent;
    } const cases[] = {
        {VYNconfig_iface_sub_desc_to_parent_desc, desc_of(11, 2, 0, 3, 100), desc_of(0, 2, 0, 3)},
        {VYNconfig_iface_sub_desc_to_parent_desc, desc_of(17, 1, 0, 1, 5), desc_of(6, 1, 0, 1)},
        {VYNconfig_iface_sub_desc_to_parent_desc, desc_of(18, 1, 0, 4, 5), desc_of(9, 1, 0, 4)},
        {VYNconfig_iface_sub_desc_to_parent_desc, desc_of(19, 0, 0, 77, 5), desc_of(34, 0, 0, 77)},
        {VYNconfig_iface_sub_desc_to_parent_desc, desc_of(20, 0, 0, 77, 5), desc_of(33, 0, 0, 77)},
        {VYNconfig_iface_qinq_desc_to_parent_desc, desc_of(21, 2, 0, 3, 10, 20), desc_of(0, 2, 0, 3)},
        {VYNconfig_iface_qinq_desc_to_parent_desc, desc_of(27, 1, 0, 1, 10, 20), desc_of(6, 1, 0, 1)},
        {VYNconfig_iface_qinq_desc_to_parent_desc, desc_of(28, 3, 0, 2, 10, 20), desc_of(9, 3, 0, 2)},
        {VYNconfig_iface_qinq_desc_to_sub_parent_desc, desc_of(22, 2, 0, 3, 10, 20), desc_of(12, 2, 0, 3, 10)},
        {VYNconfig_iface_qinq_desc_to_sub_parent_desc, desc_of(28, 2, 0, 3, 10, 20), desc_of(18, 2, 0, 3, 10)},
    };
    log_capture log;
    for (const auto &c : cases) {
        // Starting from the child means the vids must really be cleared to match. It also gives
        // the output record slot 0, which the QinQ conversion to the parent checks.
        iface_desc parent = c.child;
        EXPECT_EQ(c.fn(&c.child, &parent), 1);
        EXPECT_TRUE(same(parent, c.parent)) << int{c.child.type};
        // Input and output may be the same record, so a conversion must not lose a child field it
        // still needs.
        iface_desc in_place = c.child;
        EXPECT_EQ(c.fn(&in_place, &in_place), 1);
        EXPECT_TRUE(same(in_place, c.parent)) << int{c.child.type};
    }
    EXPECT_TRUE(log.texts().empty());
}

// Eight refused calls, each with one log line in the same order. out keeps its port value
// throughout, so no failure may write to it.
TEST(parents, refusals)
{
    const iface_desc port = desc_of(0, 1, 0, 1), sub_on_slot = desc_of(11, 1, 1, 1, 5),
                     qinq = desc_of(21, 1, 0, 1, 5, 6), e1_parent = desc_of(43, 1, 2, 1);
    iface_desc out = port;
    log_capture log;
    EXPECT_EQ(VYNconfig_iface_sub_desc_to_parent_desc(&port, &out), -1);
    EXPECT_EQ(VYNconfig_iface_sub_desc_to_parent_desc(&qinq, &out), -1);
    EXPECT_EQ(VYNconfig_iface_sub_desc_to_parent_desc(&sub_on_slot, &out), -1);
    // Here the child is valid and the refusal comes from slot 2 already in the output record, so
    // callers must hand in a record whose slot is 0.
    iface_desc on_slot = e1_parent;
    EXPECT_EQ(VYNconfig_iface_qinq_desc_to_parent_desc(&qinq, &on_slot), -1);
    EXPECT_TRUE(same(on_slot, e1_parent));
    EXPECT_EQ(VYNconfig_iface_qinq_desc_to_parent_desc(nullptr, &out), -1);
    EXPECT_EQ(VYNconfig_iface_qinq_desc_to_parent_desc(&port, &out), -1);
    EXPECT_EQ(VYNconfig_iface_qinq_desc_to_sub_parent_desc(&port, &out), -1);
    EXPECT_EQ(VYNconfig_iface_qinq_desc_to_sub_parent_desc(&qinq, nullptr), -1);
    EXPECT_TRUE(same(out, port));
    EXPECT_EQ(log.texts(), (strings{
        error_line("VYNconfig_iface_sub_desc_to_parent_desc", "sub_desc is not subinterface, type '0'"),
        error_line("VYNconfig_iface_sub_desc_to_parent_desc", "sub_desc is not subinterface, type '21'"),
        range_line("VYNconfig_iface_sub_desc_to_parent_desc", "sub_desc->slot", 0, 1, 0),
        range_line("VYNconfig_iface_qinq_desc_to_parent_desc", "parent_desc->slot", 0, 2, 0),
        check_line("VYNconfig_iface_qinq_desc_to_parent_desc", "PTR_IS_NULL: qinq_desc"),
        error_line("VYNconfig_iface_qinq_desc_to_parent_desc", "sub_desc is not subinterface, type '0'"),
        error_line("VYNconfig_iface_qinq_desc_to_sub_parent_desc", "qinq_desc is not subinterface, type '0'"),
        check_line("VYNconfig_iface_qinq_desc_to_sub_parent_desc", "PTR_IS_NULL: parent_desc"),
    }));
}

// The parent's index is found by the rule of its own kind: tunnels use number - 1, channels unit *
// 12 + number - 1. So softgre 8169 gives 8168 and channel 12 of unit 4 gives 59. For gre number 0
// the inner conversion logs two lines, and its -1 then fails the outer range check too.
TEST(parents, index_of_a_tunnel_or_channel_parent)
{
    struct {
        iface_desc desc;
        int idx;
        strings lines;
    } const cases[] = {
        {desc_of(19, 0, 0, 8169, 3), 8168, {}},
        {desc_of(20, 0, 0, 1, 3), 0, {}},
        {desc_of(18, 4, 0, 12, 3), 59, {}},
        {desc_of(20, 0, 0, 0, 3), -1,
         {range_line("VYNconfig_iface_desc_to_gre", "VYNconfig_TUN_to_idx(desc->number)", 0, -1, 3199),
          error_line("VYNconfig_iface_desc_to_gre", "failed to resolve desc to number (-1)\n"),
          range_line("VYNconfig_iface_desc_to_parent_sub", "idx", 0, -1, 16837)}},
        {desc_of(18, 4, 0, 13, 3), -1, {range_line("VYNconfig_iface_desc_to_parent_sub", "idx", 0, 60, 59)}},
        {desc_of(21, 1, 0, 1, 3, 4), -1,
         {error_line("VYNconfig_iface_desc_to_parent_sub", "desc not subinterface, type (21)")}},
        {desc_of(11, 1, 1, 1, 3), -1, {range_line("VYNconfig_iface_desc_to_parent_sub", "desc->slot", 0, 1, 0)}},
    };
    for (const auto &c : cases) {
        log_capture log;
        EXPECT_EQ(VYNconfig_iface_desc_to_parent_sub(&c.desc), c.idx);
        EXPECT_EQ(log.texts(), c.lines);
    }
    log_capture log;
    const iface_desc trunk_qinq = desc_of(28, 2, 0, 3, 10, 20), sub = desc_of(18, 2, 0, 3, 10);
    // Unit 2, channel 3 gives 24 + 2 = 26. The next call passes a plain sub-interface, type 18,
    // which the QinQ variant refuses.
    EXPECT_EQ(VYNconfig_iface_desc_to_parent_qinq(&trunk_qinq), 26);
    EXPECT_EQ(VYNconfig_iface_desc_to_parent_qinq(&sub), -1);
    EXPECT_EQ(log.texts(), strings{error_line("VYNconfig_iface_desc_to_parent_qinq", "desc not subinterface, type (18)")});
}

namespace {

// The switch daemon's trunk table: two words, then 60 entry pointers.
struct trunk_table {
    uint32_t words[2] = {0, 0};
    const void *entries[60] = {};
    std::vector<std::vector<unsigned char>> store;

    // Places an entry at position slot, which must be below 60, for the channel index idx. In byte
    // 4 the lowest bit tells used from unused, 0x81 against 0x80, and the index sits at offset 9.
    void add(int slot, uint32_t idx, bool used = true)
    {
        std::vector<unsigned char> e(16, 0);
        e[4] = used ? 0x81 : 0x80;
        vyn_be32_set(&e[9], idx);
        store.push_back(std::move(e));
        // Read from store because e is empty after the move. Earlier pointers stay valid when
        // store grows, since moving a vector keeps its heap buffer.
        entries[slot] = store.back().data();
    }
};

} // namespace

// A group number is looked up among the channels of the port's own unit and of unit 0. Group 2 on
// unit 1 skips the unused entry 13, passes over 25 of unit 2 and ends at index 1 of unit 0. Group
// 3 on unit 2 finds only a channel of unit 1, which does not count: the result is -1, an unset
// record and no log line.
TEST(channel_groups, member_ports_find_their_channel)
{
    trunk_table t;
    t.add(0, 13, false); // unit 1 channel 2, not in use
    t.add(1, 25);        // unit 2 channel 2
    t.add(2, 1);         // unit 0 channel 2
    t.add(3, 14);        // unit 1 channel 3
    struct {
        int channel_group, unit;
        int rc;
        iface_desc desc;
    } const cases[] = {
        {2, 2, 0, desc_of(9, 2, 0, 2)},
        {2, 1, 0, desc_of(9, 0, 0, 2)},
        {3, 1, 0, desc_of(9, 1, 0, 3)},
        {3, 2, -1, iface_desc_make(IFACE_TYPE_UNSET)},
        {5, 1, -1, iface_desc_make(IFACE_TYPE_UNSET)},
    };
    log_capture log;
    for (const auto &c : cases) {
        iface_desc by_unit = sentinel(), by_idx = sentinel();
        EXPECT_EQ(VYNconfig_iface_channel_group_to_desc_by_unit(&t, c.channel_group, c.unit, &by_unit), c.rc);
        // The other variant takes a port index and derives the unit from it. The last index of the
        // unit is used, 33 for unit 2, where a wrong stride would show.
        EXPECT_EQ(VYNconfig_iface_channel_group_to_desc_by_idx(&t, c.channel_group, (c.unit - 1) * 17 + 16, &by_idx),
                  c.rc);
        EXPECT_TRUE(same(by_unit, c.desc)) << c.channel_group << "/" << c.unit;
        EXPECT_TRUE(same(by_idx, c.desc)) << c.channel_group << "/" << c.unit;
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST(channel_groups, bad_arguments_and_entries)
{
    trunk_table t;
    // Used entry with index 60, one past the last channel. The lookup fails with -1 and logs the
    // line of the inner conversion, then its own.
    t.add(5, 60);
    iface_desc d = sentinel();
    log_capture log;
    EXPECT_EQ(VYNconfig_iface_channel_group_to_desc_by_unit(&t, 1, 1, &d), -1);
    // The group is checked against 1 to 60, the total over all units, not the 12 of one unit.
    EXPECT_EQ(VYNconfig_iface_channel_group_to_desc_by_unit(&t, 61, 1, &d), -1);
    // With both pointers null only desc is reported, so it is checked before the table.
    EXPECT_EQ(VYNconfig_iface_channel_group_to_desc_by_idx(nullptr, 1, 0, nullptr), -1);
    EXPECT_EQ(VYNconfig_iface_channel_group_to_desc_by_idx(nullptr, 1, 0, &d), -1);
    EXPECT_EQ(log.texts(), (strings{
        range_line("VYNconfig_iface_trunk_to_desc", "idx", 0, 60, 59),
        error_line("VYNconfig_iface_channel_group_to_desc_by_unit", "VYNconfig_iface_trunk_to_desc failed, idx 60"),
        range_line("VYNconfig_iface_channel_group_to_desc_by_unit", "port_channel", 1, 61, 60),
        check_line("VYNconfig_iface_channel_group_to_desc_by_idx", "PTR_IS_NULL: desc"),
        check_line("VYNconfig_iface_channel_group_to_desc_by_idx", "PTR_IS_NULL: trunks"),
    }));
}

namespace {

// The shared sub-interface table.
struct sub_table {
    // Sizes in bytes of the head and of one entry, then the entry count. The lookup steps through
    // raw bytes, so these must match its layout. The whole table takes 9 + 1663 * 16838 = 28001603
    // bytes, which is why it lives in a vector.
    static constexpr size_t head = 9, entry = 1663, entries = 16838;
    std::vector<unsigned char> bytes = std::vector<unsigned char>(head + entry * entries, 0);

    // Marks entry k as used and stores its descriptor; k must be below entries. Entry 1 starts at
    // 9 + 1663 = 1672 and its descriptor at 1681, an odd address offset, so the bytes are copied
    // with memcpy rather than written through a typed pointer.
    void put(size_t k, const iface_desc &d)
    {
        unsigned char *e = &bytes[head + k * entry];
        e[4] = 1;
        std::memcpy(e + 9, &d, sizeof d);
    }
};

} // namespace

int find_sub(iface_desc desc, const sub_table &t)
{
    return VYNconfig_iface_desc_to_tunnel_sub(&desc, t.bytes.data());
}

// The lookup remembers its last hit between calls and tries that entry and the next one before
// scanning from the start. The results therefore depend on the order of the calls: y is stored at
// 2 and 4, and which one is found tells which path was taken. Do not reorder or insert lookups
// without tracing the hint again.
TEST(tunnel_sub, finds_entries_through_the_hint_and_by_scan)
{
    sub_table t;
    const iface_desc a = desc_of(19, 0, 0, 1, 1), b = desc_of(19, 0, 0, 1, 2), c = desc_of(20, 0, 0, 1, 3),
                     y = desc_of(19, 0, 0, 2, 9);
    t.put(0, a);
    t.put(1, b);
    t.put(2, y);
    t.put(3, c);
    t.put(4, y);                                            // found only right after entry 3
    t.put(sub_table::entries - 1, desc_of(20, 0, 0, 9, 9)); // beyond the first unused entry
    log_capture log;
    EXPECT_EQ(find_sub(y, t), 2);
    EXPECT_EQ(find_sub(c, t), 3); // the entry after the hint
    EXPECT_EQ(find_sub(c, t), 3); // the hint itself
    EXPECT_EQ(find_sub(y, t), 4); // the entry after the hint again
    // This moves the hint back to 0. The next search for y then tries 0 and 1 in vain and scans to
    // 2 instead of 4.
    EXPECT_EQ(find_sub(a, t), 0); // by scan
    EXPECT_EQ(find_sub(y, t), 2);
    // Equality ignores the unit of a tunnel sub-interface.
    EXPECT_EQ(find_sub(desc_of(19, 5, 0, 1, 2), t), 1);
    EXPECT_EQ(find_sub(desc_of(19, 0, 0, 1, 6), t), -1);
    // The descriptor is in the last entry, but the scan ends at the first unused one, entry 5.
    EXPECT_EQ(find_sub(desc_of(20, 0, 0, 9, 9), t), -1);

    // A full table is scanned to its end.
    sub_table full;
    // Number and vid together are different for each k, so a hit proves the exact position. As
    // 16838 = 2 * 8169 + 500, the last entry is number 500 with vid 3, and number 501 with vid 3
    // is the first pair not stored.
    for (size_t k = 0; k < sub_table::entries; ++k)
        full.put(k, desc_of(34, 0, 0, static_cast<unsigned>(k % 8169 + 1), static_cast<unsigned>(k / 8169 + 1)));
    EXPECT_EQ(find_sub(desc_of(34, 0, 0, 500, 3), full), 2 * 8169 + 499);
    EXPECT_EQ(find_sub(desc_of(34, 0, 0, 501, 3), full), -1);
    EXPECT_EQ(VYNconfig_iface_desc_to_tunnel_sub(nullptr, full.bytes.data()), -1);
    EXPECT_EQ(VYNconfig_iface_desc_to_tunnel_sub(&a, nullptr), -1);
    // Only the two null pointers log; the searches that found nothing returned -1 silently.
    EXPECT_EQ(log.texts(), (strings{check_line("VYNconfig_iface_desc_to_tunnel_sub", "PTR_IS_NULL: desc"),
                                    check_line("VYNconfig_iface_desc_to_tunnel_sub", "PTR_IS_NULL: subs")}));
}
