// IPv4 and MAC addresses with wildcard masks.
#include "capture.hpp"

#include <vynconfig/values.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// Starts from a zeroed record, so a refused parse hands back defined content rather than stack
// bytes. EXPECT_ is used because ASSERT_ returns from the function without a value and so works
// only where the return type is void. A refusal marks the test failed and the caller runs on.
ip_address_wildcard ip_of(const char *address, const char *wildcard)
{
    ip_address_wildcard w{};
    EXPECT_EQ(VYNconfig_ip_address_wildcard_parse(address, wildcard, &w), 0) << address << " " << wildcard;
    return w;
}

// Takes the address and its optional wildcard in one string, where ip_of takes two.
mac_address_wildcard mac_of(const char *text)
{
    mac_address_wildcard w{};
    EXPECT_EQ(VYNconfig_mac_address_wildcard_parse(text, &w), 0) << text;
    return w;
}

// A failed print becomes "(failed)", which matches no expected address text and so shows up in the
// comparison. The std::string copies the characters before the local buffer goes away.
std::string mac_text(const mac_address_wildcard &w)
{
    char text[NETWORK_MAC_ADDRESS_WILDCARD_TEXT_SIZE];
    return VYNconfig_mac_address_wildcard_stringize(&w, text, sizeof text) == 0 ? text : "(failed)";
}

} // namespace

TEST(ip_address_wildcard, reads_both_parts_and_prints_them_back)
{
    log_capture log;
    ip_address_wildcard w{};
    ASSERT_EQ(VYNconfig_init_ip_address_wildcard(&w), 0);
    // Validity and "any" are separate questions: a record that was only initialised is not valid,
    // yet it counts as any.
    EXPECT_EQ(VYNconfig_ip_address_wildcard_is_valid(&w), 0);
    EXPECT_EQ(VYNconfig_ip_address_wildcard_is_any(&w), 1);

    w = ip_of("10.1.0.0", "0.0.255.255");
    EXPECT_EQ(VYNconfig_ip_address_wildcard_is_valid(&w), 1);
    EXPECT_EQ(VYNconfig_ip_address_wildcard_is_any(&w), 0);
    char address[VYN_DOT_DECIMAL_STRLEN], wildcard[VYN_DOT_DECIMAL_STRLEN];
    ASSERT_EQ(VYNconfig_ip_address_wildcard_stringize(&w, address, sizeof address, wildcard, sizeof wildcard), 0);
    EXPECT_STREQ(address, "10.1.0.0");
    EXPECT_STREQ(wildcard, "0.0.255.255");
    // The printed texts go back through the parser, so both printers must write a form that the
    // parser reads to an equal record.
    const ip_address_wildcard again = ip_of(address, wildcard);
    EXPECT_EQ(VYNconfig_ip_address_wildcard_is_eq(&w, &again), 1);

    // A parsed 0.0.0.0 0.0.0.0 is "any" and differs from the unparsed record.
    const ip_address_wildcard any = ip_of("0.0.0.0", "0.0.0.0");
    // This record holds the same zero address and zero wildcard as the parsed pair, so is_eq must
    // look at more than those two numbers to tell them apart.
    ip_address_wildcard unparsed{};
    EXPECT_EQ(VYNconfig_ip_address_wildcard_is_any(&any), 1);
    EXPECT_EQ(VYNconfig_ip_address_wildcard_is_eq(&any, &unparsed), 0);
    EXPECT_EQ(VYNconfig_ip_address_wildcard_is_eq(&any, &w), 0);
    EXPECT_TRUE(log.texts().empty());
}

