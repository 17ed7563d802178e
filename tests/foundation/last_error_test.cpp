// The per-thread record of the error lines since the last clear.
#include "capture.hpp"

#include "foundation/check.hpp"
#include "foundation/last_error.hpp"
#include "foundation/log.hpp"
#include "vynconfig/foundation.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using vyn::test::log_capture;

namespace {

// An inner step that fails its check, and an outer one that adds its line.
int inner(const char *name) { return PTR_IS_NULL(name) ? -1 : 0; }
// Adds its own line after inner has already logged the reason, so one call with null leaves two
// lines, the cause first.
int outer(const char *name)
{
    if (inner(name) != 0) {
        VYN_ERROR("no name given");
        return -1;
    }
    return 0;
}
void low_level() { VYN_SYSLOG("buffer overflow"); }
void debug_line() { VYN_DEBUG("looking"); }

// For comparing the whole record with fixed texts: the check's line is expected in its normalised
// form, with N in place of the source line.
std::string normalised_lines() { return vyn::test::normalised(VYNconfig_last_error_lines()); }

} // namespace

TEST(last_error, keeps_the_root_reason_first_then_its_callers_lines)
{
    log_capture log;
    // The record belongs to the thread and outlives a single test, so lines from an earlier test
    // on this thread must be cleared first.
    VYNconfig_last_error_clear();
    EXPECT_STREQ(VYNconfig_last_error(), "");
    ASSERT_EQ(outer(nullptr), -1);
    // The short form returns the oldest line since the clear, not the latest. The long form joins
    // the lines with a newline and puts none after the last.
    EXPECT_EQ(vyn::test::normalised(VYNconfig_last_error()), "<vyn_test(4242):inner:N> PTR_IS_NULL: name");
    EXPECT_EQ(normalised_lines(), "<vyn_test(4242):inner:N> PTR_IS_NULL: name\n"
                                  "%VYN_CONFIG-E-ERR: <outer> no name given");
    // The log lines are the same ones.
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"<vyn_test(4242):inner:N> PTR_IS_NULL: name",
                                                     "%VYN_CONFIG-E-ERR: <outer> no name given"}));
    VYNconfig_last_error_clear();
    EXPECT_STREQ(VYNconfig_last_error_lines(), "");
}

TEST(last_error, records_error_lines_whatever_the_flags_and_never_debug_lines)
{
    log_capture log;
    log.flags_all(false);
    VYNconfig_last_error_clear();
    outer(nullptr);
    low_level();
    debug_line();
    // The record has three lines while the log got two, so an error that the flags keep out of the
    // log can still be read here. The debug line is missing from the record.
    EXPECT_EQ(normalised_lines(), "<vyn_test(4242):inner:N> PTR_IS_NULL: name\n"
                                  "%VYN_CONFIG-E-ERR: <outer> no name given\n"
                                  "<low_level> buffer overflow");
    // Only the ungated lines reached the log.
    EXPECT_EQ(log.texts().size(), 2u);
    VYNconfig_last_error_clear();
}

TEST(last_error, a_full_record_drops_later_lines_whole_and_keeps_the_first)
{
    log_capture log;
    VYNconfig_last_error_clear();
    for (int i = 0; i < 100; ++i)
        outer(nullptr);
    const std::string lines = VYNconfig_last_error_lines();
    EXPECT_LT(lines.size(), 2048u);
    EXPECT_EQ(lines.back(), 'n'); // "... no name given", never a cut line
    EXPECT_EQ(vyn::test::normalised(VYNconfig_last_error()), "<vyn_test(4242):inner:N> PTR_IS_NULL: name");
    // A first line longer than the record is cut to fit, never dropped.
    VYNconfig_last_error_clear();
    const std::string longer(3000, 'x');
    VYN_ERROR("%s", longer.c_str());
    EXPECT_FALSE(std::string(VYNconfig_last_error()).empty());
    EXPECT_TRUE(std::string(VYNconfig_last_error_lines()).starts_with("%VYN_CONFIG-E-ERR: <TestBody> xxx"));
    // The log still gets the whole line.
    ASSERT_FALSE(log.texts().empty());
    EXPECT_EQ(log.texts().back(), "%VYN_CONFIG-E-ERR: <TestBody> " + longer);
    VYNconfig_last_error_clear();
}

TEST(last_error, each_thread_has_its_own_record)
{
    log_capture log;
    VYNconfig_last_error_clear();
    low_level();
    std::string other_before, other_after;
    std::thread t([&] {
        // Copied into strings inside the thread, because the record read here is that thread's
        // own. The strings are looked at only after the join.
        other_before = VYNconfig_last_error();
        outer(nullptr);
        other_after = VYNconfig_last_error();
    });
    t.join();
    EXPECT_EQ(other_before, "");
    EXPECT_EQ(vyn::test::normalised(other_after), "<vyn_test(4242):inner:N> PTR_IS_NULL: name");
    // The two lines written by the other thread have left this record alone: its first line is
    // still the one from before the thread started.
    EXPECT_STREQ(VYNconfig_last_error(), "<low_level> buffer overflow");
    VYNconfig_last_error_clear();
}

// The reason beside the lines: the last refusal's, the refused piece named
// in front by a caller that holds the longer text, kept apart from the
// lines and cleared with them.
TEST(last_error, keeps_the_reason_in_a_persons_words_beside_the_lines)
{
    log_capture log;
    VYNconfig_last_error_clear();
    EXPECT_STREQ(VYNconfig_last_error_reason(), "");
    ASSERT_EQ(outer(nullptr), -1);
    EXPECT_STREQ(VYNconfig_last_error_reason(), "") << "a check line is no reason";
    vyn::log::reason("no such port: this board has %s ports 1-%u", "gigabit", 4u);
    vyn::log::reason_in("9", "not used while a reason is set");
    EXPECT_STREQ(VYNconfig_last_error_reason(), "9: no such port: this board has gigabit ports 1-4");
    vyn::log::reason("no such VLAN: ids 1-4094"); // a later refusal replaces it
    EXPECT_STREQ(VYNconfig_last_error_reason(), "no such VLAN: ids 1-4094");
    EXPECT_EQ(normalised_lines(), "<vyn_test(4242):inner:N> PTR_IS_NULL: name\n"
                                  "%VYN_CONFIG-E-ERR: <outer> no name given");
    VYNconfig_last_error_clear();
    EXPECT_STREQ(VYNconfig_last_error_reason(), "");
    vyn::log::reason_in("bogus", "not an interface name");
    EXPECT_STREQ(VYNconfig_last_error_reason(), "bogus: not an interface name");
    // A reason longer than the record is cut, still terminated.
    VYNconfig_last_error_clear();
    const std::string piece(2000, 'x');
    vyn::log::reason_in(piece.c_str(), "too long");
    EXPECT_EQ(std::string{VYNconfig_last_error_reason()}.size(), 511u);
    VYNconfig_last_error_clear();
}
