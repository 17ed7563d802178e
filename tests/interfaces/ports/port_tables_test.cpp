// Port and port-channel record arrays in interface order, the stp port
// priority and the port setting words.
#include "capture.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// Builds the expected text of an error report. Refused arguments are logged in another form,
// "<vyn_test(4242):function:N> ...", so the tests spell those lines out.
std::string error_line(const std::string &func, const std::string &text)
{
    return "%VYN_CONFIG-E-ERR: <" + func + "> " + text;
}

// Records of a caller's layout: size bytes, the index at idx_offset, every
// other byte the record's tag, so that a record torn apart shows.
struct layout {
    std::size_t size;
    // The index takes four bytes, so idx_offset may be at most size - 4.
    std::size_t idx_offset;
};

// The first layout is the index alone, with no room for a tag. In {7, 3} and {64, 60} the index
// ends the record. The odd sizes put indexes at unaligned addresses.
const layout layouts[] = {{4, 0}, {7, 3}, {9, 1}, {64, 60}, {1663, 9}};

struct records {
    layout at;
    std::vector<unsigned char> bytes;

    // The tag fills the whole record first and the index then overwrites its four bytes; the other
    // order would destroy the index. memcpy is used because the index may be unaligned.
    records(layout l, const std::vector<std::uint32_t> &indexes) : at(l), bytes(indexes.size() * l.size)
    {
        for (std::size_t i = 0; i < indexes.size(); ++i) {
            unsigned char *r = record(i);
            std::memset(r, static_cast<int>(0x40 + i), at.size);
            std::memcpy(r + at.idx_offset, &indexes[i], sizeof indexes[i]);
        }
    }
    unsigned char *record(std::size_t i) { return bytes.data() + i * at.size; }
    std::size_t count() const { return bytes.size() / at.size; }
    std::uint32_t index(std::size_t i)
    {
        std::uint32_t v;
        std::memcpy(&v, record(i) + at.idx_offset, sizeof v);
        return v;
    }
    // The tag of record i (size above 4), or -1 when a byte outside its
    // index lost it.
    int tag(std::size_t i)
    {
        const unsigned char *r = record(i);
        // Takes the tag from the first byte outside the index: byte 4 when the index leads, else
        // byte 0. With size 4 that byte would lie past the record, which is why callers check the
        // size first.
        const unsigned char t = r[at.idx_offset == 0 ? 4 : 0];
        for (std::size_t b = 0; b < at.size; ++b)
            if ((b < at.idx_offset || b >= at.idx_offset + 4) && r[b] != t)
                return -1;
        // Gives back the position the record was built at, since record i was filled with 0x40 +
        // i.
        return t - 0x40;
    }
};

// One family of functions under test with its data. sort takes base, count, size and index offset;
// search takes the key after the base; to_desc turns an index into the descriptor that serves as
// key.
struct kind {
    const char *name;
    int (*sort)(void *, size_t, size_t, size_t);
    void *(*search)(const void *, const iface_desc *, size_t, size_t, size_t);
    int (*to_desc)(int, iface_desc *);
    std::vector<std::uint32_t> indexes; // as stored
    // The same indexes as above, ordered by type before unit. With 17 ports per unit, port 17 is
    // the second unit's first gigabit port and comes before 5, a ten-gigabit port of the first
    // unit; host port 16 comes last.
    std::vector<std::uint32_t> sorted;  // in list order
};

// The plan of family 29: per unit 4 gigabit, 8 ten-gigabit and 5 host
// ports; port-channels 12 per unit from unit 0.
const kind kinds[] = {
    {"port", VYNconfig_interfaces_port_sort, VYNconfig_interfaces_port_bsearch_by_desc, VYNconfig_iface_port_to_desc,
     {17, 5, 0, 16, 3, 21}, {0, 3, 17, 5, 21, 16}},
    {"trunk", VYNconfig_interfaces_trunk_sort, VYNconfig_interfaces_trunk_bsearch_by_desc,
     VYNconfig_iface_trunk_to_desc, {13, 0, 59, 11, 12}, {0, 11, 12, 13, 59}},
};

