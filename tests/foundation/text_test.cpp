// The appending formatter, bounded copy and the string check.
#include "capture.hpp"

#include <vynconfig/foundation.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

TEST(snprintf, chained_pieces_fill_the_buffer_then_overflow)
{
    log_capture log;
    // Four characters and the terminator: "ab" and "12" fill it exactly, and p ends on the
    // terminator at buf + 4.
    char buf[5];
    char *p = VYNconfig_snprintf(buf, sizeof buf, buf, "%s", "ab");
    p = VYNconfig_snprintf(buf, sizeof buf, p, "%d", 12);
    ASSERT_EQ(p, buf + 4);
    EXPECT_STREQ(buf, "ab12");
    EXPECT_TRUE(log.texts().empty());

    // One byte is left at p and the terminator needs it, so even a single character overflows. The
    // earlier text survives because the cut piece is empty.
    EXPECT_EQ(VYNconfig_snprintf(buf, sizeof buf, p, "%c", 'x'), nullptr);
    EXPECT_STREQ(buf, "ab12");
    EXPECT_EQ(log.texts(), strings{"<VYNconfig_snprintf> buffer overflow"});
}

TEST(snprintf, overflow_leaves_the_text_cut_and_terminated)
{
    log_capture log;
    char buf[8];
    // With no zero bytes in the buffer beforehand, the terminator found below must have been
    // written by the calls.
    std::memset(buf, 'z', sizeof buf);
    char *p = VYNconfig_snprintf(buf, sizeof buf, buf, "%s", "abc");
    // From buf + 3 there are five bytes: "defg" and the terminator fit, "hij" is lost. The null
    // return is what tells the caller that the text was cut.
    EXPECT_EQ(VYNconfig_snprintf(buf, sizeof buf, p, "%s", "defghij"), nullptr);
    EXPECT_STREQ(buf, "abcdefg");
}

TEST(snprintf, position_outside_the_buffer_is_refused)
{
    log_capture log;
    char buf[4] = "abc";
    // One past the end is already outside, even for writing just a terminator. With size 0 the
    // start of the buffer is outside too. Both are reported as an overflow and write nothing.
    EXPECT_EQ(VYNconfig_snprintf(buf, sizeof buf, buf + 4, "x"), nullptr);
    EXPECT_EQ(VYNconfig_snprintf(buf, 0, buf, "x"), nullptr);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(log.texts(), (strings{"<VYNconfig_snprintf> buffer overflow", "<VYNconfig_snprintf> buffer overflow"}));
}

