// Walking range texts. ctest runs this program once per board family and
// stack unit: the spans of "all" and "local" come from the board and the
// unit, so the expectations for them are built from the board's counts.
#include "capture.hpp"
#include "iface_descs.hpp"
#include "interfaces/ranges/walk.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

using vyn::test::desc_of;
using vyn::test::log_capture;
using vyn::test::walk;
using vyn::test::walked;
using strings = std::vector<std::string>;

namespace {

std::string error(const char *where, const std::string &text)
{
    return std::string("%VYN_CONFIG-E-ERR: <") + where + "> " + text;
}

const std::string piece_failed_at_begin = error("VYNconfig_iface_it_begin", "parse_ifaces_range failed");
const std::string piece_failed_at_next = error("VYNconfig_iface_it_next", "parse_ifaces_range failed");

} // namespace

// Pieces whose interfaces do not depend on the board.
TEST(range_iterator, walks_each_piece_kind)
{
    const struct {
        const char *text;
        strings names; // short display names, in order
        int rc;        // the result that ended the walk
    } cases[] = {
        {"vlan 10-12", {"vlan 10", "vlan 11", "vlan 12"}, 1},
        {"vlan 4094", {"vlan 4094"}, 1},
        // bare numbers continue the type of the piece before
        {"vlan 1-2,7, 9-10", {"vlan 1", "vlan 2", "vlan 7", "vlan 9", "vlan 10"}, 1},
        {"loopback 3-4,6", {"lo3", "lo4", "lo6"}, 1},
        // and may move within the family: a port, then its sub-interfaces
        {"po2,2.10-11", {"po2", "po2.10", "po2.11"}, 1},
        {"port-channel 11-12", {"po11", "po12"}, 1},
        {"po1/2-4", {"po1/2", "po1/3", "po1/4"}, 1},
        {"po1.5.8-9", {"po1.5.8", "po1.5.9"}, 1},
        {"gre 4.1-2, gre 7", {"gre 4.1", "gre 4.2", "gre 7"}, 1},
        {"  bridge 7 -  8 ", {"br7", "br8"}, 1},
        {"e1 1/0/1-2", {"e1 1/0/1", "e1 1/1/1", "e1 1/2/1"}, 1},
        {"e1 2/11/1-2/12/1", {"e1 2/11/1", "e1 2/12/1"}, 1},
        {"pseudowire 100_10.0.0.1,pw 7_10.0.0.2", {"pw 100_10.0.0.1", "pw 7_10.0.0.2"}, 1},
        {"vlan 1,,2", {"vlan 1", "vlan 2"}, 1},
        // steps that carry into the high byte of each 16-bit field
        {"vlan 254-257", {"vlan 254", "vlan 255", "vlan 256", "vlan 257"}, 1},
        {"po2.511-513", {"po2.511", "po2.512", "po2.513"}, 1},
        {"po1.5.255-256", {"po1.5.255", "po1.5.256"}, 1},
        {"gre 255-256,767-768", {"gre 255", "gre 256", "gre 767", "gre 768"}, 1},
        {"", {}, 1},
        {",,", {}, 1},
    };
    log_capture log;
    for (const auto &c : cases) {
        const walked w = walk(c.text);
        EXPECT_EQ(w.names(), c.names) << c.text;
        EXPECT_EQ(w.rc, c.rc) << c.text;
        EXPECT_EQ(log.texts(), strings{}) << c.text;
        log.clear();
    }
}

