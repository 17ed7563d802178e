// IP addresses, prefixes, address ranges and address lists.
#include "network.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Checks the address, prefix, range and list functions by feeding tables of texts through them and
// comparing the results with written-out expectations. The two address tables each serve two
// tests: one with the library's own parser, one that holds the same texts against inet_pton. Small
// helpers turn a text into a record and a record into a string, and the later tests build their
// inputs through them. Where a call must fail, the output is preset to known contents first, so
// that a partial write shows up as a difference.
struct print_case {
    const char *text;
    const char *printed;
};

const print_case addresses[] = {
    {"192.0.2.1", "192.0.2.1"},
    {"0.0.0.0", "0.0.0.0"},
    {"255.255.255.255", "255.255.255.255"},
    {"2001:0DB8:0000:0000:0000:0000:0000:0001", "2001:db8::1"},
    {"2001:db8:0:0:1:0:0:1", "2001:db8::1:0:0:1"},  // first of two equal runs
    {"2001:db8:0:1:1:1:1:1", "2001:db8:0:1:1:1:1:1"},  // one zero group stays
    {"1:0:0:2:0:0:0:3", "1:0:0:2::3"},                 // the longest run
    {"::", "::"},
    {"::1", "::1"},
    {"1::", "1::"},
    {"1:2:3:4:5:6:7::", "1:2:3:4:5:6:7:0"},
    {"::2:3:4:5:6:7:8", "0:2:3:4:5:6:7:8"},
    {"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"},
    {"::ffff:192.0.2.1", "::ffff:192.0.2.1"},
    {"::ffff:c000:201", "::ffff:192.0.2.1"},
    {"::192.0.2.1", "::192.0.2.1"},
    {"::0.0.0.1", "::1"},
    {"64:ff9b::192.0.2.1", "64:ff9b::c000:201"},
    {"1:2:3:4:5:6:1.2.3.4", "1:2:3:4:5:6:102:304"},
    {"fe80::1%eth0", "fe80::1%eth0"},
    {"FE80::A%br0.100", "fe80::a%br0.100"},
    {"febf::1%a", "febf::1%a"},
    {"ff02::1%2", "ff02::1%2"},
    {"ff01::1%lo", "ff01::1%lo"},
    {"fe80::1%abcdefghijklmno", "fe80::1%abcdefghijklmno"},
};

// Entries without a percent sign must be refused by inet_pton as well, for both families, so a
// text that only this library rejects does not belong here. In the zone group, abcdefghijklmnop
// has 16 characters, one more than fits in the 16-byte zone field with its terminator.
const char *const bad_addresses[] = {
    "", "256.0.0.1", "1.2.3", "1.2.3.4.5", "01.2.3.4", "1.2.3.04", "1..2.3", "1.2.3.", ".1.2.3",
    " 1.2.3.4", "1.2.3.4 ", "+1.2.3.4", "-1.2.3.4", "1.2.3.4a", "0x1.2.3.4", "4294967296",
    "1:2:3:4:5:6:7:8:9", "1:2:3:4:5:6:7", "1::2::3", ":::", "12345::", "1:", ":1::", ":1", "1:::2",
    "::1.2.3.256", "::1.2.3", "1.2.3.4::", "::1.2.3.4:5", "1:2:3:4:5:6:7:1.2.3.4", "::01.2.3.4",
    "1:2:3:4:5:6:7:8::", "::1:2:3:4:5:6:7:8", "g::1", "::1 ", "[::1]",
    // zones
    "fe80::1%", "fe80::1%%", "2001:db8::1%eth0", "::1%lo", "1.2.3.4%eth0", "fe80::1%abcdefghijklmnop",
    "fe80::1%a/b", "fe80::1%a:b", "fe80::1%a b", "fe80::1%.", "fe80::1%..", "fe80::1%a,b", "fe80::1%a]",
    "fec0::1%eth0", "ff05::1%eth0",
};