class port_tables : public ::testing::Test {
protected:
    void SetUp() override
    {
        uint32_t max[VYN_BOARD_PORT_KINDS];
        // The expected orders hold only for this numbering of ports, so other boards skip the
        // test. The return code is tested first, so max is not read after a failed call.
        if (VYNinterfaces_ports_max_get(max) != 0 || max[0] != 4 || max[1] != 8 || max[7] != 5)
            GTEST_SKIP() << "needs the 4 gigabit, 8 ten-gigabit, 5 host port board";
    }
};

} // namespace

TEST_F(port_tables, sort_and_search_every_layout)
{
    for (const kind &k : kinds) {
        for (const layout &l : layouts) {
            const std::string what = std::string(k.name) + " size " + std::to_string(l.size) + " offset " +
                                     std::to_string(l.idx_offset);
            // Sorting rearranges the bytes in place, so each layout starts from a fresh unsorted
            // array.
            records r(l, k.indexes);
            log_capture log;
            ASSERT_EQ(k.sort(r.bytes.data(), r.count(), l.size, l.idx_offset), 0) << what;
            for (std::size_t i = 0; i < r.count(); ++i) {
                EXPECT_EQ(r.index(i), k.sorted[i]) << what << " at " << i;
                if (l.size > 4) {
                    std::size_t was = 0;
                    // Finds where the index stood before the sort; the tag must name that
                    // position. Port index 0 was stored third, so the record now first must carry
                    // tag 2. The loop ends because sorted holds the same indexes as indexes.
                    while (k.indexes[was] != k.sorted[i])
                        ++was;
                    EXPECT_EQ(r.tag(i), static_cast<int>(was)) << what << " at " << i;
                }
            }
            for (std::size_t i = 0; i < r.count(); ++i) {
                iface_desc key = iface_desc_make(IFACE_TYPE_UNSET);
                ASSERT_EQ(k.to_desc(static_cast<int>(k.sorted[i]), &key), 0);
                // The search relies on the order the sort has just made. It must return the
                // address of the record itself within the array, not merely an equal one.
                EXPECT_EQ(k.search(r.bytes.data(), &key, r.count(), l.size, l.idx_offset), r.record(i)) << what;
            }
            // Index 1 converts to a valid descriptor but is in neither list, so this is a plain
            // miss. The loopback key below is of a type that neither array can hold. No miss may
            // log anything.
            iface_desc absent = iface_desc_make(IFACE_TYPE_UNSET);
            ASSERT_EQ(k.to_desc(1, &absent), 0);
            EXPECT_EQ(k.search(r.bytes.data(), &absent, r.count(), l.size, l.idx_offset), nullptr) << what;
            absent = iface_desc_make(IFACE_TYPE_LOOPBACK);
            EXPECT_EQ(k.search(r.bytes.data(), &absent, r.count(), l.size, l.idx_offset), nullptr) << what;
            EXPECT_EQ(k.search(r.bytes.data(), &absent, 0, l.size, l.idx_offset), nullptr) << what;
            EXPECT_EQ(log.texts(), strings{}) << what;
        }
    }
}

TEST_F(port_tables, a_record_that_names_no_interface_sorts_first)
{
    const layout l{8, 4};
    // Valid port indexes here run from 0 to 67, so 99 has no descriptor. The sort still succeeds,
    // puts that record ahead of 0 and 3, and is expected to log the failure as a single pair of
    // lines.
    records ports(l, {3, 99, 0});
    log_capture log;
    ASSERT_EQ(VYNconfig_interfaces_port_sort(ports.bytes.data(), 3, l.size, l.idx_offset), 0);
    EXPECT_EQ(ports.index(0), 99u);
    EXPECT_EQ(ports.index(1), 0u);
    EXPECT_EQ(ports.index(2), 3u);
    EXPECT_EQ(log.texts(), (strings{"<vyn_test(4242):VYNconfig_iface_port_to_desc:N> OUT_OF_RANGE check failed: idx is "
                                    "really out of range (0 99 67) !!!",
                                    error_line("compare_interfaces_port",
                                               "VYNconfig_iface_port_to_desc failed at port_idx = 99")}));

    // The stored index is read as a signed number, so 0xffffffff is reported as -1. The search
    // treats the record as no match and returns null.
    records trunks(l, {0xffffffffu});
    // Drops the lines of the port sort, which would otherwise be compared again below.
    log.clear();
    iface_desc key = iface_desc_make(IFACE_TYPE_PORT_CHANNEL);
    EXPECT_EQ(VYNconfig_interfaces_trunk_bsearch_by_desc(trunks.bytes.data(), &key, 1, l.size, l.idx_offset), nullptr);
    EXPECT_EQ(log.texts(), (strings{"<vyn_test(4242):VYNconfig_iface_trunk_to_desc:N> OUT_OF_RANGE check failed: idx "
                                    "is really out of range (0 -1 59) !!!",
                                    error_line("compare_interfaces_trunk",
                                               "VYNconfig_iface_trunk_to_desc failed at trunk_idx = -1")}));
}

