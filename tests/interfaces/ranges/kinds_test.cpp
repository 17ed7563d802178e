// "all" and "local" on the board and stack unit of this run, and ranges of
// ports bounded by the board's counts.
#include "capture.hpp"
#include "iface_descs.hpp"
#include "interfaces/ranges/walk.hpp"

#include <vynconfig/interfaces.h>

#include "lh.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using vyn::test::desc_of;
using vyn::test::log_capture;
using vyn::test::walk;
using vyn::test::walked;
using strings = std::vector<std::string>;

namespace {

// The board's count of a port kind (0 without a plan).
unsigned count_of(int kind)
{
    // The kind indexes the array directly, so a caller must pass one below VYN_BOARD_PORT_KINDS.
    // The zero fill leaves 0 for a kind the call does not write.
    uint32_t max[VYN_BOARD_PORT_KINDS] = {};
    if (VYNinterfaces_ports_max_get(max) != 0)
        return 0;
    return max[kind];
}

// The lines of a walk as a walk in batches writes them: under the batch
// call's name.
strings batch_lines(strings lines)
{
    // The closing bracket is part of the search text, so a line that already names the batch call
    // does not match. Lines from it_begin pass through unchanged.
    const std::string one = "<VYNconfig_iface_it_next>", batch = "<VYNconfig_iface_it_next_n>";
    for (std::string &l : lines)
        if (const auto at = l.find(one); at != std::string::npos)
            l.replace(at, one.size(), batch);
    return lines;
}

// Builds the expected walk: both unit bounds are inclusive, the slot is 0, and all numbers of a
// unit come before the next unit. ports(t, 1, 2, 2) gives 1/0/1, 1/0/2, 2/0/1, 2/0/2. A count of 0
// gives an empty list.
std::vector<iface_desc> ports(int type, unsigned first_unit, unsigned last_unit, unsigned count)
{
    std::vector<iface_desc> out;
    for (unsigned unit = first_unit; unit <= last_unit; ++unit)
        for (unsigned n = 1; n <= count; ++n)
            out.push_back(desc_of(type, unit, 0, n));
    return out;
}

// Compares order as well as content. An ASSERT here returns from this helper alone, so a test that
// calls it in a loop still goes on to its next text.
void expect_walk(const std::string &text, const std::vector<iface_desc> &want)
{
    const walked w = walk(text);
    // The sizes must match before the loop below may index w.descs by want's length.
    ASSERT_EQ(w.descs.size(), want.size()) << text;
    for (std::size_t i = 0; i < want.size(); ++i)
        ASSERT_TRUE(vyn::test::same(w.descs[i], want[i])) << text << " at " << i;
    // 1 is the plain end of the text; -1 would be a refusal and 2 the step limit of walk.
    EXPECT_EQ(w.rc, 1) << text;
}

// The last line of a refused kind, and that nothing was walked.
void expect_refused(const std::string &text, const std::string &line)
{
    // Opened before the walk so that the lines it_begin writes are caught.
    log_capture log;
    const walked w = walk(text);
    EXPECT_TRUE(w.descs.empty()) << text;
    EXPECT_EQ(w.rc, -1) << text;
    const strings lines = log.texts();
    // Without two lines the unsigned size() - 2 below would wrap round and index far outside the
    // vector.
    ASSERT_GE(lines.size(), 2u) << text;
    // The specific reason is logged first and it_begin's general failure after it, so the reason
    // is the last line but one.
    EXPECT_EQ(lines[lines.size() - 2], line) << text;
    EXPECT_EQ(lines.back(), "%VYN_CONFIG-E-ERR: <VYNconfig_iface_it_begin> parse_ifaces_range failed");
}

// The position of a word is its kind number: the tests use the same index for the word, for
// count_of and as the descriptor type. A word added or moved here must keep that match, and the
// loop bound of 8 in the first test must follow.
const char *const port_words[] = {
    "gigabitethernet", "tengigabitethernet",     "twentyfivegigabitethernet", "fortygigabitethernet",
    "fiftygigabitethernet", "hundredgigabitethernet", "oob", "host-port",
};

} // namespace

