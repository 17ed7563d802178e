// The display reader reads a one-word name's numbers where they start when
// they run to the end of the name, and lays out every other name first.
// The same word followed by a blank takes the second way: for every type
// word joined to number texts of every pattern, and near misses of them,
// both give the same answer and descriptor.
#include "interfaces/identity/types.hpp"

#include <vynconfig/interfaces.h>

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

TEST(display_readings, a_name_read_where_its_numbers_start_reads_the_same_laid_out)
{
    int read = 0;
    for (const std::string &word : words())
        for (const char *num : number_texts) {
            const std::string text = word + num;
            iface_desc direct, laid_out;
            std::memset(&direct, 0xaa, sizeof direct);
            std::memset(&laid_out, 0x55, sizeof laid_out);
            const int rc = VYNconfig_iface_parse_desc_try(text.c_str(), &direct);
            EXPECT_EQ(VYNconfig_iface_parse_desc_try((text + " ").c_str(), &laid_out), rc) << text;
            EXPECT_EQ(std::memcmp(&direct, &laid_out, sizeof direct), 0) << text;
            read += rc == 0;
        }
    EXPECT_GT(read, 0);
}

} // namespace
