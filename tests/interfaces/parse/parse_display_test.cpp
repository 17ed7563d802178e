// Display names to descriptors: the type step, the number patterns of every
// type family, long, short and spaced forms, and what is refused.
#include "capture.hpp"
#include "interfaces/parse/desc_fixture.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using vyn::test::desc_of;
using vyn::test::log_capture;
using vyn::test::pw_of;
using vyn::test::same;
using vyn::test::sentinel;
using strings = std::vector<std::string>;

namespace {

// One row of the table below. desc_of takes type, unit, slot, number, vid and innervid in that
// order, the last two optional: e1 1/3/1 is desc_of(43, 1, 3, 1). The Ethernet type codes run in
// parallel, a sub-interface being its kind plus 11 and a QinQ interface its kind plus 21, so
// te1/0/2 is 1, te1/0/2.100 is 12 and a te name with two dots is 22.
struct accepted_case {
    const char *text;
    // Covers the fields the text does not name as well: po1 must give unit 0 where po1/2 gives
    // unit 1, and vlan 10 has its 10 in vid and a number of 0.
    iface_desc want;
};

// clang-format off
const accepted_case accepted[] = {
    // Ethernet kinds: long, short and spaced short forms; the dots pick the
    // port, the sub-interface or the QinQ interface.
    {"gi1/0/3",                             desc_of(0, 1, 0, 3)},
    {"gigabitethernet 1/0/3",               desc_of(0, 1, 0, 3)},
    {"gi 1/0/3",                            desc_of(0, 1, 0, 3)},
    {"  gi1/0/3  ",                         desc_of(0, 1, 0, 3)},
    {"gi\t1/0/3",                           desc_of(0, 1, 0, 3)},
    {"gi1/0/3.100",                         desc_of(11, 1, 0, 3, 100)},
    {"gi1/0/3.100.200",                     desc_of(21, 1, 0, 3, 100, 200)},
    {"te1/0/2.100",                         desc_of(12, 1, 0, 2, 100)},
    {"tengigabitethernet 2/0/4.10.20",      desc_of(22, 2, 0, 4, 10, 20)},
    {"twe1/0/1",                            desc_of(2, 1, 0, 1)},
    {"twentyfivegigabitethernet 1/0/1.7",   desc_of(13, 1, 0, 1, 7)},
    {"fortygigabitethernet 1/0/2",          desc_of(3, 1, 0, 2)},
    {"fo1/0/2.1.2",                         desc_of(24, 1, 0, 2, 1, 2)},
    {"fiftygigabitethernet 3/0/1",          desc_of(4, 3, 0, 1)},
    {"fi3/0/1.9",                           desc_of(15, 3, 0, 1, 9)},
    {"hundredgigabitethernet 1/0/8",        desc_of(5, 1, 0, 8)},
    {"hu1/0/8.4094.4094",                   desc_of(26, 1, 0, 8, 4094, 4094)},
    {"oob1/0/1",                            desc_of(6, 1, 0, 1)},
    {"oob 1/0/1.5",                         desc_of(17, 1, 0, 1, 5)},
    {"oob1/0/1.5.6",                        desc_of(27, 1, 0, 1, 5, 6)},
    // Abbreviated words and leading zeros read as sscanf reads them.
    {"gigabit 1/0/3",                       desc_of(0, 1, 0, 3)},
    {"gi01/00/003",                         desc_of(0, 1, 0, 3)},
    {"gi255/255/65535.65535.65535",         desc_of(21, 255, 255, 65535, 65535, 65535)},
    // Host ports, host channels, serial and aux lines, E1: unit/slot/number.
    {"host-port 1/0/1",                     desc_of(7, 1, 0, 1)},
    {"hp1/0/2",                             desc_of(7, 1, 0, 2)},
    {"host-channel 1/0/1",                  desc_of(8, 1, 0, 1)},
    {"serial 1/0/2",                        desc_of(45, 1, 0, 2)},
    {"s1/0/2",                              desc_of(45, 1, 0, 2)},
    {"aux 1/0/1",                           desc_of(46, 1, 0, 1)},
    {"e1 1/3/1",                            desc_of(43, 1, 3, 1)},
    // Port-channels with and without a unit.
    {"po1",                                 desc_of(9, 0, 0, 1)},
    {"po1/2",                               desc_of(9, 1, 0, 2)},
    {"port-channel 2",                      desc_of(9, 0, 0, 2)},
    {"po2.100",                             desc_of(18, 0, 0, 2, 100)},
    {"po1/2.100",                           desc_of(18, 1, 0, 2, 100)},
    {"po2.100.200",                         desc_of(28, 0, 0, 2, 100, 200)},
    {"port-channel 1/2.100.200",            desc_of(28, 1, 0, 2, 100, 200)},
    // A number too wide for the unit is the channel number of the shorter
    // pattern.
    {"po1000",                              desc_of(9, 0, 0, 1000)},
    // VLANs: the number is the vid.
    {"vlan 10",                             desc_of(10, 0, 0, 0, 10)},
    {"vlan10",                              desc_of(10, 0, 0, 0, 10)},
    // Tunnels, spaced only; GRE and soft-GRE tunnels carry sub-interfaces.
    {"gre 7",                               desc_of(33, 0, 0, 7)},
    {"gre 7.3",                             desc_of(20, 0, 0, 7, 3)},
    {"softgre 4",                           desc_of(34, 0, 0, 4)},
    {"softgre 4.2",                         desc_of(19, 0, 0, 4, 2)},
    {"vti 5",                               desc_of(29, 0, 0, 5)},
    {"l2tp 5",                              desc_of(31, 0, 0, 5)},
    {"l2tpv3 5",                            desc_of(32, 0, 0, 5)},
    {"ip4ip4 2",                            desc_of(35, 0, 0, 2)},
    {"lt 3",                                desc_of(36, 0, 0, 3)},
    {"pptp 1",                              desc_of(37, 0, 0, 1)},
    {"pppoe 1",                             desc_of(38, 0, 0, 1)},
    {"openvpn 1",                           desc_of(39, 0, 0, 1)},
    {"wireguard 2",                         desc_of(40, 0, 0, 2)},
    // One number, compact or spaced.
    {"loopback 3",                          desc_of(30, 0, 0, 3)},
    {"lo3",                                 desc_of(30, 0, 0, 3)},
    {"bridge 5",                            desc_of(41, 0, 0, 5)},
    {"br5",                                 desc_of(41, 0, 0, 5)},
    {"multilink 2",                         desc_of(44, 0, 0, 2)},
    {"mu2",                                 desc_of(44, 0, 0, 2)},
    {"service-port 1",                      desc_of(42, 0, 0, 1)},
    {"sp1",                                 desc_of(42, 0, 0, 1)},
    {"modem 1",                             desc_of(48, 0, 0, 1)},
    {"voice-port 3",                        desc_of(47, 0, 0, 3)},
    {"vport3",                              desc_of(47, 0, 0, 3)},
    {"vrrp 5",                              desc_of(52, 0, 0, 5)},
    // Pseudowires: id, underscore, neighbour address.
    {"pseudowire 100_10.0.0.1",             pw_of(49, 100, 0x0a000001)},
    {"pw 4294967295_255.255.255.255",       pw_of(49, 4294967295u, 0xffffffff)},
    {"dypseudowire 5_192.168.1.2",          pw_of(51, 5, 0xc0a80102)},
    {"dypw 0_0.0.0.0",                      pw_of(51, 0, 0)},
};

// Several texts sit one past the largest accepted value: 255 for unit and slot, 65535 for number
// and both vids, 4294967295 for a pseudowire id. po1000 may fall back to a bare channel number,
// but po256/2 may not, as its slash makes 256 a unit. Blanks after the numbers are refused in the
// spaced form though the compact form takes them, and a leading zero is refused in an address
// though gi01/00/003 reads.
const char *const refused[] = {
    // No word, no number, no known word.
    "", "   ", "gi", "gigabitethernet ", "g1/0/3", "Gi1/0/3", "xyz 1/0/3",
    // Tunnels in the compact form.
    "gre5", "gre7.3", "softgre4", "vti5", "l2tp5", "wireguard2", "pw100_10.0.0.1",
    // Dots on a type that has no sub-interfaces.
    "loopback 3.1", "vlan 10.1", "host-port 1/0/1.5", "serial 1/0/2.1", "vti 5.1",
    // Text after the numbers, blanks or other characters in the number text.
    "gi1/0/3x", "gi1/0/3.", "gi1/0/3.100.200.300", "gi 1/0/3 extra", "gi 1/0/3 ", "gi 1/0/3\t",
    "po1/", "po1/2.", "gre 7.3.1", "vlan 10x", "gi 1/0/\x01", "gi 1/0/3\xc3\xa9",
    // Too few numbers.
    "gi1/0", "gi1", "host-port 1/0", "e1 1/3",
    // A number too large for its field is refused, never cut.
    "gi256/0/3", "gi1/256/3", "gi1/0/65536", "gi1/0/3.65536", "gi1/0/3.1.65536",
    "gi99999999999999999999/0/1", "po256/2", "po70000", "po1/70000", "vlan 65536",
    "lo65536", "gre 7.65536", "e1 1/300/1", "pseudowire 4294967296_10.0.0.1",
    // Signs and prefixes, which sscanf would take.
    "gi +1/0/3", "gi1/-0/3", "gi1/0/+3", "vlan -1", "vlan 0x10", "po1/-2", "lo +3",
    // Pseudowires without both halves.
    "pseudowire 100", "pseudowire 100_", "pseudowire _10.0.0.1", "pseudowire 100-10.0.0.1",
    "pseudowire 100_10.0.0", "pseudowire 100_10.0.0.256", "pseudowire 100_10.0.0.1.5",
    "pseudowire 100_255.255.255.2555", "pseudowire 100_010.0.0.1",
};
// clang-format on

} // namespace

