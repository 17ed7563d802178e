// Interface indexes: both directions over every range, the edges of the
// plan, names and paths of an ifindex, and the display tables.
#include "capture.hpp"
#include "support/iface_descs.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include "lh.h"

#include <cstring>
#include <string>
#include <vector>

using vyn::test::desc_of;
using vyn::test::log_capture;
using vyn::test::same;
using strings = std::vector<std::string>;

namespace {

// Converts interface descriptors to ifindexes and back, and compares the results with a numbering
// plan written out here as tables. For each range the helpers read an ifindex into a descriptor,
// convert it again and ask whether it is valid, or expect all of that to be refused. Whether a
// number should be accepted depends on the port counts of the running board, so the table-driven
// tests ask for those first. Tests with literal port numbers use a fixture that skips other
// boards. Output variables start from a recognisable value such as this one, so a refused call
// that still writes to them is noticed.
constexpr std::uint32_t unchanged = 0xdeadbeef;

// Builds the form with ":N" after the function name. Messages printed without that part, such as
// those of VYNconfig_iface_desc_number_is_valid, are spelled out in full where they are expected.
std::string error_line(const std::string &func, const std::string &text)
{
    return "%VYN_CONFIG-E-ERR: <" + func + ":N> " + text;
}

// The log shows the ifindex as a signed number, so a lookup of 0xffffffff is expected as
// no_range_line(-1).
std::string no_range_line(long long ifindex)
{
    return error_line("VYNconfig_iface_ifindex_to_desc",
                      "VYNconfig_iface_type_and_ifindex_range_get_by_ifindex failed for " + std::to_string(ifindex));
}

std::string shown(const iface_desc &d)
{
    // The result of the call below is ignored; if it writes nothing, the failure message still has
    // "?" to show.
    char text[VYN_IFACE_DISPLAY_NAME_SIZE] = "?";
    VYNconfig_iface_stringize_desc(&d, 1, text, sizeof text);
    return text;
}

// The board's count of a port kind (0 gigabit ... 7 host ports); a kind of
// -1 has no board bound.
std::uint32_t board_count(int kind)
{
    std::uint32_t max[VYN_BOARD_PORT_KINDS] = {};
    EXPECT_EQ(VYNinterfaces_ports_max_get(max), 0);
    // UINT32_MAX makes every "number <= board_count(kind)" comparison true for kinds that no port
    // count limits.
    return kind < 0 ? UINT32_MAX : max[kind];
}

// Compares only the gigabit, ten-gigabit and host port counts, which match the plan's ranges 1 to
// 4, 49 to 56 and 801 to 805.
bool plan_board()
{
    return board_count(0) == 4 && board_count(1) == 8 && board_count(7) == 5;
}

// Reads ifindex back, expecting the interface want, and converts it again.
void expect_round_trip(std::uint32_t ifindex, const iface_desc &want)
{
    // Starts as a serial interface with odd numbers, so a call that reports success without
    // filling the descriptor fails the comparison.
    iface_desc d = desc_of(IFACE_TYPE_SERIAL, 9, 9, 9);
    // ASSERT returns from this helper only. The remaining checks for this ifindex are skipped, but
    // the calling test goes on with its next one.
    ASSERT_EQ(VYNconfig_iface_ifindex_to_desc(ifindex, &d), 0) << ifindex;
    EXPECT_TRUE(same(d, want)) << ifindex << ": " << shown(d) << " is not " << shown(want);
    std::uint32_t back = unchanged;
    EXPECT_EQ(VYNconfig_iface_desc_to_ifindex(&d, &back), 0) << shown(d);
    EXPECT_EQ(back, ifindex) << shown(d);
    EXPECT_EQ(VYNconfig_iface_ifindex_is_valid(static_cast<int32_t>(ifindex)), 1) << ifindex;
}

// Expects ifindex to read back to nothing, desc left unset.
void expect_no_interface(std::uint32_t ifindex)
{
    // Starts as a real type, so the unset descriptor expected below must have been written by the
    // failing call itself.
    iface_desc d = desc_of(IFACE_TYPE_SERIAL, 9, 9, 9);
    EXPECT_EQ(VYNconfig_iface_ifindex_to_desc(ifindex, &d), -1) << ifindex;
    EXPECT_TRUE(same(d, iface_desc_make(IFACE_TYPE_UNSET))) << ifindex;
    // The validity check takes a signed number, so values above 0x7fffffff arrive negative:
    // 0xffffffff is asked as -1.
    EXPECT_EQ(VYNconfig_iface_ifindex_is_valid(static_cast<int32_t>(ifindex)), 0) << ifindex;
}

// The plan's ranges. kind: the board count that bounds the number (-1
// none); never: the type is refused on every board.
struct plain_row {
    int type;
    // Both ends belong to the range. An empty range has last one below first, as in 100 and 99.
    std::uint32_t first, last;
    int kind;
    bool never;
};

// clang-format off
const plain_row plain_rows[] = {
    {IFACE_TYPE_PORT_GIG, 1, 4, 0, false},          {IFACE_TYPE_PORT_TEN, 49, 56, 1, false},
    {IFACE_TYPE_PORT_TWE, 100, 99, 2, false},       {IFACE_TYPE_PORT_FO, 149, 148, 3, false},
    {IFACE_TYPE_PORT_HU, 198, 197, 5, false},       {IFACE_TYPE_PORT_OOB, 247, 246, 6, false},
    {IFACE_TYPE_PORT_FI, 790, 789, 4, false},       {IFACE_TYPE_HOST_PORT, 801, 805, 7, false},
    {IFACE_TYPE_HOST_CHANNEL, 901, 900, -1, true},  {IFACE_TYPE_PORT_CHANNEL, 1001, 1012, -1, false},
    {IFACE_TYPE_VTI, 9001, 9500, -1, false},        {IFACE_TYPE_LOOPBACK, 13001, 13032, -1, false},
    {IFACE_TYPE_L2TPV3, 14001, 14500, -1, false},   {IFACE_TYPE_L2TP, 14901, 14910, -1, false},
    {IFACE_TYPE_IP4IP4, 18001, 18500, -1, false},   {IFACE_TYPE_LT, 19001, 19128, -1, false},
    {IFACE_TYPE_BRIDGE, 20001, 20500, -1, false},   {IFACE_TYPE_SERVICE_PORT, 20551, 20551, -1, false},
    {IFACE_TYPE_VOICE_PORT, 20601, 20608, -1, true}, {IFACE_TYPE_MULTILINK, 22001, 22004, -1, false},
    {IFACE_TYPE_SERIAL, 23001, 23000, -1, true},    {IFACE_TYPE_MODEM, 24001, 24010, -1, false},
    {IFACE_TYPE_PPTP, 25001, 25010, -1, false},     {IFACE_TYPE_PPPOE, 26001, 26010, -1, false},
    {IFACE_TYPE_OPENVPN, 27001, 27010, -1, false},  {IFACE_TYPE_GRE, 28001, 31200, -1, false},
    {IFACE_TYPE_WIREGUARD, 40001, 40016, -1, false}, {IFACE_TYPE_SOFTGRE, 2000000001, 2000008169, -1, false},
};
// clang-format on

// Sub-interface and QinQ types with the parents before theirs and their
// own parent count.
struct on_parents {
    int type;
    // Both values count parent interfaces, not ifindexes. The test multiplies them by the number
    // of VLAN ids, or of VLAN id pairs, that each parent takes.
    std::uint32_t offset, parents;
    int kind;
};

// Each offset is the sum of the parent counts before it: 4 gigabit, then 4 + 8 = 12, unchanged
// through the empty types, 12 + 12 = 24 after the trunks and 24 + 8169 = 8193 for gre. With its
// 3200 that makes 11393 parents, so the shared range ends at 100000 + 11393 * 4094 = 46742942.
const on_parents sub_types[] = {
    {IFACE_TYPE_PORT_GIG_SUB, 0, 4, 0},     {IFACE_TYPE_PORT_TEN_SUB, 4, 8, 1},    {IFACE_TYPE_PORT_TWE_SUB, 12, 0, 2},
    {IFACE_TYPE_PORT_FO_SUB, 12, 0, 3},     {IFACE_TYPE_PORT_FI_SUB, 12, 0, 4},    {IFACE_TYPE_PORT_HU_SUB, 12, 0, 5},
    {IFACE_TYPE_PORT_OOB_SUB, 12, 0, 6},    {IFACE_TYPE_TRUNK_SUB, 12, 12, -1},    {IFACE_TYPE_SOFTGRE_SUB, 24, 8169, -1},
    {IFACE_TYPE_GRE_SUB, 8193, 3200, -1},
};
// The same running sum, but only ports and trunks take part: 24 parents, ending at 50000000 + 24 *
// 16760836 = 452260064.
const on_parents qinq_types[] = {
    {IFACE_TYPE_PORT_GIG_QINQ, 0, 4, 0},  {IFACE_TYPE_PORT_TEN_QINQ, 4, 8, 1}, {IFACE_TYPE_PORT_TWE_QINQ, 12, 0, 2},
    {IFACE_TYPE_PORT_FO_QINQ, 12, 0, 3},  {IFACE_TYPE_PORT_FI_QINQ, 12, 0, 4}, {IFACE_TYPE_PORT_HU_QINQ, 12, 0, 5},
    {IFACE_TYPE_PORT_OOB_QINQ, 12, 0, 6}, {IFACE_TYPE_TRUNK_QINQ, 12, 12, -1},
};

// Trunks are ruled out separately, so they count as having no unit whatever the unit and slot
// check says of them.
bool has_unit(int type)
{
    iface_desc d = iface_desc_make(type);
    return VYNconfig_iface_desc_is_unit_slot(&d) && !VYNconfig_iface_desc_is_trunk_any(&d);
}

// An ifindex carries no unit, so reading one back fills in the unit of the running device.
// Expected descriptors pass through here to get that same unit; types without one are returned as
// they came.
iface_desc local(iface_desc d)
{
    if (has_unit(d.type))
        d.unit = static_cast<unsigned char>(lh_unit_id_get());
    return d;
}

} // namespace

