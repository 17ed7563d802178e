// The platform stand-ins: where they take their data.
#include "cext.h"
#include "factory_settings.h"
#include "lh.h"
#include "support/descriptor_exhaustion.hpp"
#include "support/hostile_files.hpp"
#include "support/platform_support.hpp"
#include "vyn_syslog.h"
#include "vyn_sysroot.hpp"
#include "vyn_version.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using vyn::test::scoped_env;
using vyn::test::temp_root;

// Checks where the platform layer takes its values from, environment, files under a system root or
// built-in defaults, and which of them wins. Most cases point VYN_SYSROOT at a temporary root and
// set or clear variables through scoped objects, so a value lasts only for its block. The order of
// calls matters: factory settings change only at a new init, while the unit read from its file is
// kept for the root. The last tests cover the bounded string, number and search functions, which
// need none of this.
TEST(logging, flags_from_the_environment)
{
    {
        scoped_env env{"VYN_LOG", nullptr};
        EXPECT_TRUE(SYSLOG_flag_get(38, 0));
        EXPECT_TRUE(SYSLOG_flag_get(53, 0));
        EXPECT_FALSE(SYSLOG_flag_get(38, 1));
        EXPECT_FALSE(SYSLOG_flag_get(0, 3));
    }
    {
        scoped_env env{"VYN_LOG", "all"};
        EXPECT_TRUE(SYSLOG_flag_get(65, 0));
    }
    {
        scoped_env env{"VYN_LOG", "none"};
        EXPECT_FALSE(SYSLOG_flag_get(38, 0));
    }
    {
        scoped_env env{"VYN_LOG", "38:1,51:*,x:y,65"};
        EXPECT_TRUE(SYSLOG_flag_get(38, 1));
        EXPECT_FALSE(SYSLOG_flag_get(38, 0));
        EXPECT_TRUE(SYSLOG_flag_get(51, 4));
        EXPECT_FALSE(SYSLOG_flag_get(65, 0));
    }
}

TEST(logging, message_can_also_go_to_standard_error)
{
    scoped_env env{"VYN_LOG_STDERR", "1"};
    testing::internal::CaptureStderr();
    // The doubled percent sign prints as one, and the newline in the expected text is added by the
    // function, not by this format.
    SYSLOG_message(3, "%%%s-%s-%s: <%s> %d", "VYN_CONFIG", "E", "ERR", "f", 7);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "%VYN_CONFIG-E-ERR: <f> 7\n");
}

TEST(helpers, unit_from_environment_then_file_then_default)
{
    // The file is read once per process and root: each case has its own root.
    const struct {
        // A unit that is out of range or not a number gives the default 1, just as a missing file
        // does.
        const char *file; // nullptr: no unit file
        int unit;
    } cases[] = {{nullptr, 1}, {"3\n", 3}, {"9\n", 1}, {"x", 1}};
    scoped_env unit{"VYN_UNIT_ID", nullptr};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file != nullptr ? c.file : "no file");
        temp_root root;
        scoped_env sysroot{"VYN_SYSROOT", root.c_str()};
        if (c.file != nullptr)
            root.write("/etc/vyn/unit", c.file);
        EXPECT_EQ(lh_unit_id_get(), c.unit);
        // The first call has already settled this root's unit, so the new 4 must not show up in
        // the next answer.
        root.write("/etc/vyn/unit", "4\n"); // a running device's unit does not change
        EXPECT_EQ(lh_unit_id_get(), c.unit);
        // The variable is looked at on each call and comes before the kept unit. The 5 set after
        // it is refused, and the answer falls back to the file's unit, not to the earlier 2.
        scoped_env two{"VYN_UNIT_ID", "2"};
        EXPECT_EQ(lh_unit_id_get(), 2);
        scoped_env bad{"VYN_UNIT_ID", "5"};
        EXPECT_EQ(lh_unit_id_get(), c.unit);
    }
}

