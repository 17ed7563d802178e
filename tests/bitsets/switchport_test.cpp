// Switchport sets on the board of this run: ctest runs the program once per
// switch-based family (and stack unit), where every port of the switch
// daemon's ports map and every port-channel is a member, and on a board
// without a switch, where only port-channels are.
#include "capture.hpp"

#include <vynconfig/bitsets.h>
#include <vynconfig/interfaces.h>

#include "lh.h"

#include <cJSON.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// Expected log line with its full prefix, because the tests compare captured lines whole: the
// reporting function's name in angle brackets, then the text.
std::string error_line(const char *func, const std::string &text)
{
    return std::string("%VYN_CONFIG-E-ERR: <") + func + "> " + text;
}

// The name has to be the long form, as refusals are logged with it even when the input was short:
// "gi2/0/1" is reported as "gigabitethernet 2/0/1".
std::string refused(const char *func, const std::string &name)
{
    return error_line(func, "not supported the interface '" + name + "'");
}

// Frees the whole tree, so items looked up in the parent are borrowed and must not outlive it or
// be deleted on their own.
struct json_deleter {
    void operator()(cJSON *j) const { cJSON_Delete(j); }
};
using json = std::unique_ptr<cJSON, json_deleter>;

// Builds a set of cnt bits with the given ones set. A bit at or above cnt makes the expectation
// fail, so narrow widths are used here with an empty bit list.
bf_switchport make(const std::vector<int> &bits, std::uint16_t cnt = VYN_BF_SWITCHPORT_CNT)
{
    bf_switchport s;
    // same() compares the whole byte array, also the part beyond cnt, so no byte may stay
    // indeterminate.
    std::memset(&s, 0, sizeof s);
    s.field.cnt = cnt;
    for (int b : bits)
        EXPECT_EQ(VYNconfig_bf_base_set_bit(&s.base, b), 0) << b;
    return s;
}

// Equality includes the width, so a parser that leaves a wrong cnt behind is caught even when the
// bits agree.
bool same(const bf_switchport &a, const bf_switchport &b)
{
    return a.field.cnt == b.field.cnt && std::memcmp(a.field.bytes, b.field.bytes, sizeof a.field.bytes) == 0;
}

std::string text_of(const bf_switchport &s, int blank = 0)
{
    char text[2048];
    // Filled with 'x' and no terminator, so that an empty result can only come from the stringizer
    // terminating the text itself.
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(VYNconfig_bf_switchport_stringize(&s.base, text, sizeof text, blank), 0);
    return text;
}

// A nonzero short_form selects the abbreviated name, "po1" instead of "port-channel 1".
std::string name_of(const iface_desc &d, int short_form = 0)
{
    char name[VYN_IFACE_DISPLAY_NAME_SIZE] = "?";
    EXPECT_EQ(VYNconfig_iface_stringize_desc(&d, short_form, name, sizeof name), 0);
    return name;
}

// A member of the set and its bit, as this device names it.
struct member {
    iface_desc desc;
    // Bit index within the set: the map's sp_num for a switch port, 512 to 523 for a port-channel.
    int bit;
};

// Every member the board allows, ports in ports map order, then the
// port-channels.
std::vector<member> members()
{
    std::vector<member> out;
    const VYNinterfaces_switchd_port *map = VYNinterfaces_switchd_ports_map_get();
    // Without a switch the map is empty, the loop does nothing, and the result holds just the
    // twelve port-channels.
    for (std::size_t i = 0; i < VYNinterfaces_switchd_ports_map_size_get(); ++i) {
        iface_desc d = map[i].desc;
        // Ports take this device's unit id, since ports of other units are refused as members.
        // Descriptors that are not ports keep what the map gives them.
        if (VYNconfig_iface_desc_is_port(&d))
            d.unit = static_cast<unsigned char>(lh_unit_id_get());
        out.push_back({d, static_cast<int>(map[i].sp_num)});
    }
    // The trunk index is zero-based while names and bits count from n: n = 1 gives index 0 and bit
    // 512, n = 12 gives index 11 and bit 523, the last of the field.
    for (int n = 1; n <= 12; ++n) {
        iface_desc d;
        EXPECT_EQ(VYNconfig_iface_trunk_to_desc(n - 1, &d), 0);
        out.push_back({d, 511 + n});
    }
    return out;
}

