// Dates and date-time ranges in the local time zone. The zone is pinned to
// central European time (with its summer time) by a POSIX rule, which needs
// no zone database.
#include "capture.hpp"

#include <vynconfig/values.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// Fixture that fixes the process's time zone before each test body, so that the epoch values and
// printed hours expected below hold on any machine. The suites dates and date_ranges are two
// aliases of it. The zone stays set after a test, since there is no TearDown.
class local_zone : public ::testing::Test {
protected:
    // A POSIX offset counts westward, so CET-1 is one hour ahead of UTC. Summer time adds another
    // hour from the last Sunday in March to the last Sunday in October, where /3 is the local hour
    // of the change. tzset() makes the C library take up the new TZ value.
    void SetUp() override
    {
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();
    }
};

// Uses EXPECT, not ASSERT, because a fatal GoogleTest assertion needs a function returning void.
// After a failed parse the test therefore goes on with whatever is in d.
struct tm parsed_date(const char *text)
{
    struct tm d {};
    EXPECT_EQ(VYNconfig_date_time_parse(text, &d), 0) << text;
    return d;
}

std::string printed(const struct tm &d)
{
    // The short form takes 17 bytes with its terminator, so 32 never makes the size the reason for
    // a failure here.
    char text[32];
    EXPECT_EQ(VYNconfig_date_time_stringize(&d, text, sizeof text), 0);
    return text;
}

// A start and stop in January 2018, which no text below spells. A range that still compares equal
// to it after a refused parse was not written to.
constexpr range_date_time sentinel{0x5a5a5a5a, 0x5a5a5a5a};

} // namespace

using dates = local_zone;