TEST(ifindex, every_plain_row_at_both_ends_and_just_outside)
{
    log_capture log;
    for (const plain_row &r : plain_rows) {
        // An empty range must be skipped after checking its first value: the count below would
        // come out as 0 and no interface number could be tested.
        if (r.last < r.first) {
            expect_no_interface(r.first);
            continue;
        }
        const std::uint32_t count = r.last - r.first + 1;
        for (std::uint32_t number : {1u, count}) {
            const iface_desc want = local(desc_of(r.type, 0, 0, number));
            // A number inside the range is still refused if the type is never allowed or the board
            // has fewer ports. Voice ports are the refused type that gets this far, since the
            // other two have empty ranges.
            if (!r.never && number <= board_count(r.kind))
                expect_round_trip(r.first + number - 1, want);
            else
                expect_no_interface(r.first + number - 1);
        }
    }
    // These values lie in gaps, mostly right beside a range: 5 follows the gigabit ports, 46742943
    // the last sub-interface and 452260065 the last QinQ interface. The final two are the largest
    // signed value and the one that reads as -1.
    for (std::uint32_t outside : {0u, 5u, 48u, 57u, 99u, 1000u, 1013u, 8999u, 9501u, 46742943u, 49999999u,
                                  452260065u, 2000000000u, 2000008170u, 0x7fffffffu, 0xffffffffu})
        expect_no_interface(outside);
}