// A unit file that could not be read (no descriptor left) is not taken for
// a missing one: the next call reads it.
TEST(helpers, unit_file_unread_for_want_of_descriptors_is_read_by_the_next_call)
{
    scoped_env unit{"VYN_UNIT_ID", nullptr};
    temp_root root;
    scoped_env sysroot{"VYN_SYSROOT", root.c_str()};
    root.write("/etc/vyn/unit", "3\n");
    {
        // Descriptors are held only within this block. The default 1 answered meanwhile must not
        // be kept, or the call after the block would repeat it instead of reading 3.
        vyn::test::descriptors_taken taken;
        EXPECT_EQ(lh_unit_id_get(), 1);
    }
    EXPECT_EQ(lh_unit_id_get(), 3);
}

TEST(helpers, process_queries)
{
    // This is the name of the test program itself, so renaming the executable breaks the check.
    EXPECT_STREQ(lh_process_self_name_get(), "test_platform");
    EXPECT_GT(lh_process_self_pid_get(), 0);
}

TEST(factory, default_board_then_file_then_environment)
{
    temp_root root;
    scoped_env sysroot{"VYN_SYSROOT", root.c_str()};
    // Cleared first, since a variable set by the caller would override both the default board and
    // the file.
    scoped_env f{"VYN_BOARD_FAMILY", nullptr}, t{"VYN_BOARD_TYPE", nullptr}, v{"VYN_HW_VERSION", nullptr};
    int major = -1, minor = -1;

    ASSERT_EQ(factory_settings_init(), 0);
    EXPECT_EQ(factory_settings_get_board_type_family(), 29);
    EXPECT_STREQ(factory_settings_get_board_type_str(), "VYN-R2900");
    ASSERT_EQ(factory_settings_parse_hw_ver(&major, &minor), 0);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 0);

    // Comment lines are skipped, and blanks around the equals sign are allowed, as in the family
    // line.
    root.write("/etc/vyn/factory-settings", "# board\nfamily = 32\nboard_type=VYN-S3200\nhw_version=2.3\n");
    ASSERT_EQ(factory_settings_init(), 0);
    EXPECT_EQ(factory_settings_get_board_type_family(), 32);
    EXPECT_STREQ(factory_settings_get_board_type_str(), "VYN-S3200");
    ASSERT_EQ(factory_settings_parse_hw_ver(&major, &minor), 0);
    EXPECT_EQ(minor, 3);

    // The override works value by value: the family becomes 25 while the board type still comes
    // from the file.
    scoped_env family{"VYN_BOARD_FAMILY", "25"};
    ASSERT_EQ(factory_settings_init(), 0);
    EXPECT_EQ(factory_settings_get_board_type_family(), 25);
    EXPECT_STREQ(factory_settings_get_board_type_str(), "VYN-S3200");
}

TEST(factory, malformed_values_fail)
{
    // These cover text, a value just above 255, a negative one and digits with something after
    // them.
    for (const char *family : {"abc", "256", "-1", "12x"}) {
        scoped_env f{"VYN_BOARD_FAMILY", family};
        EXPECT_EQ(factory_settings_init(), -1) << family;
        // A failed init leaves no earlier board behind: the family turns negative and the type
        // string null.
        EXPECT_LT(factory_settings_get_board_type_family(), 0);
        EXPECT_EQ(factory_settings_get_board_type_str(), nullptr);
    }
    // A hardware version needs both parts, so "2" without a minor number fails the whole init.
    scoped_env v{"VYN_HW_VERSION", "2"};
    int major = 0, minor = 0;
    EXPECT_EQ(factory_settings_init(), -1);
    EXPECT_EQ(factory_settings_parse_hw_ver(&major, &minor), -1);
    EXPECT_EQ(factory_settings_parse_hw_ver(nullptr, &minor), -1);
}