TEST(ip_address_wildcard, refusals_keep_the_record)
{
    ip_address_wildcard w = ip_of("1.2.3.4", "0.0.0.255");
    const ip_address_wildcard before = w;
    log_capture log;
    EXPECT_EQ(VYNconfig_ip_address_wildcard_parse("1.2.3.256", "0.0.0.0", &w), 1);
    EXPECT_EQ(VYNconfig_ip_address_wildcard_parse("1.2.3.5", "0.0.0", &w), 1);
    EXPECT_EQ(std::memcmp(&w, &before, sizeof w), 0);
    // Malformed text is refused silently. Log lines are kept for misuse of the interface, as in
    // the calls below.
    EXPECT_TRUE(log.texts().empty());

    // One pointer is null in each call, so each log line can be matched to the argument it names.
    EXPECT_EQ(VYNconfig_ip_address_wildcard_parse(nullptr, "0.0.0.0", &w), 1);
    EXPECT_EQ(VYNconfig_ip_address_wildcard_parse("1.1.1.1", nullptr, &w), 1);
    EXPECT_EQ(VYNconfig_ip_address_wildcard_parse("1.1.1.1", "0.0.0.0", nullptr), 1);
    char a[16], b[16];
    // Only the size is zero here; the buffers themselves are real and the other size is good, so
    // the line must name the size at fault.
    EXPECT_EQ(VYNconfig_ip_address_wildcard_stringize(&w, a, 0, b, sizeof b), 1);
    EXPECT_EQ(VYNconfig_ip_address_wildcard_stringize(&w, a, sizeof a, b, 0), 1);
    // The three answers to a null record differ: -1 from is_eq, 1 from is_valid and 0 from is_any.
    // Only is_eq logs it.
    EXPECT_EQ(VYNconfig_ip_address_wildcard_is_eq(nullptr, &w), -1);
    EXPECT_EQ(VYNconfig_ip_address_wildcard_is_valid(nullptr), 1);
    EXPECT_EQ(VYNconfig_ip_address_wildcard_is_any(nullptr), 0);
    // The whole list is compared, so the order and number of lines count too: eight calls leave
    // six lines.
    EXPECT_EQ(log.texts(), (strings{
                               "<vyn_test(4242):VYNconfig_ip_address_wildcard_parse:N> PTR_IS_NULL: address",
                               "<vyn_test(4242):VYNconfig_ip_address_wildcard_parse:N> PTR_IS_NULL: wildcard",
                               "<vyn_test(4242):VYNconfig_ip_address_wildcard_parse:N> PTR_IS_NULL: ip",
                               "<vyn_test(4242):VYNconfig_ip_address_wildcard_stringize:N> IS_LE check failed: "
                               "addr_size (0 <= 0) !!!",
                               "<vyn_test(4242):VYNconfig_ip_address_wildcard_stringize:N> IS_LE check failed: "
                               "wildcard_size (0 <= 0) !!!",
                               "<vyn_test(4242):VYNconfig_ip_address_wildcard_is_eq:N> PTR_IS_NULL: left",
                           }));
}