TEST(range_kinds, ports_span_the_board_and_the_units)
{
    const unsigned unit = static_cast<unsigned>(lh_unit_id_get());
    for (int kind = 0; kind < 8; ++kind) {
        const std::string word = port_words[kind];
        const unsigned count = count_of(kind);
        // A kind the board lacks is refused outright; it does not walk as an empty range. Which
        // branch runs therefore depends on the board.
        if (count == 0) {
            expect_refused(word + " all", "%VYN_CONFIG-E-ERR: <parse_kind> no " + word + " ports on this board");
            expect_refused(word + " local", "%VYN_CONFIG-E-ERR: <parse_kind> no " + word + " ports on this board");
            continue;
        }
        // Each of the units 1 to 4 is expected to have this board's count, whether or not it is
        // the unit of this run. With a count of 24, "all" gives 96 descriptors and "local" 24.
        expect_walk(word + " all", ports(kind, 1, 4, count));
        expect_walk(word + " local", ports(kind, unit, unit, count));
    }
}

TEST(range_kinds, flags_tell_all_from_local)
{
    char all[] = "vlan all";
    char local[] = "loopback local, vlan 3";
    iface_iterator it;
    ASSERT_EQ(VYNconfig_iface_it_begin(&it, all), 0);
    EXPECT_EQ(it.is_all, 1);
    EXPECT_EQ(it.is_local, 0);
    // Beginning again on the same iterator must replace both flags: is_all is still 1 from the
    // walk above.
    ASSERT_EQ(VYNconfig_iface_it_begin(&it, local), 0);
    EXPECT_EQ(it.is_all, 0);
    EXPECT_EQ(it.is_local, 1);
    // Steps over the whole loopback piece and stops on vlan 3. The ASSERT also ends the loop if a
    // step fails, since the current type might then never change.
    while (it.current.type == IFACE_TYPE_LOOPBACK)
        ASSERT_EQ(VYNconfig_iface_it_next(&it), 0);
    EXPECT_EQ(it.is_local, 0); // cleared for the next piece
}

TEST(range_kinds, physical_walks_every_ethernet_kind_unit_by_unit)
{
    const unsigned here = static_cast<unsigned>(lh_unit_id_get());
    for (const bool local : {false, true}) {
        // The unit is the outer order: unit 1's ports of all kinds come before the first port of
        // unit 2. A walk sorted by kind first would hold the same descriptors and still fail.
        std::vector<iface_desc> want;
        // With local set, both bounds are this unit and the loop runs once. Kinds the board lacks
        // add nothing, because ports returns an empty list for a count of 0.
        for (unsigned unit = local ? here : 1; unit <= (local ? here : 4); ++unit)
            for (int kind = 0; kind <= IFACE_TYPE_PORT_OOB; ++kind)
                for (const iface_desc &d : ports(kind, unit, unit, count_of(kind)))
                    want.push_back(d);
        // A single missing kind is passed over here; the refusal is expected when no kind up to
        // IFACE_TYPE_PORT_OOB has a port.
        const std::string text = local ? "physical local" : "physical all";
        if (want.empty())
            expect_refused(text, "%VYN_CONFIG-E-ERR: <parse_kind> no physical ports on this board");
        else
            expect_walk(text, want);
    }
}

TEST(range_kinds, channels_and_per_unit_channels)
{
    const unsigned here = static_cast<unsigned>(lh_unit_id_get());
    // Plain channels belong to no unit, so they carry unit 0 and "all" and "local" mean the same
    // 12. The range- form below numbers them per unit: 4 units of 12 make 48 for "all", and 12 for
    // "local".
    expect_walk("port-channel all", ports(IFACE_TYPE_PORT_CHANNEL, 0, 0, 12));
    expect_walk("port-channel local", ports(IFACE_TYPE_PORT_CHANNEL, 0, 0, 12));
    expect_walk("range-port-channel all", ports(IFACE_TYPE_PORT_CHANNEL, 1, 4, 12));
    expect_walk("range-port-channel local", ports(IFACE_TYPE_PORT_CHANNEL, here, here, 12));
}