// Uses no fixture, so these refusals are checked on every board.
TEST(port_tables_args, refused_layouts_and_pointers)
{
    unsigned char bytes[16] = {};
    iface_desc key = iface_desc_make(IFACE_TYPE_PORT_GIG);
    log_capture log;
    EXPECT_EQ(VYNconfig_interfaces_port_sort(nullptr, 1, 8, 0), -1);
    EXPECT_EQ(VYNconfig_interfaces_trunk_sort(bytes, 2, 3, 0), -1);
    // An index at offset 5 would end at byte 9 of an 8-byte record; 4 is the last offset that
    // fits.
    EXPECT_EQ(VYNconfig_interfaces_port_sort(bytes, 2, 8, 5), -1);
    EXPECT_EQ(VYNconfig_interfaces_trunk_bsearch_by_desc(bytes, nullptr, 2, 8, 4), nullptr);
    EXPECT_EQ(VYNconfig_interfaces_port_bsearch_by_desc(nullptr, &key, 2, 8, 4), nullptr);
    EXPECT_EQ(log.texts(),
              (strings{"<vyn_test(4242):VYNconfig_interfaces_port_sort:N> PTR_IS_NULL: base",
                       "<vyn_test(4242):VYNconfig_interfaces_trunk_sort:N> IS_LT check failed: size (3 < 4) !!!",
                       "<vyn_test(4242):VYNconfig_interfaces_port_sort:N> IS_MT check failed: idx_offset (5 > 4) !!!",
                       "<vyn_test(4242):VYNconfig_interfaces_trunk_bsearch_by_desc:N> PTR_IS_NULL: key",
                       "<vyn_test(4242):VYNconfig_interfaces_port_bsearch_by_desc:N> PTR_IS_NULL: base"}));
}

TEST(stp_priority, the_sixteen_words_and_nothing_else)
{
    for (int p = 0; p <= 240; p += 16) {
        // 7 is no valid priority, so a call that leaves the output untouched is noticed.
        int priority = 7;
        EXPECT_EQ(VYNconfig_interfaces_stp_priority_parse(std::to_string(p).c_str(), &priority), 0) << p;
        EXPECT_EQ(priority, p);
    }
    // Near misses: blanks, signs, a leading zero, hex and exponent forms, and multiples of 16
    // beyond 240. A lenient number reader would accept several of them.
    for (const char *text : {"15", " 16", "16 ", "256", "016", "+16", "-16", "", "0x10", "1e1", "24000000016"}) {
        int priority = 7;
        log_capture log;
        EXPECT_EQ(VYNconfig_interfaces_stp_priority_parse(text, &priority), -1) << text;
        EXPECT_EQ(priority, -1) << text;
        EXPECT_EQ(log.texts(), strings{error_line("VYNconfig_interfaces_stp_priority_parse",
                                                  std::string("unknown interface stp priority: '") + text + "'")});
    }
    int priority = 7;
    log_capture log;
    EXPECT_EQ(VYNconfig_interfaces_stp_priority_parse(nullptr, &priority), -1);
    EXPECT_EQ(VYNconfig_interfaces_stp_priority_parse("16", nullptr), -1);
    // A null argument leaves the output alone, whereas an unknown word sets it to -1.
    EXPECT_EQ(priority, 7);
    EXPECT_EQ(log.texts(), (strings{"<vyn_test(4242):VYNconfig_interfaces_stp_priority_parse:N> PTR_IS_NULL: data",
                                    "<vyn_test(4242):VYNconfig_interfaces_stp_priority_parse:N> PTR_IS_NULL: priority"}));
}

