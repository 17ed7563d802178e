// Folding descriptor lists into range text, and reading the text back.
#include "capture.hpp"
#include "iface_descs.hpp"
#include "interfaces/ranges/walk.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using vyn::test::desc_of;
using vyn::test::log_capture;
using vyn::test::pw_of;
using vyn::test::walk;
using strings = std::vector<std::string>;

namespace {

// The list record: count, most significant byte first, then the records.
std::vector<unsigned char> list_of(const std::vector<iface_desc> &descs)
{
    // Four bytes for the count, then the records without a gap: three descriptors take 4 + 3 *
    // sizeof(iface_desc) bytes.
    std::vector<unsigned char> buf(4 + sizeof(iface_desc) * descs.size());
    auto *list = reinterpret_cast<iface_desc_list *>(buf.data());
    iface_desc_list_set_count(list, static_cast<uint32_t>(descs.size()));
    // An empty vector may give a null data pointer, which memcpy must not receive even for zero
    // bytes.
    if (!descs.empty())
        std::memcpy(iface_desc_list_descs(list), descs.data(), sizeof(iface_desc) * descs.size());
    return buf;
}

// The result points into buf, so the buffer must outlive every use of the list.
const iface_desc_list *as_list(const std::vector<unsigned char> &buf)
{
    return reinterpret_cast<const iface_desc_list *>(buf.data());
}

// Folds into a buffer far larger than the texts written out in the cases. A failure comes back as
// "<failed>", which no expected text equals, so it shows up as an ordinary mismatch.
std::string fold(const std::vector<iface_desc> &descs, int short_form = 1, int blank = 0)
{
    const auto buf = list_of(descs);
    // Filled with 'x' so that the text ends only where the fold itself wrote a terminating null.
    std::vector<char> out(1 << 16, 'x');
    if (VYNconfig_iface_desc_range_stringize(as_list(buf), short_form, blank, out.data(), out.size()) != 0)
        return "<failed>";
    return out.data();
}

// Port n of a unit, with the middle number 0: gi(1, 3) prints as gi1/0/3 in short form.
iface_desc gi(unsigned unit, unsigned n) { return desc_of(IFACE_TYPE_PORT_GIG, unit, 0, n); }
iface_desc vlan(unsigned vid) { return desc_of(IFACE_TYPE_VLAN, 0, 0, 0, vid); }

} // namespace

TEST(range_fold, runs_and_single_names)
{
    const struct {
        std::vector<iface_desc> descs;
        int short_form, blank;
        const char *text;
    } cases[] = {
        {{desc_of(IFACE_TYPE_LOOPBACK, 0, 0, 4)}, 0, 0, "loopback 4"},
        {{}, 1, 0, ""},
        // a run stays on its unit
        {{desc_of(9, 1, 0, 3), desc_of(9, 2, 0, 4), desc_of(9, 2, 0, 5), desc_of(9, 1, 0, 4)}, 1, 0, "po1/3-4,po2/4-5"},
        // the same interface twice is one
        {{vlan(2), vlan(2), vlan(3)}, 1, 0, "vlan 2-3"},
        {{vlan(12), vlan(10), vlan(11), vlan(20)}, 1, 1, "vlan 10-12, vlan 20"},
        // sub-interfaces run over the vid of one port, QinQ over the inner vid
        {{desc_of(11, 1, 0, 2, 10), desc_of(11, 1, 0, 2, 11), desc_of(11, 1, 0, 3, 12)}, 1, 0,
         "gi1/0/2.10-11,gi1/0/3.12"},
        {{desc_of(28, 0, 0, 4, 5, 8), desc_of(28, 0, 0, 4, 5, 9), desc_of(28, 0, 0, 4, 6, 10)}, 1, 0,
         "po4.5.8-9,po4.6.10"},
        // E1 lines run over the slot; the end is written whole
        {{desc_of(43, 1, 0, 1), desc_of(43, 1, 1, 1), desc_of(43, 1, 2, 1)}, 1, 0, "e1 1/0/1-1/2/1"},
        // never in runs: pseudowires, tunnel sub-interfaces
        {{pw_of(IFACE_TYPE_PW, 1, 0x0a000001), pw_of(IFACE_TYPE_PW, 2, 0x0a000001)}, 1, 0,
         "pw 1_10.0.0.1,pw 2_10.0.0.1"},
        {{desc_of(20, 0, 0, 4, 1), desc_of(20, 0, 0, 4, 2)}, 1, 0, "gre 4.1,gre 4.2"},
        // a run ends where the iterator would stop: service ports above
        // the type's limit are printed one by one
        {{desc_of(IFACE_TYPE_SERVICE_PORT, 0, 0, 1), desc_of(IFACE_TYPE_SERVICE_PORT, 0, 0, 2)}, 1, 0, "sp1,sp2"},
        {{desc_of(IFACE_TYPE_LOOPBACK, 0, 0, 32), desc_of(IFACE_TYPE_LOOPBACK, 0, 0, 33)}, 1, 0, "lo32,lo33"},
        // the same numbers on two types are two interfaces
        {{desc_of(IFACE_TYPE_LOOPBACK, 0, 0, 1), desc_of(IFACE_TYPE_GRE, 0, 0, 1), desc_of(IFACE_TYPE_LOOPBACK, 0, 0, 1)},
         1, 0, "lo1,gre 1"},
        // types in display order
        {{desc_of(IFACE_TYPE_LOOPBACK, 0, 0, 2), vlan(3), desc_of(1, 1, 0, 1), desc_of(IFACE_TYPE_LOOPBACK, 0, 0, 1)}, 1, 0,
         "te1/0/1,vlan 3,lo1-2"},
    };
    log_capture log;
    for (const auto &c : cases) {
        EXPECT_EQ(fold(c.descs, c.short_form, c.blank), c.text);
        EXPECT_EQ(log.texts(), strings{}) << c.text;
    }
}

