// Times of day, bandwidths and counter actions: text forms, order, validity.
#include "capture.hpp"

#include <vynconfig/values.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

std::string time_text(const time_of_day &t)
{
    // The text comes from malloc and has to be released with free. The returned string is a copy,
    // and a null result, which means failure, becomes "(null)" so that it can be compared like any
    // other text.
    std::unique_ptr<char, decltype(&std::free)> text(VYNconfig_time_stringize(&t), &std::free);
    return text != nullptr ? std::string(text.get()) : std::string("(null)");
}

std::string bandwidth_text(const bandwidth &b)
{
    char text[VYN_BANDWIDTH_STRLEN];
    // "(failed)" is no possible bandwidth text, so a failure cannot pass for a result.
    return VYNconfig_bandwidth_stringize(&b, text, sizeof text) == 0 ? std::string(text) : std::string("(failed)");
}

std::string action_text(const action_int &ai)
{
    char text[VYN_ACTION_INT_STRLEN];
    // The buffer and its size come first here and the record last, the reverse of the bandwidth
    // call.
    return VYNconfig_action_int_stringize(text, sizeof text, &ai) == 0 ? std::string(text) : std::string("(failed)");
}

} // namespace

TEST(time_of_day, reads_hour_and_minute_and_prints_them_with_leading_zeros)
{
    // Parsing and validity are separate: "25:61" is read and printed, and the check refuses it
    // afterwards. In the valid column 0 means valid and -1 not, unlike the bandwidth and action
    // checks, which return 1 for valid.
    const struct {
        const char *text;
        time_of_day want;
        const char *back;
        int valid;
    } cases[] = {
        {"9:5", {9, 5}, "09:05", 0},   {"09:05", {9, 5}, "09:05", 0}, {"0:0", {0, 0}, "00:00", 0},
        {"23:59", {23, 59}, "23:59", 0}, {"25:61", {25, 61}, "25:61", -1}, {"24:00", {24, 0}, "24:00", -1},
    };
    for (const auto &c : cases) {
        log_capture log;
        // Starts at 1:1, so that the row "0:0" shows both zeros being written.
        time_of_day t{1, 1};
        ASSERT_EQ(VYNconfig_time_parse(c.text, &t), 0) << c.text;
        EXPECT_EQ(t.hour, c.want.hour) << c.text;
        EXPECT_EQ(t.minute, c.want.minute) << c.text;
        EXPECT_EQ(time_text(t), c.back);
        time_of_day again{};
        // The printed form must read back to the same time, even one that is out of range.
        ASSERT_EQ(VYNconfig_time_parse(c.back, &again), 0);
        EXPECT_EQ(VYNconfig_time_cmp(&again, &t), 0);
        EXPECT_EQ(VYNconfig_init_time_is_valid(&t), c.valid) << c.text;
        // A valid time writes nothing, and an invalid one writes a single debug line.
        EXPECT_EQ(log.texts(), c.valid == 0 ? strings{}
                                            : strings{"%VYN_CONFIG-D-DBG: <VYNconfig_init_time_is_valid> "
                                                      "invalid value of time"});
    }
}

TEST(time_of_day, refuses_texts_that_are_not_two_byte_numbers)
{
    // Each number has to fit one byte, so 256 is refused here while 25 and 61 are left to the
    // validity check. Signs, inner spaces, a missing half and a third number are refused as well.
    for (const char *text : {"", "12", "12:", ":30", "12:30:00", "256:00", "12:256", "-1:30", "12 :30", "a:b"}) {
        log_capture log;
        // Neither zero nor a value from the texts, so a refused text that still changed the record
        // would show.
        time_of_day t{7, 7};
        EXPECT_EQ(VYNconfig_time_parse(text, &t), -1) << text;
        EXPECT_EQ(t.hour, 7);
        EXPECT_EQ(log.texts(), strings{std::string("%VYN_CONFIG-D-DBG: <VYNconfig_time_parse> invalid format of time(") +
                                       text + ")"});
    }
}