// The fill gives a family of 0x5a, which is neither 4 nor 6, and leaves no byte zero, so a refused
// call that clears or sets part of the record is caught by a byte comparison.
network_ip_address sentinel()
{
    network_ip_address a;
    std::memset(&a, 0x5a, sizeof a);
    return a;
}

// EXPECT is used because the ASSERT macros of gtest return without a value and so cannot stand in
// a function that returns one. The test carries on after a failed parse, and the zeroed start
// keeps it from reading indeterminate bytes.
network_ip_address parsed(const char *text)
{
    network_ip_address a{};
    EXPECT_EQ(network_ip_parse_address(text, &a), 0) << text;
    return a;
}

// The size is passed on unchanged, so callers can probe the exact limit. The buffer is filled with
// 'x', which means the terminator has to come from the print call. The failure text has
// parentheses and cannot be mistaken for a printed address.
std::string printed(const network_ip_address &a, size_t size = NETWORK_IP_ADDRESS_ZONED_TEXT_SIZE)
{
    std::vector<char> text(size, 'x');
    if (network_ip_stringize_address(&a, text.data(), size) != 0)
        return "(failed)";
    return text.data();
}

} // namespace

TEST(ip_address, parses_and_prints_the_canonical_form)
{
    for (const print_case &c : addresses) {
        const network_ip_address a = parsed(c.text);
        EXPECT_EQ(network_ip_address_is_valid(&a), 1) << c.text;
        EXPECT_EQ(printed(a), c.printed) << c.text;
        const network_ip_address again = parsed(c.printed);
        EXPECT_EQ(std::memcmp(&a, &again, sizeof a), 0) << c.text;
    }
}

TEST(ip_address, agrees_with_the_c_library_where_there_is_no_zone)
{
    for (const print_case &c : addresses) {
        // inet_pton takes no zone suffix, so these entries have no counterpart to compare with.
        if (std::strchr(c.text, '%'))
            continue;
        const network_ip_address a = parsed(c.text);
        const int af = a.family == NETWORK_IP_FAMILY_IPV4 ? AF_INET : AF_INET6;
        unsigned char bytes[16] = {};
        char text[INET6_ADDRSTRLEN];
        ASSERT_EQ(inet_pton(af, c.text, bytes), 1) << c.text;
        // An IPv4 address sits in the first 4 bytes of the 16-byte field, in network order as
        // inet_pton writes it, so only those 4 are compared for that family.
        EXPECT_EQ(std::memcmp(bytes, a.addr, af == AF_INET ? 4 : 16), 0) << c.text;
        ASSERT_NE(inet_ntop(af, bytes, text, sizeof text), nullptr);
        EXPECT_STREQ(text, c.printed) << c.text;
    }
    for (const char *text : bad_addresses) {
        if (std::strchr(text, '%'))
            continue;
        unsigned char bytes[16];
        // A malformed text has no family of its own, so both are tried. inet_pton returns 1 only
        // on success, hence the test for anything else.
        EXPECT_NE(inet_pton(AF_INET, text, bytes), 1) << text;
        EXPECT_NE(inet_pton(AF_INET6, text, bytes), 1) << text;
    }
}

TEST(ip_address, refuses_malformed_texts_and_leaves_the_record)
{
    for (const char *text : bad_addresses) {
        network_ip_address a = sentinel();
        const network_ip_address before = a;
        EXPECT_EQ(network_ip_parse_address(text, &a), -1) << text;
        EXPECT_EQ(std::memcmp(&a, &before, sizeof a), 0) << text;
    }
    network_ip_address a{};
    EXPECT_EQ(network_ip_parse_address(nullptr, &a), -1);
    EXPECT_EQ(network_ip_parse_address("1.2.3.4", nullptr), -1);
}