TEST(iface_parse_desc_try, reads_every_display_form)
{
    log_capture log;
    for (const accepted_case &c : accepted) {
        // Each byte starts as 0x5a, so a one-byte field the parser leaves unset reads 90 and not a
        // believable 0.
        iface_desc d = sentinel();
        // ASSERT ends the test at the first text that fails to parse, since d would then hold no
        // result to compare.
        ASSERT_EQ(VYNconfig_iface_parse_desc_try(c.text, &d), 0) << c.text;
        EXPECT_TRUE(same(d, c.want)) << c.text << ": " << d << ", want " << c.want;
    }
    EXPECT_EQ(log.texts(), strings{});
}

// Through the try form a refusal is -1 and silence; the line about the refused text comes from
// VYNconfig_iface_parse_desc, tested next.
TEST(iface_parse_desc_try, refuses_what_is_no_display_name_without_a_line)
{
    log_capture log;
    for (const char *text : refused) {
        iface_desc d = sentinel();
        // The quotes make the empty text and the trailing blanks visible in a failure message.
        EXPECT_EQ(VYNconfig_iface_parse_desc_try(text, &d), -1) << '"' << text << '"';
    }
    EXPECT_EQ(log.texts(), strings{});
}

TEST(iface_parse_desc, logs_the_text_it_refuses)
{
    log_capture log;
    iface_desc d = sentinel();
    // The word is known but the blank is missing: gre 7 is in the accepted table, gre5 is not.
    EXPECT_EQ(VYNconfig_iface_parse_desc("gre5", &d), -1);
    // The newline is part of the expected text, so the comparison fails if the captured line lacks
    // it.
    EXPECT_EQ(log.texts(), strings{"%VYN_CONFIG-E-ERR: <VYNconfig_iface_parse_desc> "
                                   "VYNconfig_iface_parse_desc_try failed for 'gre5'\n"});
    // Drops the refusal's line, so that the empty list below speaks for the successful call alone.
    log.clear();
    EXPECT_EQ(VYNconfig_iface_parse_desc("te1/0/2.100", &d), 0);
    // One dot after te gives type 12; 1/0/2 fills unit, slot and number, and 100 the vid. d is not
    // reset after the refusal, so this call has to supply the full descriptor by itself.
    EXPECT_TRUE(same(d, desc_of(12, 1, 0, 2, 100)));
    EXPECT_EQ(log.texts(), strings{});
}