TEST(range_kinds, serial_lines_and_e1_slots)
{
    const unsigned here = static_cast<unsigned>(lh_unit_id_get());
    // Serial lines are kind 8 in the board's counts, just past the words in port_words. Even "all"
    // is expected to stay on this unit.
    const unsigned serial = count_of(8);
    if (serial == 0)
        expect_refused("serial all", "%VYN_CONFIG-E-ERR: <parse_kind> no serial ports on this board");
    else
        expect_walk("serial all", ports(IFACE_TYPE_SERIAL, here, here, serial));

    for (const bool local : {false, true}) {
        // The board's counts play no part here: slots 0 to 12 with one link each make 13
        // descriptors per unit, so 52 for "all" and 13 for "local".
        std::vector<iface_desc> want;
        for (unsigned unit = local ? here : 1; unit <= (local ? here : 4); ++unit)
            for (unsigned slot = 0; slot <= 12; ++slot)
                want.push_back(desc_of(IFACE_TYPE_E1_LINK, unit, slot, 1));
        expect_walk(local ? "e1 local" : "e1 all", want);
    }
}

// Tunnels and the other logical kinds span 1 to the type's limit.
TEST(range_kinds, logical_kinds_span_their_limit)
{
    const struct {
        const char *word;
        int type;
        unsigned max;
    } cases[] = {
        {"bridge", IFACE_TYPE_BRIDGE, 500},     {"gre", IFACE_TYPE_GRE, 3200},
        {"vti", IFACE_TYPE_VTI, 500},           {"l2tpv3", IFACE_TYPE_L2TPV3, 500},
        {"ip4ip4", IFACE_TYPE_IP4IP4, 500},     {"lt", IFACE_TYPE_LT, 128},
        {"pptp", IFACE_TYPE_PPTP, 10},          {"pppoe", IFACE_TYPE_PPPOE, 10},
        {"l2tp", IFACE_TYPE_L2TP, 10},          {"openvpn", IFACE_TYPE_OPENVPN, 10},
        {"wireguard", IFACE_TYPE_WIREGUARD, 16}, {"softgre", IFACE_TYPE_SOFTGRE, 8169},
        {"loopback", IFACE_TYPE_LOOPBACK, 32},  {"multilink", IFACE_TYPE_MULTILINK, 4},
        {"service-port", IFACE_TYPE_SERVICE_PORT, 1}, {"modem", IFACE_TYPE_MODEM, 10},
    };
    log_capture log;
    for (const auto &c : cases)
        for (const char *which : {" all", " local"})
            expect_walk(std::string(c.word) + which, ports(c.type, 0, 0, c.max));
    // One capture spans all the cases, so a line logged by any of these walks fails here.
    EXPECT_EQ(log.texts(), strings{});
}

// A range of ports stops at the board's count of the kind.
TEST(range_kinds, port_ranges_are_bounded_by_the_board)
{
    const unsigned count = count_of(1);
    if (count == 0) {
        // Without ports of this kind even number 1 is out of bounds, so the start is what gets
        // refused, before the end is looked at.
        expect_refused("te1/0/1-1", "%VYN_CONFIG-E-ERR: <parse_ifaces_range> invalid range start 'te1/0/1'");
        return;
    }
    expect_walk("te2/0/1-" + std::to_string(count), ports(IFACE_TYPE_PORT_TEN, 2, 2, count));
    // One past the count must refuse the whole range, not cut it short. With a count of 24 the
    // text ends in 1-25 and the line names '25'.
    const std::string over = std::to_string(count + 1);
    expect_refused("tengigabitethernet 1/0/1-" + over,
                   "%VYN_CONFIG-E-ERR: <parse_ifaces_range> invalid range end '" + over + "'");
    // sub-interface and QinQ ranges run over the vids, whatever the board
    expect_walk("te1/0/1.7-8", {desc_of(IFACE_TYPE_PORT_TEN_SUB, 1, 0, 1, 7), desc_of(IFACE_TYPE_PORT_TEN_SUB, 1, 0, 1, 8)});
    // The first vid stays at 7 and the last one runs from 8 to 9.
    expect_walk("te1/0/1.7.8-9",
                {desc_of(IFACE_TYPE_PORT_TEN_QINQ, 1, 0, 1, 7, 8), desc_of(IFACE_TYPE_PORT_TEN_QINQ, 1, 0, 1, 7, 9)});
}