TEST(ip_address, record_bytes_are_the_same_on_every_host)
{
    const network_ip_address v4 = parsed("192.0.2.1");
    // The record is 36 bytes: family at 0, three reserved bytes, the address from 4 to 19 and the
    // zone from 20 to 35. The initialiser zeroes the bytes it does not name, so the comparison
    // also demands a zero address tail and a zero zone.
    const unsigned char want_v4[36] = {4, 0, 0, 0, 192, 0, 2, 1};
    EXPECT_EQ(std::memcmp(&v4, want_v4, sizeof want_v4), 0);

    const network_ip_address v6 = parsed("fe80::102%eth0");
    unsigned char want_v6[36] = {6, 0, 0, 0, 0xfe, 0x80};
    // The last group, 102, is the value 0x0102 and is stored high byte first, at address bytes 14
    // and 15. A record kept in host order would fail here on a little-endian machine.
    want_v6[4 + 14] = 0x01;
    want_v6[4 + 15] = 0x02;
    std::memcpy(want_v6 + 20, "eth0", 4);
    EXPECT_EQ(std::memcmp(&v6, want_v6, sizeof want_v6), 0);

    network_ip_address init = sentinel();
    const unsigned char zero[36] = {};
    EXPECT_EQ(network_ip_address_init(&init), 0);
    EXPECT_EQ(std::memcmp(&init, zero, sizeof zero), 0);
    EXPECT_EQ(network_ip_address_is_valid(&init), 0);

    network_ip_address set{};
    const unsigned char bytes[4] = {192, 0, 2, 1};
    EXPECT_EQ(network_ip_address_set(&set, NETWORK_IP_FAMILY_IPV4, bytes), 0);
    EXPECT_EQ(std::memcmp(&set, &v4, sizeof set), 0);
    EXPECT_EQ(network_ip_address_set(&set, 5, bytes), -1);
}

TEST(ip_address, records_that_are_not_normalised_are_not_valid)
{
    // Each case starts from the valid fe80::1%eth0 and damages it in place. The lambdas capture
    // nothing, which is what lets them convert to a plain function pointer.
    struct bad_record {
        const char *what;
        void (*spoil)(network_ip_address &);
    };
    const bad_record cases[] = {
        {"no family", [](network_ip_address &a) { a.family = 0; }},
        {"other family", [](network_ip_address &a) { a.family = 2; }},
        {"reserved byte", [](network_ip_address &a) { a.reserved[2] = 1; }},
        {"IPv4 tail", [](network_ip_address &a) {
             a.family = NETWORK_IP_FAMILY_IPV4;
             a.addr[15] = 1;
         }},
        {"IPv4 zone", [](network_ip_address &a) {
             a.family = NETWORK_IP_FAMILY_IPV4;
             // The address is cleared so that no stray tail bytes remain, leaving the zone eth0 as
             // the reason an IPv4 record is refused.
             std::memset(a.addr, 0, sizeof a.addr);
         }},
        {"zone not terminated", [](network_ip_address &a) { std::memset(a.zone, 'e', sizeof a.zone); }},
        {"bytes after the zone", [](network_ip_address &a) { a.zone[15] = 'x'; }},
        {"zone on a global address", [](network_ip_address &a) { a.addr[0] = 0x20; }},
        {"zone with a blank", [](network_ip_address &a) { a.zone[1] = ' '; }},
    };
    for (const bad_record &c : cases) {
        network_ip_address a = parsed("fe80::1%eth0");
        c.spoil(a);
        EXPECT_EQ(network_ip_address_is_valid(&a), 0) << c.what;
        // Printing has to check the record before it writes, so the text already in the buffer
        // must survive the failure.
        char text[NETWORK_IP_ADDRESS_ZONED_TEXT_SIZE] = "untouched";
        EXPECT_EQ(network_ip_stringize_address(&a, text, sizeof text), -1) << c.what;
        EXPECT_STREQ(text, "untouched") << c.what;
    }
    EXPECT_EQ(network_ip_address_is_valid(nullptr), 0);
}