TEST(iface_parse_desc, checks_text_then_desc)
{
    log_capture log;
    iface_desc d = sentinel();
    // Each of the four calls has one null argument and one good one, so the line it logs must name
    // the null one.
    EXPECT_EQ(VYNconfig_iface_parse_desc_try(nullptr, &d), -1);
    EXPECT_EQ(VYNconfig_iface_parse_desc_try("gi1/0/3", nullptr), -1);
    EXPECT_EQ(VYNconfig_iface_parse_desc(nullptr, &d), -1);
    EXPECT_EQ(VYNconfig_iface_parse_desc("gi1/0/3", nullptr), -1);
    // Two of the calls were given d along with a null text, and neither may write to it.
    EXPECT_TRUE(same(d, sentinel()));
    // The last two lines carry the name VYNconfig_iface_parse_desc and no line about a refused
    // text follows them: that function checks its own pointers before it goes on to the try form.
    EXPECT_EQ(log.texts(), (strings{
                               "<vyn_test(4242):VYNconfig_iface_parse_desc_try:N> PTR_IS_NULL: p",
                               "<vyn_test(4242):VYNconfig_iface_parse_desc_try:N> PTR_IS_NULL: desc",
                               "<vyn_test(4242):VYNconfig_iface_parse_desc:N> PTR_IS_NULL: p",
                               "<vyn_test(4242):VYNconfig_iface_parse_desc:N> PTR_IS_NULL: desc",
                           }));
}

