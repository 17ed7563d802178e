// DHCP server option data and NTP remote types.
#include "capture.hpp"

#include <vynconfig/values.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// Returning a marker instead of asserting lets the tests expect a failure as well. The longest
// text printed here, 11 characters of type word and space plus 513 of data, fits easily.
std::string printed(const dhcp_server_option_data &d)
{
    char text[1024];
    return VYNconfig_dhcp_server_option_data_stringize(&d, text, sizeof text) == 0 ? text : "(failed)";
}

// Sets every byte, so the refusal test can compare whole records with memcmp.
dhcp_server_option_data sentinel()
{
    dhcp_server_option_data d;
    std::memset(&d, 0xa5, sizeof d);
    return d;
}

// "10.0.0.1,10.0.0.2,..." with n addresses.
std::string address_list(int n, const char *sep = ",")
{
    std::string list;
    for (int i = 1; i <= n; ++i)
        list += (i > 1 ? sep : "") + ("10.0.0." + std::to_string(i));
    return list;
}

} // namespace

TEST(dhcp_option_data, type_words_map_both_ways)
{
    // Type numbers start at 1, hence the index of type - 1. Zero is the answer for an unknown or
    // null word, and a number outside 1 to 3 prints as "invalid" rather than giving a null pointer
    // as the match operands do.
    const char *const words[] = {"ip-address", "ascii-text", "hex-bytes"};
    for (uint32_t type = 1; type <= 3; ++type) {
        EXPECT_EQ(VYNconfig_dhcp_server_option_data_type_parse(words[type - 1]), type);
        EXPECT_STREQ(VYNconfig_dhcp_server_option_data_type_stringize(type), words[type - 1]);
    }
    EXPECT_EQ(VYNconfig_dhcp_server_option_data_type_parse("ip"), 0U);
    EXPECT_EQ(VYNconfig_dhcp_server_option_data_type_parse(nullptr), 0U);
    EXPECT_STREQ(VYNconfig_dhcp_server_option_data_type_stringize(0), "invalid");
    EXPECT_STREQ(VYNconfig_dhcp_server_option_data_type_stringize(4), "invalid");
}

