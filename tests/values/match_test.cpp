// Match operands: type words both ways, and each type's data read and
// printed back.
#include "capture.hpp"

#include <vynconfig/values.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using vyn::test::log_capture;

namespace {

// One operand's four functions, so that one table of cases covers all five.
struct operand_api {
    // The key by which the case tables pick an operand through api().
    const char *name;
    uint8_t (*type_of)(const char *);
    const char *(*word_of)(uint8_t);
    // Gives the parser's own result if that is not 0, and 1 if only printing failed. The printed
    // text is set only when both steps work, while kept is set either way and tells whether the
    // record stayed unchanged.
    int (*parse)(const char *, uint8_t type, std::string &printed, bool &kept);
};

// The library functions are template arguments, so each instance is an ordinary function with the
// signature operand_api wants, and the record type stays hidden from the tables.
template <class Record, int (*Parse)(const char *, Record *), int (*Print)(const Record *, char *, size_t)>
int parse_print(const char *text, uint8_t type, std::string &printed, bool &kept)
{
    Record m;
    // Filling the whole record first lets a byte-wise comparison notice a write anywhere in it.
    // The type is set before parsing because it decides how the text is read.
    std::memset(&m, 0xa5, sizeof m);
    m.type = type;
    Record before = m;
    const int rc = Parse(text, &m);
    // Must be worked out before the early return, since refused data is the case in which the
    // tests look at it.
    kept = std::memcmp(&m, &before, sizeof m) == 0;
    if (rc != 0)
        return rc;
    char out[VYN_MATCH_DATA_STRLEN];
    if (Print(&m, out, sizeof out) != 0)
        return 1;
    printed = out;
    // The printed text reads back to the same record.
    Record again{};
    again.type = type;
    EXPECT_EQ(Parse(out, &again), 0) << out;
    EXPECT_EQ(std::memcmp(&again, &m, sizeof m), 0) << out;
    return 0;
}

// Entries are found by name, so their order does not matter. Each needs its own parse_print
// instance, matched to its record type.
const operand_api operands[] = {
    {"address", VYNconfig_match_address_str_data_type, VYNconfig_match_address_data_type_str,
     parse_print<match_address, VYNconfig_match_address_data_parse, VYNconfig_match_address_stringize_data>},
    {"address-port", VYNconfig_match_address_port_str_data_type, VYNconfig_match_address_port_data_type_str,
     parse_print<match_address_port, VYNconfig_match_address_port_data_parse,
                 VYNconfig_match_address_port_stringize_data>},
    {"port", VYNconfig_match_port_str_data_type, VYNconfig_match_port_data_type_str,
     parse_print<match_port, VYNconfig_match_port_data_parse, VYNconfig_match_port_stringize_data>},
    {"mac", VYNconfig_match_mac_str_data_type, VYNconfig_match_mac_data_type_str,
     parse_print<match_mac, VYNconfig_match_mac_data_parse, VYNconfig_match_mac_stringize_data>},
    {"access", VYNconfig_access_addresses_str_data_type, VYNconfig_access_addresses_data_type_str,
     parse_print<access_addresses, VYNconfig_access_addresses_data_parse, VYNconfig_access_addresses_stringize_data>},
};

// An unknown name throws instead of returning a default, so a misspelt operand in a case table
// fails its test. The reference points into the constant table and stays valid.
const operand_api &api(const char *name)
{
    for (const auto &o : operands)
        if (std::strcmp(o.name, name) == 0)
            return o;
    throw std::logic_error(name);
}

} // namespace