TEST(ip_address, printing_is_bounded_by_the_callers_size)
{
    const network_ip_address a = parsed("fe80::1%eth0");
    const std::string want = "fe80::1%eth0";
    // The size counts the terminator: the text has 12 characters, so 13 bytes succeed and 12 fail.
    // Size 0 must fail without a write, as the vector then has no storage.
    EXPECT_EQ(printed(a, want.size() + 1), want);
    EXPECT_EQ(printed(a, want.size()), "(failed)");
    EXPECT_EQ(printed(a, 0), "(failed)");
    char text[8] = "keep";
    EXPECT_EQ(network_ip_stringize_address(&a, text, sizeof text), -1);
    EXPECT_STREQ(text, "keep");

    // The usual size holds every address without a zone and fe80::/64 with
    // any zone; the zoned size holds the longest of all.
    EXPECT_NE(printed(parsed("ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"), NETWORK_IP_ADDRESS_TEXT_SIZE), "(failed)");
    // This text is 25 characters of address, a percent sign and a 15-character zone, so the usual
    // size must be at least 42 with the terminator.
    EXPECT_NE(printed(parsed("fe80::ffff:ffff:ffff:ffff%abcdefghijklmno"), NETWORK_IP_ADDRESS_TEXT_SIZE),
              "(failed)");
    const network_ip_address longest = parsed("ff02:ffff:ffff:ffff:ffff:ffff:ffff:ffff%abcdefghijklmno");
    EXPECT_EQ(printed(longest, NETWORK_IP_ADDRESS_TEXT_SIZE), "(failed)");
    // The longest text has 39 characters of address, the percent sign and 15 of zone, 55 in all.
    // With the terminator that is 56, and the constant must be exactly that, not merely large
    // enough.
    EXPECT_EQ(printed(longest, NETWORK_IP_ADDRESS_ZONED_TEXT_SIZE).size() + 1,
              size_t{NETWORK_IP_ADDRESS_ZONED_TEXT_SIZE});
}

TEST(ip_address, compares_by_family_then_value_then_zone)
{
    const char *const ascending[] = {"0.0.0.0",  "10.0.0.1", "192.0.2.1",    "255.255.255.255",
                                     "::",       "::1",      "::ffff:0.0.0.1", "2001:db8::1",
                                     "fe80::1",  "fe80::1%eth0", "fe80::1%eth1", "ff02::1"};
    const size_t n = std::size(ascending);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) {
            const network_ip_address a = parsed(ascending[i]);
            const network_ip_address b = parsed(ascending[j]);
            const int c = network_ip_address_cmp(&a, &b);
            // Only the sign of the comparison is promised, so both sides are reduced to -1, 0 or
            // 1. Running all pairs in both directions also checks that swapping the arguments
            // flips the sign.
            EXPECT_EQ((c > 0) - (c < 0), (i > j) - (i < j)) << ascending[i] << " " << ascending[j];
            EXPECT_EQ(network_ip_address_eq(&a, &b), i == j ? 1 : 0) << ascending[i] << " " << ascending[j];
        }
    network_ip_address none{};
    const network_ip_address one = parsed("10.0.0.1");
    // A record without a family is not equal even to itself, so equality implies two valid
    // addresses. The ordering differs: null sorts before a record, and two nulls compare as 0.
    EXPECT_EQ(network_ip_address_eq(&none, &none), 0);
    EXPECT_LT(network_ip_address_cmp(nullptr, &one), 0);
    EXPECT_EQ(network_ip_address_cmp(nullptr, nullptr), 0);
    EXPECT_EQ(network_ip_address_eq(&one, nullptr), 0);
}

TEST(ip_address, family_and_scope_predicates)
{
    struct predicate_case {
        const char *text;
        int ipv4, ipv6, link_local;
    };
    // An IPv4-mapped address counts as IPv6 only. Link-local covers fe80::/10 and also multicast
    // with link scope, so ff02::1 qualifies while ff0e::1 does not, and fec0::1 lies just past the
    // end of fe80::/10.
    const predicate_case cases[] = {
        {"10.0.0.1", 1, 0, 0},    {"::ffff:10.0.0.1", 0, 1, 0}, {"2001:db8::1", 0, 1, 0},
        {"fe80::1", 0, 1, 1},     {"fe80::1%eth0", 0, 1, 1},    {"ff02::1", 0, 1, 1},
        {"ff0e::1", 0, 1, 0},     {"fec0::1", 0, 1, 0},
    };
    for (const predicate_case &c : cases) {
        const network_ip_address a = parsed(c.text);
        EXPECT_EQ(network_ip_address_is_ipv4(&a), c.ipv4) << c.text;
        EXPECT_EQ(network_ip_address_is_ipv6(&a), c.ipv6) << c.text;
        EXPECT_EQ(network_ip_address_is_link_local(&a), c.link_local) << c.text;
    }
}

