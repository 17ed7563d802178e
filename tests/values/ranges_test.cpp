// Unsigned ranges: text form, membership, overlap, byte order, and walking
// a list of them.
#include "capture.hpp"

#include <vynconfig/values.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// The first number is larger than the last. Parsing refuses reversed ranges, so no successful
// parse can leave this value behind.
constexpr uint32_range sentinel{0xa5a5a5a5, 0x5a5a5a5a};

bool same(const uint32_range &a, const uint32_range &b)
{
    return a.first == b.first && a.last == b.last;
}

std::string printed(const uint32_range &r)
{
    char text[VYN_UINT32_RANGE_STRLEN];
    // A failure is recorded without stopping the caller, so the helper can be used inside other
    // expectations.
    EXPECT_EQ(uint32_range_stringize(&r, text, sizeof text), 0);
    return text;
}

// Every range the iterator stands on, as its text.
strings walk(const char *list, int *begin_rc = nullptr, int *last_rc = nullptr)
{
    // The iterator takes a writable pointer, so it gets a copy that outlives the walk. Comparing
    // the copy with the list afterwards shows whether it was changed.
    std::string copy = list;
    // Left uninitialised on purpose: the begin call has to put it in a usable state even when it
    // fails, because the loop asks for the end straight away.
    uint32_range_iterator it;
    strings seen;
    int rc = VYNconfig_uint32_range_it_begin(&it, copy.data());
    if (begin_rc != nullptr)
        *begin_rc = rc;
    // rc keeps the result of the latest step: 0 on a range, 1 after the last one and -1 for a
    // piece that does not parse. If begin already fails, the loop is not entered and last_rc
    // equals begin_rc.
    for (; !VYNconfig_uint32_range_it_is_end(&it); rc = VYNconfig_uint32_range_it_next(&it)) {
        const uint32_range *r = VYNconfig_uint32_range_it_get(&it);
        // The iterator holds the current range as numbers and as text, and the two have to agree
        // at each stop.
        EXPECT_EQ(printed(*r), it.str);
        seen.push_back(it.str);
    }
    if (last_rc != nullptr)
        *last_rc = rc;
    EXPECT_EQ(copy, list) << "the list is never written";
    return seen;
}

} // namespace