TEST(iface_desc_str_parse_type, tries_the_words_in_order_and_counts_the_dots)
{
    const struct {
        const char *text;
        // Shows which word matched where one begins another: l2tpv3 must give 6 and not the 4 of
        // l2tp, serial 6 and not the 1 of s.
        int length;
        int type;
    } cases[] = {
        {"gigabitethernet 1/0/3", 15, 0}, {"gi1/0/3", 2, 0},       {"gi1/0/3.5", 2, 11},
        {"gi 1.2.3", 2, 21},             {"gi..", 2, 21},          {"tengigabitethernet", 18, 1},
        {"te", 2, 1},                    {"te.", 2, 12},           {"twentyfivegigabitethernet", 25, 2},
        {"twe..", 3, 23},                {"fortygigabitethernet", 20, 3}, {"fo.", 2, 14},
        {"fiftygigabitethernet", 20, 4}, {"fi..", 2, 25},          {"hundredgigabitethernet", 22, 5},
        {"hu", 2, 5},                    {"oob", 3, 6},            {"oob.", 3, 17},
        {"oob..", 3, 27},                {"host-port", 9, 7},      {"hp", 2, 7},
        {"host-channel", 12, 8},         {"port-channel", 12, 9},  {"po.", 2, 18},
        {"po1.2.3", 2, 28},              {"vlan", 4, 10},          {"vrrp", 4, 52},
        {"vti", 3, 29},                  {"loopback", 8, 30},      {"lo", 2, 30},
        {"l2tpv3", 6, 32},               {"l2tp", 4, 31},          {"gre", 3, 33},
        {"gre 7.3", 3, 20},              {"gre 7.3.1", 3, 20},     {"softgre", 7, 34},
        {"softgre 1.2", 7, 19},          {"ip4ip4", 6, 35},        {"bridge", 6, 41},
        {"br", 2, 41},                   {"e1", 2, 43},            {"multilink", 9, 44},
        {"mu", 2, 44},                   {"service-port", 12, 42}, {"sp", 2, 42},
        {"serial", 6, 45},               {"s", 1, 45},             {"aux", 3, 46},
        {"lt", 2, 36},                   {"pptp", 4, 37},          {"pppoe", 5, 38},
        {"openvpn", 7, 39},              {"wireguard", 9, 40},     {"modem", 5, 48},
        {"voice-port", 10, 47},          {"vport", 5, 47},         {"pseudowire 1_1.2.3.4", 10, 49},
        {"pw", 2, 49},                   {"dypseudowire", 12, 51}, {"dypw 1_1.2.3.4", 4, 51},
        // Refused: unknown words, and dots that the word does not allow.
        {"", 0, -1},                     {"Gi", 0, -1},            {"ovpn", 0, -1},
        {"ppp", 0, -1},                  {"x", 0, -1},             {"loopback 3.1", 0, -1},
        {"vlan.1", 0, -1},               {"hp.", 0, -1},           {"host-channel..", 0, -1},
    };
    log_capture log;
    for (const auto &c : cases) {
        // No row expects 77, so a call that leaves type unwritten fails; a refusal has to store -1
        // as well as return 0.
        int type = 77;
        EXPECT_EQ(VYNconfig_iface_desc_str_parse_type(c.text, &type), c.length) << c.text;
        EXPECT_EQ(type, c.type) << c.text;
    }
    EXPECT_EQ(log.texts(), strings{});
}