TEST(ifindex, vlans_follow_their_vid_and_e1_lines_their_slot)
{
    log_capture log;
    // A VLAN's ifindex is 1998 plus its id, so 1, 100 and 4094 give 1999, 2098 and 6092. The id is
    // the only field that varies; unit, slot and number stay 0.
    expect_round_trip(1999, desc_of(IFACE_TYPE_VLAN, 0, 0, 0, 1));
    expect_round_trip(2098, desc_of(IFACE_TYPE_VLAN, 0, 0, 0, 100));
    expect_round_trip(6092, desc_of(IFACE_TYPE_VLAN, 0, 0, 0, 4094));
    expect_no_interface(1998);
    expect_no_interface(6093);
    // For E1 lines the slot is added to 21000 and the number stays 1, so slot 12 gives 21012.
    expect_round_trip(21000, local(desc_of(IFACE_TYPE_E1_LINK, 0, 0, 1)));
    expect_round_trip(21012, local(desc_of(IFACE_TYPE_E1_LINK, 0, 12, 1)));
    expect_no_interface(21013);
    // Exactly one line per refused ifindex: the round trips log nothing, and neither does the
    // validity check that follows each refusal.
    EXPECT_EQ(log.texts(), (strings{no_range_line(1998), no_range_line(6093), no_range_line(21013)}));
}