TEST(match_operands, type_words_map_both_ways_and_unknown_words_give_zero)
{
    // Type numbers differ between operands: "any" is 4 for addresses but 3 for ports, so a number
    // means nothing without its operand.
    const struct {
        const char *operand;
        std::vector<const char *> words; // words[i] is type i + 1
    } tables[] = {
        {"address", {"prefix", "address-range", "object-group", "any"}},
        {"address-port", {"address-port", "object-group", "any"}},
        {"port", {"port-range", "object-group", "any"}},
        {"mac", {"mac", "object-group", "any"}},
        {"access", {"prefix", "address-range", "object-group", "any"}},
    };
    for (const auto &t : tables) {
        const operand_api &o = api(t.operand);
        for (size_t i = 0; i < t.words.size(); ++i) {
            EXPECT_EQ(o.type_of(t.words[i]), i + 1) << t.operand << " " << t.words[i];
            EXPECT_STREQ(o.word_of(static_cast<uint8_t>(i + 1)), t.words[i]) << t.operand;
        }
        // Types 0 and one past the last word have no word, and the answer is a null pointer that
        // callers must check for.
        EXPECT_EQ(o.word_of(0), nullptr) << t.operand;
        EXPECT_EQ(o.word_of(static_cast<uint8_t>(t.words.size() + 1)), nullptr) << t.operand;
        // Words must match in full and in lower case; a null word counts as unknown instead of
        // failing.
        EXPECT_EQ(o.type_of("Any"), 0) << t.operand;
        EXPECT_EQ(o.type_of("an"), 0) << t.operand;
        EXPECT_EQ(o.type_of(nullptr), 0) << t.operand;
    }
}

