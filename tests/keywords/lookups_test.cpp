// Test-name generators, the QoS policy map search, the NHRP group map test
// and the stored-table comparators.
#include "capture.hpp"

#include <vynconfig/keywords.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using vyn::test::log_capture;

TEST(test_names, count_names_from_one_upwards_each_freed_by_the_caller)
{
    // Only the addresses matter here: the calls further down show that a null pointer for either
    // one is refused.
    const int obj = 0, sub = 0;
    std::array<char *, 3> names{};
    ASSERT_EQ(VYNconfig_test_names_get_unique_word(&obj, &sub, names.data(), 3), 0);
    EXPECT_STREQ(names[0], "test1");
    EXPECT_STREQ(names[2], "test3");
    // The names are allocated one by one and released with free, not delete.
    for (char *n : names)
        std::free(n);
    // Only two names are asked for, so names[2] still holds the pointer freed above and must not
    // be freed again.
    ASSERT_EQ(VYNconfig_test_names_get_unique_words_with_space(&obj, &sub, names.data(), 2), 0);
    EXPECT_STREQ(names[0], "test 1");
    EXPECT_STREQ(names[1], "test 2");
    std::free(names[0]);
    std::free(names[1]);

    // A count of 0 succeeds and writes nothing, so the pointer stays null.
    char *untouched = nullptr;
    EXPECT_EQ(VYNconfig_test_names_get_unique_word(&obj, &sub, &untouched, 0), 0);
    EXPECT_EQ(untouched, nullptr);
    log_capture log;
    // The three calls pass a null object, a null sub-object and a null output array in turn; each
    // returns -1 and logs one line.
    EXPECT_EQ(VYNconfig_test_names_get_unique_word(nullptr, &sub, names.data(), 1), -1);
    EXPECT_EQ(VYNconfig_test_names_get_unique_words_with_space(&obj, nullptr, names.data(), 1), -1);
    EXPECT_EQ(VYNconfig_test_names_get_unique_word(&obj, &sub, nullptr, 1), -1);
    EXPECT_EQ(log.texts().size(), 3u);
}

TEST(qos_policy_map_search, finds_the_first_used_entry_of_that_name)
{
    auto maps = std::make_unique<qos_policy_map[]>(VYN_QOS_POLICY_MAP_COUNT);
    std::memset(maps.get(), 0, sizeof(qos_policy_map) * VYN_QOS_POLICY_MAP_COUNT);
    // Entry 3 has the right name but flags of 0, so the search must pass over it. Entries 5 and 9
    // are both used, and the lower index wins.
    std::strcpy(maps[3].name, "voice"); // not used
    std::strcpy(maps[5].name, "voice");
    maps[5].flags = 1;
    std::strcpy(maps[9].name, "voice");
    maps[9].flags = 0x81;
    const std::string longest(VYN_QOS_POLICY_MAP_NAME_LEN, 'q');
    // The name takes up all VYN_QOS_POLICY_MAP_NAME_LEN characters and is copied without a
    // terminator. The search must still match it, here in an entry with a high index.
    std::memcpy(maps[1023].name, longest.data(), longest.size());
    maps[1023].flags = 1;

    EXPECT_EQ(VYNconfig_qos_policy_map_search(maps.get(), "voice"), 5);
    EXPECT_EQ(VYNconfig_qos_policy_map_search(maps.get(), longest.c_str()), 1023);
    // A prefix of a stored name is no match.
    EXPECT_EQ(VYNconfig_qos_policy_map_search(maps.get(), "voic"), -1);
    // The cleared entries have empty names, but they are unused, so an empty name finds nothing.
    EXPECT_EQ(VYNconfig_qos_policy_map_search(maps.get(), ""), -1);
    EXPECT_EQ(VYNconfig_qos_policy_map_search(nullptr, "voice"), -1);
    EXPECT_EQ(VYNconfig_qos_policy_map_search(maps.get(), nullptr), -1);
}

TEST(nhrp_group_map, is_empty_looks_at_bit_0_of_every_member_byte_only)
{
    auto map = std::make_unique<nhrp_group_map>();
    std::memset(map.get(), 0xfe, sizeof *map); // every bit but bit 0
    EXPECT_EQ(VYNconfig_nhrp_group_map_is_empty(map.get()), 1);
    unsigned char *bytes = reinterpret_cast<unsigned char *>(map.get());
    // Sets bit 0 in the byte just before the members, which must not make the map count as
    // non-empty.
    bytes[8376] = 1; // before the members
    EXPECT_EQ(VYNconfig_nhrp_group_map_is_empty(map.get()), 1);
    for (std::size_t at : {8377u, 12000u, 19064u}) {
        // Turns 0xfe into 0xff, so one member byte is enough to make the map non-empty.
        bytes[at] |= 1;
        EXPECT_EQ(VYNconfig_nhrp_group_map_is_empty(map.get()), 0) << at;
        // Puts the byte back to 0xfe so that the next offset is tested alone.
        bytes[at] &= 0xfe;
    }
    log_capture log;
    // A null map is reported as not empty, so a 0 result does not prove that there are members.
    EXPECT_EQ(VYNconfig_nhrp_group_map_is_empty(nullptr), 0);
    EXPECT_EQ(log.texts().size(), 1u);
}

namespace {

// A stored entry: in-use flag in byte 4, option code or zone name from
// byte 9; a rule's number in bytes 9-12 and its names at 13, 26, 39.
struct entry {
    unsigned char bytes[64] = {};