// Runs of ports end at the board's count of the kind, where the iterator
// stops reading them.
TEST(range_fold, port_runs_follow_the_board)
{
    uint32_t max[VYN_BOARD_PORT_KINDS] = {};
    // Entry 0 is the count of gigabit ports. If the board cannot be read the count is taken as 0,
    // which leads to the short check below.
    const unsigned gig = VYNinterfaces_ports_max_get(max) == 0 ? max[0] : 0;
    // The table below expects runs up to port 5, such as gi2/0/4-5, so it needs at least five
    // ports. On a smaller board ports 1 and 2 form a run only if both exist; otherwise they are
    // still printed, one by one.
    if (gig < 5) {
        EXPECT_EQ(fold({gi(1, 1), gi(1, 2)}), gig >= 2 ? "gi1/0/1-2" : "gi1/0/1,gi1/0/2");
        return;
    }
    const struct {
        std::vector<iface_desc> descs;
        int short_form, blank;
        // A std::string, because the last case is built from the count: with 24 ports it reads
        // "gi3/0/23-24,gi3/0/25", the port beyond the limit standing alone.
        std::string text;
    } cases[] = {
        {{gi(1, 1), gi(1, 2), gi(1, 3), gi(1, 5)}, 1, 0, "gi1/0/1-3,gi1/0/5"},
        {{gi(1, 5), gi(1, 3), gi(1, 1), gi(1, 2)}, 0, 1, "gigabitethernet 1/0/1-3, gigabitethernet 1/0/5"},
        {{gi(1, 4)}, 0, 0, "gigabitethernet 1/0/4"},
        // a run stays on its unit
        {{gi(1, 3), gi(2, 4), gi(2, 5), gi(1, 4)}, 1, 0, "gi1/0/3-4,gi2/0/4-5"},
        {{gi(1, 2), gi(1, 2), gi(1, 3)}, 1, 0, "gi1/0/2-3"},
        {{gi(3, gig - 1), gi(3, gig), gi(3, gig + 1)}, 1, 0,
         ("gi3/0/" + std::to_string(gig - 1) + "-" + std::to_string(gig) + ",gi3/0/" + std::to_string(gig + 1))},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fold(c.descs, c.short_form, c.blank), c.text);
}

TEST(range_fold, the_list_is_left_as_it_was)
{
    // Out of order on purpose: a fold that sorted the caller's records in place would change these
    // bytes.
    auto buf = list_of({gi(1, 3), gi(1, 1), gi(1, 2)});
    const auto before = buf;
    char out[64];
    ASSERT_EQ(VYNconfig_iface_desc_range_stringize(as_list(buf), 1, 0, out, sizeof out), 0);
    EXPECT_EQ(buf, before);
}