TEST(dhcp_option_data, reads_each_type_and_prints_it_back)
{
    const std::string text513(513, 't');
    // The count means addresses for ip-address but characters for the other types, so "0a0b0c"
    // counts 6. Addresses may be separated by commas, spaces or both. At most 15 are kept, and
    // what follows the fifteenth is dropped unread, even garbage. With the hex flag, ascii-text is
    // decoded first: 0x68656c6c6f becomes "hello".
    const struct {
        const char *type;
        std::string data;
        int hex;
        unsigned count;
        std::string back;
    } cases[] = {
        {"ip-address", "10.0.0.1, 2001:db8::1 10.0.0.3", 0, 3, "ip-address 10.0.0.1,2001:db8::1,10.0.0.3"},
        {"ip-address", address_list(15), 0, 15, "ip-address " + address_list(15)},
        {"ip-address", address_list(16), 0, 15, "ip-address " + address_list(15)},
        {"ip-address", address_list(15) + ",garbage", 0, 15, "ip-address " + address_list(15)},
        {"ascii-text", "pxe boot", 0, 8, "ascii-text pxe boot"},
        {"ascii-text", "0x68656c6c6f", 1, 5, "ascii-text hello"},
        {"ascii-text", text513, 0, 513, "ascii-text " + text513},
        {"hex-bytes", "0a0b0c", 0, 6, "hex-bytes 0a0b0c"},
    };
    log_capture log;
    for (const auto &c : cases) {
        dhcp_server_option_data d = sentinel();
        ASSERT_EQ(VYNconfig_dhcp_server_option_data_parse(&d, c.type, c.data.c_str(), c.hex), 0) << c.data;
        EXPECT_EQ(dhcp_server_option_data_get_count(&d), c.count) << c.data;
        const std::string back = printed(d);
        EXPECT_EQ(back, c.back);
        // The printed data reads back to an equal record.
        const std::string data = back.substr(back.find(' ') + 1);
        // The data starts after the first space, so "pxe boot" keeps its own. The hex flag is 0
        // this time because decoded text is printed as plain characters.
        dhcp_server_option_data again = sentinel();
        ASSERT_EQ(VYNconfig_dhcp_server_option_data_parse(&again, c.type, data.c_str(), 0), 0) << data;
        EXPECT_EQ(VYNconfig_dhcp_server_option_data_cmp(&again, &d), 0) << data;
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST(dhcp_option_data, refusals_leave_the_record)
{
    // A bad address in fifteenth place still spoils the whole list, since it is among those read.
    // Hex text must have whole pairs of digits, and 6800 is refused for its zero byte. Text and
    // hex data end at 513 characters. Only the unknown type logs a line.
    const struct {
        const char *type;
        std::string data;
        int hex;
        strings lines;
    } cases[] = {
        {"ip-addresses", "10.0.0.1", 0,
         {"%VYN_CONFIG-E-ERR: <VYNconfig_dhcp_server_option_data_parse> invalid option data type 0"}},
        {"ip-address", "", 0, {}},
        {"ip-address", "10.0.0.1,,10.0.0.2", 0, {}},
        {"ip-address", address_list(14) + ",10.0.0.256", 0, {}},
        {"ascii-text", "", 0, {}},
        {"ascii-text", std::string(514, 't'), 0, {}},
        {"ascii-text", "0x6", 1, {}},
        {"ascii-text", "zz", 1, {}},
        {"ascii-text", "6800", 1, {}},
        {"hex-bytes", std::string(514, 'a'), 0, {}},
    };
    for (const auto &c : cases) {
        log_capture log;
        dhcp_server_option_data d = sentinel();
        const dhcp_server_option_data before = d;
        EXPECT_EQ(VYNconfig_dhcp_server_option_data_parse(&d, c.type, c.data.c_str(), c.hex), -1) << c.data;
        EXPECT_EQ(std::memcmp(&d, &before, sizeof d), 0) << c.data;
        EXPECT_EQ(log.texts(), c.lines) << c.data;
    }
}

TEST(dhcp_option_data, printing_needs_data_a_type_and_room)
{
    dhcp_server_option_data d{};
    // A freshly initialised record holds no data yet, so printing it fails.
    ASSERT_EQ(VYNconfig_dhcp_server_option_data_init(&d), 0);
    EXPECT_EQ(printed(d), "(failed)");
    ASSERT_EQ(VYNconfig_dhcp_server_option_data_parse(&d, "ip-address", "10.0.0.1,10.0.0.2", 0), 0);
    // The text is 28 characters long and needs 29 bytes. One byte less fails and leaves an empty
    // string, not a list cut off in the middle of an address.
    char text[29] = "keep";
    EXPECT_EQ(VYNconfig_dhcp_server_option_data_stringize(&d, text, sizeof text), 0);
    EXPECT_STREQ(text, "ip-address 10.0.0.1,10.0.0.2");
    EXPECT_EQ(VYNconfig_dhcp_server_option_data_stringize(&d, text, 28), -1);
    EXPECT_STREQ(text, "");
    // A count beyond the record is not trusted.
    d.count[0] = 0;
    d.count[1] = 16;
    EXPECT_EQ(printed(d), "(failed)");
    // The type is checked as well: 7 is not one of the three known types, so the record is
    // refused.
    d.type = 7;
    d.count[1] = 2;
    EXPECT_EQ(printed(d), "(failed)");
}

TEST(ntp_remote_type, is_told_by_the_first_word)
{
    // Only the leading letters count: "pool.example" and "peers" are accepted although the word
    // goes on, while a shortened word or a leading space gives 0.
    const struct {
        const char *text;
        uint32_t type;
    } cases[] = {{"server", 1}, {"server 192.0.2.1 iburst", 1}, {"pool", 2}, {"pool.example", 2},
                 {"peer", 3},   {"peers", 3},                  {"serve", 0}, {" server", 0},
                 {"", 0},       {nullptr, 0}};
    // The null text is replaced for the failure message, because a null character pointer must not
    // be streamed.
    for (const auto &c : cases)
        EXPECT_EQ(VYNconfig_ntp_remote_peer_parse_type(c.text), c.type) << (c.text ? c.text : "(null)");
    EXPECT_STREQ(VYNconfig_ntp_remote_peer_stringize_type(1), "server");
    EXPECT_STREQ(VYNconfig_ntp_remote_peer_stringize_type(2), "pool");
    EXPECT_STREQ(VYNconfig_ntp_remote_peer_stringize_type(3), "peer");
    EXPECT_STREQ(VYNconfig_ntp_remote_peer_stringize_type(0), "invalid");
    EXPECT_STREQ(VYNconfig_ntp_remote_peer_stringize_type(4), "invalid");
}