TEST(ip_prefix, parses_prints_and_tells_subnets)
{
    struct prefix_case {
        const char *text;
        const char *printed; // nullptr: refused
        int is_subnet;
    };
    const prefix_case cases[] = {
        {"10.0.0.0/8", "10.0.0.0/8", 1},
        {"10.0.0.1/8", "10.0.0.1/8", 0},
        {"10.0.0.1", "10.0.0.1/32", 1},
        {"0.0.0.0/0", "0.0.0.0/0", 1},
        {"10.128.0.0/9", "10.128.0.0/9", 1},
        {"10.192.0.0/9", "10.192.0.0/9", 0},
        {"192.0.2.1/32", "192.0.2.1/32", 1},
        {"2001:DB8::/32", "2001:db8::/32", 1},
        {"2001:db8:8000::/33", "2001:db8:8000::/33", 1},
        {"2001:db8::1/127", "2001:db8::1/127", 0},
        {"::/0", "::/0", 1},
        {"::1", "::1/128", 1},
        {"10.0.0.0/33", nullptr, 0},
        {"2001:db8::/129", nullptr, 0},
        {"10.0.0.0/", nullptr, 0},
        {"/8", nullptr, 0},
        {"10.0.0.0/08", nullptr, 0},
        {"10.0.0.0/+8", nullptr, 0},
        {"10.0.0.0/-1", nullptr, 0},
        {"10.0.0.0/8/8", nullptr, 0},
        {"10.0.0.0/8 ", nullptr, 0},
        {"10.0.0.256/8", nullptr, 0},
        {"fe80::%eth0/64", nullptr, 0},
        {"fe80::/64%eth0", nullptr, 0},
        {"10.0.0.0/4294967304", nullptr, 0},
    };
    for (const prefix_case &c : cases) {
        network_ip_prefix p;
        std::memset(&p, 0x5a, sizeof p);
        const network_ip_prefix before = p;
        const int rc = network_ip_parse_prefix(c.text, &p);
        if (c.printed == nullptr) {
            EXPECT_EQ(rc, -1) << c.text;
            // The marker has to be intact, so a good address followed by a bad length must not
            // leave a half-written prefix.
            EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0) << c.text;
            continue;
        }
        ASSERT_EQ(rc, 0) << c.text;
        char text[NETWORK_IP_PREFIX_TEXT_SIZE];
        ASSERT_EQ(network_ip_stringize_prefix(&p, text, sizeof text), 0) << c.text;
        EXPECT_STREQ(text, c.printed);
        EXPECT_EQ(network_ip_prefix_is_subnet(&p), c.is_subnet) << c.text;
        network_ip_prefix again{};
        ASSERT_EQ(network_ip_parse_prefix(text, &again), 0);
        EXPECT_EQ(network_ip_prefix_eq(&p, &again), 1) << c.text;
    }
    network_ip_prefix init;
    std::memset(&init, 0x5a, sizeof init);
    EXPECT_EQ(network_ip_prefix_init(&init), 0);
    // An initialised prefix has no family, so it is neither valid nor a subnet, although all its
    // host bits are zero.
    EXPECT_EQ(network_ip_prefix_is_valid(&init), 0);
    EXPECT_EQ(network_ip_prefix_is_subnet(&init), 0);
    EXPECT_EQ(network_ip_prefix_is_subnet(nullptr), 0);
}