TEST(range_fold, failures_leave_the_output_alone)
{
    log_capture log;
    const auto buf = list_of({vlan(1), vlan(2), vlan(3)}); // "vlan 1-3": 8 characters
    char out[16];
    std::memset(out, 'x', sizeof out);
    // Eight characters and the terminating null need exactly 9 bytes; with 8 the same call fails.
    EXPECT_EQ(VYNconfig_iface_desc_range_stringize(as_list(buf), 1, 0, out, 9), 0);
    EXPECT_STREQ(out, "vlan 1-3");
    // Filled again because the success above wrote to it. Every call from here to the comparison
    // must fail without touching a byte.
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(VYNconfig_iface_desc_range_stringize(as_list(buf), 1, 0, out, 8), 1);
    EXPECT_EQ(VYNconfig_iface_desc_range_stringize(as_list(buf), 1, 0, out, 0), 1);
    EXPECT_EQ(VYNconfig_iface_desc_range_stringize(nullptr, 1, 0, out, sizeof out), 1);
    EXPECT_EQ(VYNconfig_iface_desc_range_stringize(as_list(buf), 1, 0, nullptr, sizeof out), 1);
    // A descriptor of this type has no text form, so the whole fold fails rather than leaving the
    // entry out.
    const auto nameless = list_of({desc_of(IFACE_TYPE_LT_L3VPN, 0, 0, 1)});
    EXPECT_EQ(VYNconfig_iface_desc_range_stringize(as_list(nameless), 1, 0, out, sizeof out), 1);
    // Compared over all 16 bytes with an explicit length, as the untouched buffer holds no
    // terminating null.
    EXPECT_EQ(std::string(out, sizeof out), std::string(sizeof out, 'x'));
    const strings lines = log.texts();
    // Five failures give six lines: one for each short buffer and each null pointer, and two for
    // the nameless type, whose wording is not compared. The assertion stops the test before a
    // shorter vector is indexed.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_range_stringize> range text of 8 characters "
                        "does not fit in 8 bytes");
    EXPECT_EQ(lines[1], "%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_range_stringize> range text of 8 characters "
                        "does not fit in 0 bytes");
    EXPECT_EQ(lines[2], "<vyn_test(4242):VYNconfig_iface_desc_range_stringize:N> PTR_IS_NULL: descs");
    EXPECT_EQ(lines[3], "<vyn_test(4242):VYNconfig_iface_desc_range_stringize:N> PTR_IS_NULL: str");
}

// The fold that gives its size: the text when it fits, else its size alone
// and nothing logged; the failures of the fold itself still logged once.
TEST(range_fold, the_sized_fold_gives_the_size_of_its_text)
{
    log_capture log;
    const auto buf = list_of({vlan(3), vlan(1), vlan(2)}); // "vlan 1-3": 9 bytes with its NUL
    const struct {
        std::size_t size;
        bool null_str;
        int rc;
        const char *out; // what out holds after the call
    } cases[] = {
        {16, false, 0, "vlan 1-3"},
        {9, false, 0, "vlan 1-3"},
        {8, false, 2, "xxxxxxxxxxxxxxx"},
        {0, false, 2, "xxxxxxxxxxxxxxx"},
        {0, true, 2, "xxxxxxxxxxxxxxx"},
    };
    for (const auto &c : cases) {
        char out[16];
        std::memset(out, 'x', sizeof out - 1);
        out[sizeof out - 1] = '\0';
        std::size_t needed = 0;
        EXPECT_EQ(VYNconfig_iface_desc_range_stringize_size(as_list(buf), 1, 0, c.null_str ? nullptr : out, c.size,
                                                           &needed),
                  c.rc)
            << c.size;
        EXPECT_EQ(needed, 9u) << c.size;
        EXPECT_STREQ(out, c.out) << c.size;
    }
    EXPECT_EQ(log.texts(), strings{});

    char out[16];
    std::size_t needed = 7;
    const auto nameless = list_of({desc_of(IFACE_TYPE_LT_L3VPN, 0, 0, 1)});
    EXPECT_EQ(VYNconfig_iface_desc_range_stringize_size(as_list(nameless), 1, 0, out, sizeof out, &needed), 1);
    EXPECT_EQ(needed, 0u);
    EXPECT_EQ(VYNconfig_iface_desc_range_stringize_size(nullptr, 1, 0, out, sizeof out, &needed), 1);
    EXPECT_EQ(VYNconfig_iface_desc_range_stringize_size(as_list(buf), 1, 0, nullptr, sizeof out, &needed), 1);
    EXPECT_EQ(VYNconfig_iface_desc_range_stringize_size(as_list(buf), 1, 0, out, sizeof out, nullptr), 1);
    const strings lines = log.texts();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], "<vyn_test(4242):VYNconfig_iface_desc_range_stringize_size:N> PTR_IS_NULL: descs");
    EXPECT_EQ(lines[3], "<vyn_test(4242):VYNconfig_iface_desc_range_stringize_size:N> PTR_IS_NULL: str");
    EXPECT_EQ(lines[4], "<vyn_test(4242):VYNconfig_iface_desc_range_stringize_size:N> PTR_IS_NULL: needed");
}