TEST(range_iterator, a_bad_piece_ends_the_walk)
{
    const struct {
        const char *text;
        strings names; // read before the bad piece
        strings lines;
    } cases[] = {
        {"vlan 10-5", {}, {error("parse_ifaces_range", "invalid range end '5'"), piece_failed_at_begin}},
        {"vlan 4090-4095", {}, {error("parse_ifaces_range", "invalid range end '4095'"), piece_failed_at_begin}},
        {"vlan 1-65536", {}, {error("parse_ifaces_range", "invalid range end '65536'"), piece_failed_at_begin}},
        {"vlan 1-2x", {}, {error("parse_ifaces_range", "invalid range end '2x'"), piece_failed_at_begin}},
        {"vlan 1-", {}, {error("parse_ifaces_range", "invalid range end ''"), piece_failed_at_begin}},
        {"loopback 30-33", {}, {error("parse_ifaces_range", "invalid range end '33'"), piece_failed_at_begin}},
        {"po3-2", {}, {error("parse_ifaces_range", "invalid range end '2'"), piece_failed_at_begin}},
        {"e1 1/0/1-2/3/1", {}, {error("parse_ifaces_range", "invalid range end '2/3/1'"), piece_failed_at_begin}},
        {"e1 1/0/1-13", {}, {error("parse_ifaces_range", "invalid range end '13'"), piece_failed_at_begin}},
        // the first value is held to the same bounds, and the unit to the stack's
        {"vlan 0-2", {}, {error("parse_ifaces_range", "invalid range start 'vlan 0'"), piece_failed_at_begin}},
        {"gi1/0/0-2", {}, {error("parse_ifaces_range", "invalid range start 'gi1/0/0'"), piece_failed_at_begin}},
        {"gi9/0/1-2", {}, {error("parse_ifaces_range", "invalid range start 'gi9/0/1'"), piece_failed_at_begin}},
        {"loopback 33-34", {}, {error("parse_ifaces_range", "invalid range start 'loopback 33'"), piece_failed_at_begin}},
        {"vlan 1,gi1/0/1.0-2", {"vlan 1"},
         {error("parse_ifaces_range", "invalid range start 'gi1/0/1.0'"), piece_failed_at_next}},
        // a single interface is a range of one
        {"vlan 4095", {}, {error("parse_ifaces_range", "invalid interface 'vlan 4095'"), piece_failed_at_begin}},
        {"mu1,0", {"mu1"}, {error("parse_ifaces_range", "invalid interface '0'"), piece_failed_at_next}},
        // a pseudowire's number bytes belong to its neighbour address
        {"pseudowire 100_10.0.0.1-3",
         {},
         {error("parse_ifaces_range", "invalid range end '3'"), piece_failed_at_begin}},
        {"5", {}, {error("parse_ifaces_range", "VYNconfig_iface_desc_str_parse_num failed"), piece_failed_at_begin}},
        {"vlan 1,x5", {"vlan 1"},
         {error("parse_ifaces_range", "VYNconfig_iface_parse_desc_try failed"), piece_failed_at_next}},
        {"vlan 1, ", {"vlan 1"},
         {error("parse_ifaces_range", "VYNconfig_iface_parse_desc_try failed"), piece_failed_at_next}},
        {"vlan 2,1/0/3", {"vlan 2"},
         {error("parse_ifaces_range", "VYNconfig_iface_desc_str_parse_num failed"), piece_failed_at_next}},
        {"bogus all", {}, {error("parse_kind", "unknown interface kind 'bogus'"), piece_failed_at_begin}},
        // kinds are named by their long words
        {"lo all", {}, {error("parse_kind", "unknown interface kind 'lo'"), piece_failed_at_begin}},
        {"vlan all more", {},
         {error("parse_ifaces_range", "VYNconfig_iface_parse_desc_try failed"), piece_failed_at_begin}},
    };
    log_capture log;
    for (const auto &c : cases) {
        const walked w = walk(c.text);
        EXPECT_EQ(w.names(), c.names) << c.text;
        EXPECT_EQ(w.rc, -1) << c.text;
        EXPECT_EQ(log.texts(), c.lines) << c.text;
        log.clear();
    }
}

TEST(range_iterator, arguments_and_the_end)
{
    log_capture log;
    iface_iterator it;
    EXPECT_EQ(VYNconfig_iface_it_begin(nullptr, nullptr), -1);
    EXPECT_EQ(VYNconfig_iface_it_begin(&it, nullptr), 1);
    EXPECT_EQ(VYNconfig_iface_it_is_end(&it), 1);
    EXPECT_EQ(VYNconfig_iface_it_is_end(nullptr), 1);
    EXPECT_EQ(VYNconfig_iface_it_get(&it), nullptr);
    EXPECT_EQ(VYNconfig_iface_it_next(&it), 1);
    EXPECT_EQ(VYNconfig_iface_it_next(nullptr), -1);
    EXPECT_EQ(VYNconfig_iface_it_get(nullptr), nullptr);
    EXPECT_EQ(log.texts(), (strings{"<vyn_test(4242):VYNconfig_iface_it_begin:N> PTR_IS_NULL: it",
                                    "<vyn_test(4242):VYNconfig_iface_it_get:N> IS_NE check failed: it->is_valid "
                                    "(0 != 1) !!!",
                                    "<vyn_test(4242):VYNconfig_iface_it_next:N> PTR_IS_NULL: it",
                                    "<vyn_test(4242):VYNconfig_iface_it_get:N> PTR_IS_NULL: it"}));

    // The end record is all cleared, descriptors unset.
    const iface_desc unset = iface_desc_make(IFACE_TYPE_UNSET);
    EXPECT_EQ(it.is_valid, 0);
    EXPECT_EQ(it.rest, nullptr);
    EXPECT_EQ(std::memcmp(&it.current, &unset, sizeof unset), 0);
    EXPECT_EQ(std::memcmp(&it.last, &unset, sizeof unset), 0);
}

