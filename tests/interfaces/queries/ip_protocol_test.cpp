// IP protocol names and numbers.
#include "capture.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// Converts IP protocol numbers to names and back. The table rows drives a round trip in which each
// name is parsed, its number printed and the printed text parsed again. The field printed marks
// names that are understood on input but come out as a hexadecimal number. The other tests cover
// texts that are no names and buffers too small for the result.
struct protocol_row {
    uint32_t number;
    const char *name;
    bool printed;
};

const protocol_row rows[] = {
    {0, "any", true},    {1, "icmp", true},   {2, "igmp", true},   {4, "ipip", true},   {6, "tcp", true},
    {9, "igrp", false},  {17, "udp", true},   {27, "rdp", false},  {46, "rsvp", true},  {47, "gre", true},
    {50, "esp", true},   {51, "ah", true},    {58, "icmp6", true}, {88, "eigrp", true}, {89, "ospf", true},
    {103, "pim", true},  {112, "vrrp", true}, {115, "l2tp", true},
};

} // namespace

TEST(ip_protocol, every_name_reads_and_the_printed_ones_print_back)
{
    for (const protocol_row &r : rows) {
        EXPECT_EQ(VYNconfig_parse_ip_protocol(r.name), r.number) << r.name;
        char str[16] = "#";
        EXPECT_EQ(VYNconfig_stringize_ip_protocol(r.number, str, sizeof str), 0) << r.name;
        char hex[16];
        // The expected fallback form: 27 is read from "rdp" but prints as "0x1b".
        std::snprintf(hex, sizeof hex, "0x%x", r.number);
        EXPECT_STREQ(str, r.printed ? r.name : hex);
        // Whichever form was printed must lead back to the same number.
        EXPECT_EQ(VYNconfig_parse_ip_protocol(str), r.number) << str;
    }
}

TEST(ip_protocol, other_texts_read_as_hexadecimal)
{
    struct parse_case {
        const char *text;
        uint32_t number;
    };
    // Digits are hexadecimal even without a prefix, so "11" is 17. Values above 255 give
    // VYN_IP_PROTOCOL_NONE: "100" is 256. Reading stops at the first character that does not fit,
    // so "2fz" is 0x2f, or 47. With no digit at the start the result is 0, which is also the
    // number of "any", so a caller cannot tell an unknown name such as "TCP" from it. An empty
    // text gives NONE instead.
    const parse_case cases[] = {
        {"0x11", 17},  {"11", 17},          {"0X11", 17},        {"ff", 255}, {"0xff", 255},
        {"100", VYN_IP_PROTOCOL_NONE},      {"0x100", VYN_IP_PROTOCOL_NONE},
        {"ffffffffffffffffff", VYN_IP_PROTOCOL_NONE},            {"", VYN_IP_PROTOCOL_NONE},
        {"2fz", 47},   {"xyz", 0},          {"0x", 0},           {"TCP", 0}, {" 6", 0},
        {"-1", 0},     {"tcp ", 0},
    };
    for (const parse_case &c : cases)
        EXPECT_EQ(VYNconfig_parse_ip_protocol(c.text), c.number) << c.text;
    log_capture log;
    EXPECT_EQ(VYNconfig_parse_ip_protocol(nullptr), VYN_IP_PROTOCOL_NONE);
    EXPECT_EQ(log.texts(), strings{"<vyn_test(4242):VYNconfig_parse_ip_protocol:N> PTR_IS_NULL: str"});
}

TEST(ip_protocol, prints_none_numbers_and_names_and_fails_what_does_not_fit)
{
    struct print_case {
        uint32_t number;
        size_t size;
        int result;
        const char *text;
        const char *line;
    };
    // The size includes the terminator, so "---" needs 4 and "0xff" needs 5. Text that does not
    // fit is cut, as "icm" for "icmp6", and the call fails. Sizes 0 and 1 are refused before
    // anything is written, so the "#" stays. Printing has no limit at 255: 4096 gives "0x1000",
    // which the parser would not take back.
    const print_case cases[] = {
        {VYN_IP_PROTOCOL_NONE, 8, 0, "---", ""},
        {VYN_IP_PROTOCOL_NONE, 4, 0, "---", ""},
        {VYN_IP_PROTOCOL_NONE, 2, -1, "-", "%VYN_CONFIG-E-ERR: <VYNconfig_stringize_ip_protocol:N> buffer overflow"},
        {9, 8, 0, "0x9", ""},
        {255, 5, 0, "0xff", ""},
        {4096, 8, 0, "0x1000", ""},
        {255, 4, -1, "0xf", "%VYN_CONFIG-E-ERR: <VYNconfig_stringize_ip_protocol:N> buffer overflow"},
        // a name that does not fit fails, cut and terminated
        {58, 6, 0, "icmp6", ""},
        {58, 4, -1, "icm", "%VYN_CONFIG-E-ERR: <VYNconfig_stringize_ip_protocol:N> buffer overflow"},
        {6, 2, -1, "t", "%VYN_CONFIG-E-ERR: <VYNconfig_stringize_ip_protocol:N> buffer overflow"},
        {6, 1, -1, "#", "<vyn_test(4242):VYNconfig_stringize_ip_protocol:N> IS_LE check failed: size (1 <= 1) !!!"},
        {6, 0, -1, "#", "<vyn_test(4242):VYNconfig_stringize_ip_protocol:N> IS_LE check failed: size (0 <= 1) !!!"},
    };
    for (const print_case &c : cases) {
        log_capture log;
        char str[16] = "#";
        EXPECT_EQ(VYNconfig_stringize_ip_protocol(c.number, str, c.size), c.result) << c.number;
        EXPECT_STREQ(str, c.text) << c.number;
        EXPECT_EQ(log.texts(), *c.line ? strings{c.line} : strings{}) << c.number;
    }
    log_capture log;
    EXPECT_EQ(VYNconfig_stringize_ip_protocol(6, nullptr, 8), -1);
    EXPECT_EQ(log.texts(), strings{"<vyn_test(4242):VYNconfig_stringize_ip_protocol:N> PTR_IS_NULL: str"});
}