TEST(ifindex, first_and_last_of_every_sub_interface_and_qinq_type)
{
    log_capture log;
    for (const on_parents &t : sub_types) {
        // A type without parents owns no ifindex. Its computed first value would be that of the
        // next type that has parents, for example 149129, which belongs to the trunks.
        if (t.parents == 0)
            continue;
        // Each parent takes 4094 consecutive values, one per VLAN id. Ten-gigabit starts after 4
        // gigabit parents, at 100001 + 4 * 4094 = 116377, and its 8 parents end at 149128.
        const std::uint32_t first = 100001 + t.offset * 4094;
        const std::uint32_t last = first + t.parents * 4094 - 1;
        if (board_count(t.kind) >= 1)
            expect_round_trip(first, local(desc_of(t.type, 0, 0, 1, 1)));
        else
            expect_no_interface(first);
        // The plan may give a type more parents than the board has ports. The last value is then
        // inside the range but names a missing port, so it must not read back.
        if (t.parents <= board_count(t.kind))
            expect_round_trip(last, local(desc_of(t.type, 0, 0, t.parents, 4094)));
        else
            expect_no_interface(last);
    }
    for (const on_parents &t : qinq_types) {
        if (t.parents == 0)
            continue;
        // A QinQ parent takes 4094 * 4094 = 16760836 values, one per pair of VLAN ids. Ten-gigabit
        // therefore starts at 50000001 + 4 * 16760836 = 117043345.
        const std::uint32_t first = 50000001 + t.offset * 16760836;
        const std::uint32_t last = first + t.parents * 16760836 - 1;
        if (board_count(t.kind) >= 1) {
            expect_round_trip(first, local(desc_of(t.type, 0, 0, 1, 1, 1)));
            // The second VLAN id counts fastest, so raising the first from 1 to 2 moves the
            // ifindex by 4094.
            expect_round_trip(first + 4094, local(desc_of(t.type, 0, 0, 1, 2, 1)));
        } else {
            expect_no_interface(first);
        }
        if (t.parents <= board_count(t.kind))
            expect_round_trip(last, local(desc_of(t.type, 0, 0, t.parents, 4094, 4094)));
        else
            expect_no_interface(last);
    }
}

// Tests on this fixture use literal ports and messages that hold only for these port counts.
// Skipping in SetUp keeps the test body from running on another board.
class ifindex_plan_board : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!plan_board())
            GTEST_SKIP() << "needs the 4 gigabit, 8 ten-gigabit, 5 host port board";
    }
};

TEST_F(ifindex_plan_board, known_interfaces)
{
    const struct {
        iface_desc desc;
        std::uint32_t ifindex;
    } cases[] = {
        {desc_of(IFACE_TYPE_PORT_GIG, 1, 0, 1), 1},
        {desc_of(IFACE_TYPE_PORT_GIG, 1, 0, 3), 3},
        {desc_of(IFACE_TYPE_PORT_TEN, 1, 0, 1), 49},
        {desc_of(IFACE_TYPE_PORT_CHANNEL, 0, 0, 1), 1001},
        {desc_of(IFACE_TYPE_LOOPBACK, 0, 0, 1), 13001},
        {desc_of(IFACE_TYPE_PORT_GIG_SUB, 1, 0, 1, 100), 100100},
        {desc_of(IFACE_TYPE_PORT_TEN_SUB, 1, 0, 1, 1), 116377},
        {desc_of(IFACE_TYPE_PORT_GIG_QINQ, 1, 0, 1, 1, 1), 50000001},
        {desc_of(IFACE_TYPE_PORT_GIG_QINQ, 1, 0, 1, 1, 2), 50000002},
        {desc_of(IFACE_TYPE_PORT_GIG_QINQ, 1, 0, 1, 2, 1), 50004095},
        {desc_of(IFACE_TYPE_SOFTGRE_SUB, 0, 0, 1, 1), 100001 + 24 * 4094},
        {desc_of(IFACE_TYPE_GRE_SUB, 0, 0, 3200, 4094), 46742942},
        {desc_of(IFACE_TYPE_SOFTGRE, 0, 0, 8169), 2000008169},
    };
    log_capture log;
    for (const auto &c : cases) {
        std::uint32_t ifindex = unchanged;
        EXPECT_EQ(VYNconfig_iface_desc_to_ifindex(&c.desc, &ifindex), 0) << shown(c.desc);
        EXPECT_EQ(ifindex, c.ifindex) << shown(c.desc);
        // The table names unit 1 where a type has a unit, but the descriptor read back holds the
        // running unit, hence the adjustment.
        expect_round_trip(c.ifindex, local(c.desc));
    }
    // The unit takes no part in the number.
    const iface_desc on_unit_3 = desc_of(IFACE_TYPE_PORT_GIG_SUB, 3, 0, 1, 100);
    // Only this direction is checked: reading 100100 back gives the running unit, not the one put
    // in here.
    std::uint32_t ifindex = unchanged;
    EXPECT_EQ(VYNconfig_iface_desc_to_ifindex(&on_unit_3, &ifindex), 0);
    EXPECT_EQ(ifindex, 100100u);
    EXPECT_EQ(log.texts(), strings{});
}