bool has_switch()
{
    return VYNinterfaces_switchd_ports_map_size_get() != 0;
}

} // namespace

TEST(bf_switchport, each_member_has_its_own_bit)
{
    const std::vector<member> all = members();
    for (const member &m : all) {
        const std::string name = name_of(m.desc);
        // Starts with width 7 on purpose: the comparison below holds only if parse_refattr
        // restores the full width itself.
        bf_switchport s = make({}, 7);
        ASSERT_EQ(VYNconfig_bf_switchport_parse_refattr(name.c_str(), &s.base), 0) << name;
        EXPECT_TRUE(same(s, make({m.bit}))) << name;
        EXPECT_EQ(text_of(s), name_of(m.desc, 1)) << name;
        // Checks each pair of members, so two members sharing a bit or a lookup hitting a
        // neighbour's bit shows up. The answer has to be exactly 1 or 0, not -1, as all of these
        // are members.
        for (const member &other : all)
            EXPECT_EQ(VYNconfig_bf_switchport_is_set_desc(&s.base, &other.desc), other.bit == m.bit ? 1 : 0)
                << name << " / " << name_of(other.desc);
    }
    // Port-channels take the bits above the switch ports.
    EXPECT_EQ(all.back().bit, VYN_BF_SWITCHPORT_CNT - 1);
    // Two channels that are not adjacent stay separate pieces in the text; a run would be joined
    // with a dash, as in "po1-12".
    bf_switchport s = make({});
    ASSERT_EQ(VYNconfig_bf_switchport_parse(&s.base, "port-channel 1,port-channel 12"), 0);
    EXPECT_TRUE(same(s, make({512, 523})));
    EXPECT_EQ(text_of(s), "po1,po12");
}

TEST(bf_switchport, text_and_json_round_trips)
{
    const std::vector<member> all = members();
    std::vector<int> bits;
    for (const member &m : all)
        bits.push_back(m.bit);
    // Members come in ports map order, which need not be bit order, so the lowest and highest bits
    // are taken from a sorted copy.
    std::vector<int> sorted = bits;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::vector<int>> sets{{}, bits, {sorted.front()}, {sorted.back()}, {sorted.front(), sorted.back()}};
    // The fixed seed makes the random sets the same on each run, so a failure can be reproduced.
    std::mt19937 rng(524);
    // Three densities with eight sets each add 24 random sets to the five fixed ones, from sparse
    // sets with isolated ports to dense ones with long runs.
    for (int density : {10, 50, 90})
        for (int n = 0; n < 8; ++n) {
            std::vector<int> some;
            for (int b : bits)
                if (rng() % 100 < static_cast<unsigned>(density))
                    some.push_back(b);
            sets.push_back(some);
        }

    for (const auto &set_bits : sets) {
        const bf_switchport s = make(set_bits);
        const std::string text = text_of(s);
        // The same set has to come back from the plain text, from the text behind the "RANGE "
        // keyword and from the form made with blank set. For the empty set this includes an empty
        // text, which parse_refattr accepts.
        for (const std::string &form : {text, "RANGE " + text, text_of(s, 1)}) {
            // Bits 0 and 1 and width 9 are leftovers that must vanish: parse_refattr replaces the
            // set, whereas VYNconfig_bf_switchport_parse adds to it.
            bf_switchport back = make({0, 1}, 9);
            ASSERT_EQ(VYNconfig_bf_switchport_parse_refattr(form.c_str(), &back.base), 0) << form;
            EXPECT_TRUE(same(back, s)) << form;
        }
        const json parent(cJSON_CreateObject());
        ASSERT_EQ(VYNconfig_bf_switchport_serialize(parent.get(), "ports", &s.base), 0) << text;
        EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(parent.get(), "ports")), text.c_str());
        // Deserializing also has to overwrite both the old bits and the old width.
        bf_switchport read = make({0}, 1);
        ASSERT_EQ(VYNconfig_bf_switchport_deserialize(parent.get(), "ports", &read.base), 0) << text;
        EXPECT_TRUE(same(read, s)) << text;
    }
    EXPECT_EQ(text_of(make({})), "");

    // Every kind of this unit names the whole set; "all" reaches the other
    // units, whose ports are no members.
    if (!has_switch())
        return;
    bf_switchport s = make({});
    ASSERT_EQ(VYNconfig_bf_switchport_parse(&s.base, "physical local, host-port local, service-port 1, "
                                                     "port-channel all"), 0);
    EXPECT_TRUE(same(s, make(bits)));
    log_capture log;
    const int unit = lh_unit_id_get();
    EXPECT_EQ(VYNconfig_bf_switchport_parse(&s.base, "gigabitethernet all"), -1);
    // The walk over "all" stops at the first port of a foreign unit. That is unit 1, unless this
    // device is unit 1 itself; then its own ports pass and unit 2 is the first refused.
    const std::string first_other = "gigabitethernet " + std::to_string(unit == 1 ? 2 : 1) + "/0/1";
    EXPECT_EQ(log.texts(), strings{refused("VYNconfig_bf_switchport_parse", first_other)});
}

