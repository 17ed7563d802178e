// Command modes, access views, the help list, system names and the aux line's
// words.
#include "capture.hpp"

#include <vynconfig/services.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

// Going from code to mode and back also shows that no two codes share a mode name, since parsing a
// shared name could give only one of them.
TEST(access_command_table, every_code_names_a_mode_that_parses_back_to_it)
{
    log_capture log;
    for (int32_t code = 0; code < VYN_ACCESS_COMMAND_COUNT; ++code) {
        const char *mode = VYNconfig_access_command_mode_stringize(code);
        ASSERT_NE(mode, nullptr) << code;
        // Both sides are char pointers, so this compares addresses: the function has to return the
        // table's own string and not a copy. The view name below is compared the same way, while
        // the "-view" text is compared by content.
        EXPECT_EQ(mode, access_command[code].mode_name);
        EXPECT_EQ(VYNconfig_access_command_mode_parse(mode), code) << mode;
        EXPECT_EQ(std::string{VYNconfig_access_command_mode_stringize_view(code)}, std::string{mode} + "-view");
        EXPECT_EQ(VYNconfig_access_command_mode_get_view_name(mode), access_command[code].view_name);
    }
    EXPECT_TRUE(log.texts().empty());
}

// Fixes the numbers themselves. A reordered table would still pass the round trip above but would
// change what each code means. The -1 rows show that a view name, another case or a trailing blank
// does not match.
TEST(access_command_table, known_modes_have_their_codes)
{
    const struct {
        const char *mode;
        int32_t code;
    } cases[] = {
        {"aaa-ldap-profile-configure", 0}, {"config-bgp", 19},       {"config-ldp", 99},
        {"config-line-aux", 100},          {"config-line-console", 101}, {"config", 168},
        {"root", 184},                     {"config-bgp-view", -1},  {"Config", -1},
        {"", -1},                          {"config-bgp ", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VYNconfig_access_command_mode_parse(c.mode), c.code) << c.mode;
    EXPECT_EQ(VYNconfig_access_command_mode_parse(nullptr), -1);
    EXPECT_STREQ(VYNconfig_access_command_mode_stringize_view(19), "config-bgp-view");
}

TEST(access_command_table, unknown_codes_and_modes_are_logged)
{
    log_capture log;
    // 185 is the first code past the table, whose last is 184.
    EXPECT_EQ(VYNconfig_access_command_mode_stringize(185), nullptr);
    EXPECT_EQ(VYNconfig_access_command_mode_stringize_view(-1), nullptr);
    // An unknown mode is logged by its parse result, '-1', and not by its name; a null mode gets
    // the pointer message instead.
    EXPECT_EQ(VYNconfig_access_command_mode_get_view_name("config-nothing"), nullptr);
    EXPECT_EQ(VYNconfig_access_command_mode_get_view_name(nullptr), nullptr);
    EXPECT_EQ(log.texts(), (strings{
        "%VYN_CONFIG-E-ERR: <VYNconfig_access_command_mode_stringize> unknown command mode: '185'",
        "%VYN_CONFIG-E-ERR: <VYNconfig_access_command_mode_stringize_view> unknown command mode: '-1'",
        "%VYN_CONFIG-E-ERR: <VYNconfig_access_command_mode_get_view_name> invalid command mode: '-1'",
        "<vyn_test(4242):VYNconfig_access_command_mode_get_view_name:N> PTR_IS_NULL: mode",
    }));
}

TEST(access_command_help, lists_the_modes_in_name_order_two_to_a_line)
{
    // The 'x' fill has no terminator in it, so the text read below ends only where the function
    // ended it.
    std::vector<char> help(16384, 'x');
    ASSERT_EQ(VYNconfig_access_command_mode_gen_help(help.data(), help.size()), 0);
    const std::string text{help.data()};
    // Each name takes 39 characters: four blanks and a field of 35. The first name has 26
    // characters and so 9 blanks after it, config has 6 and so 29. config comes second here
    // although its code is 168, so the list is sorted by name and not by code.
    const std::string first = "Select command mode:\r    " + std::string{"aaa-ldap-profile-configure"} +
                              std::string(35 - 26, ' ') + "    config" + std::string(29, ' ') + "\r";
    EXPECT_EQ(text.substr(0, first.size()), first);
    // 185 names: 92 full lines and a last one holding one name, no "\r" after it.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 1 + 92);
    // The heading has 21 characters, the names take 185 * 39 = 7215 and the line ends 92, which
    // makes 7328.
    EXPECT_EQ(text.size(), std::strlen("Select command mode:\r") + 185 * 39 + 92);
    EXPECT_EQ(text.substr(text.size() - 39), "    root-change-expired-password" + std::string(35 - 28, ' '));
}

TEST(access_command_help, fails_when_the_text_does_not_fit)
{
    std::vector<char> help(16384);
    ASSERT_EQ(VYNconfig_access_command_mode_gen_help(help.data(), help.size()), 0);
    // The terminator is counted in, so need is the smallest size that works. One byte less fails,
    // yet the text cut short still has its terminator in the last byte it may use, at need - 2.
    const size_t need = std::strlen(help.data()) + 1;
    log_capture log;
    EXPECT_EQ(VYNconfig_access_command_mode_gen_help(help.data(), need), 0);
    EXPECT_EQ(VYNconfig_access_command_mode_gen_help(help.data(), need - 1), -1);
    EXPECT_EQ(help[need - 2], '\0');
    EXPECT_EQ(VYNconfig_access_command_mode_gen_help(nullptr, need), -1);
    EXPECT_EQ(log.texts(), (strings{
        "<VYNconfig_snprintf> buffer overflow",
        "<vyn_test(4242):VYNconfig_access_command_mode_gen_help:N> PTR_IS_NULL: end",
        "<vyn_test(4242):VYNconfig_access_command_mode_gen_help:N> PTR_IS_NULL: help_str",
    }));
}

// A name can be in one list and not the other: sshd is a user only, ssh a group only, root both.
// Prefixes such as roo and other cases such as Root match nothing, and null counts as not found.
TEST(access_system_names, users_and_groups_are_separate_exact_lists)
{
    const struct {
        const char *name;
        int user, group;
    } cases[] = {
        {"root", 1, 1},    {"sshd", 1, 0},    {"ssh", 0, 1},    {"remote", 1, 0}, {"rspamd", 1, 1},
        {"usb_users", 0, 1}, {"postdrop", 0, 1}, {"admin", 0, 0}, {"Root", 0, 0}, {"roo", 0, 0},
        {"", 0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(VYNconfig_access_user_is_system_user(c.name), c.user) << c.name;
        EXPECT_EQ(VYNconfig_access_user_is_system_group(c.name), c.group) << c.name;
    }
    EXPECT_EQ(VYNconfig_access_user_is_system_user(nullptr), 0);
    EXPECT_EQ(VYNconfig_access_user_is_system_group(nullptr), 0);
}

TEST(access_aux_line, parity_and_flow_control_words)
{
    log_capture log;
    const strings parity{"none", "even", "odd", "unknown", "unknown"};
    const strings flow{"disabled", "software", "hardware", "unknown", "unknown"};
    // Codes 3 and -1 lie on either side of the known ones. They give the word "unknown" and never
    // null, with one log line each. The loop asks for parity and then flow control, so the
    // expected lines alternate.
    const int32_t codes[] = {0, 1, 2, 3, -1};
    for (size_t i = 0; i < std::size(codes); ++i) {
        EXPECT_EQ(VYNconfig_access_lines_aux_parity_stringize(codes[i]), parity[i]);
        EXPECT_EQ(VYNconfig_access_lines_aux_flowcontrol_stringize(codes[i]), flow[i]);
    }
    EXPECT_EQ(log.texts(), (strings{
        "%VYN_CONFIG-E-ERR: <VYNconfig_access_lines_aux_parity_stringize> Unknown parity mode (3)",
        "%VYN_CONFIG-E-ERR: <VYNconfig_access_lines_aux_flowcontrol_stringize> Unknown flowcontrol mode (3)",
        "%VYN_CONFIG-E-ERR: <VYNconfig_access_lines_aux_parity_stringize> Unknown parity mode (-1)",
        "%VYN_CONFIG-E-ERR: <VYNconfig_access_lines_aux_flowcontrol_stringize> Unknown flowcontrol mode (-1)",
    }));
}