TEST(ip_prefix, contains_the_addresses_that_share_its_leading_bits)
{
    struct contains_case {
        const char *prefix;
        const char *address;
        int contains;
    };
    // The /9 and /10 cases end inside a byte, so comparing whole bytes is not enough. For
    // fe80::/10 the second byte counts with its top two bits: bf starts with 10 as 80 does and
    // matches, c0 starts with 11 and does not. A zone on the address is ignored, while a different
    // family never matches, even with length 0.
    const contains_case cases[] = {
        {"10.0.0.0/8", "10.255.255.255", 1}, {"10.0.0.0/8", "11.0.0.0", 0},
        {"10.128.0.0/9", "10.127.0.1", 0},   {"10.128.0.0/9", "10.200.0.1", 1},
        {"0.0.0.0/0", "192.0.2.1", 1},       {"0.0.0.0/0", "::", 0},
        {"fe80::/10", "febf::1%eth0", 1},    {"fe80::/10", "fec0::1", 0},
        {"192.0.2.1/32", "192.0.2.1", 1},    {"192.0.2.1/32", "192.0.2.2", 0},
    };
    for (const contains_case &c : cases) {
        network_ip_prefix p{};
        ASSERT_EQ(network_ip_parse_prefix(c.prefix, &p), 0);
        const network_ip_address a = parsed(c.address);
        EXPECT_EQ(network_ip_prefix_contains_address(&p, &a), c.contains) << c.prefix << " " << c.address;
    }

    network_ip_prefix p{};
    const network_ip_address zoned = parsed("fe80::1%eth0");
    const network_ip_address plain = parsed("10.0.0.0");
    // A prefix carries no zone, so an address with one is refused rather than silently stripped.
    // The length limit follows the family, which makes 33 too long here though it would suit IPv6.
    EXPECT_EQ(network_ip_prefix_set(&p, &zoned, 64), -1);
    EXPECT_EQ(network_ip_prefix_set(&p, &plain, 33), -1);
    EXPECT_EQ(network_ip_prefix_set(&p, &plain, 8), 0);
    EXPECT_EQ(network_ip_prefix_is_subnet(&p), 1);
}

TEST(ip_address_range, parses_prints_and_contains)
{
    struct range_case {
        const char *text;
        const char *printed; // nullptr: refused
    };
    // Both ends must be of one family, without zones, and in ascending order. Equal ends are
    // allowed and print as a single address, which reads back as the same one-address range. No
    // blanks are accepted around the dash.
    const range_case cases[] = {
        {"10.0.0.1-10.0.0.20", "10.0.0.1-10.0.0.20"},
        {"10.0.0.1-10.0.0.1", "10.0.0.1"},
        {"10.0.0.1", "10.0.0.1"},
        {"2001:db8::1-2001:DB8::ff", "2001:db8::1-2001:db8::ff"},
        {"10.0.0.20-10.0.0.1", nullptr},
        {"10.0.0.1-::1", nullptr},
        {"10.0.0.1-", nullptr},
        {"-10.0.0.1", nullptr},
        {"10.0.0.1 - 10.0.0.2", nullptr},
        {"10.0.0.1-10.0.0.2-10.0.0.3", nullptr},
        {"fe80::1%eth0-fe80::2%eth0", nullptr},
    };
    for (const range_case &c : cases) {
        network_ip_address_range r;
        std::memset(&r, 0x5a, sizeof r);
        const network_ip_address_range before = r;
        const int rc = network_ip_parse_address_range(c.text, &r);
        if (c.printed == nullptr) {
            EXPECT_EQ(rc, -1) << c.text;
            EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0) << c.text;
            continue;
        }
        ASSERT_EQ(rc, 0) << c.text;
        char text[NETWORK_IP_ADDRESS_RANGE_TEXT_SIZE];
        ASSERT_EQ(network_ip_stringize_address_range(&r, text, sizeof text), 0);
        EXPECT_STREQ(text, c.printed);
    }

    network_ip_address_range r{};
    ASSERT_EQ(network_ip_parse_address_range("10.0.0.5-10.0.1.4", &r), 0);
    const char *const inside[] = {"10.0.0.5", "10.0.0.255", "10.0.1.4"};
    const char *const outside[] = {"10.0.0.4", "10.0.1.5", "::a00:5"};
    for (const char *text : inside) {
        const network_ip_address a = parsed(text);
        EXPECT_EQ(network_ip_address_range_contains_address(&r, &a), 1) << text;
    }
    for (const char *text : outside) {
        const network_ip_address a = parsed(text);
        EXPECT_EQ(network_ip_address_range_contains_address(&r, &a), 0) << text;
    }
    // Reversed by hand: not valid, prints nothing, contains nothing.
    std::swap(r.first, r.last);
    char text[NETWORK_IP_ADDRESS_RANGE_TEXT_SIZE] = "keep";
    EXPECT_EQ(network_ip_address_range_is_valid(&r), 0);
    EXPECT_EQ(network_ip_stringize_address_range(&r, text, sizeof text), -1);
    EXPECT_STREQ(text, "keep");
}