TEST(bf_switchport, parse_refuses_what_cannot_be_a_member)
{
    const int unit = lh_unit_id_get();
    // Picks a neighbouring unit, wrapping after 4: 1 gives 2 and 4 gives 1, so it differs from the
    // own unit. The input uses the short name, the expected line the long one.
    const std::string other_unit = "gi" + std::to_string(unit % 4 + 1) + "/0/1";
    const std::string other_unit_long = "gigabitethernet " + std::to_string(unit % 4 + 1) + "/0/1";
    const char *const f = "VYNconfig_bf_switchport_parse";
    // An empty lines list means the parse succeeds. The cases show that empty pieces after a valid
    // one are tolerated while a text of nothing but commas fails, and that nested failures log
    // from the innermost function outwards.
    const struct {
        std::string text;
        strings lines;
        // Compared just as zero or nonzero: pieces before the refused one are not rolled back, so
        // "po1,loopback 2" fails but keeps po1.
        int bits_set; // left set by the pieces before the refused one
    } cases[] = {
        {"gre 1", {refused(f, "gre 1")}, 0},
        {"vlan 5", {refused(f, "vlan 5")}, 0},
        {"po1,loopback 2", {refused(f, "loopback 2")}, 1},
        {other_unit, {refused(f, other_unit_long)}, 0},
        {"po2,,", {}, 1},
        {",,", {error_line(f, "VYNconfig_iface_it_begin failed")}, 0},
        {"po3,po4-x",
         {error_line("parse_ifaces_range", "invalid range end 'x'"),
          error_line("VYNconfig_iface_it_next", "parse_ifaces_range failed"),
          error_line(f, "VYNconfig_iface_it_next failed")},
         1},
    };
    for (const auto &c : cases) {
        log_capture log;
        bf_switchport s = make({});
        EXPECT_EQ(VYNconfig_bf_switchport_parse(&s.base, c.text.c_str()), c.lines.empty() ? 0 : -1) << c.text;
        EXPECT_EQ(log.texts(), c.lines) << c.text;
        EXPECT_EQ(VYNconfig_bf_base_is_empty(&s.base), c.bits_set == 0 ? 1 : 0) << c.text;
    }

    // Through parse_refattr the refusal comes first, followed by the wrapper's own line, and the
    // keyword is not part of the reported name.
    log_capture log;
    bf_switchport s = make({});
    EXPECT_EQ(VYNconfig_bf_switchport_parse_refattr("RANGE gre 1", &s.base), -1);
    EXPECT_EQ(log.texts(), (strings{refused(f, "gre 1"), error_line("VYNconfig_bf_switchport_parse_refattr",
                                                                      "VYNconfig_bf_switchport_parse failed")}));
}

