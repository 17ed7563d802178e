// Ports, port ranges, addresses with a port, MAC addresses and wildcards.
#include "network.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// Checks ports, port ranges, addresses with a port, MAC addresses and wildcards, mostly through
// one templated helper that is handed the parse and print functions of the type under test. The
// tables therefore hold just a text and its printed form, and the helper adds the checks on
// failure, reading back and buffer size. Further assertions cover byte layout, ordering, matching
// and failed calls that must leave earlier values alone. The function declared here has C linkage
// so that the name matches its definition in C, and the last test runs it.
extern "C" int network_used_from_c(void);

namespace {

// Parses text into a record preset to a marker and prints it back: want is
// the printed form, or nullptr when the text is refused, which must leave
// the marker. A printed form reads back to the same record and does not fit
// one byte less.
template <class Record, class Parse, class Print>
void expect_round_trip(const char *text, const char *want, Parse parse, Print print, std::size_t size)
{
    Record r;
    // The record is handled as raw bytes here and in the comparisons below, so Record must be a
    // plain, trivially copyable struct.
    std::memset(&r, 0x5a, sizeof r);
    const Record before = r;
    const int rc = parse(text, &r);
    if (want == nullptr) {
        EXPECT_EQ(rc, -1) << text;
        EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0) << text;
        return;
    }
    ASSERT_EQ(rc, 0) << text;
    std::string out(size, 'x');
    ASSERT_EQ(print(&r, out.data(), size), 0) << text;
    EXPECT_STREQ(out.c_str(), want) << text;
    Record again;
    // The fill differs from the first one on purpose. A byte that the parser failed to write would
    // be 0x5a in one record and 0x33 in the other, so equality shows that parsing sets the whole
    // record.
    std::memset(&again, 0x33, sizeof again);
    ASSERT_EQ(parse(out.c_str(), &again), 0) << out.c_str();
    EXPECT_EQ(std::memcmp(&r, &again, sizeof r), 0) << text;
    // One byte short: refused, buffer untouched.
    std::string shorter(size, 'x');
    // The length of the expected text leaves out the terminator, which makes this size exactly one
    // byte too small.
    EXPECT_EQ(print(&r, shorter.data(), std::strlen(want)), -1) << text;
    EXPECT_EQ(shorter, std::string(size, 'x')) << text;
}

struct text_case {
    const char *text;
    const char *printed; // nullptr: refused
};

} // namespace

TEST(ip_port, reads_sixteen_bit_numbers_only)
{
    // Leading zeros are accepted up to five digits in total, so 00080 is 80 but 000080 is refused.
    // 4294967376 is 2^32 + 80 and would look like 80 if the number wrapped at 32 bits.
    const text_case cases[] = {
        {"0", "0"},       {"80", "80"},     {"65535", "65535"}, {"00080", "80"}, {"65536", nullptr},
        {"99999", nullptr}, {"000080", nullptr}, {"-1", nullptr}, {"+1", nullptr}, {"", nullptr},
        {" 80", nullptr}, {"80 ", nullptr}, {"0x50", nullptr},  {"4294967376", nullptr},
    };
    for (const text_case &c : cases)
        expect_round_trip<network_ip_port>(c.text, c.printed, network_ip_parse_port, network_ip_stringize_port,
                                           NETWORK_IP_PORT_TEXT_SIZE);
}