// The is_end and get that binaries built against an earlier header carry
// answer as the exported functions do, check lines included, for every
// state of the is_valid word.
TEST(range_iterator, earlier_inline_forms_answer_as_the_exported_functions)
{
    char text[] = "vlan 7";
    iface_iterator on;
    ASSERT_EQ(VYNconfig_iface_it_begin(&on, text), 0);
    for (const int valid : {1, 0, 2, -1}) {
        iface_iterator it = on;
        it.is_valid = valid;
        for (iface_iterator *p : {&it, static_cast<iface_iterator *>(nullptr)}) {
            log_capture log;
            const int end = vyn::test::earlier::it_is_end(p);
            const iface_desc *got = vyn::test::earlier::it_get(p);
            const strings lines = log.texts();
            log.clear();
            EXPECT_EQ(end, VYNconfig_iface_it_is_end(p)) << valid;
            EXPECT_EQ(got, VYNconfig_iface_it_get(p)) << valid;
            EXPECT_EQ(lines, log.texts()) << valid;
        }
    }
}

// The record is a value: a copy walks on by itself.
TEST(range_iterator, copies_walk_on_their_own)
{
    char text[] = "vlan 1-3,loopback 5";
    iface_iterator it;
    ASSERT_EQ(VYNconfig_iface_it_begin(&it, text), 0);
    ASSERT_EQ(VYNconfig_iface_it_next(&it), 0);
    iface_iterator copy = it;
    EXPECT_EQ(VYNconfig_iface_it_next(&copy), 0);
    EXPECT_EQ(uint16_t{VYNconfig_iface_it_get(&copy)->vid}, 3);
    EXPECT_EQ(uint16_t{VYNconfig_iface_it_get(&it)->vid}, 2);
    EXPECT_EQ(std::memcmp(&it.last, &copy.last, sizeof it.last), 0);
}

TEST(range_iterator, vlan_all_spans_every_vid)
{
    const walked w = walk("vlan all");
    ASSERT_EQ(w.descs.size(), 4094u);
    for (unsigned vid = 1; vid <= 4094; ++vid)
        ASSERT_TRUE(vyn::test::same(w.descs[vid - 1], desc_of(IFACE_TYPE_VLAN, 0, 0, 0, vid))) << vid;
    EXPECT_EQ(w.rc, 1);
}