TEST(bf_switchport, ports_belong_to_boards_with_a_switch)
{
    // The first gigabit port of this device: a member exactly when the
    // board has a switch.
    const std::string name = "gi" + std::to_string(lh_unit_id_get()) + "/0/1";
    log_capture log;
    bf_switchport s = make({});
    // The port stands before po1, so without a switch the parse stops at the port and that refusal
    // is the single line logged.
    const int rc = VYNconfig_bf_switchport_parse(&s.base, (name + ",po1").c_str());
    iface_desc gi1;
    // Parsing a name into a descriptor works on either kind of board; membership is checked later,
    // by the set functions.
    ASSERT_EQ(VYNconfig_iface_parse_desc(name.c_str(), &gi1), 0);
    if (has_switch()) {
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(log.texts(), strings{});
        EXPECT_EQ(VYNconfig_bf_switchport_is_set_desc(&s.base, &gi1), 1);
        return;
    }
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(log.texts(), strings{refused("VYNconfig_bf_switchport_parse", name_of(gi1))});
    log.clear();
    // A non-member gives -1 with a log line, not 0, which is kept for members whose bit is clear.
    EXPECT_EQ(VYNconfig_bf_switchport_is_set_desc(&s.base, &gi1), -1);
    EXPECT_EQ(log.texts(), strings{refused("VYNconfig_bf_switchport_is_set_desc", name_of(gi1))});
    // Port-channels are members on every board.
    ASSERT_EQ(VYNconfig_bf_switchport_parse(&s.base, "port-channel all"), 0);
    EXPECT_EQ(text_of(s), "po1-12");
}

TEST(bf_switchport, is_set_desc_refuses_what_has_no_bit)
{
    const bf_switchport s = make({512});
    // An unset descriptor and a valid one of a kind without bits both give -1, but with different
    // lines.
    iface_desc d = iface_desc_make(IFACE_TYPE_UNSET);
    log_capture log;
    EXPECT_EQ(VYNconfig_bf_switchport_is_set_desc(&s.base, &d), -1);
    ASSERT_EQ(VYNconfig_iface_parse_desc("loopback 1", &d), 0);
    EXPECT_EQ(VYNconfig_bf_switchport_is_set_desc(&s.base, &d), -1);
    EXPECT_EQ(log.texts(), (strings{error_line("VYNconfig_bf_switchport_is_set_desc", "desc is invalid"),
                                    refused("VYNconfig_bf_switchport_is_set_desc", "loopback 1")}));
    // A set narrower than the members' bits.
    ASSERT_EQ(VYNconfig_iface_parse_desc("po1", &d), 0);
    // Bit 512 of po1 lies outside a field of 100 bits, so the lookup fails instead of reporting
    // the bit as clear.
    const bf_switchport narrow = make({}, 100);
    EXPECT_EQ(VYNconfig_bf_switchport_is_set_desc(&narrow.base, &d), -1);
    EXPECT_EQ(VYNconfig_bf_switchport_is_set_desc(&s.base, &d), 1);
}