TEST(ip_address_list, walks_items_and_stops_at_a_malformed_one)
{
    struct list_case {
        const char *text;
        const char *items; // printed items joined by ","
        bool error;
    };
    // Blanks alone separate items, and so does one comma with optional blanks around it. A comma
    // promises an item on both sides, so a leading, trailing or doubled one is an error, whereas
    // an empty or blank list is not. Items before the malformed one are still delivered.
    const list_case cases[] = {
        {"", "", false},
        {"   ", "", false},
        {"10.0.0.1", "10.0.0.1", false},
        {"10.0.0.1,10.0.0.2", "10.0.0.1,10.0.0.2", false},
        {" 10.0.0.1 , 2001:DB8::1\tfe80::1%eth0 ", "10.0.0.1,2001:db8::1,fe80::1%eth0", false},
        {"10.0.0.1,,10.0.0.2", "10.0.0.1", true},
        {"10.0.0.1,", "10.0.0.1", true},
        {",10.0.0.1", "", true},
        {"10.0.0.1,bogus,10.0.0.3", "10.0.0.1", true},
        {"10.0.0.256", "", true},
    };
    for (const list_case &c : cases) {
        network_ip_address_list_it it;
        std::string items;
        network_ip_address_list_it_begin(&it, c.text);
        // The loop ends on an error just as it does at the end of the list, so a caller has to ask
        // for the error afterwards to tell the two apart.
        for (; !network_ip_address_list_it_is_end(&it); network_ip_address_list_it_next(&it)) {
            network_ip_address a{};
            ASSERT_EQ(network_ip_address_list_it_get(&it, &a), 0);
            items += (items.empty() ? "" : ",") + printed(a);
        }
        EXPECT_EQ(items, c.items) << c.text;
        EXPECT_EQ(network_ip_address_list_it_is_error(&it), c.error ? 1 : 0) << c.text;
        network_ip_address a = sentinel();
        // Once the walk has ended, for either reason, both reading and advancing fail, so a caller
        // that runs on gets no stale item.
        EXPECT_EQ(network_ip_address_list_it_get(&it, &a), -1) << c.text;
        EXPECT_EQ(network_ip_address_list_it_next(&it), -1) << c.text;
    }

    network_ip_address_list_it it;
    // Begin already looks at the first item and reports it when malformed.
    EXPECT_EQ(network_ip_address_list_it_begin(&it, "bogus"), -1);
    EXPECT_EQ(network_ip_address_list_it_begin(&it, "10.0.0.1"), 0);
    // Stepping from the last item to the end is a success; only a further step would return -1.
    EXPECT_EQ(network_ip_address_list_it_next(&it), 0);
    EXPECT_EQ(network_ip_address_list_it_is_error(&it), 0);
    EXPECT_EQ(network_ip_address_list_it_begin(&it, nullptr), -1);
    EXPECT_EQ(network_ip_address_list_it_begin(nullptr, "10.0.0.1"), -1);
    // A null iterator counts as ended, so a loop over it stops at once.
    EXPECT_EQ(network_ip_address_list_it_is_end(nullptr), 1);
}