// The batch call: its arguments, the end, and a failure found after the
// descriptors before it were written, which the next step reports.
TEST(range_iterator, batches_report_the_end_and_failures)
{
    const iface_desc unset = iface_desc_make(IFACE_TYPE_UNSET);
    iface_desc out[4];
    iface_iterator it;
    {
        log_capture log;
        char text[] = "vlan 1";
        ASSERT_EQ(VYNconfig_iface_it_begin(&it, text), 0);
        EXPECT_EQ(VYNconfig_iface_it_next_n(nullptr, out, 4), -1);
        EXPECT_EQ(VYNconfig_iface_it_next_n(&it, nullptr, 4), -1);
        EXPECT_EQ(VYNconfig_iface_it_next_n(&it, out, 0), -1);
        EXPECT_EQ(VYNconfig_iface_it_next_n(&it, out, 4), 1);
        EXPECT_EQ(VYNconfig_iface_it_next_n(&it, out, 4), 0);
        EXPECT_EQ(VYNconfig_iface_it_next(&it), 1);
        EXPECT_EQ(log.texts(), (strings{"<vyn_test(4242):VYNconfig_iface_it_next_n:N> PTR_IS_NULL: it",
                                        "<vyn_test(4242):VYNconfig_iface_it_next_n:N> PTR_IS_NULL: out",
                                        "<vyn_test(4242):VYNconfig_iface_it_next_n:N> IS_EQ check failed: n "
                                        "(0 == 0) !!!"}));
    }
    {
        // The failure is reported once, by whichever step comes next.
        for (const bool by_batch : {true, false}) {
            log_capture log;
            char text[] = "vlan 1-3,x5";
            ASSERT_EQ(VYNconfig_iface_it_begin(&it, text), 0);
            EXPECT_EQ(VYNconfig_iface_it_next_n(&it, out, 4), 3);
            EXPECT_EQ(uint16_t{out[2].vid}, 3);
            EXPECT_EQ(VYNconfig_iface_it_is_end(&it), 1);
            EXPECT_EQ(by_batch ? VYNconfig_iface_it_next_n(&it, out, 4) : VYNconfig_iface_it_next(&it), -1);
            EXPECT_EQ(VYNconfig_iface_it_next_n(&it, out, 4), 0);
            EXPECT_EQ(std::memcmp(&it.current, &unset, sizeof unset), 0);
            EXPECT_EQ(log.texts(), (strings{error("parse_ifaces_range", "VYNconfig_iface_parse_desc_try failed"),
                                            error("VYNconfig_iface_it_next_n", "parse_ifaces_range failed")}));
        }
    }
    // A full batch leaves the iterator on the next descriptor, however the
    // run, unit or piece goes on.
    char text[] = "vlan 1-2,lo3,e1 1/0/1-1";
    ASSERT_EQ(VYNconfig_iface_it_begin(&it, text), 0);
    EXPECT_EQ(VYNconfig_iface_it_next_n(&it, out, 1), 1);
    EXPECT_EQ(uint16_t{VYNconfig_iface_it_get(&it)->vid}, 2);
    EXPECT_EQ(VYNconfig_iface_it_next_n(&it, out, 2), 2);
    EXPECT_EQ(VYNconfig_iface_it_get(&it)->type, IFACE_TYPE_E1_LINK);
    EXPECT_EQ(VYNconfig_iface_it_next_n(&it, out, 4), 2);
    EXPECT_EQ(out[1].slot, 1);
    EXPECT_EQ(VYNconfig_iface_it_next_n(&it, out, 4), 0);
}

// A batch writes the descriptors it counts and not a byte after them,
// whether it ends inside a run, at a run's end or at the end of the text,
// for runs of vids, inner vids and numbers.
TEST(range_iterator, batches_write_nothing_past_their_count)
{
    const struct {
        const char *text;
        std::size_t n;
    } cases[] = {{"vlan 1-40", 64},      {"vlan 1-40", 7},       {"vlan 5-6,lo3", 8}, {"te1/0/1.100-130", 16},
                 {"po1.5.254-257", 3},   {"lo1-20,vlan 9-11", 9}, {"vlan 7", 4},       {"vlan 1-2", 1}};
    for (const auto &c : cases) {
        const walked one_by_one = walk(c.text);
        ASSERT_EQ(one_by_one.rc, 1) << c.text;
        std::vector<char> text(c.text, c.text + std::strlen(c.text) + 1);
        iface_iterator it;
        ASSERT_EQ(VYNconfig_iface_it_begin(&it, text.data()), 0) << c.text;
        std::vector<iface_desc> out(c.n + 2);
        std::size_t taken = 0;
        for (;;) {
            std::memset(out.data(), 0xa5, out.size() * sizeof out[0]);
            const int got = VYNconfig_iface_it_next_n(&it, out.data(), c.n);
            ASSERT_GE(got, 0) << c.text;
            if (got == 0)
                break;
            const auto *bytes = reinterpret_cast<const unsigned char *>(out.data());
            for (std::size_t b = got * sizeof out[0]; b < out.size() * sizeof out[0]; ++b)
                ASSERT_EQ(bytes[b], 0xa5) << c.text << " in batches of " << c.n << ": byte " << b;
            for (int i = 0; i < got; ++i, ++taken) {
                ASSERT_LT(taken, one_by_one.descs.size()) << c.text;
                ASSERT_TRUE(vyn::test::same(out[i], one_by_one.descs[taken])) << c.text << " at " << taken;
            }
        }
        EXPECT_EQ(taken, one_by_one.descs.size()) << c.text;
    }
}
