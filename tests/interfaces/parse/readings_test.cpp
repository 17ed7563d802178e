// The display reader reads a one-word name's numbers where they start, and a
// spaced name's after the one blank that ends its first word, when they run
// to the end of the name; it lays out every other name first. The same
// one-word name followed by a blank, and the same spaced name with two
// blanks, take the second way: for every type word joined to number texts of
// every pattern, and near misses of them, both give the same answer and
// descriptor.
#include "interfaces/identity/types.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The long and short word of every type, and a few that are no word.
std::vector<std::string> words()
{
    std::vector<std::string> w{"x", "g", "gig", "gigabit", "po.", "lo.op", "s.", "", "gi5", "gix", "e1x", "pw."};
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
    "100_10.0.0.1x", "1_10.0.0",
};

// Number texts with more words after them, for the spaced form.
const char *const with_words_after[] = {"1/0/3 4", "1_10.0.0.1 2", "1/0/3 ", "1/0/3\t"};

// The two readings of text and of its other form: the same answer and the
// same descriptor, read or not; true when it read.
bool read_alike(const std::string &text, const std::string &other)
{
    iface_desc one, two;
    std::memset(&one, 0xaa, sizeof one);
    std::memset(&two, 0x55, sizeof two);
    const int rc = VYNconfig_iface_parse_desc_try(text.c_str(), &one);
    EXPECT_EQ(VYNconfig_iface_parse_desc_try(other.c_str(), &two), rc) << text;
    EXPECT_EQ(std::memcmp(&one, &two, sizeof one), 0) << text;
    return rc == 0;
}

TEST(display_readings, a_name_read_where_its_numbers_start_reads_the_same_laid_out)
{
    int read = 0;
    for (const std::string &word : words())
        for (const char *num : number_texts)
            read += read_alike(word + num, word + num + " ");
    EXPECT_GT(read, 0);
}

TEST(display_readings, a_spaced_name_read_after_its_blank_reads_the_same_laid_out)
{
    int read = 0;
    std::vector<std::string> nums(std::begin(number_texts), std::end(number_texts));
    nums.insert(nums.end(), std::begin(with_words_after), std::end(with_words_after));
    for (const std::string &word : words())
        for (const std::string &num : nums)
            for (const char *blank : {" ", "\t"})
                read += read_alike(word + blank + num, word + blank + " " + num);
    EXPECT_GT(read, 0);
}

} // namespace