namespace {

// A random set of interfaces of one kind: make(v) for v in 1..span.
template <class Make>
std::vector<iface_desc> random_set(std::mt19937 &rng, unsigned span, Make make)
{
    std::vector<iface_desc> out;
    // From 1 to 9, so each value is kept with a chance of 10 to 90 percent. Low densities give
    // mostly single names, high ones long runs, and a set may also come out empty.
    const unsigned density = 1 + rng() % 9; // of 10
    for (unsigned v = 1; v <= span; ++v)
        if (rng() % 10 < density)
            out.push_back(make(v));
    // Shuffled so that the fold cannot lean on the order in which the values were made.
    std::shuffle(out.begin(), out.end(), rng);
    return out;
}

// Brings a set into one fixed form for comparison. The byte order need not match the numeric
// order, since it is applied to both sides alike. Sorting must come first, because unique drops
// only neighbouring duplicates.
std::vector<iface_desc> sorted_set(std::vector<iface_desc> v)
{
    const auto less = [](const iface_desc &a, const iface_desc &b) { return std::memcmp(&a, &b, sizeof a) < 0; };
    std::sort(v.begin(), v.end(), less);
    v.erase(std::unique(v.begin(), v.end(), vyn::test::same), v.end());
    return v;
}

} // namespace

// Folding then walking the text gives the same set back.
TEST(range_fold, the_iterator_reads_the_text_back)
{
    uint32_t max[VYN_BOARD_PORT_KINDS] = {};
    const bool have_board = VYNinterfaces_ports_max_get(max) == 0;
    // Without a board both counts are 0, and the two port kinds are skipped below.
    const unsigned gig = have_board ? max[0] : 0, ten = have_board ? max[1] : 0;

    struct kind {
        const char *name;
        unsigned span;
        // v runs from 1 to span and becomes the number that is folded; salt selects the parent,
        // such as the unit or the outer vid. Both must stay within what the iterator accepts, or
        // the walk back fails.
        iface_desc (*make)(unsigned v, unsigned salt);
    };
    // Several spans reach the last value the iterator takes, such as vlan 4094 and loopback 32. E1
    // slots start at 0, so v - 1 turns 1..13 into 0..12.
    const std::vector<kind> kinds = {
        {"vlan", 4094, [](unsigned v, unsigned) { return vlan(v); }},
        {"gigabit ports", gig, [](unsigned v, unsigned salt) { return gi(1 + salt % 4, v); }},
        {"10G ports", ten, [](unsigned v, unsigned salt) { return desc_of(1, 1 + salt % 4, 0, v); }},
        {"sub-interfaces", 4094, [](unsigned v, unsigned salt) { return desc_of(12, 1, 0, 1 + salt % 2, v); }},
        {"QinQ", 4094, [](unsigned v, unsigned salt) { return desc_of(28, 0, 0, 3, 100 + salt % 3, v); }},
        {"port-channels", 12, [](unsigned v, unsigned salt) { return desc_of(9, salt % 5, 0, v); }},
        {"E1 slots", 13, [](unsigned v, unsigned salt) { return desc_of(43, 1 + salt % 4, v - 1, 1); }},
        {"gre", 3200, [](unsigned v, unsigned) { return desc_of(IFACE_TYPE_GRE, 0, 0, v); }},
        {"loopback", 32, [](unsigned v, unsigned) { return desc_of(IFACE_TYPE_LOOPBACK, 0, 0, v); }},
        {"pseudowires", 40, [](unsigned v, unsigned salt) { return pw_of(IFACE_TYPE_PW, v * 7, 0x0a000000u + salt); }},
    };
    // A fixed seed, so that a failing set comes up again on the next run.
    std::mt19937 rng(20261222);
    for (const kind &k : kinds) {
        if (k.span == 0)
            continue; // the board has none
        for (int round = 0; round < 12; ++round) {
            // one or several parents (units, ports, outer vids) per set
            std::vector<iface_desc> set;
            // Two salts can select the same parent, so the set may hold duplicates; sorted_set
            // removes them from the expected side.
            const unsigned parents = 1 + rng() % 3;
            for (unsigned p = 0; p < parents; ++p) {
                const unsigned salt = static_cast<unsigned>(rng());
                auto part = random_set(rng, k.span, [&](unsigned v) { return k.make(v, salt); });
                set.insert(set.end(), part.begin(), part.end());
            }
            // Runs through the four combinations of the flags three times in 12 rounds: round 6,
            // for example, has long names with blanks.
            const int short_form = round % 2, blank = (round / 2) % 2;
            const std::string text = fold(set, short_form, blank);
            const auto back = walk(text);
            ASSERT_EQ(back.rc, 1) << k.name << ": " << text;
            // The text must name each interface once: if removing duplicates shortens what was
            // read back, two pieces overlapped.
            ASSERT_EQ(sorted_set(back.descs).size(), back.descs.size()) << k.name << ": " << text;
            const auto got = sorted_set(back.descs), want = sorted_set(set);
            // The form of equal with both ends also fails on different sizes, so a missing or an
            // extra interface is caught.
            ASSERT_TRUE(std::equal(got.begin(), got.end(), want.begin(), want.end(), vyn::test::same))
                << k.name << ": " << text;
        }
    }
}