TEST_F(ifindex_plan_board, refusals_and_their_lines)
{
    // One case per reason for refusal: a unit out of range, a fifth port where the board has four,
    // and a pseudowire, a type with no ifindex range at all. Each must log one line and leave the
    // output as it was.
    const iface_desc bad_unit = desc_of(IFACE_TYPE_PORT_GIG, 5, 0, 1);
    const iface_desc beyond = desc_of(IFACE_TYPE_PORT_GIG, 1, 0, 5);
    const iface_desc pw = vyn::test::pw_of(IFACE_TYPE_PW, 7, 0x0a000001);
    const struct {
        iface_desc desc;
        std::string line;
    } cases[] = {
        {bad_unit, "invalid desc: 'gigabitethernet 5/0/1' (invalid unit: 5)"},
        {beyond, "invalid desc: 'gigabitethernet 1/0/5' (invalid number: 5)"},
        {pw, "VYNconfig_iface_ifindex_range_get failed for 'pseudowire 7_10.0.0.1'"},
    };
    for (const auto &c : cases) {
        log_capture log;
        std::uint32_t ifindex = unchanged;
        EXPECT_EQ(VYNconfig_iface_desc_to_ifindex(&c.desc, &ifindex), -1);
        EXPECT_EQ(ifindex, unchanged);
        EXPECT_EQ(log.texts(), strings{error_line("VYNconfig_iface_desc_to_ifindex", c.line)});
    }

    log_capture log;
    iface_desc d;
    EXPECT_EQ(VYNconfig_iface_ifindex_to_desc(99, &d), -1);
    EXPECT_EQ(VYNconfig_iface_ifindex_to_desc(0xffffffffu, &d), -1);
    // 20601 does lie in a range, that of the voice ports, so the lookup succeeds and the number
    // check refuses it afterwards. That path logs two lines, where an ifindex in no range logs
    // one.
    EXPECT_EQ(VYNconfig_iface_ifindex_to_desc(20601, &d), -1);
    EXPECT_EQ(log.texts(), (strings{no_range_line(99), no_range_line(-1),
                                    "%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_number_is_valid> invalid iface type: 47",
                                    error_line("VYNconfig_iface_ifindex_to_desc",
                                               "invalid desc: 'voice-port 1' (invalid number: 1)")}));
    // The validity check answers bad values with 0 and no log line, unlike the conversion, so
    // callers can probe with it.
    log.clear();
    EXPECT_EQ(VYNconfig_iface_ifindex_is_valid(0), 0);
    EXPECT_EQ(VYNconfig_iface_ifindex_is_valid(-1), 0);
    EXPECT_EQ(VYNconfig_iface_ifindex_is_valid(99), 0);
    EXPECT_EQ(VYNconfig_iface_ifindex_is_valid(2000008170), 0);
    EXPECT_EQ(VYNconfig_iface_ifindex_is_valid(2000008169), 1);
    EXPECT_EQ(log.texts(), strings{});
    // With both arguments null only desc is reported, so it is checked first.
    EXPECT_EQ(VYNconfig_iface_desc_to_ifindex(nullptr, nullptr), -1);
    EXPECT_EQ(VYNconfig_iface_ifindex_to_desc(1, nullptr), -1);
    EXPECT_EQ(log.texts(), (strings{"<vyn_test(4242):VYNconfig_iface_desc_to_ifindex:N> PTR_IS_NULL: desc",
                                    "<vyn_test(4242):VYNconfig_iface_ifindex_to_desc:N> PTR_IS_NULL: desc"}));
}