TEST_F(dates, read_in_the_long_form_and_print_in_the_short_one)
{
    log_capture log;
    const struct tm d = parsed_date("13:45:09 25 December 2026");
    // The nine seconds are dropped: the short form ends at the minute, so printing a date and
    // comparing the text cannot tell moments within one minute apart.
    EXPECT_EQ(printed(d), "25.12.2026 13:45");
    // What matched is kept, and the call still succeeds.
    const struct tm partial = parsed_date("07:08:09 3 Nonember 2026");
    EXPECT_EQ(partial.tm_hour, 7);
    EXPECT_EQ(partial.tm_mday, 3);
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(dates, compare_as_moments_in_the_local_zone)
{
    log_capture log;
    const struct tm winter = parsed_date("12:00:00 1 January 2026");
    const struct tm later = parsed_date("12:00:10 1 January 2026");
    // The result is the first moment minus the second in seconds, not just a sign: 12:00:10 minus
    // 12:00:00 gives 10, and swapping them gives -10.
    EXPECT_EQ(VYNconfig_date_cmp(&later, &winter), 10);
    EXPECT_EQ(VYNconfig_date_cmp(&winter, &later), -10);
    EXPECT_EQ(VYNconfig_date_cmp(&winter, &winter), 0);
    // A null date sorts before a real one, and two nulls are equal, so the order stays consistent
    // when dates are absent.
    EXPECT_EQ(VYNconfig_date_cmp(nullptr, &winter), -1);
    EXPECT_EQ(VYNconfig_date_cmp(&winter, nullptr), 1);
    EXPECT_EQ(VYNconfig_date_cmp(nullptr, nullptr), 0);
    // Moments far apart keep their sign instead of wrapping.
    const struct tm early = parsed_date("00:00:00 1 January 1902");
    const struct tm late = parsed_date("00:00:00 1 January 2037");
    // The two dates lie about 4.26 billion seconds apart, more than an int holds. Cut to 32 bits
    // the difference would come out negative and turn the order round, so the result is clamped to
    // INT_MAX or INT_MIN.
    EXPECT_EQ(VYNconfig_date_cmp(&late, &early), INT_MAX);
    EXPECT_EQ(VYNconfig_date_cmp(&early, &late), INT_MIN);
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(dates, the_epoch_is_the_zero_date)
{
    struct tm zero {};
    ASSERT_EQ(VYNconfig_date_init(&zero), 0);
    // Moment 0 is midnight UTC, which is 01:00 in this zone. The zero date is thus the local form
    // of the epoch, not a struct tm filled with zeros.
    EXPECT_EQ(printed(zero), "01.01.1970 01:00");
    EXPECT_EQ(VYNconfig_date_is_zero(&zero), 1);
    EXPECT_EQ(VYNconfig_date_is_zero(nullptr), 1);
    // Moment 1, which prints the same text as the epoch because the short form has no seconds. The
    // zero check has to look at the moment itself.
    const struct tm other = parsed_date("01:00:01 1 January 1970");
    EXPECT_EQ(VYNconfig_date_is_zero(&other), 0);
}

TEST_F(dates, the_routing_daemon_form_is_local_time_with_seconds)
{
    log_capture log;
    const time_t summer = 1782390896; // 2026-06-25 12:34:56 UTC
    // Exactly the 19 characters of the form and the terminator, so the call below that passes 19
    // is short by one byte.
    char text[20];
    ASSERT_EQ(VYNconfig_date_time_stringize_for_bird(&summer, text, sizeof text), 0);
    EXPECT_STREQ(text, "2026-06-25 14:34:56");
    EXPECT_TRUE(log.texts().empty());

    // On a short buffer the caller gets an empty string rather than a cut date, and the text that
    // did not fit goes to the log.
    EXPECT_EQ(VYNconfig_date_time_stringize_for_bird(&summer, text, 19), -1);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(log.texts(), strings{"2026-06-25 14:34:56"});
    log.clear();
    EXPECT_EQ(VYNconfig_date_time_stringize_for_bird(&summer, text, 0), -1);
    EXPECT_EQ(log.texts().size(), 1U);
}

// time_t is 64 bits on every target: moments after 19 January 2038
// 03:14:07 UTC are read, printed and compared as they are, not wrapped.
TEST_F(dates, moments_after_2038_keep_their_date)
{
    log_capture log;
    // The additions are done in 64 bits because the limits are converted to time_t first.
    // UINT32_MAX + 1 is the first moment that would become 0, and so a 1970 date, if kept in 32
    // unsigned bits.
    const struct {
        time_t moment;
        const char *bird;
    } cases[] = {
        {time_t{INT32_MAX}, "2038-01-19 04:14:07"},
        {time_t{INT32_MAX} + 1, "2038-01-19 04:14:08"},
        {time_t{4102444800}, "2100-01-01 01:00:00"},
        {time_t{UINT32_MAX} + 1, "2106-02-07 07:28:16"},
    };
    for (const auto &c : cases) {
        char text[20];
        ASSERT_EQ(VYNconfig_date_time_stringize_for_bird(&c.moment, text, sizeof text), 0) << c.bird;
        EXPECT_STREQ(text, c.bird);
        struct tm d {};
        ASSERT_EQ(VYNconfig_date_time_to_date(&c.moment, &d), 0) << c.bird;
        // stoi stops at the first dash and so reads the year alone, while tm_year counts from
        // 1900.
        EXPECT_EQ(d.tm_year + 1900, std::stoi(c.bird));
    }
    const struct tm before = parsed_date("23:59:50 31 December 2099");
    const struct tm after = parsed_date("00:00:05 1 January 2100");
    // Ten seconds to midnight and five after it: the comparison must carry across the turn of the
    // century.
    EXPECT_EQ(VYNconfig_date_cmp(&after, &before), 15);
    EXPECT_EQ(printed(after), "01.01.2100 00:00");
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(dates, a_short_buffer_fails_the_printer)
{
    const struct tm d = parsed_date("13:45:09 25 December 2026");
    char text[16] = "keep";
    // The text has 16 characters and needs 17 bytes. The initial "keep" shows that the failing
    // call empties the buffer itself.
    EXPECT_EQ(VYNconfig_date_time_stringize(&d, text, 16), -1);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(VYNconfig_date_time_stringize(&d, text, 0), -1);
}

using date_ranges = local_zone;

TEST_F(date_ranges, read_two_moments_split_at_the_dash)
{
    log_capture log;
    range_date_time r = sentinel;
    // Winter and summer time: an hour and a half apart in local time is
    // 5400 seconds either way.
    ASSERT_EQ(VYNconfig_range_date_time_parse("10:00:00 1 January 2026-11:30:00 1 January 2026", &r), 0);
    // 10:00 in winter is 09:00 UTC; in July, below, the same clock time is 08:00 UTC. Each moment
    // has to be converted with the offset of its own date.
    EXPECT_EQ(r.start, 1767258000);
    EXPECT_EQ(r.stop - r.start, 5400);
    ASSERT_EQ(VYNconfig_range_date_time_parse("10:00:00 1 July 2026 - 11:30:00 1 July 2026", &r), 0);
    EXPECT_EQ(r.start, 1782892800);
    // Zero means valid here and -1 not valid, the reverse of a boolean.
    EXPECT_EQ(VYNconfig_init_range_date_time_is_valid(&r), 0);

    range_date_time again = sentinel;
    ASSERT_EQ(VYNconfig_range_date_time_parse("10:00:00 1 July 2026-11:30:00 1 July 2026", &again), 0);
    // The same range without blanks round the dash gives equal moments, so the blanks carry no
    // meaning.
    EXPECT_EQ(VYNconfig_range_date_time_cmp(&r, &again), 0);
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(date_ranges, a_stop_not_after_the_start_is_not_valid)
{
    range_date_time r = sentinel;
    // Reading succeeds even when the stop equals or precedes the start. The order is checked
    // apart, so a caller that needs a proper range must ask for validity after parsing.
    ASSERT_EQ(VYNconfig_range_date_time_parse("10:00:00 1 July 2026-10:00:00 1 July 2026", &r), 0);
    EXPECT_EQ(VYNconfig_init_range_date_time_is_valid(&r), -1);
    ASSERT_EQ(VYNconfig_range_date_time_parse("10:00:01 1 July 2026-10:00:00 1 July 2026", &r), 0);
    EXPECT_EQ(VYNconfig_init_range_date_time_is_valid(&r), -1);
    // A freshly initialised range does not pass as valid either.
    ASSERT_EQ(VYNconfig_range_date_time_init(&r), 0);
    EXPECT_EQ(VYNconfig_init_range_date_time_is_valid(&r), -1);
}

TEST_F(date_ranges, refuse_missing_unreadable_and_out_of_range_moments)
{
    const std::string too_long(256, 'x');
    // Two moments of 20 characters and the dash make 41, and 214 blanks bring the text to 255, the
    // longest length accepted. too_long is one character over.
    const std::string fits = "10:00:00 1 July 2026-10:00:00 1 July 2026" + std::string(214, ' ');
    ASSERT_EQ(fits.size(), 255U);
    const struct {
        std::string text;
        std::string line;
    } cases[] = {
        {"10:00:00 1 July 2026", "<vyn_test(4242):VYNconfig_range_date_time_parse:N> PTR_IS_NULL: stop"},
        {"10:00:00 1 July 2026-", "<vyn_test(4242):VYNconfig_range_date_time_parse:N> PTR_IS_NULL: stop"},
        {"-10:00:00 1 July 2026", "<vyn_test(4242):VYNconfig_range_date_time_parse:N> PTR_IS_NULL: start"},
        {"10:00 1 July 2026-11:00:00 1 July 2026",
         "%VYN_CONFIG-E-ERR: <VYNconfig_range_date_time_parse> invalid date-time range: "
         "'10:00 1 July 2026-11:00:00 1 July 2026'"},
        {"10:00:00 1 July 2026 x-11:00:00 1 July 2026",
         "%VYN_CONFIG-E-ERR: <VYNconfig_range_date_time_parse> invalid date-time range: "
         "'10:00:00 1 July 2026 x-11:00:00 1 July 2026'"},
        {"10:00:00 1 July 2026-10:00:00 1 July 2040",
         "%VYN_CONFIG-E-ERR: <VYNconfig_range_date_time_parse> invalid date-time range: "
         "'10:00:00 1 July 2026-10:00:00 1 July 2040'"},
        // One second past the last moment a range stores.
        {"10:00:00 1 July 2026-04:14:08 19 January 2038",
         "%VYN_CONFIG-E-ERR: <VYNconfig_range_date_time_parse> invalid date-time range: "
         "'10:00:00 1 July 2026-04:14:08 19 January 2038'"},
        {too_long, "<vyn_test(4242):VYNconfig_range_date_time_parse:N> IS_MT check failed: len (256 > 255) !!!"},
    };
    for (const auto &c : cases) {
        log_capture log;
        range_date_time r = sentinel;
        EXPECT_EQ(VYNconfig_range_date_time_parse(c.text.c_str(), &r), -1) << c.text;
        // A refused text leaves the caller's range as it was, also when its first moment could be
        // read.
        EXPECT_EQ(VYNconfig_range_date_time_cmp(&r, &sentinel), 0) << c.text;
        EXPECT_EQ(log.texts(), strings{c.line}) << c.text;
    }
    range_date_time r = sentinel;
    EXPECT_EQ(VYNconfig_range_date_time_parse(fits.c_str(), &r), 0);
    ASSERT_EQ(VYNconfig_range_date_time_parse("10:00:00 1 July 2026-04:14:07 19 January 2038", &r), 0);
    // Ranges hold their moments up to INT32_MAX, 04:14:07 local time on that day, although the
    // date functions above go beyond 2038.
    EXPECT_EQ(r.stop, INT32_MAX);
}

// Every date reader takes a day only when its month has it: the month's
// length with the leap-year rule, the century years included.
TEST_F(dates, every_reader_refuses_a_day_its_month_does_not_have)
{
    const struct {
        const char *day; // without the time of day
        const char *line; // null: possible
    } cases[] = {
        {"29 February 2024", nullptr},
        {"29 February 2000", nullptr},
        {"28 February 2025", nullptr},
        {"31 January 2026", nullptr},
        {"30 April 2026", nullptr},
        {"31 December 2026", nullptr},
        {"29 February 2025", "impossible date: February 2025 has 28 days, not 29"},
        {"29 February 1900", "impossible date: February 1900 has 28 days, not 29"},
        {"30 February 2024", "impossible date: February 2024 has 29 days, not 30"},
        {"31 February 2026", "impossible date: February 2026 has 28 days, not 31"},
        {"31 April 2026", "impossible date: April 2026 has 30 days, not 31"},
        {"31 June 2026", "impossible date: June 2026 has 30 days, not 31"},
        {"31 September 2026", "impossible date: September 2026 has 30 days, not 31"},
        {"31 November 2026", "impossible date: November 2026 has 30 days, not 31"},
    };
    const std::string good = "12:00:00 1 January 2026";
    for (const auto &c : cases) {
        const std::string text = std::string("13:45:00 ") + c.day;
        // Builds the line under the name of the public function called, since a range reports an
        // impossible day under its own name, not the single date reader's.
        const auto line = [](const char *func, const std::string &message) {
            return std::string("%VYN_CONFIG-E-ERR: <") + func + "> " + message;
        };
        log_capture log;
        struct tm d {};
        // A day no date has, so both outcomes show: a good text replaces it with its day, and a
        // refused one leaves 0, not the old value.
        d.tm_mday = 99;
        EXPECT_EQ(VYNconfig_date_time_parse(text.c_str(), &d), c.line ? -1 : 0) << text;
        EXPECT_EQ(log.texts(), c.line ? strings{line("VYNconfig_date_time_parse", c.line)} : strings{}) << text;
        EXPECT_EQ(d.tm_mday, c.line ? 0 : std::atoi(c.day)) << text;

        // As either moment of a range: the day's line is the root reason.
        for (const std::string &range : {good + "-" + text, text + "-" + good}) {
            log.clear();
            range_date_time r = sentinel;
            EXPECT_EQ(VYNconfig_range_date_time_parse(range.c_str(), &r), c.line ? -1 : 0) << range;
            if (c.line) {
                EXPECT_EQ(VYNconfig_range_date_time_cmp(&r, &sentinel), 0) << range;
                const char *func = "VYNconfig_range_date_time_parse";
                // The cause comes first and the refused range second. The extra parentheses keep
                // the commas in the braces from splitting the macro's arguments.
                EXPECT_EQ(log.texts(),
                          (strings{line(func, c.line), line(func, "invalid date-time range: '" + range + "'")}))
                    << range;
            } else {
                EXPECT_TRUE(log.texts().empty()) << range;
            }
        }
    }
    // A text cut before the year still reads, and allows 29 February (the
    // year is unknown), but not 30.
    log_capture log;
    struct tm d {};
    EXPECT_EQ(VYNconfig_date_time_parse("13:45:00 29 February", &d), 0);
    EXPECT_EQ(d.tm_mon, 1);
    // Zero here means the year was not read. Taken as 1900, which is no leap year, it would
    // wrongly refuse 29 February.
    EXPECT_EQ(d.tm_year, 0);
    EXPECT_EQ(VYNconfig_date_time_parse("13:45:00 30 February", &d), -1);
    EXPECT_EQ(log.texts(),
              strings{"%VYN_CONFIG-E-ERR: <VYNconfig_date_time_parse> impossible date: February has 29 days, not 30"});
}