TEST(time_of_day, starts_at_24_60_and_orders_by_hour_then_minute)
{
    time_of_day t{};
    // The starting value is outside the valid range, since hour 24 is refused, so a time that was
    // not set cannot be taken for midnight.
    ASSERT_EQ(VYNconfig_time_init(&t), 0);
    EXPECT_EQ(t.hour, 24);
    EXPECT_EQ(t.minute, 60);
    // The first pair has the larger minute but the smaller hour, which shows that the hour decides
    // and the minute counts only between equal hours.
    const time_of_day a{9, 59}, b{10, 0}, c{10, 1};
    EXPECT_EQ(VYNconfig_time_cmp(&a, &b), -1);
    EXPECT_EQ(VYNconfig_time_cmp(&c, &b), 1);
    EXPECT_EQ(VYNconfig_time_cmp(&b, &b), 0);

    log_capture log;
    // A three-digit hour would print as "100:05", one character more than the usual five. The call
    // fails and returns null instead of cutting the text.
    const time_of_day wide{100, 5};
    EXPECT_EQ(time_text(wide), "(null)");
    EXPECT_EQ(log.texts(), strings{"%VYN_CONFIG-E-ERR: <VYNconfig_time_stringize> time string was overflowed"});
}

TEST(bandwidth, reads_a_number_and_its_unit_letter)
{
    // The kilo column is the size in units of K: 10M is 10 * 1000 and 1G is 1000 * 1000. The
    // factors are decimal, not 1024. The last row is the largest 32-bit value in the largest unit,
    // and its size needs a 64-bit result.
    const struct {
        const char *text;
        bandwidth want;
        uint64_t kilo;
    } cases[] = {
        {"10M", {10, BANDWIDTH_UNIT_M}, 10000},
        {"1000K", {1000, BANDWIDTH_UNIT_K}, 1000},
        {"1G", {1, BANDWIDTH_UNIT_G}, 1000000},
        {"0K", {0, BANDWIDTH_UNIT_K}, 0},
        {"4294967295G", {4294967295U, BANDWIDTH_UNIT_G}, 4294967295000000ULL},
    };
    log_capture log;
    for (const auto &c : cases) {
        bandwidth b{7, 7};
        ASSERT_EQ(VYNconfig_bandwidth_parse(c.text, &b), 0) << c.text;
        EXPECT_EQ(b.value, c.want.value);
        EXPECT_EQ(b.unit, c.want.unit);
        EXPECT_EQ(VYNconfig_bandwidth_to_int(&b), c.kilo) << c.text;
        EXPECT_EQ(bandwidth_text(b), c.text);
        // Zero can be read, converted and printed, yet it is not a valid bandwidth.
        EXPECT_EQ(VYNconfig_bandwidth_is_valid(&b), c.want.value != 0 ? 1 : 0);
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST(bandwidth, refuses_other_letters_and_malformed_texts)
{
    // There are two kinds of refusal. A number followed by one wrong letter names the letter, and
    // lower case counts as wrong. Texts of another shape are quoted whole, as is 4294967296, which
    // is one past the 32-bit limit.
    const struct {
        const char *text;
        const char *line;
    } cases[] = {
        {"10T", "invalid multiplier(T)"},
        {"10k", "invalid multiplier(k)"},
        {"10", "invalid format of bandwidth(10)"},
        {"M", "invalid format of bandwidth(M)"},
        {"10MB", "invalid format of bandwidth(10MB)"},
        {"10 M", "invalid format of bandwidth(10 M)"},
        {"-1M", "invalid format of bandwidth(-1M)"},
        {"4294967296K", "invalid format of bandwidth(4294967296K)"},
        {"", "invalid format of bandwidth()"},
    };
    for (const auto &c : cases) {
        log_capture log;
        bandwidth b{7, 7};
        EXPECT_EQ(VYNconfig_bandwidth_parse(c.text, &b), -1) << c.text;
        // The value from before the call survives a refused text.
        EXPECT_EQ(b.value, 7U);
        EXPECT_EQ(log.texts(), strings{std::string("%VYN_CONFIG-D-DBG: <VYNconfig_bandwidth_parse> ") + c.line});
    }
}

TEST(bandwidth, compares_by_size_and_an_invalid_unit_counts_as_nothing)
{
    bandwidth k{}, m{}, g{}, bad{};
    VYNconfig_bandwidth_init(&k, 1000, BANDWIDTH_UNIT_K);
    VYNconfig_bandwidth_init(&m, 1, BANDWIDTH_UNIT_M);
    VYNconfig_bandwidth_init(&g, 1, BANDWIDTH_UNIT_G);
    VYNconfig_bandwidth_init(&bad, 5, BANDWIDTH_UNIT_INVALID);
    // Compared by converted size: 1000K and 1M both come to 1000, so they are equal although value
    // and unit differ.
    EXPECT_EQ(VYNconfig_bandwidth_cmp(&k, &m), 0);
    EXPECT_EQ(VYNconfig_bandwidth_cmp(&g, &m), 1);
    // An invalid unit converts to 0 whatever its value, so 5 of it is still less than 1000K.
    EXPECT_EQ(VYNconfig_bandwidth_cmp(&bad, &k), -1);
    EXPECT_EQ(VYNconfig_bandwidth_to_int(&bad), 0U);
    EXPECT_EQ(VYNconfig_bandwidth_is_valid(&bad), 0);
    // A unit outside the known ones is treated like the invalid one and has no text form.
    bad.unit = 9;
    EXPECT_EQ(VYNconfig_bandwidth_is_valid(&bad), 0);
    EXPECT_EQ(bandwidth_text(bad), "(failed)");

    // Captured from here on, so that lines from the calls above do not enter the comparison.
    log_capture log;
    // Too small on purpose: "1000K" needs six bytes with its terminator.
    char text[3];
    EXPECT_EQ(VYNconfig_bandwidth_stringize(&k, text, sizeof text), -1);
    EXPECT_EQ(log.texts(), strings{"<VYNconfig_snprintf> buffer overflow"});
    log.clear();
    // The result for a null argument is the same -1 as for a smaller bandwidth, so the log line is
    // what tells them apart.
    EXPECT_EQ(VYNconfig_bandwidth_cmp(nullptr, &k), -1);
    EXPECT_EQ(log.texts(), strings{"<vyn_test(4242):VYNconfig_bandwidth_cmp:N> PTR_IS_NULL: left"});
}

TEST(action_int, words_and_signs_cover_every_action)
{
    const struct {
        const char *word;
        uint32_t action;
        const char *sign;
    } rows[] = {{"set", 0, ""}, {"increment", 1, "+"}, {"decrement", 2, "-"}};
    for (const auto &r : rows) {
        EXPECT_EQ(VYNconfig_action_parse(r.word), r.action);
        EXPECT_STREQ(VYNconfig_action_stringize(r.action), r.word);
        EXPECT_STREQ(VYNconfig_action_int_convert(r.action), r.sign);
    }
    // Words are case-sensitive. Whatever is not one of the three, null included, becomes 3, the
    // invalid action.
    EXPECT_EQ(VYNconfig_action_parse("Set"), 3U);
    EXPECT_EQ(VYNconfig_action_parse(nullptr), 3U);
    EXPECT_STREQ(VYNconfig_action_stringize(3), "invalid");
    EXPECT_STREQ(VYNconfig_action_stringize(77), "invalid");
    // The sign is empty for an invalid action as well as for "set", so it cannot be used to
    // recognise a bad action.
    EXPECT_STREQ(VYNconfig_action_int_convert(3), "");
}

TEST(action_int, reads_a_word_and_a_64_bit_amount)
{
    // White space around and between the two parts is allowed. An unknown word, however long, does
    // not fail the parse: it gives action 3, and the validity check refuses it later. A decrement
    // by zero or by a negative amount is read but is not valid.
    const struct {
        const char *text;
        uint32_t action;
        int64_t amount;
        const char *back;
        int valid;
    } cases[] = {
        {"increment 5", 1, 5, "increment 5", 1},
        {"  set\t 42 ", 0, 42, "set 42", 1},
        {"decrement -9223372036854775808", 2, INT64_MIN, "decrement -9223372036854775808", 0},
        {"set 9223372036854775807", 0, INT64_MAX, "set 9223372036854775807", 1},
        {"decrement 0", 2, 0, "decrement 0", 0},
        {"bump 5", 3, 5, "invalid 5", 0},
        {"averyveryveryverylongwordthatisnoaction 5", 3, 5, "invalid 5", 0},
    };
    log_capture log;
    for (const auto &c : cases) {
        action_int ai{};
        ASSERT_EQ(VYNconfig_action_int_parse(c.text, &ai), 0) << c.text;
        EXPECT_EQ(action_int_get_action(&ai), c.action) << c.text;
        EXPECT_EQ(action_int_get_amount(&ai), c.amount) << c.text;
        EXPECT_EQ(action_text(ai), c.back);
        EXPECT_EQ(VYNconfig_action_int_is_valid(&ai), c.valid) << c.text;
        action_int again{};
        // This also holds for the "invalid 5" rows: "invalid" is itself no action word, so it
        // reads back as action 3.
        ASSERT_EQ(VYNconfig_action_int_parse(c.back, &again), 0);
        EXPECT_EQ(VYNconfig_action_int_cmp(&again, &ai), 0) << c.back;
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST(action_int, is_stored_most_significant_byte_first)
{
    action_int ai{};
    ASSERT_EQ(VYNconfig_action_int_init(&ai, 0x0102030405060708LL, ACTION_INT_DECREMENT), 0);
    // Eight bytes of amount, then four of action, each with the high byte first. The bytes are the
    // same on every host, so the values have to be read through the getters rather than straight
    // from the record.
    const unsigned char want[12] = {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 2};
    EXPECT_EQ(std::memcmp(&ai, want, sizeof want), 0);
}

TEST(action_int, refuses_texts_without_a_whole_amount)
{
    // The amount must be present, have nothing after it and fit 64 signed bits:
    // 9223372036854775808 is one too large. A plus sign is refused, though a minus sign is read
    // elsewhere. A number without a word is refused too.
    for (const char *text : {"", "increment", "increment ", "increment 5x", "increment 9223372036854775808",
                             "increment +5", "5"}) {
        log_capture log;
        action_int ai{};
        // Gives the record a known amount, which the refused text must leave alone.
        VYNconfig_action_int_init(&ai, 9, 1);
        EXPECT_EQ(VYNconfig_action_int_parse(text, &ai), -1) << text;
        EXPECT_EQ(action_int_get_amount(&ai), 9);
        EXPECT_EQ(log.texts(), strings{std::string("%VYN_CONFIG-D-DBG: <VYNconfig_action_int_parse> invalid format "
                                                   "of action int(") +
                                       text + ")"});
    }
}

TEST(action_int, orders_by_amount_and_unequal_actions_sort_low)
{
    action_int a{}, b{}, c{};
    VYNconfig_action_int_init(&a, 5, ACTION_INT_SET);
    VYNconfig_action_int_init(&b, 5, ACTION_INT_INCREMENT);
    VYNconfig_action_int_init(&c, 6, ACTION_INT_SET);
    EXPECT_EQ(VYNconfig_action_int_cmp(&a, &a), 0);
    // With equal amounts and different actions the result is -1 in both directions. It then says
    // that the two differ and not which comes first, so this comparison is no sort order for mixed
    // actions.
    EXPECT_EQ(VYNconfig_action_int_cmp(&a, &b), -1);
    EXPECT_EQ(VYNconfig_action_int_cmp(&b, &a), -1);
    EXPECT_EQ(VYNconfig_action_int_cmp(&c, &a), 1);
    EXPECT_EQ(VYNconfig_action_int_cmp(&a, &c), -1);
    action_int neg{};
    // The amount is compared as a signed number. Comparing the stored bytes instead would put -1,
    // which begins with 0xff, above 5.
    VYNconfig_action_int_init(&neg, -1, ACTION_INT_SET);
    EXPECT_EQ(VYNconfig_action_int_cmp(&a, &neg), 1);
}