namespace {

struct words_case {
    const char *name;
    const char *(*fn)(int);
    // A nullptr entry marks a number without a word inside the range; that number is listed in
    // unknown as well.
    std::vector<const char *> words; // by number from `first`
    int first;
    std::vector<int> unknown;
    const char *line; // with the number for %d
};

// Expands to the first two fields, name and function, from one setting word, so the name expected
// in the log matches the function called.
#define W(setting) "VYNconfig_interfaces_" #setting "_stringize", VYNconfig_interfaces_##setting##_stringize
const words_case word_cases[] = {
    {W(global_monitor_mode), {"network", "monitor-only"}, 1, {0, 3}, "Unknown mode (%d)"},
    {W(load_balance),
     {"src-dst-mac", "src-dst-ip-port", "src-dst-mac-ip", "src-dst-ip", "src-dst-mac-ip-port"},
     1,
     {0, 6, -1},
     "Unknown load balance (%d)"},
    {W(port_speed),
     {"auto", "10M", "100M", "1000M", "10G", "25G", "40G", "50G", "100G"},
     1,
     {0, 10},
     "Unknown mode (%d)"},
    {W(port_duplex), {"full", "half", "auto"}, 1, {0, 4}, "Unknown mode (%d)"},
    {W(port_lacp_timeout), {"short", "long"}, 1, {0, 3}, "Unknown mode (%d)"},
    {W(port_stp_admin_p2p), {"force-false", "force-true", "auto"}, 1, {0, 4}, "Unknown mode (%d)"},
    {W(port_channel_mode), {"on", "auto"}, 1, {0, 3}, "Unknown channel mode (%d)"},
    {W(port_port_mode), {"invalid", "routerport", "switchport", nullptr, "hybrid"}, 0, {3, 5, 8}, "Unknown mode (%d)"},
    {W(switchport_mode), {"general", "e1"}, 1, {0, 3}, "Unknown mode (%d)"},
    {W(switchport_frame_types), {"all", "tagged-only", "untagged-only"}, 1, {0, 4}, "Unknown mode (%d)"},
};
#undef W

} // namespace

TEST(setting_words, every_word_and_the_numbers_without_one)
{
    for (const words_case &c : word_cases) {
        log_capture log;
        for (std::size_t i = 0; i < c.words.size(); ++i) {
            if (c.words[i] != nullptr) {
                EXPECT_STREQ(c.fn(c.first + static_cast<int>(i)), c.words[i]) << c.name;
            }
        }
        // Checked before the unknown numbers are tried, so that a known word that logs is not
        // hidden among the expected lines.
        EXPECT_EQ(log.texts(), strings{}) << c.name;
        strings expected;
        for (int n : c.unknown) {
            EXPECT_STREQ(c.fn(n), "unknown") << c.name << " " << n;
            std::string text = c.line;
            // Puts the number in place of the two characters "%d": 10 turns "Unknown mode (%d)"
            // into "Unknown mode (10)".
            text.replace(text.find("%d"), 2, std::to_string(n));
            expected.push_back(error_line(c.name, text));
        }
        EXPECT_EQ(log.texts(), expected) << c.name;
    }
}

TEST(setting_words, port_modes_list)
{
    const struct {
        // A bit set: 1 is routerport, 2 switchport, 4 hybrid, listed in that order. Higher bits
        // are ignored, so 8 reads as invalid and 0xfffffffc, with only bit 4 of the three set, as
        // hybrid.
        uint32_t modes;
        const char *text;
    } cases[] = {
        {7, "routerport, switchport, hybrid"}, {0, "invalid"}, {8, "invalid"}, {1, "routerport"},
        {6, "switchport, hybrid"},             {5, "routerport, hybrid"},      {0xfffffffcu, "hybrid"},
    };
    log_capture log;
    for (const auto &c : cases)
        EXPECT_STREQ(VYNconfig_interfaces_port_modes_stringize(c.modes), c.text) << c.modes;
    // Unlike the single-word functions, this one logs nothing even when the answer is "invalid".
    EXPECT_EQ(log.texts(), strings{});
}