TEST(bf_switchport, stringize_and_json_failures)
{
    log_capture log;
    // A switch port that the board's map does not name.
    std::vector<bool> named(512, false);
    // Marks the switch port bits that have a name; port-channel bits start at 512 and would index
    // past the vector.
    for (const member &m : members())
        if (m.bit < 512)
            named[static_cast<std::size_t>(m.bit)] = true;
    // First bit below 512 without a port, which is bit 0 on a board without a switch. The test
    // needs such a bit: if all were named, the search would give 512, which belongs to po1.
    const int stray = static_cast<int>(std::find(named.begin(), named.end(), false) - named.begin());
    // Bits 512 and 514 leave a gap, so their text is "po1,po3": seven characters and a terminator,
    // one byte more than the size of 7 passed further down.
    const bf_switchport with_stray = make({stray, 512}), channels = make({512, 514}), stray_only = make({stray});
    // Starts non-empty, so the check for "" proves that a failed call clears the buffer.
    char text[64] = "x";
    EXPECT_EQ(VYNconfig_bf_switchport_stringize(&with_stray.base, text, sizeof text, 0), -1);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(log.texts(), strings{error_line("VYNconfig_bf_switchport_stringize", "can't stringize desc type")});
    log.clear();

    // A field without bits.
    const bf_switchport no_bits = make({}, 0);
    EXPECT_EQ(VYNconfig_bf_switchport_stringize(&no_bits.base, text, sizeof text, 0), -1);
    ASSERT_EQ(log.texts().size(), 1u);
    log.clear();

    // A text that does not fit.
    EXPECT_EQ(VYNconfig_bf_switchport_stringize(&channels.base, text, 7, 0), -1);
    EXPECT_STREQ(text, "");
    // Just the last line is pinned; other lines may come before it.
    const strings lines = log.texts();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), error_line("VYNconfig_bf_switchport_stringize", "can't stringize range"));
    log.clear();

    const json parent(cJSON_CreateObject());
    EXPECT_EQ(VYNconfig_bf_switchport_serialize(parent.get(), "ports", &stray_only.base), -1);
    // A failed serialize must leave no item behind in the parent.
    EXPECT_EQ(cJSON_GetObjectItem(parent.get(), "ports"), nullptr);
    EXPECT_EQ(log.texts(), (strings{error_line("VYNconfig_bf_switchport_stringize", "can't stringize desc type"),
                                    error_line("VYNconfig_bf_switchport_serialize",
                                               "VYNconfig_bf_switchport_stringize failed")}));
    log.clear();

    // A JSON number is cJSON type 8, the value the expected line quotes. The "tunnel" string has
    // the right type and fails later, in the parser, so its error passes through three functions.
    cJSON_AddNumberToObject(parent.get(), "number", 5);
    cJSON_AddStringToObject(parent.get(), "tunnel", "gre 1");
    bf_switchport s = make({513});
    EXPECT_EQ(VYNconfig_bf_switchport_deserialize(parent.get(), "number", &s.base), -1);
    EXPECT_EQ(VYNconfig_bf_switchport_deserialize(parent.get(), "tunnel", &s.base), -1);
    EXPECT_EQ(log.texts(), (strings{
        error_line("VYNconfig_bf_switchport_deserialize", "Bad json type, json type = 8"),
        refused("VYNconfig_bf_switchport_parse", "gre 1"),
        error_line("VYNconfig_bf_switchport_parse_refattr", "VYNconfig_bf_switchport_parse failed"),
        error_line("VYNconfig_bf_switchport_deserialize", "VYNconfig_bf_switchport_parse_refattr failed"),
    }));
}

namespace {

// What parsing a range text leaves: the set, the result and the lines.
struct parsed {
    bf_switchport set;
    int rc;
    strings lines;
};

// The text parsed at once, into a field of cnt bits.
parsed at_once(const std::string &text, std::uint16_t cnt)
{
    // Capturing starts before the parse, and the lines are copied out while the capture is still
    // alive.
    log_capture log;
    parsed p{make({}, cnt), 0, {}};
    p.rc = VYNconfig_bf_switchport_parse(&p.set.base, text.c_str());
    p.lines = log.texts();
    return p;
}

// The same text interface by interface: each interface of its walk parsed
// on its own, in order, until one is refused.
parsed one_by_one(const std::string &text, std::uint16_t cnt)
{
    // The iterator takes a mutable char pointer, so it walks a copy of the text, which must live
    // as long as the iterator. The terminator is added by hand, as the string's range does not
    // include it.
    std::vector<char> copy(text.begin(), text.end());
    copy.push_back('\0');
    std::vector<std::string> names;
    iface_iterator it;
    // All names are collected before capturing starts, so that whatever the walk itself logs does
    // not count as a line of the parses.
    for (int rc = VYNconfig_iface_it_begin(&it, copy.data()); rc == 0; rc = VYNconfig_iface_it_next(&it))
        names.push_back(name_of(*VYNconfig_iface_it_get(&it)));
    log_capture log;
    parsed p{make({}, cnt), 0, {}};
    // Each parse adds to the same set, and the loop ends at the first refusal with the earlier
    // bits kept, just as a single parse of the whole text is expected to behave.
    for (const std::string &name : names)
        if ((p.rc = VYNconfig_bf_switchport_parse(&p.set.base, name.c_str())) != 0)
            break;
    p.lines = log.texts();
    return p;
}

// The range of a kind's ports lo..hi on a unit, as a text.
std::string ports_text(int type, unsigned unit, unsigned lo, unsigned hi)
{
    // Only the first port is written in full, the end is a bare number: a first port "gi1/0/1" and
    // hi 24 give "gi1/0/1-24". Equal bounds still give a range, of one port.
    iface_desc d = iface_desc_make(type);
    d.unit = static_cast<unsigned char>(unit);
    d.number = static_cast<std::uint16_t>(lo);
    return name_of(d, 1) + "-" + std::to_string(hi);
}

} // namespace