TEST(uint32_range, reads_one_number_or_two_and_prints_them_back)
{
    // Numbers are decimal even with leading zeros, so "010" is ten and not eight. Equal ends print
    // as a single number, so "7-7" comes back as "7".
    const struct {
        const char *text;
        uint32_range want;
        const char *back;
    } cases[] = {
        {"5", {5, 5}, "5"},
        {"5-7", {5, 7}, "5-7"},
        {"7-7", {7, 7}, "7"},
        {"007-010", {7, 10}, "7-10"},
        {"1-4294967295", {1, 4294967295U}, "1-4294967295"},
        {"4294967295", {4294967295U, 4294967295U}, "4294967295"},
    };
    log_capture log;
    for (const auto &c : cases) {
        uint32_range r = sentinel;
        ASSERT_EQ(uint32_range_parse(c.text, &r), 0) << c.text;
        EXPECT_TRUE(same(r, c.want)) << c.text;
        EXPECT_EQ(printed(r), c.back);
        // Starts from the sentinel again, so equality below comes from parsing the printed text
        // and not from leftovers.
        uint32_range again = sentinel;
        EXPECT_EQ(uint32_range_parse(c.back, &again), 0);
        EXPECT_TRUE(same(again, r)) << c.back;
        EXPECT_STREQ(uint32_range_stringize_static(&r), c.back);
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST(uint32_range, refuses_zeros_reversed_ends_and_numbers_past_32_bits)
{
    // Zero is refused at either end before the order is looked at, so "3-0" gets the "can't parse"
    // line and not the one for reversed ends. "7-5" has two good numbers in the wrong order and
    // gets its own line. Signs, spaces, hex and lists are no part of a single range.
    const struct {
        const char *text;
        const char *line;
    } cases[] = {
        {"", "invalid range: "},
        {"0", "can't parse range: 0"},
        {"0-3", "can't parse range: 0-3"},
        {"3-0", "can't parse range: 3-0"},
        {"7-5", "invalid range"},
        {"4294967296", "can't parse range: 4294967296"},
        {"1-4294967296", "can't parse range: 1-4294967296"},
        {"-5", "can't parse range: -5"},
        {"5-", "can't parse range: 5-"},
        {"+5", "can't parse range: +5"},
        {" 5", "can't parse range:  5"},
        {"5 ", "can't parse range: 5 "},
        {"1-2-3", "can't parse range: 1-2-3"},
        {"0x10", "can't parse range: 0x10"},
        {"1,2", "can't parse range: 1,2"},
    };
    for (const auto &c : cases) {
        log_capture log;
        uint32_range r = sentinel;
        EXPECT_EQ(uint32_range_parse(c.text, &r), -1) << c.text;
        // The output keeps its old value when the text is refused.
        EXPECT_TRUE(same(r, sentinel)) << c.text;
        EXPECT_EQ(log.texts(), strings{std::string("%VYN_CONFIG-E-ERR: <uint32_range_parse> ") + c.line});
    }
}

TEST(uint32_range_stringize, a_text_that_does_not_fit_fails_and_leaves_it_empty)
{
    const uint32_range r{100, 2000};
    char text[VYN_UINT32_RANGE_STRLEN] = "keep";
    log_capture log;
    // "100-2000" has eight characters, so nine bytes are just enough for it and its terminator.
    EXPECT_EQ(uint32_range_stringize(&r, text, 9), 0);
    EXPECT_STREQ(text, "100-2000");
    EXPECT_EQ(uint32_range_stringize(&r, text, 8), -1);
    // The failed call clears the buffer, so the text of the earlier success does not remain in it.
    EXPECT_STREQ(text, "");
    EXPECT_EQ(log.texts(), strings{"%VYN_CONFIG-E-ERR: <uint32_range_stringize> cannot stringize range"});
    // Two different ten-digit numbers make the longest text, 10 + 1 + 10 = 21 characters, so this
    // shows that VYN_UINT32_RANGE_STRLEN leaves room for the terminator.
    const uint32_range widest{4294967294U, 4294967295U};
    EXPECT_EQ(uint32_range_stringize(&widest, text, sizeof text), 0);
    EXPECT_STREQ(text, "4294967294-4294967295");
}

TEST(uint32_range, membership_and_overlap_include_both_ends)
{
    const uint32_range r{5, 7};
    for (const uint32_t v : {0U, 4U, 8U, 4294967295U})
        EXPECT_EQ(uint32_range_value_in_range(&r, v), 0) << v;
    for (const uint32_t v : {5U, 6U, 7U})
        EXPECT_EQ(uint32_range_value_in_range(&r, v), 1) << v;

    // Touching is not overlapping: 1-4 and 8-9 lie right beside 5-7 and share no number with it,
    // while 1-5 and 7-9 share one end. Ranges inside and around it count as well.
    const struct {
        uint32_range other;
        int want;
    } cases[] = {{{1, 4}, 0}, {{1, 5}, 1}, {{6, 6}, 1}, {{7, 9}, 1}, {{8, 9}, 0}, {{1, 100}, 1}};
    for (const auto &c : cases) {
        EXPECT_EQ(uint32_range_overlap(&r, &c.other), c.want) << c.other.first << "-" << c.other.last;
        // The answer must not depend on which range comes first.
        EXPECT_EQ(uint32_range_overlap(&c.other, &r), c.want) << c.other.first << "-" << c.other.last;
    }
}

TEST(uint32_range_bswap, turns_both_numbers_around_and_back)
{
    // Each byte is different, so a wrong place would show. The numbers are turned one by one, and
    // first and last do not change places.
    uint32_range r{0x01020304, 0xa0b0c0d0};
    ASSERT_EQ(uint32_range_bswap(&r), 0);
    EXPECT_TRUE(same(r, {0x04030201, 0xd0c0b0a0}));
    ASSERT_EQ(uint32_range_bswap(&r), 0);
    EXPECT_TRUE(same(r, {0x01020304, 0xa0b0c0d0}));
}

TEST(uint32_range_iterator, walks_a_list_range_by_range)
{
    log_capture log;
    int begin_rc = 0, last_rc = 0;
    EXPECT_EQ(walk("1-4,7,10-12,4294967295", &begin_rc, &last_rc), (strings{"1-4", "7", "10-12", "4294967295"}));
    EXPECT_EQ(begin_rc, 0);
    // 1 marks the normal end of a list, as opposed to -1 for a piece that could not be read.
    EXPECT_EQ(last_rc, 1);
    EXPECT_EQ(walk("9"), strings{"9"});
    EXPECT_TRUE(log.texts().empty());

    // An empty list is already at its end and writes no error, though an empty text given to
    // uint32_range_parse is refused.
    EXPECT_EQ(walk("", &begin_rc), strings{});
    EXPECT_EQ(begin_rc, 1);
    uint32_range_iterator it;
    // A null list counts as an empty one, and stepping on from the end stays at the end.
    EXPECT_EQ(VYNconfig_uint32_range_it_begin(&it, nullptr), 1);
    EXPECT_EQ(VYNconfig_uint32_range_it_is_end(&it), 1);
    EXPECT_EQ(VYNconfig_uint32_range_it_next(&it), 1);
    EXPECT_TRUE(log.texts().empty());
}

TEST(uint32_range_iterator, a_piece_that_does_not_parse_ends_the_walk)
{
    // Ranges before the bad piece have been handed out by the time the walk stops, so a caller has
    // to look at the last result to know whether the list was complete. Two commas in a row or one
    // at the end leave an empty piece, which fails like an empty range.
    const struct {
        const char *list;
        strings seen;
        int begin_rc, last_rc;
        const char *line;
    } cases[] = {
        {"1-3,5-4,9", {"1-3"}, 0, -1, "invalid range"},
        {"1,,2", {"1"}, 0, -1, "invalid range: "},
        {"1,2,", {"1", "2"}, 0, -1, "invalid range: "},
        {"0,1", {}, -1, -1, "can't parse range: 0"},
        {"x", {}, -1, -1, "can't parse range: x"},
    };
    for (const auto &c : cases) {
        log_capture log;
        int begin_rc = 0, last_rc = 0;
        EXPECT_EQ(walk(c.list, &begin_rc, &last_rc), c.seen) << c.list;
        EXPECT_EQ(begin_rc, c.begin_rc) << c.list;
        EXPECT_EQ(last_rc, c.last_rc) << c.list;
        // One line for each walk: it stops at the first bad piece, so the 9 in the first row is
        // not reached.
        EXPECT_EQ(log.texts(), strings{std::string("%VYN_CONFIG-E-ERR: <uint32_range_parse> ") + c.line}) << c.list;
    }
}

TEST(uint32_range_iterator, an_ended_iterator_gives_no_range)
{
    log_capture log;
    uint32_range_iterator it;
    // An array rather than a literal, since begin takes a pointer to writable text.
    char list[] = "3";
    ASSERT_EQ(VYNconfig_uint32_range_it_begin(&it, list), 0);
    EXPECT_EQ(VYNconfig_uint32_range_it_next(&it), 1);
    // Once the end is reached there is no range to return. A caller has to test for the end before
    // asking, or it gets null and an error line.
    EXPECT_EQ(VYNconfig_uint32_range_it_get(&it), nullptr);
    EXPECT_EQ(log.texts(), strings{"<vyn_test(4242):VYNconfig_uint32_range_it_get:N> IS_NE check failed: it->is_valid (0 != 1) !!!"});
}

TEST(uint32_range, null_arguments_are_refused)
{
    log_capture log;
    uint32_range r{1, 1};
    char text[8];
    EXPECT_EQ(uint32_range_parse(nullptr, &r), -1);
    EXPECT_EQ(uint32_range_parse("1", nullptr), -1);
    EXPECT_EQ(uint32_range_stringize(nullptr, text, sizeof text), -1);
    EXPECT_EQ(uint32_range_stringize(&r, nullptr, 8), -1);
    EXPECT_EQ(uint32_range_stringize_static(nullptr), nullptr);
    // Yes-or-no functions have no error value, so null gives "no" here and for the overlap.
    EXPECT_EQ(uint32_range_value_in_range(nullptr, 1), 0);
    EXPECT_EQ(uint32_range_overlap(&r, nullptr), 0);
    EXPECT_EQ(uint32_range_bswap(nullptr), -1);
    EXPECT_EQ(VYNconfig_uint32_range_it_begin(nullptr, text), -1);
    EXPECT_EQ(VYNconfig_uint32_range_it_next(nullptr), -1);
    // A null iterator counts as ended, so a loop that tests for the end stops at once.
    EXPECT_EQ(VYNconfig_uint32_range_it_is_end(nullptr), 1);
    // Eleven calls and ten lines, so at least one of the refusals is silent.
    EXPECT_EQ(log.texts().size(), 10U);
}