TEST(ifindex, ports_the_board_has_beyond_the_plan)
{
    // A kind whose range is empty still numbers from its first value, and
    // nothing reads those numbers back.
    const struct {
        int type, kind;
        std::uint32_t first;
    } kinds[] = {{IFACE_TYPE_PORT_TWE, 2, 100}, {IFACE_TYPE_PORT_HU, 5, 198}, {IFACE_TYPE_PORT_OOB, 6, 247},
                 {IFACE_TYPE_PORT_GIG, 0, 1}};
    log_capture log;
    for (const auto &k : kinds) {
        const std::uint32_t n = board_count(k.kind);
        if (n == 0)
            continue;
        // The highest port of the kind. With two 25G ports, for example, it is number 2 and gets
        // 100 + 2 - 1 = 101, although the plan's range for that kind is empty.
        const iface_desc last = desc_of(k.type, 1, 0, n);
        std::uint32_t ifindex = unchanged;
        EXPECT_EQ(VYNconfig_iface_desc_to_ifindex(&last, &ifindex), 0) << shown(last);
        EXPECT_EQ(ifindex, k.first + n - 1) << shown(last);
        // Gigabit ports up to number 4 lie inside the range 1 to 4 and do read back, so they are
        // left out of this check.
        if (k.type != IFACE_TYPE_PORT_GIG || n > 4)
            expect_no_interface(ifindex);
    }
}

TEST(ifindex, range_of_an_ifindex)
{
    // The sub-interface types share one range, as do the QinQ types. The returned type is exact,
    // while first and last are the ends of the whole shared range: 116377 gives type 12 but still
    // 100001 to 46742942. The voice port entry shows that this lookup does not ask whether a type
    // is allowed.
    const struct {
        int32_t ifindex;
        int type;
        std::uint32_t first, last;
    } cases[] = {
        {1, 0, 1, 4},
        {1012, 9, 1001, 1012},
        {100100, 11, 100001, 46742942},
        {116377, 12, 100001, 46742942},
        {100001 + 12 * 4094, 18, 100001, 46742942}, // the empty 25G..oob types take nothing
        {100001 + 24 * 4094 - 1, 18, 100001, 46742942},
        {100001 + 24 * 4094, 19, 100001, 46742942},
        {46742942, 20, 100001, 46742942},
        {50000001 + 4 * 16760836, 22, 50000001, 452260064},
        {452260064, 28, 50000001, 452260064},
        {2000008169, 34, 2000000001, 2000008169},
        {20601, 47, 20601, 20608},
    };
    log_capture log;
    for (const auto &c : cases) {
        uint8_t type = 0xee;
        uint32_t range[2] = {unchanged, unchanged};
        EXPECT_EQ(VYNconfig_iface_type_and_ifindex_range_get_by_ifindex(c.ifindex, &type, range), 0) << c.ifindex;
        EXPECT_EQ(type, c.type) << c.ifindex;
        EXPECT_EQ(range[0], c.first) << c.ifindex;
        EXPECT_EQ(range[1], c.last) << c.ifindex;
    }
    // On failure neither the type nor the range may be written. The lookup is also silent; the
    // "failed for" line seen in other tests comes from VYNconfig_iface_ifindex_to_desc.
    for (int32_t none : {0, -1, 99, 2000008170, INT32_MAX, INT32_MIN}) {
        uint8_t type = 0xee;
        uint32_t range[2] = {unchanged, unchanged};
        EXPECT_EQ(VYNconfig_iface_type_and_ifindex_range_get_by_ifindex(none, &type, range), -1) << none;
        EXPECT_EQ(type, 0xee);
        EXPECT_EQ(range[0], unchanged);
    }
    EXPECT_EQ(log.texts(), strings{});
}