// Every way of stepping walks every kind alike, on this board and unit:
// one by one, in batches of any size, and as binaries built against an
// earlier header step (their step within a run reads the piece word's
// second byte, which the library leaves 0 throughout).
TEST(range_kinds, every_way_of_stepping_walks_alike)
{
    using vyn::test::stepping;
    // Several ranges cross from 255 to 256, where the low byte of a number carries into the next.
    // Others change kind between pieces, and "vlan 9-x" follows a good piece, so a failure midway
    // has to agree too.
    std::vector<std::string> texts = {
        "physical all", "physical local", "port-channel all", "range-port-channel all", "range-port-channel local",
        "vlan all", "e1 all", "e1 local", "serial local", "gre all", "softgre all", "vlan 1-300,po2.255-257,lo3",
        "po1.5.254-257", "gi1/0/1-2", "vlan 250-260,vlan 9-x", "pseudowire 100_10.0.0.1,vlan 4090-4094",
    };
    for (const char *word : port_words)
        for (const char *which : {" all", " local"})
            texts.push_back(std::string(word) + which);
    for (const std::string &text : texts) {
        log_capture log;
        const walked one_by_one = walk(text);
        // Copied before the clear, because the same capture then collects the lines of the other
        // ways.
        const strings lines = log.texts();
        log.clear();
        // A batch of 0 marks the way that has no batch size. 5000 is less than the 8169 of
        // "softgre all", which so takes two filled calls, 5000 and 3169, before the one that
        // returns 0.
        const struct {
            stepping how;
            std::size_t batch;
        } others[] = {{stepping::earlier_header, 0}, {stepping::batches, 1}, {stepping::batches, 3},
                      {stepping::batches, 64}, {stepping::batches, 5000}};
        for (const auto &o : others) {
            const walked w = walk(text, 1000000, o.how, o.batch);
            const std::string what = text + (o.batch ? " in batches of " + std::to_string(o.batch) : " as before");
            ASSERT_EQ(w.descs.size(), one_by_one.descs.size()) << what;
            for (std::size_t i = 0; i < w.descs.size(); ++i)
                ASSERT_TRUE(vyn::test::same(w.descs[i], one_by_one.descs[i])) << what << " at " << i;
            // a walk in batches ends with 0 at the end of the text
            EXPECT_EQ(w.rc, o.how == stepping::batches && one_by_one.rc == 1 ? 0 : one_by_one.rc) << what;
            // Steps log under the name of the call that was made, so the expected lines are
            // renamed for batches before the comparison.
            EXPECT_EQ(log.texts(), o.how == stepping::batches ? batch_lines(lines) : lines) << what;
            log.clear();
        }
    }
}

// A piece word written over by its owner leads no step outside the
// iterator's own descriptor: whatever its bytes say, a step writes nothing
// but the iterator.
TEST(range_kinds, a_step_keeps_to_the_iterator)
{
    char text[] = "vlan 1-3";
    iface_iterator on;
    ASSERT_EQ(VYNconfig_iface_it_begin(&on, text), 0);
    for (const std::uint32_t word : {0x00000000u, 0x00040000u, 0x00ff0000u, 0x0000ff00u, 0xffffffffu, 0x000000feu}) {
        // The iterator sits between two byte blocks, so a write that runs just over either end of
        // it shows up as a changed 0xa5.
        struct {
            unsigned char before[16];
            iface_iterator it;
            unsigned char after[16];
        } guarded;
        // The fill covers the whole struct, so it has to come before the iterator is copied in.
        std::memset(&guarded, 0xa5, sizeof guarded);
        guarded.it = on;
        guarded.it.piece = word;
        const int rc = VYNconfig_iface_it_next(&guarded.it);
        // Any of the three results will do, as an overwritten word may end or fail the walk. What
        // counts is the memory around it.
        EXPECT_TRUE(rc >= -1 && rc <= 1) << word;
        iface_desc out[2];
        std::memset(out, 0xa5, sizeof out);
        // The step above has changed the iterator, so the batch call starts again from the
        // untouched copy.
        guarded.it = on;
        guarded.it.piece = word;
        const int got = VYNconfig_iface_it_next_n(&guarded.it, out, 1);
        EXPECT_TRUE(got >= -1 && got <= 1) << word;
        for (const unsigned char b : guarded.after)
            EXPECT_EQ(b, 0xa5) << word;
        for (const unsigned char b : guarded.before)
            EXPECT_EQ(b, 0xa5) << word;
        // The call was told it has room for one descriptor, so the second must keep its fill.
        EXPECT_EQ(std::memcmp(&out[1], "\xa5\xa5\xa5\xa5\xa5\xa5\xa5\xa5\xa5", sizeof out[1]), 0) << word;
    }
}