TEST(mac_address_wildcard, reads_and_prints_through_the_network_library)
{
    log_capture log;
    mac_address_wildcard w{};
    ASSERT_EQ(VYNconfig_mac_address_init_wildcard(&w), 0);
    EXPECT_EQ(VYNconfig_mac_address_wildcard_is_valid(&w), 0);

    const struct {
        const char *text;
        const char *back;
        int any;
    } cases[] = {
        {"00:1A:2B:3C:4D:5E 00:00:00:00:00:ff", "00:1a:2b:3c:4d:5e 00:00:00:00:00:ff", 0},
        {"001a.2b3c.4d5e", "00:1a:2b:3c:4d:5e 00:00:00:00:00:00", 0},
        {"00-00-00-00-00-00 ff:ff:ff:ff:ff:ff", "00:00:00:00:00:00 ff:ff:ff:ff:ff:ff", 1},
    };
    for (const auto &c : cases) {
        w = mac_of(c.text);
        EXPECT_EQ(VYNconfig_mac_address_wildcard_is_valid(&w), 1);
        EXPECT_EQ(mac_text(w), c.back);
        EXPECT_EQ(VYNconfig_mac_address_wildcard_is_any(&w), c.any) << c.text;
        // The expected text is itself parsed and must compare equal to the record read from the
        // original spelling.
        const mac_address_wildcard again = mac_of(c.back);
        EXPECT_EQ(VYNconfig_mac_address_wildcard_compare(&w, &again), 0) << c.text;
    }

    char address[NETWORK_MAC_ADDRESS_TEXT_SIZE], wildcard[NETWORK_MAC_ADDRESS_TEXT_SIZE];
    w = mac_of("02:00:00:00:00:01 00:00:00:00:00:0f");
    ASSERT_EQ(VYNconfig_mac_address_wildcard_stringize_separate(&w, address, sizeof address, wildcard,
                                                                sizeof wildcard),
              0);
    EXPECT_STREQ(address, "02:00:00:00:00:01");
    EXPECT_STREQ(wildcard, "00:00:00:00:00:0f");
    // Each half can also be printed alone and must match what the separate printer wrote for it.
    ASSERT_EQ(VYNconfig_mac_address_wildcard_stringize_wildcard(&w, wildcard, sizeof wildcard), 0);
    EXPECT_STREQ(wildcard, "00:00:00:00:00:0f");
    ASSERT_EQ(VYNconfig_mac_address_wildcard_stringize_address(&w, address, sizeof address), 0);
    EXPECT_STREQ(address, "02:00:00:00:00:01");

    // A record built from raw bytes must be marked set, and must compare equal to the one parsed
    // from the same values.
    mac_address_wildcard made{};
    const network_mac_address a{{2, 0, 0, 0, 0, 1}}, m{{0, 0, 0, 0, 0, 0x0f}};
    ASSERT_EQ(VYNconfig_mac_address_wildcard_create(&a, &m, &made), 0);
    EXPECT_EQ(made.is_set, 1);
    EXPECT_EQ(VYNconfig_mac_address_wildcard_compare(&made, &w), 0);
    // The address decides before the wildcard: 01 is below 02 in the last address byte, while the
    // wildcards, 0f against 00, would order the two the other way.
    const mac_address_wildcard higher = mac_of("02:00:00:00:00:02");
    EXPECT_LT(VYNconfig_mac_address_wildcard_compare(&made, &higher), 0);
    EXPECT_TRUE(log.texts().empty());
}

TEST(mac_address_wildcard, refusals_keep_the_record_and_name_the_argument)
{
    mac_address_wildcard w = mac_of("02:00:00:00:00:01");
    const mac_address_wildcard before = w;
    log_capture log;
    // A space after the address calls for a wildcard, so the address with a trailing space is
    // refused although the bare address is accepted above.
    for (const char *text : {"", "02:00:00:00:00", "02:00:00:00:00:01 ", "02:00:00:00:00:01 zz"})
        EXPECT_EQ(VYNconfig_mac_address_wildcard_parse(text, &w), 1) << text;
    EXPECT_EQ(std::memcmp(&w, &before, sizeof w), 0);
    // One byte below the full text size is refused, and without a log line, unlike the null
    // arguments further down.
    char small[NETWORK_MAC_ADDRESS_WILDCARD_TEXT_SIZE - 1];
    EXPECT_EQ(VYNconfig_mac_address_wildcard_stringize(&w, small, sizeof small), 1);
    EXPECT_TRUE(log.texts().empty());

    EXPECT_EQ(VYNconfig_mac_address_wildcard_parse(nullptr, &w), 1);
    // The -1 for a null side has the same sign as "less than", so the result alone does not tell a
    // caller which of the two it got.
    EXPECT_EQ(VYNconfig_mac_address_wildcard_compare(&w, nullptr), -1);
    EXPECT_EQ(VYNconfig_mac_address_wildcard_is_valid(nullptr), 1);
    EXPECT_EQ(log.texts(), (strings{
                               "<vyn_test(4242):VYNconfig_mac_address_wildcard_parse:N> PTR_IS_NULL: address_wildcard",
                               "<vyn_test(4242):VYNconfig_mac_address_wildcard_compare:N> PTR_IS_NULL: r_mac",
                           }));
}
