// Structured names: OSPF summaries, IKE subnet names and access profile
// words, with valid, malformed and overlong words.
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

// The bytes are copied into a local prefix before printing, so a caller can hand over any storage
// that holds one, such as the prefix field of an IKE record. A prefix that can't be printed comes
// back as "(none)", which the tables below use as the expected text for records without a subnet.
std::string prefix_text(const void *record)
{
    network_ip_prefix p;
    std::memcpy(&p, record, sizeof p);
    char text[NETWORK_IP_PREFIX_TEXT_SIZE] = "";
    if (network_ip_stringize_prefix(&p, text, sizeof text) != 0)
        return "(none)";
    return text;
}

// Builds the complete expected line, so a comparison covers the severity, the function name and
// the text together: error("f", "x") gives "%VYN_CONFIG-E-ERR: <f> x".
std::string error(const char *func, const std::string &text)
{
    return std::string("%VYN_CONFIG-E-ERR: <") + func + "> " + text;
}

} // namespace

TEST(ospf_summary_parse, reads_an_area_and_a_subnet_prefix)
{
    dot_decimal area{};
    network_ip_prefix summary;
    // Two blanks between the words must work as well as one.
    ASSERT_EQ(VYNconfig_routing_ospf_summary_parse("0.0.0.7  10.1.0.0/16", &area, &summary), 0);
    // The last number written, 7, lands at index 3.
    EXPECT_EQ(area.octets[3], 7);
    EXPECT_EQ(prefix_text(&summary), "10.1.0.0/16");
    ASSERT_EQ(VYNconfig_routing_ospf_summary_parse("1.2.3.4 2001:db8::/32", &area, &summary), 0);
    EXPECT_EQ(prefix_text(&summary), "2001:db8::/32");
}

TEST(ospf_summary_parse, each_failure_has_its_result_and_debug_line_and_writes_nothing)
{
    // Forty zeros after "/8" make the second word far longer than a valid prefix. It has to fail
    // as a prefix and not be cut down to something that parses.
    const std::string long_prefix = "0.0.0.1 10.0.0.0/8" + std::string(40, '0');
    const struct {
        std::string text;
        int result;
        const char *line;
    } cases[] = {
        {"backbone 10.0.0.0/8", -2, "VYNconfig_dot_decimal_parse failed"},
        {"0.0.0.256 10.0.0.0/8", -2, "VYNconfig_dot_decimal_parse failed"},
        {"", -2, "VYNconfig_dot_decimal_parse failed"},
        {"000.000.000.0001 10.0.0.0/8", -2, "VYNconfig_dot_decimal_parse failed"},
        {"0.0.0.1", -3, "network_ip_parse_prefix failed"},
        {"0.0.0.1 10.0.0.0/33", -3, "network_ip_parse_prefix failed"},
        {long_prefix, -3, "network_ip_parse_prefix failed"},
        {"0.0.0.1 10.0.0.1/8", -4, "incoming prefix is not subnet"},
    };
    log_capture log;
    for (const auto &c : cases) {
        log.clear();
        // Both outputs start with a known pattern, 9 and 0xa5, so a parser that wrote its result
        // before the last check would be noticed.
        dot_decimal area{{9, 9, 9, 9}};
        network_ip_prefix summary;
        std::memset(&summary, 0xa5, sizeof summary);
        EXPECT_EQ(VYNconfig_routing_ospf_summary_parse(c.text.c_str(), &area, &summary), c.result) << c.text;
        EXPECT_EQ(area.octets[0], 9) << c.text;
        EXPECT_EQ(reinterpret_cast<unsigned char *>(&summary)[0], 0xa5) << c.text;
        EXPECT_EQ(log.texts(),
                  (strings{"%VYN_CONFIG-D-DBG: <VYNconfig_routing_ospf_summary_parse> " + std::string(c.line)}))
            << c.text;
    }
}

TEST(ospf_summary_parse, debug_lines_follow_the_debug_flag)
{
    log_capture log;
    // With this flag off, the -2 failure below leaves no line, but the null argument is still
    // reported. The pointer check therefore doesn't depend on the debug flag.
    log.flag(38, 1, false);
    dot_decimal area{};
    network_ip_prefix summary;
    EXPECT_EQ(VYNconfig_routing_ospf_summary_parse("x y", &area, &summary), -2);
    EXPECT_EQ(VYNconfig_routing_ospf_summary_parse(nullptr, &area, &summary), -1);
    EXPECT_EQ(log.texts(), (strings{"<vyn_test(4242):VYNconfig_routing_ospf_summary_parse:N> PTR_IS_NULL: str"}));
}