TEST_F(ifindex_plan_board, names_and_paths_of_an_ifindex)
{
    char text[64];
    log_capture log;
    EXPECT_EQ(VYNconfig_iface_ifindex_to_desc_str(116377, text, 48), 0);
    EXPECT_STREQ(text, "tengigabitethernet 1/0/1.1");
    EXPECT_EQ(VYNconfig_iface_ifindex_to_reflection_path(1001, text, sizeof text), 0);
    EXPECT_STREQ(text, "interfaces|trunks|port-channel 1");
    EXPECT_EQ(log.texts(), strings{});

    // 48 bytes is the smallest size accepted. With 47 the call is refused for its size alone,
    // although ifindex 1 is valid and its name would be far shorter.
    EXPECT_EQ(VYNconfig_iface_ifindex_to_desc_str(1, text, 47), -1);
    EXPECT_EQ(VYNconfig_iface_ifindex_to_desc_str(99, text, sizeof text), -1);
    // 1999 is VLAN 1, which converts to a descriptor but has no reflection path, so both the inner
    // function and its caller log a line.
    EXPECT_EQ(VYNconfig_iface_ifindex_to_reflection_path(1999, text, sizeof text), -1);
    EXPECT_EQ(log.texts(),
              (strings{error_line("VYNconfig_iface_ifindex_to_desc_str", "invalid size (47 < 48)"), no_range_line(99),
                       error_line("VYNconfig_iface_ifindex_to_desc_str", "VYNconfig_iface_ifindex_to_desc failed"),
                       "%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_to_reflection_path> unsupported type: 10",
                       error_line("VYNconfig_iface_ifindex_to_reflection_path",
                                  "VYNconfig_iface_desc_to_reflection_path failed")}));
}

TEST_F(ifindex_plan_board, interface_names_to_ifindex)
{
    // Long and short words work, with or without a space. In the underscore form the slot is left
    // out and the VLAN id is hexadecimal: "te1_8.ffe" is port 8 with VLAN 0xffe = 4094, giving
    // parent offset 4 + 7 = 11 and a final 4093.
    const struct {
        const char *name;
        std::uint32_t ifindex;
    } cases[] = {
        {"gigabitethernet 1/0/3", 3},
        {"gi1/0/3.100", 100001 + 2 * 4094 + 99},
        {"po2", 1002},
        {"vlan 10", 2008},
        {"gi1_3", 3},
        {"te1_8.ffe", 100001 + 11 * 4094 + 4093},
    };
    log_capture log;
    for (const auto &c : cases) {
        std::uint32_t ifindex = unchanged;
        EXPECT_EQ(VYNconfig_iface_ifname_to_ifindex(c.name, &ifindex), 0) << c.name;
        EXPECT_EQ(ifindex, c.ifindex) << c.name;
    }
    EXPECT_EQ(log.texts(), strings{});
    std::uint32_t ifindex = unchanged;
    EXPECT_EQ(VYNconfig_iface_ifname_to_ifindex("nonsense", &ifindex), -1);
    // This name parses, so the refusal comes from the conversion to an ifindex, and the name
    // function adds no line of its own.
    EXPECT_EQ(VYNconfig_iface_ifname_to_ifindex("gi1/0/9", &ifindex), -1);
    EXPECT_EQ(ifindex, unchanged);
    EXPECT_EQ(log.texts(), (strings{error_line("VYNconfig_iface_ifname_to_ifindex",
                                               "VYNconfig_ifname_parse_desc_try failed for 'nonsense'"),
                                    error_line("VYNconfig_iface_desc_to_ifindex",
                                               "invalid desc: 'gigabitethernet 1/0/9' (invalid number: 9)")}));
}

TEST(ifindex_tables, exported_offsets_and_first_ifindexes)
{
    const uint32_t subs[10] = {0, 4, 12, 12, 12, 12, 12, 12, 24, 8193};
    const uint8_t qinqs[8] = {21, 22, 23, 24, 25, 26, 27, 28};
    // Eight values are listed and the language sets the other eleven to 0. The comparison covers
    // all 19, so those entries of the exported table must be 0 too.
    const uint32_t qinqs_offsets[19] = {0, 4, 12, 12, 12, 12, 12, 12};
    EXPECT_EQ(std::memcmp(_iface_types_subs_offsets, subs, sizeof subs), 0);
    EXPECT_EQ(std::memcmp(_iface_types_qinqs, qinqs, sizeof qinqs), 0);
    EXPECT_EQ(std::memcmp(_iface_types_qinqs_offsets, qinqs_offsets, sizeof qinqs_offsets), 0);
    EXPECT_EQ(VYNconfig_ifindex_subs_min_get(), 100001u);
    EXPECT_EQ(VYNconfig_ifindex_qinqs_min_get(), 50000001u);
}