// Each type's own words lead back to its family: the word table and the
// type table agree.
TEST(iface_desc_str_parse_type, reads_the_words_the_types_print)
{
    // Goes through the types, not a list of words, so a type added before IFACE_TYPE_OVPN is
    // covered at once and needs both its words known to the parser.
    for (int type = 0; type < IFACE_TYPE_COUNT; ++type) {
        if (type == IFACE_TYPE_LT_L3VPN || type >= IFACE_TYPE_OVPN)
            continue; // named only by their kernel names
        for (int short_form : {0, 1}) {
            const char *word = VYNconfig_iface_stringize_type(type, short_form);
            // strlen below cannot take a null, so a missing word ends the test here.
            ASSERT_NE(word, nullptr) << type;
            int got = -1;
            // The whole word must be consumed: a match on lo within loopback would return 2
            // instead of 8.
            EXPECT_EQ(VYNconfig_iface_desc_str_parse_type(word, &got), static_cast<int>(std::strlen(word))) << word;
            // Compares families because a bare word has no dots to pick a sub-interface: the word
            // of type 11 reads back as type 0, a different type of the same family.
            EXPECT_EQ(VYNconfig_iface_type_family_compare(got, type), 0) << word << " gives " << got;
        }
    }
}

TEST(iface_desc_str_parse_type, checks_its_pointers)
{
    log_capture log;
    int type = 77;
    // An unknown word returns 0 too, so the return value does not tell a null pointer from a bad
    // text; the log line does.
    EXPECT_EQ(VYNconfig_iface_desc_str_parse_type(nullptr, &type), 0);
    EXPECT_EQ(VYNconfig_iface_desc_str_parse_type("gi", nullptr), 0);
    // A null text leaves type alone, unlike an unknown word, which stores -1.
    EXPECT_EQ(type, 77);
    EXPECT_EQ(log.texts(), (strings{
                               "<vyn_test(4242):VYNconfig_iface_desc_str_parse_type:N> PTR_IS_NULL: iface",
                               "<vyn_test(4242):VYNconfig_iface_desc_str_parse_type:N> PTR_IS_NULL: type",
                           }));
}