TEST(ip_port, none_is_not_a_port_and_numbers_are_kept_most_significant_first)
{
    network_ip_port p;
    std::memset(&p, 0x5a, sizeof p);
    ASSERT_EQ(network_ip_port_init(&p), 0);
    const unsigned char none[4] = {};
    EXPECT_EQ(std::memcmp(&p, none, sizeof none), 0);
    EXPECT_EQ(network_ip_port_is_valid(&p), 0);
    // Port 0 is a real port, so the absence of one is reported as -1.
    EXPECT_EQ(network_ip_port_get(&p), -1);
    char text[NETWORK_IP_PORT_TEXT_SIZE] = "keep";
    EXPECT_EQ(network_ip_stringize_port(&p, text, sizeof text), -1);
    EXPECT_STREQ(text, "keep");

    ASSERT_EQ(network_ip_port_set(&p, 8080), 0);
    // The first byte is 1 once a number is set, which is what tells port 0 from no port. The
    // number follows high byte first: 8080 is 0x1f90.
    const unsigned char port_8080[4] = {1, 0, 0x1f, 0x90};
    EXPECT_EQ(std::memcmp(&p, port_8080, sizeof port_8080), 0);
    EXPECT_EQ(network_ip_port_get(&p), 8080);
    EXPECT_EQ(network_ip_port_set(&p, 65536), -1);
    EXPECT_EQ(network_ip_port_set(&p, -1), -1);
    // The two refused sets above must have left the earlier number in place.
    EXPECT_EQ(network_ip_port_get(&p), 8080);

    network_ip_port q{};
    ASSERT_EQ(network_ip_port_set(&q, 443), 0);
    EXPECT_GT(network_ip_port_cmp(&p, &q), 0);
    network_ip_port unset{};
    // A port that is not set sorts before one that is.
    EXPECT_LT(network_ip_port_cmp(&unset, &q), 0);
    EXPECT_EQ(network_ip_port_eq(&p, &p), 1);
    EXPECT_EQ(network_ip_port_eq(&p, &q), 0);
}

TEST(ip_port_range, parses_prints_and_contains)
{
    // Equal ends collapse to a single number when printed. Both ends are required once there is a
    // dash, so -1 is a range with its start missing, not a negative number.
    const text_case cases[] = {
        {"80", "80"},         {"1-1024", "1-1024"}, {"0-65535", "0-65535"}, {"80-80", "80"},
        {"1024-1", nullptr},  {"1-65536", nullptr}, {"1-", nullptr},        {"-1", nullptr},
        {"1 - 2", nullptr},   {"1-2-3", nullptr},
    };
    for (const text_case &c : cases)
        expect_round_trip<network_ip_port_range>(c.text, c.printed, network_ip_parse_port_range,
                                                 network_ip_stringize_port_range, NETWORK_IP_PORT_RANGE_TEXT_SIZE);

    network_ip_port_range r{};
    ASSERT_EQ(network_ip_port_range_set(&r, 1000, 2000), 0);
    EXPECT_EQ(network_ip_port_range_contains(&r, 1000), 1);
    EXPECT_EQ(network_ip_port_range_contains(&r, 2000), 1);
    EXPECT_EQ(network_ip_port_range_contains(&r, 999), 0);
    EXPECT_EQ(network_ip_port_range_contains(&r, 2001), 0);
    // 66536 is 1000 modulo 65536, so a number cut to 16 bits before the check would wrongly fall
    // inside the range.
    EXPECT_EQ(network_ip_port_range_contains(&r, 1000 + 65536), 0);
    EXPECT_EQ(network_ip_port_range_set(&r, 2, 1), -1);
    network_ip_port_range init{};
    EXPECT_EQ(network_ip_port_range_init(&init), 0);
    EXPECT_EQ(network_ip_port_range_is_valid(&init), 0);
}

TEST(ip_address_port, ipv6_takes_brackets_when_it_has_a_port)
{
    // Without brackets the colons of IPv6 leave no way to mark a port, so 2001:db8::1:80 is read
    // wholly as an address. Brackets are accepted without a port but dropped in print, and IPv4
    // may not have them. A colon that announces a port must be followed by one.
    const text_case cases[] = {
        {"192.0.2.1", "192.0.2.1"},
        {"192.0.2.1:80", "192.0.2.1:80"},
        {"2001:db8::1", "2001:db8::1"},
        {"[2001:DB8::1]", "2001:db8::1"},
        {"[2001:db8::1]:443", "[2001:db8::1]:443"},
        {"[fe80::1%eth0]:22", "[fe80::1%eth0]:22"},
        {"fe80::1%eth0", "fe80::1%eth0"},
        {"2001:db8::1:80", "2001:db8::1:80"}, // an address, not a port
        {"192.0.2.1:", nullptr},
        {"192.0.2.1:65536", nullptr},
        {"[192.0.2.1]:80", nullptr},
        {"[2001:db8::1]80", nullptr},
        {"[2001:db8::1", nullptr},
        {"[2001:db8::1]:", nullptr},
        {"192.0.2.1%eth0:80", nullptr},
        {"host:80", nullptr},
    };
    for (const text_case &c : cases)
        expect_round_trip<network_ip_address_port>(c.text, c.printed, network_ip_parse_address_port,
                                                   network_ip_stringize_address_port,
                                                   NETWORK_IP_ADDRESS_PORT_TEXT_SIZE);

    network_ip_address_port ap{};
    ASSERT_EQ(network_ip_parse_address_port("[ff02:ffff:ffff:ffff:ffff:ffff:ffff:ffff%abcdefghijklmno]:65535", &ap), 0);
    char text[NETWORK_IP_ADDRESS_PORT_TEXT_SIZE];
    EXPECT_EQ(network_ip_stringize_address_port(&ap, text, sizeof text), 0);
    // The longest address with a zone has 55 characters; two brackets, a colon and five digits
    // make 63, and the terminator 64. The constant must match that exactly.
    EXPECT_EQ(std::strlen(text) + 1, sizeof text);
    // The embedded port is checked too, so one non-zero reserved byte in it spoils the whole
    // record.
    ap.port.reserved = 1;
    EXPECT_EQ(network_ip_address_port_is_valid(&ap), 0);
}

