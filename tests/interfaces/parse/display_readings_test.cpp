// The one-pass reading of compact display names against the general
// reading: every type word joined to number texts of every pattern, and
// near misses of them. Where the one-pass reading answers, the general one
// must give the same descriptor; the common names must be answered by it.
#include "interfaces/identity/types.hpp"
#include "interfaces/parse/parse.hpp"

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

} // namespace