TEST(ifindex_tables, ranges_display_table)
{
    log_capture log;
    const ifindex_range_row *rows = nullptr;
    uint32_t n = 0;
    ASSERT_EQ(VYNconfig_ifindex_ranges_table_get(&rows, &n), 0);
    // 32 ranges less the 3 of system types, the two shared ones split in 10 and 8.
    ASSERT_EQ(n, 45u);
    std::vector<int> types;
    for (uint32_t i = 0; i < n; ++i) {
        types.push_back(rows[i].type);
        EXPECT_EQ(rows[i].allowed, static_cast<uint32_t>(VYNconfig_iface_type_is_allowed(rows[i].type)));
    }
    // Rows follow the order of the ifindex ranges, not of the type numbers: type 4 comes after 5
    // and 6 because its range starts at 790. System types 7, 8 and 10 are absent, while empty
    // ranges keep their rows.
    EXPECT_EQ(types, (std::vector<int>{0,  1,  2,  3,  5,  6,  4,  9,  29, 30, 32, 31, 35, 36, 41,
                                       42, 47, 43, 44, 45, 48, 37, 38, 39, 33, 40, 11, 12, 13, 14,
                                       15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 34}));
    const auto expect_row = [&](uint32_t at, uint32_t first, uint32_t last) {
        EXPECT_EQ(rows[at].first, first) << at;
        EXPECT_EQ(rows[at].last, last) << at;
    };
    expect_row(0, 1, 4);
    expect_row(2, 100, 99);
    expect_row(26, 100001, 116376);
    expect_row(27, 116377, 149128);
    // An empty type shows the start it would have and an end one below it. The trunks in row 33
    // therefore start at the same 149129.
    expect_row(28, 149129, 149128); // no 25G parents
    expect_row(33, 149129, 198256);
    expect_row(35, 33642143, 46742942);
    expect_row(37, 117043345, 251130032);
    expect_row(43, 251130033, 452260064);
    expect_row(44, 2000000001, 2000008169);

    const ifindex_range_row *again = nullptr;
    ASSERT_EQ(VYNconfig_ifindex_ranges_table_get(&again, &n), 0);
    // A second call hands out the same array instead of building another, so callers must not free
    // it.
    EXPECT_EQ(again, rows);
    log.clear();
    EXPECT_EQ(VYNconfig_ifindex_ranges_table_get(nullptr, &n), -1);
    EXPECT_EQ(VYNconfig_ifindex_ranges_table_get(&again, nullptr), -1);
    EXPECT_EQ(log.texts(), (strings{"<vyn_test(4242):VYNconfig_ifindex_ranges_table_get:N> PTR_IS_NULL: table",
                                    "<vyn_test(4242):VYNconfig_ifindex_ranges_table_get:N> PTR_IS_NULL: row_num"}));
}

TEST(ifindex_tables, offsets_display_table)
{
    log_capture log;
    const ifindex_offsets_row *rows = nullptr;
    uint32_t n = 0;
    ASSERT_EQ(VYNconfig_ifindex_offsets_table_get(&rows, &n), 0);
    ASSERT_EQ(n, 10u);
    const uint32_t offsets[10] = {0, 4, 12, 12, 12, 12, 12, 12, 24, 8193};
    for (uint32_t i = 0; i < n; ++i) {
        EXPECT_EQ(rows[i].sub_type, static_cast<int>(11 + i));
        EXPECT_EQ(rows[i].sub_offset, offsets[i]);
        // The last two rows, types 19 and 20, have no QinQ counterpart and show -1 with offset 0.
        // For the first eight both offsets agree, because the same parents precede them in either
        // range.
        EXPECT_EQ(rows[i].qinq_type, i < 8 ? static_cast<int>(21 + i) : -1);
        EXPECT_EQ(rows[i].qinq_offset, i < 8 ? offsets[i] : 0u);
    }
    EXPECT_EQ(log.texts(), strings{});
    EXPECT_EQ(VYNconfig_ifindex_offsets_table_get(&rows, nullptr), -1);
    EXPECT_EQ(log.texts(), strings{"<vyn_test(4242):VYNconfig_ifindex_offsets_table_get:N> PTR_IS_NULL: row_num"});
}
