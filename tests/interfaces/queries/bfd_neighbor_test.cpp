// BFD neighbour names.
#include "capture.hpp"

#include <vynconfig/interfaces.h>
#include <network.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// Splits names of the form "address namespace" into a bfd_neighbor_cfg and checks both the record
// and the log lines. Each case starts from a record filled with a known pattern, keeps a copy and
// calls the parser while log_capture listens, so a field the parser left alone can be told from
// one it wrote. Addresses are compared as text, after conversion back by the network library.
bfd_neighbor_cfg sentinel()
{
    bfd_neighbor_cfg cfg;
    std::memset(&cfg, 0x5a, sizeof cfg);
    // The filler has no zero byte, so without this terminator a string comparison could read past
    // netns.
    cfg.netns[sizeof cfg.netns - 1] = '\0';
    return cfg;
}

// A failed conversion returns "(invalid)", which equals no expected address, so it shows as an
// ordinary mismatch in the caller.
std::string address_text(const bfd_neighbor_cfg &cfg)
{
    network_ip_address a;
    std::memcpy(&a, cfg.address, sizeof a);
    char text[NETWORK_IP_ADDRESS_ZONED_TEXT_SIZE] = "";
    return network_ip_stringize_address(&a, text, sizeof text) == 0 ? text : "(invalid)";
}

} // namespace

TEST(bfd_neighbor_name_parse, reads_the_address_and_a_namespace_other_than_the_default)
{
    struct name_case {
        std::string name;
        const char *address;
        const char *netns; // nullptr: left as it was
    };
    const std::string ns31(31, 'n');
    // 45 characters, the longest address accepted here. Decimal 123 is 0x7b, so the dotted tail
    // prints back as 7b7b:7b7b.
    const std::string addr45 = "1111:2222:3333:4444:5555:6666:123.123.123.123";
    // Several spaces count as one separator and a third word is ignored. The pointer taken from
    // ns31 stays valid because ns31 outlives the table.
    const name_case cases[] = {
        {"10.0.0.1 red", "10.0.0.1", "red"},
        {"2001:db8::1   blue", "2001:db8::1", "blue"},
        {"10.0.0.1 default", "10.0.0.1", nullptr},
        {"10.0.0.2 green extra", "10.0.0.2", "green"},
        {"10.0.0.3 " + ns31, "10.0.0.3", ns31.c_str()},
        {addr45 + " x", "1111:2222:3333:4444:5555:6666:7b7b:7b7b", "x"},
    };
    for (const name_case &c : cases) {
        bfd_neighbor_cfg cfg = sentinel();
        const bfd_neighbor_cfg before = cfg;
        log_capture log;
        EXPECT_EQ(VYNconfig_bfd_neighbor_name_parse(c.name.c_str(), &cfg), 0) << c.name;
        EXPECT_EQ(address_text(cfg), c.address) << c.name;
        if (c.netns != nullptr)
            EXPECT_STREQ(cfg.netns, c.netns) << c.name;
        else
            EXPECT_EQ(std::memcmp(cfg.netns, before.netns, sizeof cfg.netns), 0) << c.name;
        EXPECT_TRUE(log.texts().empty()) << c.name;
    }
}

TEST(bfd_neighbor_name_parse, refuses_other_forms_and_leaves_the_record)
{
    struct bad_case {
        std::string name;
        std::string line;
    };
    // The first piece is cut at 45 characters and the second at 31. So 32 letters are logged as
    // 31, and the 46-character address leaves its last digit, '4', as the second piece, although
    // the real namespace follows it.
    const std::string fmt = "%VYN_CONFIG-E-ERR: <VYNconfig_bfd_neighbor_name_parse> wrong name format! ";
    const std::string ns32(32, 'n');
    const std::string addr46 = "1111:2222:3333:4444:5555:6666:123.123.123.1234";
    const bad_case cases[] = {
        {"10.0.0.1", fmt + "'10.0.0.1'('10.0.0.1' '') rc is 1"},
        {"", fmt + "''('' '') rc is -1"},
        {"10.0.0.1 " + ns32, fmt + "'10.0.0.1 " + ns32 + "'('10.0.0.1' '" + ns32.substr(1) + "') rc is 2"},
        {addr46 + " red", fmt + "'" + addr46 + " red'('" + addr46.substr(0, 45) + "' '4') rc is 2"},
        {"10.0.0.256 red",
         "%VYN_CONFIG-E-ERR: <VYNconfig_bfd_neighbor_name_parse> network_ip_parse_prefix failed!"},
    };
    for (const bad_case &c : cases) {
        bfd_neighbor_cfg cfg = sentinel();
        const bfd_neighbor_cfg before = cfg;
        log_capture log;
        EXPECT_EQ(VYNconfig_bfd_neighbor_name_parse(c.name.c_str(), &cfg), -1) << c.name;
        EXPECT_EQ(std::memcmp(&cfg, &before, sizeof cfg), 0) << c.name;
        EXPECT_EQ(log.texts(), strings{c.line}) << c.name;
    }
    log_capture log;
    bfd_neighbor_cfg cfg = sentinel();
    EXPECT_EQ(VYNconfig_bfd_neighbor_name_parse("10.0.0.1 red", nullptr), -1);
    EXPECT_EQ(VYNconfig_bfd_neighbor_name_parse(nullptr, &cfg), -1);
    EXPECT_EQ(log.texts(), (strings{"<vyn_test(4242):VYNconfig_bfd_neighbor_name_parse:N> PTR_IS_NULL: cfg",
                                    "<vyn_test(4242):VYNconfig_bfd_neighbor_name_parse:N> PTR_IS_NULL: name"}));
}
