// Content-filtering categories through the category plugin. The program
// runs three times: without the plugin on the library path, with the sample
// plugin (the category_plugin_loaded tests, selected by that run) and with
// a plugin that lacks one of its functions (category_plugin_partial).
#include "capture.hpp"

#include <vynconfig/keywords.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

TEST(category_plugin_missing, every_lookup_tries_to_load_it_and_fails)
{
    log_capture log;
    // A marker value: it must still be there after the failures, since a failed parse leaves the
    // output alone.
    uint32_t code = 77;
    // The second round shows that a failed load is not remembered: the same two lines are logged
    // again, four in all.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(VYNconfig_object_group_cf_category_kl_parse("news", &code), -1);
        EXPECT_EQ(VYNconfig_object_group_cf_category_kl_stringize(&code), nullptr);
    }
    EXPECT_EQ(code, 77u);
    // The function pointers stay null after a failed load, so code that calls them directly has to
    // check them first.
    EXPECT_EQ(get_category_num, nullptr);
    EXPECT_EQ(get_category_name, nullptr);
    const std::string parse = "%VYN_CONFIG-E-ERR: <VYNconfig_object_group_cf_category_kl_parse> "
                              "cant open categories plugin";
    const std::string stringize = "%VYN_CONFIG-E-ERR: <VYNconfig_object_group_cf_category_kl_stringize> "
                                  "cant open categories plugin";
    EXPECT_EQ(log.texts(), (strings{parse, stringize, parse, stringize}));
}

// This run has no plugin either, so a lookup that reached the load would log "cant open categories
// plugin". Only the null checks appear, one line per call.
TEST(category_plugin_missing, null_arguments_fail_before_any_load)
{
    log_capture log;
    uint32_t code = 0;
    EXPECT_EQ(VYNconfig_object_group_cf_category_kl_parse(nullptr, &code), -1);
    EXPECT_EQ(VYNconfig_object_group_cf_category_kl_parse("news", nullptr), -1);
    EXPECT_EQ(VYNconfig_object_group_cf_category_kl_stringize(nullptr), nullptr);
    EXPECT_EQ(log.texts(), (strings{
                               "<vyn_test(4242):VYNconfig_object_group_cf_category_kl_parse:N> PTR_IS_NULL: name",
                               "<vyn_test(4242):VYNconfig_object_group_cf_category_kl_parse:N> PTR_IS_NULL: code",
                               "<vyn_test(4242):VYNconfig_object_group_cf_category_kl_stringize:N> PTR_IS_NULL: code",
                           }));
}

// First in its run: the threads race to load the plugin.
TEST(category_plugin_loaded, threads_making_their_first_lookup_at_once_all_get_the_plugin)
{
    log_capture log;
    // Sized before the threads start, so the references they hold stay valid, and each thread
    // writes only its own element.
    std::vector<uint32_t> codes(8, 0);
    std::vector<std::thread> threads;
    for (uint32_t &code : codes)
        threads.emplace_back([&code] {
            // A failed lookup is turned into 0, which cannot match the expected 5, so the main
            // thread can make the check for all of them.
            if (VYNconfig_object_group_cf_category_kl_parse("news", &code) != 0)
                code = 0;
        });
    // All threads must have finished before codes and the log are read.
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(codes, std::vector<uint32_t>(8, 5u));
    EXPECT_TRUE(log.texts().empty());
}

TEST(category_plugin_loaded, names_and_numbers_go_through_the_plugin_both_ways)
{
    log_capture log;
    uint32_t code = 0;
    ASSERT_EQ(VYNconfig_object_group_cf_category_kl_parse("news", &code), 0);
    EXPECT_EQ(code, 5u);
    // The lookup above has loaded the plugin and set both pointers, so they can also be called
    // directly, as with "malware" below.
    EXPECT_NE(get_category_num, nullptr);
    EXPECT_NE(get_category_name, nullptr);
    EXPECT_STREQ(VYNconfig_object_group_cf_category_kl_stringize(&code), "news");
    // A number that was never parsed in this test can be printed too; the lookup by number stands
    // on its own.
    code = 12;
    EXPECT_STREQ(VYNconfig_object_group_cf_category_kl_stringize(&code), "advertising");
    EXPECT_EQ(get_category_num("malware"), 3u);
    EXPECT_TRUE(log.texts().empty());
}

TEST(category_plugin_loaded, unknown_names_fail_and_unknown_numbers_print_as_unknown)
{
    log_capture log;
    uint32_t code = 77;
    // Names are matched with their case: "news" is 5, but "News" is unknown and leaves code at 77.
    EXPECT_EQ(VYNconfig_object_group_cf_category_kl_parse("News", &code), -1);
    EXPECT_EQ(code, 77u);
    // An unknown number is not an error: the result is a printable text rather than null, and
    // nothing is logged.
    EXPECT_STREQ(VYNconfig_object_group_cf_category_kl_stringize(&code), "unknown(77)");
    // The number is printed as signed, so the largest 32-bit value comes out as -1.
    code = 0xFFFFFFFFu;
    EXPECT_STREQ(VYNconfig_object_group_cf_category_kl_stringize(&code), "unknown(-1)");
    EXPECT_EQ(log.texts(), (strings{"%VYN_CONFIG-E-ERR: <VYNconfig_object_group_cf_category_kl_parse> "
                                    "unknown content filtering category: 'News'"}));
}

TEST(category_plugin_partial, a_plugin_without_both_functions_is_refused_whole)
{
    log_capture log;
    uint32_t code = 77;
    // The log names only the missing name function, yet the lookup by name fails as well, and
    // neither pointer is left set. A half-loaded plugin is never used.
    EXPECT_EQ(VYNconfig_object_group_cf_category_kl_parse("news", &code), -1);
    EXPECT_EQ(VYNconfig_object_group_cf_category_kl_stringize(&code), nullptr);
    EXPECT_EQ(code, 77u);
    EXPECT_EQ(get_category_num, nullptr);
    EXPECT_EQ(get_category_name, nullptr);
    EXPECT_EQ(log.texts(), (strings{
                               "%VYN_CONFIG-E-ERR: <VYNconfig_object_group_cf_category_kl_parse> "
                               "categories plugin lacks lcat_get_category_name",
                               "%VYN_CONFIG-E-ERR: <VYNconfig_object_group_cf_category_kl_stringize> "
                               "categories plugin lacks lcat_get_category_name",
                           }));
}