TEST(snprintf, null_arguments_are_checked_in_order)
{
    log_capture log;
    char buf[4];
    // All three pointers are null but just the buffer is reported: the checks run buffer,
    // position, format and stop at the first failure. The next two calls each move the null one
    // argument further.
    EXPECT_EQ(VYNconfig_snprintf(nullptr, 4, nullptr, nullptr), nullptr);
    EXPECT_EQ(VYNconfig_snprintf(buf, 4, nullptr, "x"), nullptr);
    EXPECT_EQ(VYNconfig_snprintf(buf, 4, buf, nullptr), nullptr);
    EXPECT_EQ(VYNconfig_snprintf_try(buf, 4, nullptr, "x"), nullptr);
    EXPECT_EQ(VYNconfig_snprintf_prepend(buf, 4, nullptr, "x"), nullptr);
    EXPECT_EQ(VYNconfig_strncpy(nullptr, "x", 4), nullptr);
    // Gives the buffer a text, so that the empty string seen after the null source proves the
    // destination was cut and not left alone.
    std::strcpy(buf, "abc");
    EXPECT_EQ(VYNconfig_strncpy(buf, nullptr, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(log.texts(), (strings{
        "<vyn_test(4242):VYNconfig_snprintf:N> PTR_IS_NULL: buffer",
        "<vyn_test(4242):VYNconfig_snprintf:N> PTR_IS_NULL: ptr",
        "<vyn_test(4242):VYNconfig_snprintf:N> PTR_IS_NULL: fmt",
        "<vyn_test(4242):VYNconfig_snprintf_try:N> PTR_IS_NULL: ptr",
        "<vyn_test(4242):VYNconfig_snprintf_prepend:N> PTR_IS_NULL: end",
        "<vyn_test(4242):VYNconfig_strncpy:N> PTR_IS_NULL: dst",
        "<vyn_test(4242):VYNconfig_strncpy:N> PTR_IS_NULL: src",
    }));
}

TEST(snprintf_try, a_piece_that_does_not_fit_leaves_the_text_as_it_was)
{
    log_capture log;
    char buf[6];
    char *p = VYNconfig_snprintf_try(buf, sizeof buf, buf, "%s", "abc");
    ASSERT_EQ(p, buf + 3);
    // "def" and its terminator need four bytes and three are left. The unchanged position comes
    // back instead of null and no line is logged, so a caller can go on with a shorter piece, as
    // "de" does next.
    EXPECT_EQ(VYNconfig_snprintf_try(buf, sizeof buf, p, "%s", "def"), p);
    EXPECT_STREQ(buf, "abc");
    p = VYNconfig_snprintf_try(buf, sizeof buf, p, "%s", "de");
    EXPECT_EQ(p, buf + 5);
    EXPECT_STREQ(buf, "abcde");
    EXPECT_TRUE(log.texts().empty());
}

TEST(snprintf_prepend, puts_the_piece_in_front_when_it_fits)
{
    log_capture log;
    char buf[5] = "abc";
    // The third argument is the end of the present text, where its terminator stands. Three
    // characters, one more and the terminator make five, an exact fit, and the new end is
    // returned.
    char *end = VYNconfig_snprintf_prepend(buf, sizeof buf, buf + 3, "%c", 'x');
    EXPECT_EQ(end, buf + 4);
    EXPECT_STREQ(buf, "xabc");
    EXPECT_TRUE(log.texts().empty());

    char small[4] = "abc";
    // The same piece needs five bytes and here there are four. The text must be unharmed, so the
    // fit has to be settled before anything is moved.
    EXPECT_EQ(VYNconfig_snprintf_prepend(small, sizeof small, small + 3, "%c", 'x'), nullptr);
    EXPECT_STREQ(small, "abc");
    EXPECT_EQ(log.texts(), strings{"<VYNconfig_snprintf_prepend> buffer overflow"});
}

TEST(snprintf_prepend, an_empty_piece_is_a_failure)
{
    log_capture log;
    char buf[8] = "abc";
    // Unlike the appending calls, null here does not always mean lack of room: an empty piece
    // gives it too, with its own log line.
    EXPECT_EQ(VYNconfig_snprintf_prepend(buf, sizeof buf, buf + 3, "%s", ""), nullptr);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(log.texts(), strings{"<VYNconfig_snprintf_prepend> vasprintf failed"});
}

TEST(strncpy, always_terminates)
{
    char buf[4];
    EXPECT_EQ(VYNconfig_strncpy(buf, "abcdef", sizeof buf), buf);
    EXPECT_STREQ(buf, "abc");
    EXPECT_STREQ(VYNconfig_strncpy(buf, "a", sizeof buf), "a");
    char untouched = 'q';
    // With size 0 there is no room even for the terminator, so the byte must stay as it was.
    VYNconfig_strncpy(&untouched, "a", 0);
    EXPECT_EQ(untouched, 'q');
}

TEST(string_check, needs_a_character_and_a_terminator_within_maxlen)
{
    log_capture log;
    // No terminator follows the three letters, so a check that read past maxlen would leave the
    // array.
    const char abc[3] = {'a', 'b', 'c'};
    // The terminator counts towards maxlen: "abc" passes with 4 because its zero is the fourth
    // byte.
    EXPECT_EQ(VYNconfig_string_check("abc", 4), 0);
    EXPECT_EQ(VYNconfig_string_check(abc, 3), -1);
    EXPECT_EQ(VYNconfig_string_check("", 4), -1);
    EXPECT_EQ(VYNconfig_string_check(nullptr, 4), -1);
    EXPECT_EQ(log.texts(), (strings{
        "%VYN_CONFIG-E-ERR: <VYNconfig_string_check> string 'abc' not null-terminated",
        "%VYN_CONFIG-E-ERR: <VYNconfig_string_check> string empty",
        "<vyn_test(4242):VYNconfig_string_check:N> PTR_IS_NULL: str",
    }));
}

TEST(string_check, error_lines_follow_the_flag)
{
    log_capture log;
    // Turning the flag off silences the line alone; the result for an empty string is still -1.
    log.flag(38, 0, false);
    EXPECT_EQ(VYNconfig_string_check("", 4), -1);
    EXPECT_TRUE(log.texts().empty());
}