TEST(match_operands, each_type_reads_its_data_and_prints_it_back)
{
    const std::string name31(31, 'g');
    // The printed form is normalised: a bare IPv6 address gains /128, and a MAC with dashes and
    // capitals comes out with colons in lower case. Type "any" ignores its text and prints
    // nothing. Group names may have up to 31 characters.
    const struct {
        const char *operand;
        uint8_t type;
        std::string text;
        std::string printed;
    } cases[] = {
        {"address", MATCH_ADDRESS_PREFIX, "10.0.0.0/8", "10.0.0.0/8"},
        {"address", MATCH_ADDRESS_PREFIX, "2001:db8::1", "2001:db8::1/128"},
        {"address", MATCH_ADDRESS_ADDRESS_RANGE, "10.0.0.1-10.0.0.9", "10.0.0.1-10.0.0.9"},
        {"address", MATCH_ADDRESS_OBJECT_GROUP, "network lan-hosts", "network lan-hosts"},
        {"address", MATCH_ADDRESS_OBJECT_GROUP, "domain-name " + name31, "domain-name " + name31},
        {"address", MATCH_ADDRESS_ANY, "ignored", ""},
        {"address-port", MATCH_ADDRESS_PORT_ADDRESS_PORT, "[2001:db8::1]:443", "[2001:db8::1]:443"},
        {"address-port", MATCH_ADDRESS_PORT_ADDRESS_PORT, "192.0.2.1", "192.0.2.1"},
        {"address-port", MATCH_ADDRESS_PORT_OBJECT_GROUP, "web", "web"},
        {"port", MATCH_PORT_PORT_RANGE, "1024-65535", "1024-65535"},
        {"port", MATCH_PORT_OBJECT_GROUP, name31, name31},
        {"port", MATCH_PORT_ANY, "", ""},
        {"mac", MATCH_MAC_MAC, "00-1A-2B-3C-4D-5E", "00:1a:2b:3c:4d:5e"},
        {"mac", MATCH_MAC_OBJECT_GROUP, "printers", "printers"},
        {"access", ACCESS_ADDRESSES_PREFIX, "192.168.0.0/16", "192.168.0.0/16"},
        {"access", ACCESS_ADDRESSES_ADDRESS_RANGE, "2001:db8::1-2001:db8::ff", "2001:db8::1-2001:db8::ff"},
        {"access", ACCESS_ADDRESSES_OBJECT_GROUP, "admins", "admins"},
    };
    log_capture log;
    for (const auto &c : cases) {
        std::string printed;
        bool kept = false;
        // A result of 0 covers reading and printing; parse_print itself also checks that the
        // printed text reads back to the same bytes.
        EXPECT_EQ(api(c.operand).parse(c.text.c_str(), c.type, printed, kept), 0) << c.operand << " " << c.text;
        EXPECT_EQ(printed, c.printed) << c.operand << " " << c.text;
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST(match_operands, an_address_group_stores_its_kind_and_name)
{
    // The word before the space selects the kind and the rest is the name. The type has to be set
    // first, or the parser could not tell that a group is meant.
    match_address m{};
    m.type = MATCH_ADDRESS_OBJECT_GROUP;
    ASSERT_EQ(VYNconfig_match_address_data_parse("network office", &m), 0);
    EXPECT_EQ(m.data.group.kind, MATCH_ADDRESS_GROUP_NETWORK);
    EXPECT_STREQ(m.data.group.name, "office");
}

TEST(match_operands, data_that_does_not_read_leaves_the_record)
{
    const std::string name32(32, 'g');
    // Most cases miss by one step: a prefix length of 33, port 65536, a name of 32 characters, a
    // MAC of five bytes. An address group also needs a known kind and a non-empty name, and types
    // outside the operand's list are refused whatever the text.
    const struct {
        const char *operand;
        uint8_t type;
        std::string text;
    } cases[] = {
        {"address", MATCH_ADDRESS_PREFIX, "10.0.0.0/33"},
        {"address", MATCH_ADDRESS_ADDRESS_RANGE, "10.0.0.9-10.0.0.1"},
        {"address", MATCH_ADDRESS_OBJECT_GROUP, "lan-hosts"},
        {"address", MATCH_ADDRESS_OBJECT_GROUP, "host lan"},
        {"address", MATCH_ADDRESS_OBJECT_GROUP, "network "},
        {"address", MATCH_ADDRESS_OBJECT_GROUP, "network " + name32},
        {"address", 0, "10.0.0.0/8"},
        {"address", 5, "10.0.0.0/8"},
        {"address-port", MATCH_ADDRESS_PORT_ADDRESS_PORT, "192.0.2.1:65536"},
        {"address-port", MATCH_ADDRESS_PORT_OBJECT_GROUP, ""},
        {"port", MATCH_PORT_PORT_RANGE, "65536"},
        {"port", MATCH_PORT_OBJECT_GROUP, name32},
        {"mac", MATCH_MAC_MAC, "00:1a:2b:3c:4d"},
        {"access", ACCESS_ADDRESSES_PREFIX, "not-a-prefix"},
        {"access", 9, "x"},
    };
    log_capture log;
    for (const auto &c : cases) {
        std::string printed;
        bool kept = false;
        // Expects exactly -1, because 1 would mean that the data was read and only printing
        // failed.
        EXPECT_EQ(api(c.operand).parse(c.text.c_str(), c.type, printed, kept), -1) << c.operand << " " << c.text;
        EXPECT_TRUE(kept) << c.operand << " " << c.text;
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST(match_operands, printing_needs_room_and_a_known_type)
{
    match_port m{};
    m.type = MATCH_PORT_PORT_RANGE;
    ASSERT_EQ(VYNconfig_match_port_data_parse("80-8080", &m), 0);
    // "80-8080" with its terminator fills these 8 bytes exactly, so a size of 7 fails and leaves
    // the earlier text in place.
    char out[8] = "keep";
    EXPECT_EQ(VYNconfig_match_port_stringize_data(&m, out, sizeof out), 0);
    EXPECT_STREQ(out, "80-8080");
    EXPECT_EQ(VYNconfig_match_port_stringize_data(&m, out, 7), -1);
    EXPECT_STREQ(out, "80-8080");
    m.type = 0;
    EXPECT_EQ(VYNconfig_match_port_stringize_data(&m, out, sizeof out), -1);

    // The capture starts here, so the list at the end covers only the MAC calls below.
    log_capture log;
    match_mac any{};
    any.type = MATCH_MAC_ANY;
    // Type "any" needs no data, so a null text is fine. The same null is refused and logged once
    // the type calls for an address, which shows that the type is looked at before the text.
    EXPECT_EQ(VYNconfig_match_mac_data_parse(nullptr, &any), 0);
    any.type = MATCH_MAC_MAC;
    EXPECT_EQ(VYNconfig_match_mac_data_parse(nullptr, &any), -1);
    EXPECT_EQ(VYNconfig_match_mac_stringize_data(nullptr, out, sizeof out), -1);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "<vyn_test(4242):VYNconfig_match_mac_data_parse:N> PTR_IS_NULL: str",
                               "<vyn_test(4242):VYNconfig_match_mac_stringize_data:N> PTR_IS_NULL: m",
                           }));
}