// Runs of ports take their bits at once where the ports map is linear; the
// set, the result and every line are those of the interfaces one by one.
TEST(bf_switchport, runs_fill_as_their_ports_one_by_one)
{
    const unsigned unit = static_cast<unsigned>(lh_unit_id_get());
    const unsigned other = unit % 4 + 1;
    std::vector<std::string> texts{"gigabitethernet local", "tengigabitethernet local", "physical local",
                                   "gigabitethernet all",   "port-channel 1-12",        "po3-5,service-port 1"};
    // Width 1 has room for bit 0 alone, so nearly any run fails early; the loop below adds widths
    // that end inside a run.
    std::vector<std::uint16_t> widths{VYN_BF_SWITCHPORT_CNT, 1};
    for (const int type : {IFACE_TYPE_PORT_GIG, IFACE_TYPE_PORT_TEN, IFACE_TYPE_PORT_FO, IFACE_TYPE_HOST_PORT}) {
        const unsigned count = VYNconfig_iface_max_number_get(type);
        if (count == 0)
            continue;
        // Per kind: the full run, its last port as a range of one, a foreign unit's run, and runs
        // with a refused interface after them, to compare what is already set when the error
        // comes.
        texts.push_back(ports_text(type, unit, 1, count));
        texts.push_back(ports_text(type, unit, count, count));
        texts.push_back(ports_text(type, other, 1, count));
        texts.push_back(ports_text(type, unit, 1, count) + ",gre 1");
        texts.push_back("po1," + ports_text(type, unit, 1, count) + ",loopback 2");
        // Needs at least three ports so that 2 to count - 1 is not empty. The piece after the
        // comma has no kind name and continues the run before it.
        if (count > 2)
            texts.push_back(ports_text(type, unit, 2, count - 1) + "," + std::to_string(unit) + "/0/" +
                            std::to_string(count));
        // A field that ends within the run: the bit set there fails.
        iface_desc middle = iface_desc_make(type);
        middle.unit = static_cast<unsigned char>(unit);
        // The middle port, rounded up: 24 ports give 12, a single port gives 1.
        middle.number = static_cast<std::uint16_t>((count + 1) / 2);
        bf_switchport one = make({}, VYN_BF_SWITCHPORT_CNT);
        // Finds the port's bit by setting it alone and scanning the bits below 512. If the port is
        // no member here, the parse fails and no width is added.
        if (VYNconfig_bf_switchport_parse(&one.base, name_of(middle).c_str()) == 0)
            for (int bit = 0; bit < 512; ++bit)
                if (VYNconfig_bf_base_get_bit(&one.base, bit) == 1) {
                    // For a port on bit 11 the widths 11 and 12 are added: with 11 the field ends
                    // just before the port, with 12 the port has the last bit and its successor in
                    // the run may fail.
                    widths.push_back(static_cast<std::uint16_t>(bit));
                    widths.push_back(static_cast<std::uint16_t>(bit + 1));
                }
    }
    // Two kinds back to back in one text, to check the change from one run to the next.
    if (const unsigned gig = VYNconfig_iface_max_number_get(IFACE_TYPE_PORT_GIG),
        ten = VYNconfig_iface_max_number_get(IFACE_TYPE_PORT_TEN);
        gig > 0 && ten > 0)
        texts.push_back(ports_text(IFACE_TYPE_PORT_GIG, unit, 1, gig) + "," + ports_text(IFACE_TYPE_PORT_TEN, unit, 1, ten));

    // Texts and widths are fully crossed, so a width derived from one kind also cuts the runs of
    // the others. Failed parses are compared too, including the bits set before the failure.
    for (const std::string &text : texts)
        for (const std::uint16_t cnt : widths) {
            const parsed fast = at_once(text, cnt), slow = one_by_one(text, cnt);
            EXPECT_EQ(fast.rc, slow.rc) << text << " / " << cnt;
            EXPECT_TRUE(same(fast.set, slow.set)) << text << " / " << cnt;
            EXPECT_EQ(fast.lines, slow.lines) << text << " / " << cnt;
        }
}
