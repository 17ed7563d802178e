// The one-pass readings of compact display names and of kernel names
// against the general readings: every type word joined to number texts of
// every pattern, and near misses of them. Where a one-pass reading answers,
// the general one must give the same answer and descriptor; the common
// names must be answered by it.
#include "capture.hpp"
#include "interfaces/identity/types.hpp"
#include "interfaces/parse/parse.hpp"
#include "support/sysroot_dir.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The long and short word of every type, and a few that are no word.
std::vector<std::string> words()
{
    std::vector<std::string> w{"x", "g", "gig", "gigabit", "po.", "lo.op", "s.", ""};
    for (const vyn::ifc::type_info &t : vyn::ifc::types) {
        if (t.long_word != nullptr)
            w.emplace_back(t.long_word);
        if (t.short_word != nullptr)
            w.emplace_back(t.short_word);
    }
    return w;
}

// Every number pattern, whole, with a number too large, cut short and with
// text left over.
const char *const number_texts[] = {
    "1/0/3", "1/0/3.100", "1/0/3.100.200", "1/0/3.100.200.5", "1/0/3x", "1/0/3.", "1/0", "256/0/3", "1/256/3",
    "1/0/65536", "0/0/0", "2", "0", "65535", "65536", "2.100", "2.100.200", "2.100.200.7", "1/2", "1/2.100",
    "1/2.100.200", "300/2", "7.3", "7.", ".7", "1_5", "5..6", "1//3", "3a", "100_10.0.0.1", "01/00/003", "4294967295",
};

TEST(display_readings, the_one_pass_reading_agrees_with_the_general_one)
{
    int answered = 0;
    for (const std::string &word : words())
        for (const char *num : number_texts) {
            const std::string text = word + num;
            iface_desc fast, general;
            std::memset(&general, 0xaa, sizeof general);
            const int general_rc = vyn::ifc::parse_display_general(text.c_str(), general);
            if (vyn::ifc::parse_display_compact(text.c_str(), fast) != 0)
                continue;
            ++answered;
            EXPECT_EQ(general_rc, 0) << text;
            EXPECT_EQ(std::memcmp(&fast, &general, sizeof fast), 0) << text;
        }
    EXPECT_GT(answered, 0);
}

TEST(display_readings, common_compact_names_take_the_one_pass_reading)
{
    for (const char *text : {"gi1/0/3", "gi1/0/3.100", "te1/0/2.100.200", "hu2/0/1", "oob1/0/1", "po2", "po1/2.100",
                             "vlan100", "lo3", "br4", "e11/0/2", "hp1/0/1"}) {
        iface_desc d;
        EXPECT_EQ(vyn::ifc::parse_display_compact(text, d), 0) << text;
    }
    // Spaced names, tunnels and refusals are the general reading's.
    for (const char *text : {"gi 1/0/3", " gi1/0/3", "gigabitethernet 1/0/3", "gre5", "gi1/0/3x", "gi1/0", "lo3.1",
                             "pw100_10.0.0.1", "gi1/0/3 extra"}) {
        iface_desc d;
        EXPECT_EQ(vyn::ifc::parse_display_compact(text, d), vyn::ifc::not_compact_here) << text;
    }
}

// The kernel words of every kind, a few that begin them, and number texts of
// every layout.
const char *const kernel_words[] = {"gi", "te", "twe", "fo", "fi", "hu", "oob", "po", "vlan.", "vti", "lo_",
                                    "l2tpv3", "l2tp_", "dygre", "gre", "br", "e1_", "s_", "vrrp.", "wg_", "wg",
                                    "pw", "g", "p", "t", ""};
const char *const kernel_numbers[] = {"1_5", "1_5.64", "1_5.64.c8", "1_5.64.c8.1", "1_5.FFE", "1_5.10000", "1_5.",
                                      "1_65536", "1_", "2", "2.64", "2.64.c8", "4.64", "9", "2.", "2x", "_5",
                                      "_5.100", "1_3_5", "5.100", "1_5.0", "0"};

TEST(kernel_readings, the_one_pass_reading_agrees_with_the_general_one)
{
    vyn::test::sysroot_dir root;
    root.write("var/cache/interfaces_units_map", "po2 9 2 3\npo4 9 4 300\n");
    vyn::test::scoped_env unit{"VYN_UNIT_ID", "2"};
    int answered = 0;
    for (const char *word : kernel_words)
        for (const char *num : kernel_numbers) {
            const std::string text = std::string(word) + num;
            iface_desc fast, general;
            vyn::test::log_capture fast_log;
            const int fast_rc = vyn::ifc::parse_ifname_one_pass(text.c_str(), fast);
            const auto fast_lines = fast_log.texts();
            if (fast_rc == vyn::ifc::not_read_here) {
                EXPECT_TRUE(fast_lines.empty()) << text;
                continue;
            }
            ++answered;
            vyn::test::log_capture general_log;
            EXPECT_EQ(vyn::ifc::parse_ifname_general(text.c_str(), general), fast_rc) << text;
            EXPECT_EQ(std::memcmp(&fast, &general, sizeof fast), 0) << text;
            EXPECT_EQ(general_log.texts(), fast_lines) << text;
        }
    EXPECT_GT(answered, 0);
}

TEST(kernel_readings, port_and_channel_names_take_the_one_pass_reading)
{
    vyn::test::sysroot_dir root;
    root.write("var/cache/interfaces_units_map", "po2 9 2 3\n");
    for (const char *text : {"gi1_5", "te1_3.64", "hu1_2.64.c8", "oob1_1", "po2", "po2.64.c8"}) {
        iface_desc d;
        EXPECT_EQ(vyn::ifc::parse_ifname_one_pass(text, d), 0) << text;
    }
    for (const char *text : {"vlan.100", "lo_3", "gi1_5x", "po2.", "pw5", "gre_5.100"}) {
        iface_desc d;
        EXPECT_EQ(vyn::ifc::parse_ifname_one_pass(text, d), vyn::ifc::not_read_here) << text;
    }
}

} // namespace