TEST(mac_address, reads_three_forms_and_prints_one)
{
    // Colons and hyphens separate pairs of digits, dots separate groups of four, and one text may
    // not mix them. Twelve digits without separators are refused, as are groups of the wrong
    // length, even when the total is twelve.
    const text_case cases[] = {
        {"00:1a:2b:3c:4d:5e", "00:1a:2b:3c:4d:5e"},
        {"00:1A:2B:3C:4D:5E", "00:1a:2b:3c:4d:5e"},
        {"00-1a-2b-3c-4d-5e", "00:1a:2b:3c:4d:5e"},
        {"001a.2b3c.4d5e", "00:1a:2b:3c:4d:5e"},
        {"ff:ff:ff:ff:ff:ff", "ff:ff:ff:ff:ff:ff"},
        {"00:1a:2b:3c:4d", nullptr},
        {"00:1a:2b:3c:4d:5e:6f", nullptr},
        {"00:1a:2b:3c:4d:5g", nullptr},
        {"00:1a-2b:3c:4d:5e", nullptr},
        {"0:1a:2b:3c:4d:5e", nullptr},
        {"001:a2:b3:c4:d5:e6", nullptr},
        {"001a2b3c4d5e", nullptr},
        {"001a.2b3c.4d5", nullptr},
        {"001a:2b3c:4d5e", nullptr},
        {" 00:1a:2b:3c:4d:5e", nullptr},
        {"", nullptr},
    };
    for (const text_case &c : cases)
        expect_round_trip<network_mac_address>(c.text, c.printed, network_mac_parse_address,
                                               network_mac_stringize_address, NETWORK_MAC_ADDRESS_TEXT_SIZE);
}

TEST(mac_address_wildcard, set_wildcard_bits_are_ignored)
{
    // A missing wildcard part means all zero bits, an exact match, and is printed in full. Address
    // bits under set wildcard bits are kept as given: the 5e in the second case survives the 00ff.
    const text_case cases[] = {
        {"00:1a:2b:00:00:00 00:00:00:ff:ff:ff", "00:1a:2b:00:00:00 00:00:00:ff:ff:ff"},
        {"001a.2b3c.4d5e\t 0000.0000.00ff", "00:1a:2b:3c:4d:5e 00:00:00:00:00:ff"},
        {"00:1a:2b:3c:4d:5e", "00:1a:2b:3c:4d:5e 00:00:00:00:00:00"},
        {"00:1a:2b:3c:4d:5e ", nullptr},
        {" 00:1a:2b:3c:4d:5e", nullptr},
        {"00:1a:2b:3c:4d:5e 00:00:00:00:00", nullptr},
        {"00:1a:2b:3c:4d:5e 00:00:00:00:00:00 00:00:00:00:00:00", nullptr},
    };
    for (const text_case &c : cases)
        expect_round_trip<network_mac_address_wildcard>(c.text, c.printed, network_mac_address_wildcard_parse,
                                                        network_mac_address_wildcard_stringize,
                                                        NETWORK_MAC_ADDRESS_WILDCARD_TEXT_SIZE);

    struct match_case {
        const char *wildcard;
        const char *mac;
        int matches;
    };
    const match_case matches[] = {
        {"00:1a:2b:00:00:00 00:00:00:ff:ff:ff", "00:1a:2b:99:88:77", 1},
        {"00:1a:2b:00:00:00 00:00:00:ff:ff:ff", "00:1a:2c:00:00:00", 0},
        {"00:1a:2b:3c:4d:5e", "00:1a:2b:3c:4d:5e", 1},
        {"00:1a:2b:3c:4d:5e", "00:1a:2b:3c:4d:5f", 0},
        {"00:00:00:00:00:01 00:00:00:00:00:00", "00:00:00:00:00:00", 0},
        {"12:34:56:78:9a:bc ff:ff:ff:ff:ff:ff", "00:00:00:00:00:00", 1},
    };
    for (const match_case &c : matches) {
        network_mac_address_wildcard w{};
        network_mac_address mac{};
        ASSERT_EQ(network_mac_address_wildcard_parse(c.wildcard, &w), 0);
        ASSERT_EQ(network_mac_parse_address(c.mac, &mac), 0);
        EXPECT_EQ(network_mac_address_wildcard_matches(&w, &mac), c.matches) << c.wildcard << " / " << c.mac;
        // The expectation is taken from the text: the leading blank ties the pattern to the
        // wildcard half, so an address of all ff would not count. The address half is irrelevant
        // once every bit is ignored.
        const bool any = std::strstr(c.wildcard, " ff:ff:ff:ff:ff:ff") != nullptr;
        EXPECT_EQ(network_mac_address_wildcard_is_any(&w), any ? 1 : 0) << c.wildcard;
    }
}