// Whatever stands in a system file's place is read with a bound, never
// waited on, never followed through a link, and refused with a line naming
// the file; a factory settings file that is there but not usable fails the
// settings instead of giving the default board.
TEST(system_files, what_is_not_a_small_regular_file_is_refused_with_a_line_without_waiting)
{
    scoped_env f{"VYN_BOARD_FAMILY", nullptr}, t{"VYN_BOARD_TYPE", nullptr}, v{"VYN_HW_VERSION", nullptr};
    scoped_env unit{"VYN_UNIT_ID", nullptr}, to_stderr{"VYN_LOG_STDERR", "1"};
    struct reader {
        const char *file;
        // Passed to hostile_files together with the good content, so that the files it makes can
        // be fitted to this reader's limit.
        std::size_t max;
        std::string good;         // what a usable file would hold
        std::function<void()> refused; // expects the reader's answer without a file
        const char *who;
    };
    const reader readers[] = {
        {"/etc/vyn/factory-settings", 64 * 1024, "family=25\n",
         [] {
             EXPECT_EQ(factory_settings_init(), -1);
             EXPECT_LT(factory_settings_get_board_type_family(), 0);
             EXPECT_EQ(factory_settings_get_board_type_str(), nullptr);
         },
         "factory_settings"},
        {"/etc/vyn/unit", 64, "3\n", [] { EXPECT_EQ(lh_unit_id_get(), 1); }, "lh_unit_id_get"},
        {"/etc/vyn/version", 4096, "2.17.3\n",
         [] {
             version_info version{};
             EXPECT_EQ(version_get(&version), -1);
         },
         "version_get"},
    };
    for (const reader &r : readers) {
        for (const auto &h : vyn::test::hostile_files(r.max, r.good)) {
            SCOPED_TRACE(std::string{r.file} + ": " + h.what);
            // A fresh root for each case keeps one case's unit from answering for the next.
            temp_root root; // the unit file is read once per root
            scoped_env sysroot{"VYN_SYSROOT", root.c_str()};
            std::filesystem::create_directories(root.path("/etc/vyn"));
            h.make(root.path(r.file));
            testing::internal::CaptureStderr();
            r.refused();
            const std::string lines = testing::internal::GetCapturedStderr();
            const std::string line = "%VYN_PLATFORM-E-ERR: <" + std::string{r.who} + "> " + r.file + ": " + h.reason;
            // Searched for rather than compared whole, so other lines may stand beside it. The
            // newline makes the reason end where expected.
            EXPECT_NE(lines.find(line + "\n"), std::string::npos) << lines;
        }
    }
    // The environment alone needs no file.
    temp_root root;
    scoped_env sysroot{"VYN_SYSROOT", root.c_str()};
    // A directory stands where the settings file belongs, which would fail init if it were needed.
    // With family, type and version all set in the environment, it is not.
    std::filesystem::create_directories(root.path("/etc/vyn/factory-settings"));
    scoped_env family{"VYN_BOARD_FAMILY", "25"}, type{"VYN_BOARD_TYPE", "VYN-S2500"}, version{"VYN_HW_VERSION", "1.2"};
    EXPECT_EQ(factory_settings_init(), 0);
    EXPECT_EQ(factory_settings_get_board_type_family(), 25);
}

TEST(sysroot, prefixes_fixed_paths_only_when_set)
{
    {
        scoped_env r{"VYN_SYSROOT", nullptr};
        EXPECT_EQ(vyn::sys::sysroot_path("/proc/modules"), "/proc/modules");
    }
    {
        scoped_env r{"VYN_SYSROOT", ""};
        EXPECT_EQ(vyn::sys::sysroot_path("/proc/modules"), "/proc/modules");
    }
    // Trailing slashes of the root are dropped, so joining it with "/proc/modules" leaves a single
    // slash between them.
    scoped_env r{"VYN_SYSROOT", "/tmp/root//"};
    EXPECT_EQ(vyn::sys::sysroot_path("/proc/modules"), "/tmp/root/proc/modules");
}

