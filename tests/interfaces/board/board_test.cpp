// The board port plan, as seen on the board named by VYN_BOARD_FAMILY (and
// VYN_HW_VERSION). The plan is built once per process, so ctest runs this
// program once per board; the first call's lines are recorded before any
// test runs.
#include "capture.hpp"
#include "support/iface_descs.hpp"

#include "factory_settings.h"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <net/if.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using vyn::test::log_capture;
using vyn::test::same;
using strings = std::vector<std::string>;
using maxima = std::array<uint32_t, VYN_BOARD_PORT_KINDS>;

// The order matters three times over: a value indexes the maxima, indexes kernel_kinds up to oob,
// and is passed to port() as the descriptor's type. Loops rely on it as well: gig to hu are the
// ports that have positions in the fibre ranges, and host and serial come last.
enum kind { gig, ten, twe, fo, fi, hu, oob, host, serial };

// Families with the same port counts share a row. The combination ports are included in the
// gigabit maximum and not added to it: family 19 has 8 gigabit ports, 4 of which are combination
// ports.
struct board_row {
    std::vector<int> families;
    maxima max;
    uint32_t combos;
};

// The board documentation's port counts (oob of 32 and 35 set apart).
const board_row boards[] = {
    {{0, 5, 6, 8}, {6, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
    {{1, 3}, {8, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
    {{19}, {8, 0, 0, 0, 0, 0, 0, 0, 0}, 4},
    {{2, 4}, {9, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
    {{7}, {10, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
    {{9}, {3, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
    {{10}, {4, 0, 0, 0, 0, 0, 0, 0, 0}, 2},
    {{16}, {4, 0, 0, 0, 0, 0, 0, 0, 0}, 4},
    {{11}, {12, 0, 0, 0, 0, 0, 0, 0, 3}, 0},
    {{12, 14}, {4, 2, 0, 0, 0, 0, 0, 0, 0}, 0},
    {{13}, {14, 2, 0, 0, 0, 0, 0, 0, 3}, 0},
    {{22}, {24, 2, 0, 0, 0, 0, 0, 2, 0}, 0},
    {{25}, {16, 8, 0, 0, 0, 0, 0, 1, 0}, 4},
    {{26, 27}, {8, 4, 0, 0, 0, 0, 0, 1, 0}, 4},
    {{28}, {8, 4, 0, 2, 0, 0, 0, 1, 0}, 4},
    {{29}, {4, 8, 0, 0, 0, 0, 0, 5, 0}, 4},
    {{30}, {8, 8, 0, 0, 0, 0, 0, 0, 0}, 0},
    {{31, 34}, {8, 4, 0, 0, 0, 0, 0, 0, 0}, 8},
    {{32, 35}, {0, 0, 12, 0, 0, 0, 0, 0, 0}, 0},
    {{33}, {0, 8, 4, 0, 0, 0, 1, 0, 0}, 0},
    {{36, 37, 39, 40}, {8, 0, 4, 0, 0, 0, 0, 0, 0}, 8},
    {{38}, {0, 0, 4, 0, 0, 4, 1, 0, 0}, 0},
    {{41}, {24, 24, 0, 24, 0, 0, 0, 0, 0}, 0},
    {{42, 43, 44}, {4, 2, 0, 0, 0, 0, 0, 0, 0}, 0},
};

// Indexed by kind, and ends at oob: there is no name for host or serial, so name_of must not be
// asked for one.
const char *const kernel_kinds[] = {"gi", "te", "twe", "fo", "fi", "hu", "oob"};

// Reads one dot-separated number of a variable: for "1.2", field 0 is 1 and field 1 is 2. An unset
// variable, a missing field or a field that does not start with a number gives -1, which matches
// no family in the table.
int env_int(const char *name, std::size_t field = 0)
{
    const char *v = std::getenv(name);
    if (v == nullptr)
        return -1;
    std::string_view s{v};
    for (; field > 0; --field) {
        const auto dot = s.find('.');
        if (dot == std::string_view::npos)
            return -1;
        s.remove_prefix(dot + 1);
    }
    // from_chars stops at the first character that is not a digit, so a following ".2" does no
    // harm, and it leaves n alone when it finds no number.
    int n = -1;
    std::from_chars(s.data(), s.data() + s.size(), n);
    return n;
}

// What this run's board should look like.
struct expectation {
    // Set before the constructor body runs, which looks up the row by it.
    int family = env_int("VYN_BOARD_FAMILY");
    const board_row *row = nullptr;
    maxima max{};
    bool factory_ok = false;
    bool kernel_ports = false; // family 41: its ports exist as kernel interfaces
    bool plan = false;         // the plan can be built
    strings build_lines;       // lines of the first call

    // Works out what the library should find from the environment, the table above and the kernel.
    // Each step needs the one before: the row gives the maxima, the maxima give the kernel names
    // to look for, and all of them decide whether a plan is possible.
    expectation()
    {
        for (const board_row &r : boards)
            if (std::count(r.families.begin(), r.families.end(), family))
                row = &r;
        if (row) {
            max = row->max;
            // The out-of-band port of these two families depends on the hardware version: "1.2"
            // has a second number of 2 and gives one port, "1.1" gives none. An unset version
            // reads as -1 and gives none too.
            if (family == 32 || family == 35)
                max[oob] = env_int("VYN_HW_VERSION", 1) >= 2 ? 1 : 0;
        }
        factory_ok = factory_settings_init() == 0;
        kernel_ports = family == 41;
        // Starts true for family 41 alone and turns false at the first missing name, which also
        // ends the search. That board needs 72 interfaces, 24 each of gi, te and fo.
        for (int k = gig; kernel_ports && k <= oob; ++k)
            for (uint32_t n = 1; n <= max[k]; ++n)
                kernel_ports = kernel_ports && if_nametoindex(name_of(k, n).c_str()) != 0;
        plan = factory_ok && row && (family != 41 || kernel_ports);
    }

    // Kernel names of unit 1: gigabit port 3 is "gi1_3".
    static std::string name_of(int k, uint32_t n) { return std::string{kernel_kinds[k]} + "1_" + std::to_string(n); }
};

// Set up before the first test and read by the tests without a null check. It stays null in an
// allocation sweep run, so that run cannot include the tests of this file.
expectation *board;

// A test could not record the first call reliably, since filters and shuffling change which test
// comes first. An environment's SetUp runs ahead of them all.
class record_first_call : public ::testing::Environment {
    void SetUp() override
    {
        if (std::getenv("VYN_TEST_ALLOC_SWEEP") != nullptr)
            return; // the sweep builds the plan itself
        // Built before the capture starts, because its constructor calls factory_settings_init
        // itself and lines from that call are not part of the plan's.
        board = new expectation;
        log_capture log;
        uint32_t m[VYN_BOARD_PORT_KINDS];
        // The first request builds the plan, so the reasons for a failure are logged now. Later
        // calls log just their own line, as the last test shows.
        VYNinterfaces_ports_max_get(m);
        board->build_lines = log.texts();
    }
    void TearDown() override { delete board; }
};
// Registered during static initialisation, before main runs the tests. GoogleTest takes ownership
// of the object and deletes it.
const auto *const env = ::testing::AddGlobalTestEnvironment(new record_first_call);

// Ports are on unit 1 unless told otherwise; the service port is the one that passes 0.
iface_desc port(int type, unsigned number, unsigned unit = 1)
{
    iface_desc d = iface_desc_make(type);
    d.unit = static_cast<unsigned char>(unit);
    d.number = static_cast<uint16_t>(number);
    return d;
}

std::string line(const char *func, const std::string &text)
{
    return std::string{"%INTERFACES-E-ERR: <"} + func + "> " + text;
}

TEST(board_plan, first_call_logs_only_why_the_plan_cannot_be_built)
{
    // Building stops at the first cause, so the causes exclude each other and are tried in the
    // builder's order: settings, board type, kernel ports. In the last case each caller adds a
    // line as the failure passes up, innermost first.
    strings expected;
    if (!board->factory_ok)
        expected = {line("interfaces_map_init", "factory_settings_init failed")};
    else if (!board->row)
        expected = {line("interfaces_map_init", "unsupported board type!")};
    else if (!board->plan)
        expected = {line("get_ifindex_by_ifname", "Cannot get interface index: No such device"),
                    line("interfaces_map_fill_dynamic", "get_ifindex_by_ifname failed"),
                    line("interfaces_map_init", "interfaces_map_fill_dynamic failed")};
    // The public function adds its own line after the builder's, so family 41 without its
    // interfaces logs four lines in all. With a plan nothing is logged.
    if (!board->plan)
        expected.push_back(line("VYNinterfaces_ports_max_get", "Failed interfaces map init"));
    EXPECT_EQ(board->build_lines, expected);
}

TEST(board_plan, maxima_follow_the_family)
{
    if (!board->plan)
        return;
    log_capture log;
    maxima got;
    // No board has a count of 77, so a slot that the call skipped would show, even where the right
    // value is 0.
    got.fill(77);
    ASSERT_EQ(VYNinterfaces_ports_max_get(got.data()), 0);
    EXPECT_EQ(got, board->max) << "family " << board->family;
    // Host ports are left out of the total while serial ports count: family 22 gives 24 + 2 = 26
    // without its 2 host ports, family 13 gives 14 + 2 + 3 = 19.
    uint32_t sum = 0;
    for (int k = gig; k <= serial; ++k)
        sum += k == host ? 0 : board->max[k];
    EXPECT_EQ(VYNinterfaces_ports_max_count_get(), sum);

    EXPECT_EQ(VYNinterfaces_ports_max_get(nullptr), -1);
    EXPECT_EQ(log.texts(), strings{"<vyn_test(4242):VYNinterfaces_ports_max_get:N> PTR_IS_NULL: ports_max"});
}

// Ports of every kind, numbered one past the board's count too.
std::vector<iface_desc> candidate_ports()
{
    std::vector<iface_desc> out;
    // Number 0 is included as well, so both edges of the valid range are crossed. A kind the board
    // lacks still gives 0 and 1, neither of which may be taken for a port.
    for (int k = gig; k <= hu; ++k)
        for (uint32_t n = 0; n <= board->max[k] + 1; ++n)
            out.push_back(port(k, n));
    return out;
}

TEST(board_plan, combination_ports_are_fibre_ports_and_the_counts_agree)
{
    if (!board->plan)
        return;
    uint32_t combos = 0, fibres = 0;
    for (const iface_desc &d : candidate_ports()) {
        const int combo = VYNinterfaces_port_is_combo(&d), fiber = VYNinterfaces_port_is_fiber(&d);
        const unsigned n = d.number;
        const bool on_board = n >= 1 && n <= board->max[d.type];
        // Both checks are implications: a number off the board is neither combination nor fibre,
        // and a combination port is gigabit and also fibre.
        EXPECT_TRUE(on_board || (!combo && !fiber)) << int{d.type} << " " << n;
        EXPECT_TRUE(!combo || (d.type == gig && fiber)) << int{d.type} << " " << n;
        combos += combo;
        fibres += fiber;
    }
    // The library's count and the sum of its answers port by port are held against the table
    // separately, so the two cannot drift apart together.
    EXPECT_EQ(VYNinterfaces_combo_ports_count(), board->row->combos);
    EXPECT_EQ(combos, board->row->combos);
    // Family 41 counts none although its 10G and 40G ports are fibre ports.
    EXPECT_EQ(VYNinterfaces_fiber_ports_count(), board->family == 41 ? 0 : fibres);

    // A sub-interface of a combination port is not a port.
    iface_desc sub = port(IFACE_TYPE_PORT_GIG_SUB, 3);
    // Number 3 is chosen because gigabit 3 is a combination port on family 19: there the type
    // alone must turn the answer to no.
    EXPECT_EQ(VYNinterfaces_port_is_combo(&sub), 0);
    EXPECT_EQ(VYNinterfaces_port_is_fiber(&sub), 0);
}

TEST(board_plan, named_combination_and_fibre_ports)
{
    // Individual port numbers for a few boards, where the counts alone would not notice the wrong
    // ports being marked. A combination port answers yes to both questions. Families not listed
    // pass without a check.
    struct {
        int family;
        std::vector<unsigned> combo, fiber_only, neither;
    } const cases[] = {
        {19, {3, 4, 7, 8}, {}, {1, 2, 5, 6}},
        {25, {7, 8, 15, 16}, {}, {1, 6, 9, 14}},
        {10, {2, 4}, {}, {1, 3}},
        {13, {}, {9, 10, 11, 12, 13, 14}, {1, 8}},
        {5, {}, {1, 2}, {3, 6}},
    };
    if (!board->plan)
        return;
    for (const auto &c : cases) {
        if (c.family != board->family)
            continue;
        for (unsigned n : c.combo) {
            const iface_desc d = port(gig, n);
            EXPECT_EQ(VYNinterfaces_port_is_combo(&d), 1) << n;
            EXPECT_EQ(VYNinterfaces_port_is_fiber(&d), 1) << n;
        }
        for (unsigned n : c.fiber_only) {
            const iface_desc d = port(gig, n);
            EXPECT_EQ(VYNinterfaces_port_is_combo(&d), 0) << n;
            EXPECT_EQ(VYNinterfaces_port_is_fiber(&d), 1) << n;
        }
        for (unsigned n : c.neither) {
            const iface_desc d = port(gig, n);
            EXPECT_EQ(VYNinterfaces_port_is_combo(&d) + VYNinterfaces_port_is_fiber(&d), 0) << n;
        }
    }
}

TEST(board_plan, fibre_ranges_are_the_positions_of_the_fibre_ports)
{
    if (!board->plan)
        return;
    // Positions count from 1 and run on from one kind to the next. On family 25 the 16 gigabit
    // ports take 1 to 16, so the first 10G port is 17 and the eighth is 24.
    std::set<uint32_t> expected;
    uint32_t pos = 0;
    for (int k = gig; k <= hu; ++k)
        for (uint32_t n = 1; n <= board->max[k]; ++n) {
            ++pos;
            const iface_desc d = port(k, n);
            if (VYNinterfaces_port_is_fiber(&d))
                expected.insert(pos);
        }
    // A non-null start value that is never read through: on a board without fibre ranges the call
    // has to replace it with null, which is checked below.
    const uint32_range *ranges = reinterpret_cast<const uint32_range *>(1);
    const size_t count = VYNinterfaces_fiber_ports_map(&ranges);
    std::set<uint32_t> got;
    for (size_t i = 0; i < count; ++i) {
        ASSERT_LE(ranges[i].first, ranges[i].last);
        if (i > 0) {
            // The + 1 demands a gap: ranges that touch must have been joined, so 15-16 followed by
            // 17-24 would fail here.
            EXPECT_GT(ranges[i].first, ranges[i - 1].last + 1) << "ranges apart and ascending";
        }
        for (uint32_t p = ranges[i].first; p <= ranges[i].last; ++p) {
            got.insert(p);
        }
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(ranges == nullptr, count == 0);

    if (board->family == 25) {
        ASSERT_EQ(count, 2u); // gigabit 15 and 16 run on into the 10G ports
        // The 10G ports at 17 to 24 are all fibre, so they join gigabit 15 and 16 into one range
        // across the two kinds.
        EXPECT_EQ((std::array{ranges[0].first, ranges[0].last, ranges[1].first, ranges[1].last}),
                  (std::array<uint32_t, 4>{7, 8, 15, 24}));
    }
}

TEST(board_plan, skip_list_is_sorted_for_bsearch)
{
    if (!board->plan)
        return;
    log_capture log;
    size_t count = 0;
    const char *const *list = VYNinterfaces_skiplist_get(&count);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(count, 21u);
    EXPECT_STREQ(list[0], "dbr");
    const strings got{list, list + count};
    // The order is by bytes, the same as strcmp gives, so "eth10" comes before "eth4". A new name
    // has to go in at its byte position or bsearch may miss names.
    EXPECT_TRUE(std::is_sorted(got.begin(), got.end()));
    // Together with the count of 21, the equal sets also rule out a name listed twice.
    EXPECT_EQ(std::set<std::string>(got.begin(), got.end()),
              (std::set<std::string>{"vlan", "dummy0", "lo", "tunl0", "gre0", "gretap0", "dummy_vlan",
                                     "dbr", "intra0", "intra1", "sdma0", "dsa0eth0", "eth4", "eth8",
                                     "eth10", "eth14", "eth18", "ip_vti0", "sit0", "ip6tnl0", "ip6gre0"}));
    const char *key = "sit0";
    // The elements are pointers to strings, so the key is passed as the address of a pointer and
    // the comparison follows one level more on both sides.
    EXPECT_NE(bsearch(&key, list, count, sizeof *list,
                      [](const void *a, const void *b) {
                          return std::strcmp(*static_cast<const char *const *>(a),
                                             *static_cast<const char *const *>(b));
                      }),
              nullptr);

    count = 9;
    EXPECT_EQ(VYNinterfaces_skiplist_get(nullptr), nullptr);
    EXPECT_EQ(log.texts(), strings{"<vyn_test(4242):VYNinterfaces_skiplist_get:N> PTR_IS_NULL: count"});
}

// The unit's ports in position order; on family 41 with their kernel indexes.
TEST(board_plan, interface_map_by_port_index)
{
    if (!board->plan)
        return;
    std::vector<std::pair<iface_desc, int>> expected;
    for (int k = gig; k <= host; ++k)
        for (uint32_t n = 1; n <= board->max[k]; ++n) {
            // Looked up live, since the kernel hands out the indexes. Host is safe in this loop
            // although it has no kernel name: family 41 has no host ports, so name_of is not
            // reached for it.
            const int ifindex =
                board->family == 41 ? static_cast<int>(if_nametoindex(expectation::name_of(k, n).c_str())) : 0;
            expected.emplace_back(port(k, n), ifindex);
        }
    // Four units of 17 slots each, all answering with the same ports. With 3 ports, as on family
    // 9, indexes 0 and 17 both give the first port, and 3 and 20 give null. A board with more than
    // 17 ports shows just its first 17 here.
    for (int unit = 0; unit < 4; ++unit)
        for (size_t i = 0; i < 17; ++i) {
            const VYNinterfaces_map_entry *e = VYNinterfaces_map_get_by_idx(static_cast<int>(unit * 17 + i));
            if (i >= expected.size()) {
                EXPECT_EQ(e, nullptr) << i;
                continue;
            }
            ASSERT_NE(e, nullptr) << i;
            EXPECT_TRUE(same(e->desc, expected[i].first)) << i;
            EXPECT_EQ(e->ifindex, expected[i].second) << i;
        }

    log_capture log;
    // The first index past 4 * 17 - 1 = 67 and the one below 0. The log gives the lower bound, the
    // value and the upper bound.
    EXPECT_EQ(VYNinterfaces_map_get_by_idx(68), nullptr);
    EXPECT_EQ(VYNinterfaces_map_get_by_idx(-1), nullptr);
    EXPECT_EQ(log.texts(), (strings{
        "<vyn_test(4242):VYNinterfaces_map_get_by_idx:N> OUT_OF_RANGE check failed: port_idx is really out of range (0 68 67) !!!",
        "<vyn_test(4242):VYNinterfaces_map_get_by_idx:N> OUT_OF_RANGE check failed: port_idx is really out of range (0 -1 67) !!!",
    }));
}

TEST(board_plan, kernel_ports_in_a_private_namespace)
{
    if (board->family != 41)
        return;
    if (!board->kernel_ports) {
        // The variable carries the reason why the interfaces could not be made and turns the run
        // into a visible skip. Without it the test passes with nothing checked.
        if (const char *why = std::getenv("VYN_TEST_NETNS"))
            GTEST_SKIP() << "family 41 needs its ports as kernel interfaces: " << why;
        return; // without them the plan fails, as the first call's lines show
    }
    // The 24 gigabit ports of this family more than fill the 17 slots, so no entry may be null.
    for (int idx = 0; idx < 17; ++idx) {
        const VYNinterfaces_map_entry *e = VYNinterfaces_map_get_by_idx(idx);
        ASSERT_NE(e, nullptr);
        EXPECT_GT(e->ifindex, 1) << idx; // 1 is the namespace's loopback
    }
}

// ---- Switch daemon maps ------------------------------------------------------

bool has_switch()
{
    // The families that have switch tables. On the others the tables are expected to be empty, not
    // to fail.
    return board->family >= 25 && board->family <= 29;
}

// Copies a table into a vector through its pair of getters, after checking that they agree: the
// pointer is null exactly when the size is 0. The tests can then treat boards without a switch
// like any other.
template <class T>
std::vector<T> table(const T *(*get)(), size_t (*size)())
{
    const T *p = get();
    const size_t n = size();
    EXPECT_EQ(p == nullptr, n == 0);
    return p ? std::vector<T>(p, p + n) : std::vector<T>{};
}

TEST(switchd, ports_map_holds_every_port_once_on_its_own_switch_port)
{
    if (!board->plan)
        return;
    const auto ports = table(VYNinterfaces_switchd_ports_map_get, VYNinterfaces_switchd_ports_map_size_get);
    std::vector<iface_desc> expected;
    if (has_switch()) {
        // Runs to host, because host ports are on the switch too; the service port is added after
        // them.
        for (int k = gig; k <= host; ++k)
            for (uint32_t n = 1; n <= board->max[k]; ++n)
                expected.push_back(port(k, n));
        expected.push_back(port(IFACE_TYPE_SERVICE_PORT, 1, 0));
    }
    ASSERT_EQ(ports.size(), expected.size());
    std::set<uint32_t> sp;
    for (const iface_desc &d : expected) {
        // With the sizes equal, finding each expected port exactly once also proves that the map
        // holds nothing else. The order of its rows is left open.
        const auto hit = std::count_if(ports.begin(), ports.end(), [&](auto &e) { return same(e.desc, d); });
        EXPECT_EQ(hit, 1) << int{d.type} << " " << unsigned{d.number};
    }
    for (const auto &e : ports) {
        EXPECT_TRUE(e.sp_num >= 1 && e.sp_num < 512) << e.sp_num;
        // insert reports whether the number was new, so a second use of a switch port shows at
        // once.
        EXPECT_TRUE(sp.insert(e.sp_num).second) << "switch port " << e.sp_num << " twice";
    }

    log_capture log;
    if (has_switch()) {
        const auto service = std::find_if(ports.begin(), ports.end(),
                                          [](auto &e) { return e.desc.type == IFACE_TYPE_SERVICE_PORT; });
        EXPECT_EQ(VYNinterfaces_switchd_sp_num_get(), service->sp_num);
        EXPECT_TRUE(log.texts().empty());
    } else {
        // 0 stands for no service port, which is unambiguous because the numbers in the map start
        // at 1.
        EXPECT_EQ(VYNinterfaces_switchd_sp_num_get(), 0u);
        EXPECT_EQ(log.texts(), strings{line("VYNinterfaces_switchd_sp_num_get", "can't find portnum for service-port")});
    }
}

TEST(switchd, side_tables_name_switch_ports_of_the_ports_map)
{
    if (!board->plan)
        return;
    const auto ports = table(VYNinterfaces_switchd_ports_map_get, VYNinterfaces_switchd_ports_map_size_get);
    const auto mapping = table(VYNinterfaces_switchd_ports_mapping_get, VYNinterfaces_switchd_ports_mapping_size_get);
    const auto swap = table(VYNinterfaces_switchd_ports_swap_map_get, VYNinterfaces_switchd_ports_swap_map_size_get);
    const auto serdes = table(VYNinterfaces_switchd_ports_serdes_map_get, VYNinterfaces_switchd_ports_serdes_map_size_get);
    const auto led = table(VYNinterfaces_switchd_ports_led_map_get, VYNinterfaces_switchd_ports_led_map_size_get);

    // The ports map is the reference: the side tables know switch ports by number alone, and this
    // gives the type behind each number.
    std::map<uint32_t, int> type_of; // switch port -> type
    for (const auto &e : ports)
        type_of[e.sp_num] = e.desc.type;
    const auto ports_of = [&](std::function<bool(int)> pick) {
        std::set<uint32_t> s;
        for (auto &[sp, type] : type_of)
            if (pick(type))
                s.insert(sp);
        return s;
    };
    // A plain set would hide a switch port listed twice. On a duplicate this returns 0xffffffff
    // alone, which equals no expected set because switch ports stay below 512.
    const auto sp_set = [](const auto &rows) {
        std::multiset<uint32_t> s;
        for (const auto &r : rows)
            s.insert(r.sp_num);
        return std::set<uint32_t>(s.begin(), s.end()).size() == s.size() ? std::set<uint32_t>(s.begin(), s.end())
                                                                          : std::set<uint32_t>{0xffffffff};
    };
    // Leaves out host and service ports, which appear in the physical mapping but have no serdes
    // or LED row.
    const auto ethernet = [](int t) { return t == gig || t == ten || t == fo; };

    EXPECT_EQ(sp_set(mapping), ports_of([](int) { return true; }));
    EXPECT_EQ(sp_set(serdes), ports_of(ethernet));
    EXPECT_EQ(sp_set(led), ports_of(ethernet));
    // Lane swaps are listed for 10G and 40G ports and not for gigabit ones.
    EXPECT_EQ(sp_set(swap), ports_of([](int t) { return t == ten || t == fo; }));

    std::set<uint32_t> phys, lanes, leds;
    for (const auto &m : mapping)
        EXPECT_TRUE(phys.insert(m.phy_port).second) << "physical port " << m.phy_port << " twice";
    for (const auto &s : serdes) {
        // A 40G port takes four lanes in a row from its first: a start of 8 would use 8 to 11.
        // Every one of them is entered in the set, so an overlap in the middle is found as well.
        EXPECT_EQ(s.lanes, type_of[s.sp_num] == fo ? 4u : 1u);
        for (uint32_t l = s.serdes; l < s.serdes + s.lanes; ++l)
            EXPECT_TRUE(lanes.insert(l).second) << "serdes lane " << l << " twice";
    }
    // LED numbers are unique per processor, so both go into the key: processor 1, LED 2 is
    // 0x10002. This holds while LED numbers stay below 65536.
    for (const auto &l : led)
        EXPECT_TRUE(leds.insert(l.led_proc << 16 | l.led_idx).second) << "LED " << l.led_proc << "/" << l.led_idx;
}

// A port's cage: the tcv index, plus the combination ports for a 10G port.
TEST(switchd, transceiver_cages_are_distinct)
{
    if (!board->plan)
        return;
    const auto tcv = table(VYNinterfaces_switchd_ports_tcv_map_get, VYNinterfaces_switchd_ports_tcv_map_size_get);
    std::vector<iface_desc> expected;
    if (has_switch())
        for (int k : {gig, ten, fo})
            for (uint32_t n = 1; n <= board->max[k]; ++n) {
                // Combination ports come first, then 10G, then 40G. Rows are compared by index, so
                // here the order of the table counts. Gigabit ports that are not combination ports
                // have no cage.
                const iface_desc d = port(k, n);
                if (k != gig || VYNinterfaces_port_is_combo(&d))
                    expected.push_back(d);
            }
    ASSERT_EQ(tcv.size(), expected.size());
    std::set<uint32_t> cages;
    for (size_t i = 0; i < tcv.size(); ++i) {
        EXPECT_TRUE(same(tcv[i].desc, expected[i])) << i;
        // The index of 10G ports starts again from 0, so the combination ports before them are
        // added. Family 25 has 4 of those in cages 0 to 3 and 8 10G ports in 4 to 11.
        const uint32_t cage = tcv[i].tcv_idx + (tcv[i].desc.type == ten ? VYNinterfaces_combo_ports_count() : 0);
        // Distinct cages that are all below the number of rows leave no cage unused.
        EXPECT_LT(cage, tcv.size());
        EXPECT_TRUE(cages.insert(cage).second) << "cage " << cage << " twice";
    }
}

TEST(switchd, board_record_answers_for_this_board)
{
    if (!board->plan)
        return;
    // The record lists every family it serves, whatever board this is; tables_get then picks the
    // tables of the running board, or null when it has no switch.
    ASSERT_EQ(switchd_board.families_count, 5u);
    std::set<int> families;
    for (size_t i = 0; i < switchd_board.families_count; ++i)
        families.insert(switchd_board.families[i].family);
    EXPECT_EQ(families, (std::set<int>{25, 26, 27, 28, 29}));

    const VYNinterfaces_switchd_tables *mine = switchd_board.tables_get();
    EXPECT_EQ(mine != nullptr, has_switch());
    if (mine) {
        EXPECT_EQ(mine->family, board->family);
        // The same address is required, not just equal rows: the record and the separate getter
        // must share one table.
        EXPECT_EQ(mine->ports, VYNinterfaces_switchd_ports_map_get());
        EXPECT_EQ(mine->tcv_map_size, VYNinterfaces_switchd_ports_tcv_map_size_get());
    }
    EXPECT_EQ(switchd_board.sp_num_get, &VYNinterfaces_switchd_sp_num_get);
    EXPECT_EQ(switchd_board.map_get_by_idx(0), VYNinterfaces_map_get_by_idx(0));
}

// ---- A board whose plan cannot be built ------------------------------------

TEST(board_plan, without_a_plan_every_answer_is_empty)
{
    // The reverse of the other tests' guard: this one has something to check just where the plan
    // fails, and they return there.
    if (board->plan)
        return;
    log_capture log;
    maxima m;
    m.fill(77);
    const iface_desc d = port(gig, 1);
    const uint32_range *ranges = reinterpret_cast<const uint32_range *>(1);
    size_t count = 9;

    EXPECT_EQ(VYNinterfaces_ports_max_get(m.data()), -1);
    // A failed call must leave the caller's array as it was. The outputs differ in this: the count
    // for the skip list also keeps its 9, while the fibre ranges pointer is set to null.
    EXPECT_EQ(m, (maxima{77, 77, 77, 77, 77, 77, 77, 77, 77}));
    EXPECT_EQ(VYNinterfaces_ports_max_count_get(), 0u);
    EXPECT_EQ(VYNinterfaces_port_is_combo(&d), 0);
    EXPECT_EQ(VYNinterfaces_combo_ports_count(), 0u);
    EXPECT_EQ(VYNinterfaces_port_is_fiber(&d), 0);
    EXPECT_EQ(VYNinterfaces_fiber_ports_count(), 0u);
    EXPECT_EQ(VYNinterfaces_fiber_ports_map(&ranges), 0u);
    EXPECT_EQ(ranges, nullptr);
    EXPECT_EQ(VYNinterfaces_skiplist_get(&count), nullptr);
    EXPECT_EQ(count, 9u);
    EXPECT_EQ(VYNinterfaces_map_get_by_idx(0), nullptr);
    EXPECT_EQ(VYNinterfaces_switchd_ports_map_get(), nullptr);
    EXPECT_EQ(VYNinterfaces_switchd_ports_tcv_map_size_get(), 0u);
    EXPECT_EQ(VYNinterfaces_switchd_sp_num_get(), 0u);
    // The one call here that logs nothing: it has no entry in the list of lines below.
    EXPECT_EQ(switchd_board.tables_get(), nullptr);

    strings expected;
    // One line per call, in the order of the calls above, so a call added there needs its name at
    // the same place here.
    for (const char *f : {"VYNinterfaces_ports_max_get", "VYNinterfaces_ports_max_count_get",
                          "VYNinterfaces_port_is_combo", "VYNinterfaces_combo_ports_count",
                          "VYNinterfaces_port_is_fiber", "VYNinterfaces_fiber_ports_count",
                          "VYNinterfaces_fiber_ports_map", "VYNinterfaces_skiplist_get",
                          "VYNinterfaces_map_get_by_idx", "VYNinterfaces_switchd_ports_map_get",
                          "VYNinterfaces_switchd_ports_tcv_map_size_get", "VYNinterfaces_switchd_sp_num_get"})
        expected.push_back(line(f, "Failed interfaces map init"));
    EXPECT_EQ(log.texts(), expected);
}

} // namespace