TEST(mac_address_wildcard, separate_parts_are_written_together_or_not_at_all)
{
    network_mac_address_wildcard w{};
    ASSERT_EQ(network_mac_address_wildcard_parse_separate("00:1a:2b:3c:4d:5e", "0000.0000.ffff", &w), 0);
    // The first part is good and the second is not, so w must keep its earlier value. The prints
    // below rely on that.
    EXPECT_EQ(network_mac_address_wildcard_parse_separate("00:1a:2b:3c:4d:5e", "bogus", &w), -1);

    char address[NETWORK_MAC_ADDRESS_TEXT_SIZE] = "keep";
    char wildcard[NETWORK_MAC_ADDRESS_TEXT_SIZE] = "keep";
    // Only the second buffer is a byte short. Both sizes must be checked before either buffer is
    // written, or the address would already be replaced when the call fails.
    EXPECT_EQ(network_mac_address_wildcard_stringize_separate(&w, address, sizeof address, wildcard, sizeof wildcard - 1),
              -1);
    EXPECT_STREQ(address, "keep");
    EXPECT_STREQ(wildcard, "keep");
    ASSERT_EQ(network_mac_address_wildcard_stringize_separate(&w, address, sizeof address, wildcard, sizeof wildcard),
              0);
    EXPECT_STREQ(address, "00:1a:2b:3c:4d:5e");
    EXPECT_STREQ(wildcard, "00:00:00:00:ff:ff");

    char one[NETWORK_MAC_ADDRESS_TEXT_SIZE];
    ASSERT_EQ(network_mac_address_wildcard_stringize_wildcard(&w, one, sizeof one), 0);
    EXPECT_STREQ(one, "00:00:00:00:ff:ff");
    ASSERT_EQ(network_mac_address_wildcard_stringize_address(&w, one, sizeof one), 0);
    EXPECT_STREQ(one, "00:1a:2b:3c:4d:5e");

    network_mac_address_wildcard made{};
    EXPECT_EQ(network_mac_address_wildcard_create(&w.address, &w.wildcard, &made), 0);
    EXPECT_EQ(network_mac_address_wildcard_cmp(&made, &w), 0);
    EXPECT_EQ(network_mac_address_wildcard_init(&made), 0);
    EXPECT_LT(network_mac_address_wildcard_cmp(&made, &w), 0);
    // Unlike an initialised port or port range, an initialised wildcard is valid: all zero bytes
    // are a proper address with an exact match.
    EXPECT_EQ(network_mac_address_wildcard_is_valid(&made), 1);
    EXPECT_EQ(network_mac_address_wildcard_is_valid(nullptr), 0);
    EXPECT_EQ(network_mac_address_wildcard_create(nullptr, &w.wildcard, &made), -1);
}

TEST(network, usable_from_c)
{
    // A non-zero result is the number of the step that failed in the C function.
    EXPECT_EQ(network_used_from_c(), 0);
}