TEST(cext, strlcpy_and_strlcat_bound_and_report_the_wanted_length)
{
    char buf[6];
    // The result is the length of the source, 8, not the 5 characters that fit. A result equal to
    // or above the size means the text was cut.
    EXPECT_EQ(strlcpy(buf, "abcdefgh", sizeof buf), 8u);
    EXPECT_STREQ(buf, "abcde");
    EXPECT_EQ(strlcpy(buf, "ab", sizeof buf), 2u);
    EXPECT_EQ(strlcat(buf, "cd", sizeof buf), 4u);
    EXPECT_STREQ(buf, "abcd");
    // "abcd" and "efg" would make 7 characters; only "e" fits before the terminator.
    EXPECT_EQ(strlcat(buf, "efg", sizeof buf), 7u);
    EXPECT_STREQ(buf, "abcde");
    // There is no terminator within the 3 bytes, so strlcat takes the whole size as the present
    // length, adds the 2 of "ab" and stores nothing.
    char full[3] = {'x', 'y', 'z'};
    EXPECT_EQ(strlcat(full, "ab", sizeof full), 5u);
    // With a size of 0 not even a terminator may be written, but the wanted length is still
    // reported.
    EXPECT_EQ(strlcpy(full, "q", 0), 1u);
}

TEST(cext, integer_readers_stay_within_int)
{
    errno = 0;
    // One above INT_MAX, as the other value is one below INT_MIN. A 64-bit long holds both, so
    // strtol alone would not report a range error there.
    EXPECT_EQ(strtoi("2147483648", nullptr, 10), INT_MAX);
    EXPECT_EQ(errno, ERANGE);
    errno = 0;
    EXPECT_EQ(strtoi("-2147483649", nullptr, 10), INT_MIN);
    EXPECT_EQ(errno, ERANGE);
    EXPECT_EQ(strtoi("0x10", nullptr, 0), 16);

    int v = 0;
    // Only the first 3 characters are read, so "123456" gives 123.
    EXPECT_EQ(strltoi("123456", 3, 10, &v), 0);
    EXPECT_EQ(v, 123);
    v = 9;
    EXPECT_EQ(strltoi("12a", 3, 10, &v), -1);
    // This is 2 to the power of 32, which would become 0 if it were simply cut down to 32 bits.
    EXPECT_EQ(strltoi("4294967296", 10, 10, &v), -1);
    EXPECT_EQ(strltoi("1", 0, 10, &v), -1);
    // The three refusals above left the earlier 9 in place.
    EXPECT_EQ(v, 9);
}

TEST(cext, bsearch_r_hands_the_context_to_every_comparison)
{
    const int sorted[] = {1, 3, 5, 7, 9, 11};
    int calls = 0;
    // The context counts the comparisons. Subtracting is fine for these small values, but would
    // overflow for ints far apart.
    auto cmp = [](const void *k, const void *m, void *arg) {
        ++*static_cast<int *>(arg);
        return *static_cast<const int *>(k) - *static_cast<const int *>(m);
    };
    for (int key : {1, 3, 5, 7, 9, 11}) {
        const auto *hit = static_cast<const int *>(bsearch_r(&key, sorted, 6, sizeof(int), cmp, &calls));
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(*hit, key);
    }
    // One key below the first element, one in a gap and one above the last.
    for (int key : {0, 2, 12}) {
        EXPECT_EQ(bsearch_r(&key, sorted, 6, sizeof(int), cmp, &calls), nullptr);
    }
    EXPECT_GT(calls, 0);
    EXPECT_EQ(bsearch_r(&calls, sorted, 0, sizeof(int), cmp, &calls), nullptr);
}

TEST(cext, number_digits)
{
    EXPECT_EQ(math_get_number_digits(0), 1);
    EXPECT_EQ(math_get_number_digits(9), 1);
    EXPECT_EQ(math_get_number_digits(10), 2);
    EXPECT_EQ(math_get_number_digits(-4094), 4);
    // The positive counterpart of LLONG_MIN does not fit in a long long, so negating it first
    // would overflow. Its 19 digits are counted without the sign, as -4094 counts as 4.
    EXPECT_EQ(math_get_number_digits(LLONG_MIN), 19);
}
