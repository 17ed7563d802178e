// The alarm stand-in's code table and the helper library's word lists.
#include "alarm.h"
#include "lh.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

// Checks the alarm table in both directions, number to name and name back to number, then a helper
// that grows a heap string word by word. The first test walks the codes below ALARM_CODES_CNT and
// collects their names in a set, which exposes a name used twice. The second feeds refused input
// and pins codes whose supported and operated answers differ. No state passes between the tests.
TEST(alarm_codes, every_code_has_one_name_that_reads_back)
{
    std::set<std::string> names;
    for (int code = 0; code < ALARM_CODES_CNT; ++code) {
        const char *name = alarm_code_stringize(code);
        ASSERT_NE(name, nullptr) << code;
        EXPECT_TRUE(names.insert(name).second) << name;
        int back = -1;
        EXPECT_EQ(alarm_code_parse(name, &back), 0) << name;
        EXPECT_EQ(back, code);
        // Being operated implies being supported: compared as 0 and 1, only operated without
        // supported fails.
        EXPECT_LE(alarm_is_operated(code), alarm_is_supported(code)) << code;
    }
}

TEST(alarm_codes, refusals_and_the_documented_exceptions)
{
    int code = 77;
    for (const char *text : {"", "E1-LOSS-OF-SIGNAL", "e1-loss-of-signal ", "40", "fan"})
        EXPECT_EQ(alarm_code_parse(text, &code), -1) << '"' << text << '"';
    EXPECT_EQ(alarm_code_parse(nullptr, &code), -1);
    EXPECT_EQ(alarm_code_parse("fan-1-failure", nullptr), -1);
    // The starting 77 is still there, so none of the refused parses stored a result.
    EXPECT_EQ(code, 77);
    for (int outside : {-1, ALARM_CODES_CNT})
        EXPECT_TRUE(alarm_code_stringize(outside) == nullptr && !alarm_is_supported(outside) &&
                    !alarm_is_operated(outside));
    for (int unsupported : {0, 56, 95})
        EXPECT_EQ(alarm_is_supported(unsupported) + alarm_is_operated(unsupported), 0) << unsupported;
    for (int unwatched : {42, 53})
        EXPECT_TRUE(alarm_is_supported(unwatched) && !alarm_is_operated(unwatched)) << unwatched;
    EXPECT_TRUE(alarm_is_operated(40) && alarm_is_operated(43) && alarm_is_operated(52));
}

TEST(helpers_lists, words_are_joined_with_the_separator)
{
    char *list = nullptr;
    ASSERT_EQ(lh_str_add(&list, ",", "a"), 0);
    EXPECT_STREQ(list, "a");
    ASSERT_EQ(lh_str_add(&list, ", ", "bc"), 0);
    // A null separator joins directly, turning "a, bc" into "a, bcd".
    ASSERT_EQ(lh_str_add(&list, nullptr, "d"), 0);
    ASSERT_EQ(lh_str_add(&list, ",", ""), 0);
    EXPECT_STREQ(list, "a, bcd,");
    EXPECT_EQ(lh_str_add(&list, ",", nullptr), -1);
    EXPECT_EQ(lh_str_add(nullptr, ",", "x"), -1);
    EXPECT_STREQ(list, "a, bcd,");
    std::free(list);
}