    static entry option(bool used, unsigned char code)
    {
        entry e;
        // Bit 4 is set in both values, so only bit 0 tells a used entry from an unused one.
        e.bytes[4] = used ? 0x11 : 0x10;
        e.bytes[9] = code;
        return e;
    }
    static entry zone(bool used, const char *name)
    {
        entry e;
        e.bytes[4] = used ? 1 : 0;
        // The name has 55 bytes up to the end of the entry, terminator included.
        std::strcpy(reinterpret_cast<char *>(e.bytes + 9), name);
        return e;
    }
    static entry rule(const char *from, const char *to, const char *name, int32_t number)
    {
        entry e;
        e.bytes[4] = 1;
        // Copied bytewise because offset 9 is not aligned for a 32-bit integer.
        std::memcpy(e.bytes + 9, &number, sizeof number);
        // The names start 13 bytes apart, so from and to may have at most 12 characters; a longer
        // one would lose its terminator to the next copy.
        std::strcpy(reinterpret_cast<char *>(e.bytes + 13), from);
        std::strcpy(reinterpret_cast<char *>(e.bytes + 26), to);
        std::strcpy(reinterpret_cast<char *>(e.bytes + 39), name);
        return e;
    }
};

// Reduces a comparator's result to -1, 0 or 1, for results whose size is not fixed: -193 becomes
// -1.
int sign(int v)
{
    return (v > 0) - (v < 0);
}

} // namespace

TEST(comparators, dhcp_options_by_code_with_unused_entries_last)
{
    // Both comparators must follow the same rules, so they run through the same checks.
    for (auto cmp : {VYNconfig_dhcp_server_option_comparator, VYNconfig_dhcp_server_vendor_subopt_comparator}) {
        const entry e7 = entry::option(true, 7), e200 = entry::option(true, 200), off = entry::option(false, 1);
        // The result is the difference of the codes, 7 - 200 = -193. Codes are unsigned bytes, so
        // 200 does not turn negative and sort before 7.
        EXPECT_EQ(cmp(&e7, &e200), 7 - 200);
        EXPECT_EQ(cmp(&e200, &e7), 193);
        EXPECT_EQ(cmp(&e7, &e7), 0);
        // The unused entry has code 1, below 7, and still sorts last: the in-use flag is compared
        // before the code.
        EXPECT_EQ(cmp(&off, &e7), 1);
        EXPECT_EQ(cmp(&e7, &off), -1);
        EXPECT_EQ(cmp(&off, &off), 0);

        std::vector<entry> table{off, e200, entry::option(false, 0), e7};
        std::qsort(table.data(), table.size(), sizeof(entry), cmp);
        EXPECT_EQ(table[0].bytes[9], 7);
        EXPECT_EQ(table[1].bytes[9], 200);
        // Unused entries compare equal and qsort promises no order among equals, so only the flag
        // is checked and not the code.
        EXPECT_EQ(table[2].bytes[4] & 1, 0);
    }
}

TEST(comparators, zones_by_name_with_unused_entries_last)
{
    // The unused zone is named "a", ahead of "lan" in the alphabet, so it can sort last only
    // because of its flag.
    const entry lan = entry::zone(true, "lan"), wan = entry::zone(true, "wan"), off = entry::zone(false, "a");
    EXPECT_LT(VYNconfig_zone_comparator(&lan, &wan), 0);
    EXPECT_GT(VYNconfig_zone_comparator(&wan, &lan), 0);
    EXPECT_EQ(VYNconfig_zone_comparator(&lan, &lan), 0);
    EXPECT_GT(VYNconfig_zone_comparator(&off, &lan), 0);
    EXPECT_LT(VYNconfig_zone_comparator(&lan, &off), 0);
}

TEST(comparators, zone_pair_rules_by_three_names_then_number)
{
    const entry base = entry::rule("lan", "wan", "r1", 10);
    const struct {
        // Each row after the first changes one key. "van" sorts before "wan", so base comes later
        // and the order is 1. The number is compared as signed: 10 comes after -5.
        entry other;
        int order; // of base against other
    } cases[] = {
        {entry::rule("lan", "wan", "r1", 10), 0},  {entry::rule("lbn", "wan", "r1", 10), -1},
        {entry::rule("lan", "van", "r1", 10), 1},  {entry::rule("lan", "wan", "r0", 10), 1},
        {entry::rule("lan", "wan", "r1", 11), -1}, {entry::rule("lan", "wan", "r1", -5), 1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(sign(VYNconfig_zone_pair_rule_comparator(&base, &c.other)), c.order);
        // Swapping the arguments must flip the sign, or sorting with this comparator would give no
        // dependable order.
        EXPECT_EQ(sign(VYNconfig_zone_pair_rule_comparator(&c.other, &base)), -c.order);
    }
    // The same rule with only its flag cleared, so the names and number cannot decide the result.
    entry off = base;
    off.bytes[4] = 0;
    EXPECT_EQ(VYNconfig_zone_pair_rule_comparator(&off, &base), 1);
    EXPECT_EQ(VYNconfig_zone_pair_rule_comparator(&base, &off), -1);
    // A null entry sorts after a used one, and two nulls are equal.
    EXPECT_EQ(VYNconfig_zone_pair_rule_comparator(nullptr, &base), 1);
    EXPECT_EQ(VYNconfig_zone_pair_rule_comparator(nullptr, nullptr), 0);
    EXPECT_EQ(VYNconfig_zone_pair_rule_comparator(&base, nullptr), -1);
    EXPECT_EQ(VYNconfig_zone_pair_rule_comparator(&off, nullptr), 1);
}