TEST(ike_subnet_name_parse, fills_the_record_from_three_four_or_five_words)
{
    // The words are a name, l or r, a subnet, then an optional protocol and an optional port. A
    // missing protocol is stored as "" and a missing port as -1, so port 0 in "udp 0" stays
    // distinct from no port. A protocol number is read as hex and stored by name: 2f is 47, which
    // gives "gre". Words after the fifth are ignored. The last row has a name of 31 characters,
    // the longest accepted.
    const struct {
        const char *text;
        const char *name;
        int local;
        const char *prefix;
        const char *protocol;
        int port, any, dynamic;
    } cases[] = {
        {"office l 10.0.0.0/24 tcp 443", "office", 1, "10.0.0.0/24", "tcp", 443, 0, 0},
        {"office l 10.0.0.0/24 6 22", "office", 1, "10.0.0.0/24", "tcp", 22, 0, 0},
        {"office r any", "office", 0, "(none)", "", -1, 1, 0},
        {"hq r dynamic udp", "hq", 0, "(none)", "udp", -1, 0, 1},
        {"hq\tl  2001:db8::/48 2f", "hq", 1, "2001:db8::/48", "gre", -1, 0, 0},
        {"a r any udp 0 trailing words", "a", 0, "(none)", "udp", 0, 1, 0},
        {"abcdefghijklmnopqrstuvwxyz01234 l any", "abcdefghijklmnopqrstuvwxyz01234", 1, "(none)", "", -1, 1, 0},
    };
    log_capture log;
    for (const auto &c : cases) {
        ike_subnet_name n;
        // The fill makes leftovers visible: a field the parser forgot to set would hold 0xa5 bytes
        // and not the expected 0, -1 or "".
        std::memset(&n, 0xa5, sizeof n);
        ASSERT_EQ(VYNconfig_ike_subnet_name_parse(c.text, &n), 0) << c.text;
        EXPECT_STREQ(n.name, c.name) << c.text;
        EXPECT_EQ(n.local, c.local) << c.text;
        // With any or dynamic there is no subnet to print, so the stored prefix must be one that
        // the printer refuses.
        EXPECT_EQ(prefix_text(n.prefix), c.prefix) << c.text;
        EXPECT_STREQ(n.protocol, c.protocol) << c.text;
        EXPECT_EQ(n.port, c.port) << c.text;
        EXPECT_EQ(n.any, c.any) << c.text;
        EXPECT_EQ(n.dynamic, c.dynamic) << c.text;
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST(ike_subnet_name_parse, malformed_and_overlong_words_fail_with_a_cleared_record)
{
    // One character more than the longest accepted name.
    const std::string long_name(32, 'n');
    // The row that joins long_name to "l any" without a blank catches silent truncation: a name
    // cut after 32 characters would leave "l any", which reads as a valid rest. "gre 80" fails
    // because that protocol takes no port, 65536 is one above the highest port, and -1 can't be
    // typed although it is the stored value for no port.
    const struct {
        std::string text;
        const char *line;
    } cases[] = {
        {"office l any gre 80", "wrong protocol for port (2f)"},
        {"office l any fff", "wrong protocol"},
        {"office l any tcp http", "wrong name format!"},
        {"office l any tcp 65536", "wrong name format!"},
        {"office l any tcp -1", "wrong name format!"},
        {"office x any", "wrong name format!"},
        {"office lr any", "wrong name format!"},
        {"office l", "wrong name format!"},
        {"", "wrong name format!"},
        {long_name + "l any", "wrong name format!"},
        {long_name + " l any", "wrong name format!"},
        {"office l any tcptcptcp1", "wrong name format!"},
        {"office l 10.0.0.300/24", "network_ip_parse_prefix failed!"},
        {"office l 10.0.0.0/24" + std::string(40, '4'), "network_ip_parse_prefix failed!"},
    };
    log_capture log;
    for (const auto &c : cases) {
        log.clear();
        ike_subnet_name n;
        std::memset(&n, 0xa5, sizeof n);
        EXPECT_EQ(VYNconfig_ike_subnet_name_parse(c.text.c_str(), &n), -1) << c.text;
        EXPECT_STREQ(n.name, "") << c.text;
        EXPECT_STREQ(n.protocol, "") << c.text;
        EXPECT_EQ(n.port, -1) << c.text;
        // The three flags are joined with a bitwise or, so the result is 0 only when each of them
        // is 0.
        EXPECT_EQ(n.local | n.any | n.dynamic, 0) << c.text;
        EXPECT_EQ(log.texts(), (strings{error("VYNconfig_ike_subnet_name_parse", c.line)})) << c.text;
    }
}

// The two parsers read the same text: the name parser takes the second word, the user parser the
// first. The 32-byte buffer holds 31 characters and the terminator.
TEST(ike_access_profile_parse, copies_the_second_or_first_word_up_to_31_characters)
{
    log_capture log;
    const std::string longest(31, 'p');
    char name[32];
    ASSERT_EQ(VYNconfig_ike_access_profile_name_parse("alice  remote-users extra", name), 0);
    EXPECT_STREQ(name, "remote-users");
    ASSERT_EQ(VYNconfig_ike_access_profile_user_parse(" alice remote-users", name), 0);
    EXPECT_STREQ(name, "alice");
    ASSERT_EQ(VYNconfig_ike_access_profile_name_parse(("u " + longest).c_str(), name), 0);
    EXPECT_EQ(name, longest);
    EXPECT_TRUE(log.texts().empty());

    // The buffer gets a known word that must outlive all four failures, so a caller keeps its old
    // value when parsing fails.
    std::strcpy(name, "kept");
    EXPECT_EQ(VYNconfig_ike_access_profile_name_parse("alice", name), -1);
    EXPECT_EQ(VYNconfig_ike_access_profile_user_parse("  ", name), -1);
    EXPECT_EQ(VYNconfig_ike_access_profile_name_parse(("u " + longest + "p").c_str(), name), -1);
    EXPECT_EQ(VYNconfig_ike_access_profile_user_parse((longest + "p q").c_str(), name), -1);
    EXPECT_STREQ(name, "kept");
    // A missing word and an overlong word have different texts. The newline in "sscanf failed\n"
    // is part of the logged text, and the comparison is exact.
    EXPECT_EQ(log.texts(), (strings{
                               error("VYNconfig_ike_access_profile_name_parse", "sscanf failed\n"),
                               error("VYNconfig_ike_access_profile_user_parse", "sscanf failed\n"),
                               error("VYNconfig_ike_access_profile_name_parse", "word too long"),
                               error("VYNconfig_ike_access_profile_user_parse", "word too long"),
                           }));
}
