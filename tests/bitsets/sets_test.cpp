// The set types: VLAN, E1 timeslot, protocol-forward and alarm sets, their
// text forms, JSON forms and predicates.
#include "capture.hpp"

#include <vynconfig/bitsets.h>

#include "alarm.h"

#include <cJSON.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// Runs the exported set functions on tables of inputs and checks their results, the bits they
// leave and the log lines they write. The helpers build sets from bit numbers, print them, compare
// them by width and bytes, and spell the expected lines in the two shapes the library logs: check
// lines and error lines. Round trips write a set to text or JSON and read it into a set that
// starts with another width or stray bits, so a reader that keeps old content fails. A log_capture
// is declared ahead of the calls whose lines it is to hold.
std::string check_line(const char *func, const std::string &tail)
{
    return std::string("<vyn_test(4242):") + func + ":N> " + tail;
}

std::string error_line(const char *func, const std::string &text)
{
    return std::string("%VYN_CONFIG-E-ERR: <") + func + "> " + text;
}

// Deleting the root frees the whole tree, also when a failed ASSERT leaves the test early.
struct json_deleter {
    void operator()(cJSON *j) const { cJSON_Delete(j); }
};
using json = std::unique_ptr<cJSON, json_deleter>;

std::string json_text(const cJSON *parent, const char *name)
{
    const char *s = cJSON_GetStringValue(cJSON_GetObjectItem(parent, name));
    // A missing or non-string member becomes a visible word, since building a std::string from a
    // null pointer is undefined.
    return s == nullptr ? "<none>" : s;
}

// A set of the given width holding the given bits (the rest clear).
template <class Set>
Set make(std::uint16_t cnt, const std::vector<int> &bits)
{
    Set s;
    std::memset(&s, 0, sizeof s);
    // The width must be in place before the loop, because setting a bit checks its number against
    // cnt.
    s.field.cnt = cnt;
    // EXPECT is used since the ASSERT macros return without a value, which does not compile in a
    // function that returns a set.
    for (int b : bits)
        EXPECT_EQ(VYNconfig_bf_base_set_bit(&s.base, b), 0) << b;
    return s;
}

template <class Set>
bool same(const Set &a, const Set &b)
{
    // The whole byte array is compared, so a stray bit beyond cnt also makes two sets differ.
    return a.field.cnt == b.field.cnt && std::memcmp(a.field.bytes, b.field.bytes, sizeof a.field.bytes) == 0;
}

// Sets for the round trips of a width: empty, full, the first and the last
// bit alone, and random ones, from bits the text form can hold (from bit
// first on).
std::vector<std::vector<int>> sample_sets(int width, int first = 0)
{
    std::vector<std::vector<int>> sets{{}, {first}, {width - 1}, {first, width - 1}};
    std::vector<int> all;
    for (int b = first; b < width; ++b)
        all.push_back(b);
    sets.push_back(all);
    // The seed is fixed, so a failing set comes back on the next run.
    std::mt19937 rng(1234);
    // The densities are percentages: 2 gives mostly lone bits, 50 gives many short runs. Eight
    // sets of each, with the five fixed ones, make 29.
    for (int density : {2, 5, 50}) {
        for (int n = 0; n < 8; ++n) {
            std::vector<int> bits;
            for (int b = first; b < width; ++b)
                if (rng() % 100 < static_cast<unsigned>(density))
                    bits.push_back(b);
            sets.push_back(bits);
        }
    }
    return sets;
}

std::string vlan_text(const bf_vlans &v, char separator = '\0')
{
    // The buffer starts full of 'x', so a text written without its NUL cannot pass by luck.
    std::vector<char> text(16384, 'x');
    EXPECT_EQ(VYNconfig_bf_vlan_stringize(&v.base, text.data(), text.size(), separator), 1);
    return text.data();
}

} // namespace

// ---- VLAN sets --------------------------------------------------------------

TEST(bf_vlan, stringize_prints_ascending_runs)
{
    // VLAN n is bit n-1, so 8-9 and 16-17 are runs that cross a byte boundary (bits 7 and 8, 15
    // and 16). The last column is the same list with a space given as separator.
    const struct {
        std::vector<int> vids;
        const char *plain, *spaced;
    } cases[] = {
        {{1, 2, 3, 5}, "1-3,5", "1-3, 5"},
        {{}, "", ""},
        {{1}, "1", "1"},
        {{4094}, "4094", "4094"},
        {{1, 2}, "1-2", "1-2"},
        {{8, 9, 16, 17, 4093, 4094}, "8-9,16-17,4093-4094", "8-9, 16-17, 4093-4094"},
        {{100, 300, 301, 302, 2000}, "100,300-302,2000", "100, 300-302, 2000"},
    };
    log_capture log;
    for (const auto &c : cases) {
        bf_vlans v = make<bf_vlans>(VYN_BF_VLAN_CNT, {});
        for (int vid : c.vids)
            ASSERT_EQ(VYNconfig_bf_vlan_set_VID(&v.base, vid), 0);
        EXPECT_EQ(vlan_text(v), c.plain);
        EXPECT_EQ(vlan_text(v, ' '), c.spaced);
    }
    bf_vlans all = make<bf_vlans>(VYN_BF_VLAN_CNT, {});
    VYNconfig_bf_base_set_all(&all.base); // spare high bits set too: not printed
    EXPECT_EQ(vlan_text(all), "1-4094");
    EXPECT_TRUE(log.texts().empty());
}

TEST(bf_vlan, stringize_refuses_a_buffer_too_small_and_leaves_it_empty)
{
    bf_vlans v = make<bf_vlans>(VYN_BF_VLAN_CNT, {0, 1, 2, 4});
    char text[8];
    log_capture log;
    // "1-3,5" is five characters, so 6 bytes hold it exactly with its NUL and the 5 bytes tried
    // next are one short.
    EXPECT_EQ(VYNconfig_bf_vlan_stringize(&v.base, text, 6, '\0'), 1);
    EXPECT_STREQ(text, "1-3,5");
    // Refilled so that the empty text checked below must come from the refusing call itself.
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(VYNconfig_bf_vlan_stringize(&v.base, text, 5, '\0'), -1);
    EXPECT_STREQ(text, "");
    // This line comes without the "%VYN_CONFIG-E-ERR: " prefix that error_line puts in front, so
    // it is spelled out.
    EXPECT_EQ(log.texts(), strings{"<VYNconfig_bf_vlan_stringize> buffer overflow"});
}

TEST(bf_vlan, text_and_json_round_trips)
{
    log_capture log;
    for (const auto &bits : sample_sets(VYN_BF_VLAN_CNT)) {
        const bf_vlans v = make<bf_vlans>(VYN_BF_VLAN_CNT, bits);
        const std::string text = vlan_text(v);

        // The bare keyword of the empty set is no VLAN name; JSON reads it.
        if (!bits.empty()) {
            // Width 7 is wrong on purpose: same compares cnt, so the reader has to restore the
            // full width.
            bf_vlans back = make<bf_vlans>(7, {});
            ASSERT_EQ(VYNconfig_bf_vlans_parse_refattr(("vlan " + text).c_str(), &back.base), 0) << text;
            EXPECT_TRUE(same(back, v)) << text;
        }

        json parent(cJSON_CreateObject());
        ASSERT_EQ(VYNconfig_bf_vlans_serialize(parent.get(), "vlans", &v.base), 0);
        // The stored text keeps its keyword even for the empty set, which is stored as "vlan "
        // with nothing behind it.
        EXPECT_EQ(json_text(parent.get(), "vlans"), "vlan " + text);
        // Starts one bit wide with that bit set, so an old width or an old bit that survives the
        // reading shows up.
        bf_vlans read = make<bf_vlans>(1, {0});
        ASSERT_EQ(VYNconfig_bf_vlans_deserialize(parent.get(), "vlans", &read.base), 0) << text;
        EXPECT_TRUE(same(read, v)) << text;
    }
    // The widest texts: every other VLAN, and runs of two one apart.
    std::vector<int> odd, pairs;
    for (int b = 0; b < VYN_BF_VLAN_CNT; b += 2)
        odd.push_back(b);
    // Runs of two make the longer text: with 4094 VLANs, "1-2,4-5,7-8" and so on comes to about
    // 12,900 characters, against about 9,700 for every other VLAN.
    for (int b = 0; b + 1 < VYN_BF_VLAN_CNT; b += 3)
        pairs.insert(pairs.end(), {b, b + 1});
    for (const auto &bits : {odd, pairs}) {
        const bf_vlans v = make<bf_vlans>(VYN_BF_VLAN_CNT, bits);
        json parent(cJSON_CreateObject());
        ASSERT_EQ(VYNconfig_bf_vlans_serialize(parent.get(), "vlans", &v.base), 0);
        bf_vlans read = make<bf_vlans>(VYN_BF_VLAN_CNT, {});
        ASSERT_EQ(VYNconfig_bf_vlans_deserialize(parent.get(), "vlans", &read.base), 0);
        EXPECT_TRUE(same(read, v));
        EXPECT_EQ(VYNconfig_bf_vlan_count(&read.base), static_cast<int>(bits.size()));
    }
    EXPECT_TRUE(log.texts().empty());
}

// The lines of a piece the range iterator cannot read: its own two, then
// the parser's for the step (begin or next) that met it.
strings bad_piece(const char *why, const char *step)
{
    const std::string it_func = std::string("VYNconfig_iface_it_") + step;
    return {error_line("parse_ifaces_range", why), error_line(it_func.c_str(), "parse_ifaces_range failed"),
            error_line("VYNconfig_bf_vlan_parse", it_func + " failed")};
}

TEST(bf_vlan, parse_reads_vlan_interface_ranges)
{
    const strings unreadable_first = bad_piece("VYNconfig_iface_parse_desc_try failed", "begin");
    const strings unreadable_next = bad_piece("VYNconfig_iface_parse_desc_try failed", "next");
    // A bad first piece is met by begin, a later one by next, which decides the names in the
    // expected lines. A bare number takes its word from a piece before it: "vlan 1-3, 5" reads,
    // "5" alone does not. Empty pieces between good ones are skipped. The set column is checked
    // for refused texts too.
    const struct {
        const char *text;
        int result;
        const char *set; // printed afterwards
        strings lines;
    } cases[] = {
        {"vlan 1-5,7", 1, "1-5,7", {}},
        {"vlan 10-12", 1, "10-12", {}},
        {"vlan10,vlan 12-13,20", 1, "10,12-13,20", {}},
        {"vlan 4094", 1, "4094", {}},
        {"vlan 1-4094", 1, "1-4094", {}},
        {"vlan 5,5,4-6", 1, "4-6", {}},
        {"vlan 3,,9,", 1, "3,9", {}},
        {"vlan 1-3, 5", 1, "1-3,5", {}},
        {"vlan all", 1, "1-4094", {}},
        {"vlan local", 1, "1-4094", {}},
        {"vlan 7, vlan all", 1, "1-4094", {}},
        // runs set at once, over byte ends and again over ids already set
        {"vlan 8-9,16-17,1-1", 1, "1,8-9,16-17", {}},
        {"vlan 9-16,4089-4094", 1, "9-16,4089-4094", {}},
        {"vlan 1,1-4094,1-4094,2-4093", 1, "1-4094", {}},
        {"", 1, "", {}},
        {" \t ", 1, "", {}},
        // Pieces that name nothing are no set, unlike the blank text.
        {",,", -1, "", {error_line("VYNconfig_bf_vlan_parse", "VYNconfig_iface_it_begin failed")}},
        // ids beyond 1-4094 are refused by the range walk
        {"vlan 0", -1, "", bad_piece("invalid interface 'vlan 0'", "begin")},
        {"vlan 4095", -1, "", bad_piece("invalid interface 'vlan 4095'", "begin")},
        {"vlan 0-2", -1, "", bad_piece("invalid range start 'vlan 0'", "begin")},
        {"vlan 65536", -1, "", unreadable_first},
        {"vlan", -1, "", unreadable_first},
        {"vlan 1 2", -1, "", unreadable_first},
        {"5", -1, "", bad_piece("VYNconfig_iface_desc_str_parse_num failed", "begin")},
        {"gi1/0/1", -1, "", {error_line("VYNconfig_bf_vlan_parse", "not a vlan interface 'gigabitethernet 1/0/1'")}},
        // A bad piece after good ones: the bits read so far stay set.
        {"vlan 2-3,7-4", -1, "2-3", bad_piece("invalid range end '4'", "next")},
        {"vlan 2,9-4095", -1, "2", bad_piece("invalid range end '4095'", "next")},
        {"vlan 2,x", -1, "2", unreadable_next},
        {"vlan 2,+3", -1, "2", unreadable_next},
        {"vlan 2,loopback 1", -1, "2", {error_line("VYNconfig_bf_vlan_parse", "not a vlan interface 'loopback 1'")}},
    };
    for (const auto &c : cases) {
        log_capture log;
        bf_vlans v = make<bf_vlans>(VYN_BF_VLAN_CNT, {});
        EXPECT_EQ(VYNconfig_bf_vlan_parse(&v.base, c.text), c.result) << '"' << c.text << '"';
        EXPECT_EQ(log.texts(), c.lines) << '"' << c.text << '"';
        EXPECT_EQ(vlan_text(v), c.set) << '"' << c.text << '"';
    }
}

// The plain form that the library prints ("vlan 1-3,5") is read straight
// into the bits; the same list with the word before every piece
// ("vlan 1-3,vlan 5") goes through the range iterator. Both must name the
// same set, with no line, for lists of every shape.
TEST(bf_vlan, the_plain_form_and_the_range_walk_read_the_same_sets)
{
    std::mt19937 random{11};
    for (int round = 0; round < 300; ++round) {
        std::string plain = "vlan ", spelled;
        const int pieces = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < pieces; ++i) {
            // Every third round draws its first ids from 1 to 20, so that pieces overlap and
            // repeat; the others spread over the full range.
            const unsigned first = 1 + static_cast<unsigned>(random() % (round % 3 == 0 ? 20 : 4094));
            // About a third of the pieces are a single id. The rest run up to 299 further, cut at
            // the last VLAN: 4000 plus 250 becomes 4094.
            const unsigned last = random() % 3 == 0 ? first : std::min<unsigned>(4094u, first + static_cast<unsigned>(random() % 300));
            // A single id is written sometimes as "7" and sometimes as "7-7", so that both
            // spellings are read.
            const std::string piece = first == last && random() % 2 ? std::to_string(first)
                                                                    : std::to_string(first) + "-" + std::to_string(last);
            plain += (i ? "," : "") + piece;
            spelled += (i ? ",vlan " : "vlan ") + piece;
        }
        log_capture log;
        bf_vlans a = make<bf_vlans>(VYN_BF_VLAN_CNT, {}), b = make<bf_vlans>(VYN_BF_VLAN_CNT, {});
        ASSERT_EQ(VYNconfig_bf_vlan_parse(&a.base, plain.c_str()), 1) << plain;
        ASSERT_EQ(VYNconfig_bf_vlan_parse(&b.base, spelled.c_str()), 1) << spelled;
        ASSERT_EQ(vlan_text(a), vlan_text(b)) << plain;
        ASSERT_EQ(log.texts(), strings{}) << plain;
    }
}

// A field narrower than the ids it is given is filled id by id up to its
// end, as before runs were set at once.
TEST(bf_vlan, parse_into_a_narrow_field_stops_at_its_end)
{
    log_capture log;
    bf_vlans v = make<bf_vlans>(10, {});
    // Ten bits hold VLANs 1 to 10, so of 5-12 the ids 5 to 10 are set and 11 is refused.
    EXPECT_EQ(VYNconfig_bf_vlan_parse(&v.base, "vlan 2,5-12"), -1);
    // The width is opened up before printing, so a bit written past the tenth would appear in the
    // text.
    v.base.cnt = VYN_BF_VLAN_CNT;
    EXPECT_EQ(vlan_text(v), "2,5-10");
    const strings lines = log.texts();
    // Calling back() on an empty vector is undefined, so the test stops here when nothing was
    // logged.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), error_line("VYNconfig_bf_vlan_parse", "VYNconfig_bf_base_set_bit failed"));
}

TEST(bf_vlan, parse_leaves_the_callers_text_whole)
{
    const std::string text = "vlan 1-3,5, vlan 9";
    // The parser gets a writable copy, where cutting the list at its commas in place would leave
    // marks.
    std::vector<char> copy(text.begin(), text.end());
    copy.push_back('\0');
    bf_vlans v = make<bf_vlans>(VYN_BF_VLAN_CNT, {});
    ASSERT_EQ(VYNconfig_bf_vlan_parse(&v.base, copy.data()), 1);
    // The string is built with an explicit length; otherwise a NUL written into the middle would
    // shorten it.
    EXPECT_EQ(std::string(copy.data(), text.size()), text);
    EXPECT_EQ(copy.back(), '\0');
    EXPECT_EQ(vlan_text(v), "1-3,5,9");
}

TEST(bf_vlan, parse_refattr_resets_the_width_and_reports)
{
    log_capture log;
    bf_vlans v = make<bf_vlans>(VYN_BF_VLAN_CNT, {100});
    // Bit 100 now lies beyond the width, so the reader must clear the whole field and not just the
    // first 12 bits.
    v.field.cnt = 12;
    ASSERT_EQ(VYNconfig_bf_vlans_parse_refattr("vlan 4094", &v.base), 0);
    EXPECT_EQ(v.field.cnt, VYN_BF_VLAN_CNT);
    EXPECT_EQ(vlan_text(v), "4094");
    EXPECT_EQ(VYNconfig_bf_vlans_parse_refattr("vlan 1-x", &v.base), -1);
    // The bad end belongs to the first piece, so begin reports it. The three lines of the walk
    // come first and the wrapper adds its own as the fourth.
    strings expected = bad_piece("invalid range end 'x'", "begin");
    expected.push_back(error_line("VYNconfig_bf_vlans_parse_refattr", "VYNconfig_bf_vlan_parse failed"));
    EXPECT_EQ(log.texts(), expected);
}

TEST(bf_vlan, vid_predicates_count_and_emptiness)
{
    log_capture log;
    bf_vlans v = make<bf_vlans>(VYN_BF_VLAN_CNT, {});
    EXPECT_EQ(VYNconfig_bf_vlan_is_empty(&v.base), 1);
    EXPECT_EQ(VYNconfig_bf_vlan_count(&v.base), 0);
    ASSERT_EQ(VYNconfig_bf_vlan_set_VID(&v.base, 1), 0);
    EXPECT_EQ(VYNconfig_bf_vlan_is_empty(&v.base), 1); // VLAN 1 alone counts as empty
    EXPECT_EQ(VYNconfig_bf_vlan_count(&v.base), 1);
    ASSERT_EQ(VYNconfig_bf_vlan_set_VID(&v.base, 4094), 0);
    EXPECT_EQ(VYNconfig_bf_vlan_is_empty(&v.base), 0);
    EXPECT_EQ(VYNconfig_bf_vlan_count(&v.base), 2);
    for (int vid : {1, 4094})
        EXPECT_EQ(VYNconfig_bf_vlan_is_set_VID(&v.base, vid), 1) << vid;
    // Asking about an id outside 1-4094 gives 0 without a line, unlike setting one, which is
    // logged below.
    for (int vid : {0, 2, 4093, 4095, -1})
        EXPECT_EQ(VYNconfig_bf_vlan_is_set_VID(&v.base, vid), 0) << vid;
    EXPECT_TRUE(log.texts().empty());

    for (int vid : {0, 4095}) {
        log_capture refused;
        // The id is ignored and the result is still 0; just the check line tells the caller.
        EXPECT_EQ(VYNconfig_bf_vlan_set_VID(&v.base, vid), 0);
        EXPECT_EQ(refused.texts(),
                  strings{check_line("VYNconfig_bf_vlan_set_VID",
                                     "OUT_OF_RANGE check failed: vid is really out of range (1 " +
                                         std::to_string(vid) + " 4094) !!!")});
    }
    EXPECT_EQ(vlan_text(v), "1,4094");
    // Null gives -1 as a count but 0 for emptiness, so a null set is not reported as empty.
    EXPECT_EQ(VYNconfig_bf_vlan_count(nullptr), -1);
    EXPECT_EQ(VYNconfig_bf_vlan_is_empty(nullptr), 0);
}

// ---- E1 timeslot sets ---------------------------------------------------------

TEST(bf_e1_timeslots, iterator_walks_items_and_ranges)
{
    // A bad piece after good ones ends the walk with -1, as in "1,x", while a trailing comma ends
    // it normally. The last rows cannot begin at all: no digit first, an open range, or a number
    // too large.
    const struct {
        const char *list;
        std::vector<int> values;
        int last_step; // what the final next gives
    } cases[] = {
        {"1-3,5", {1, 2, 3, 5}, 1},
        {"7", {7}, 1},
        {"0-1,31", {0, 1, 31}, 1},
        {"4-4", {4}, 1},
        {"1,x", {1}, -1},
        {"1,", {1}, 1},
        {"2,3-1", {2}, -1},
        {"", {}, 1},
        {"a", {}, 1},
        {"-1", {}, 1},
        {"5-", {}, 1},
        {"99999999999", {}, 1},
    };
    for (const auto &c : cases) {
        timeslot_it it;
        std::vector<int> seen;
        // Starts at 1 because the loop body does not run for a list that cannot begin, and those
        // rows then expect 1.
        int step = 1;
        // The result is not looked at: after a failed begin the iterator must already stand at its
        // end, which the loop relies on.
        VYNconfig_timeslot_it_begin(&it, c.list);
        for (; !VYNconfig_timeslot_it_is_end(&it); step = VYNconfig_timeslot_it_next(&it))
            seen.push_back(it.cur);
        EXPECT_EQ(seen, c.values) << c.list;
        EXPECT_EQ(step, c.last_step) << c.list;
        // A further next gives 1 even where the walk stopped with -1, so the error is reported
        // once.
        EXPECT_EQ(VYNconfig_timeslot_it_next(&it), 1) << c.list; // stays ended
    }
    timeslot_it it;
    EXPECT_EQ(VYNconfig_timeslot_it_begin(&it, nullptr), -1);
    EXPECT_EQ(VYNconfig_timeslot_it_is_end(&it), 1);
    EXPECT_EQ(VYNconfig_timeslot_it_is_end(nullptr), 1);
}

TEST(bf_e1_timeslots, parse_reads_the_keyword_and_the_list)
{
    const char *fn = "VYNconfig_bf_e1_timeslots_parse";
    // One character over the limit: the list word is 512 long and 511 are allowed.
    const std::string too_long = "timeslots " + std::string(512, '1');
    // A timeslot number is its bit number, with no shift as for VLANs, so slot 0 exists as a bit
    // but the parser refuses it. The list ends at the first blank, which is why trailing words do
    // no harm. In "30-32" the slots 30 and 31 are set before 32 falls outside the width.
    const struct {
        const char *text;
        int result;
        const char *set;
        strings lines;
    } cases[] = {
        {"timeslots 1-31", 1, "1-31", {}},
        {"timeslots 1-15,17-31", 1, "1-15,17-31", {}},
        {"timeslots   3 trailing words", 1, "3", {}},
        {"timeslots0", -1, "", {check_line(fn, "IS_LT check failed: it.cur (0 < 1) !!!")}},
        {"timeslots 0", -1, "", {check_line(fn, "IS_LT check failed: it.cur (0 < 1) !!!")}},
        {"timeslots 30-32", -1, "30-31",
         {check_line("VYNconfig_bf_base_set_bit", "OUT_OF_RANGE check failed: bit is really out of range (0 32 31) !!!"),
          error_line(fn, "VYNconfig_bf_base_set_bit failed")}},
        {"timeslots ", -1, "", {error_line(fn, "sscanf failed")}},
        {"slots 1", -1, "", {error_line(fn, "sscanf failed")}},
        {"timeslots x", -1, "", {error_line(fn, "VYNconfig_timeslot_it_begin failed")}},
        {"timeslots 2,4-x", -1, "2", {error_line(fn, "VYNconfig_timeslot_it_next failed")}},
        {too_long.c_str(), -1, "",
         {check_line(fn, "IS_MT check failed: word.size() (512 > 511) !!!")}},
    };
    for (const auto &c : cases) {
        log_capture log;
        bf_e1_timeslots ts = make<bf_e1_timeslots>(VYN_BF_E1_TIMESLOTS_CNT, {});
        EXPECT_EQ(VYNconfig_bf_e1_timeslots_parse(&ts.base, c.text), c.result) << c.text;
        EXPECT_EQ(log.texts(), c.lines) << c.text;
        char text[128];
        ASSERT_EQ(VYNconfig_bf_e1_timeslots_stringize(&ts.base, text, sizeof text), 1);
        EXPECT_STREQ(text, c.set) << c.text;
    }
}

TEST(bf_e1_timeslots, text_and_json_round_trips)
{
    log_capture log;
    // The samples start at bit 1, as a text holding slot 0 would not read back.
    for (const auto &bits : sample_sets(VYN_BF_E1_TIMESLOTS_CNT, 1)) {
        const bf_e1_timeslots ts = make<bf_e1_timeslots>(VYN_BF_E1_TIMESLOTS_CNT, bits);
        char text[128];
        ASSERT_EQ(VYNconfig_bf_e1_timeslots_stringize(&ts.base, text, sizeof text), 1);
        json parent(cJSON_CreateObject());
        ASSERT_EQ(VYNconfig_bf_e1_timeslots_serialize(parent.get(), "ts", &ts.base), 0);
        EXPECT_EQ(json_text(parent.get(), "ts"), std::string("timeslots ") + text);
        // The stored text of the empty set, "timeslots ", reads back too.
        bf_e1_timeslots read = make<bf_e1_timeslots>(3, {1});
        ASSERT_EQ(VYNconfig_bf_e1_timeslots_deserialize(parent.get(), "ts", &read.base), 0) << text;
        EXPECT_TRUE(same(read, ts)) << text;
        // Bit 0 is in none of the samples, so 31 bits can only be the full set 1-31, which is the
        // default.
        EXPECT_EQ(VYNconfig_bf_e1_timeslots_is_default(&read.base), bits.size() == 31 ? 1 : 0) << text;
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST(bf_e1_timeslots, timeslot_predicates)
{
    log_capture log;
    bf_e1_timeslots ts = make<bf_e1_timeslots>(VYN_BF_E1_TIMESLOTS_CNT, {});
    ASSERT_EQ(VYNconfig_bf_e1_timeslots_parse_refattr("timeslots 1-31", &ts.base), 0);
    EXPECT_EQ(VYNconfig_bf_e1_timeslots_is_default(&ts.base), 1);
    EXPECT_EQ(VYNconfig_bf_e1_timeslots_is_set_TIMESLOT(&ts.base, 31), 1);
    for (int t : {0, 32, -1})
        EXPECT_EQ(VYNconfig_bf_e1_timeslots_is_set_TIMESLOT(&ts.base, t), 0) << t;
    // Slot 0 is set through the base function, since the text form refuses it. The default is
    // exactly 1-31, so one extra bit ends it.
    ASSERT_EQ(VYNconfig_bf_base_set_bit(&ts.base, 0), 0);
    EXPECT_EQ(VYNconfig_bf_e1_timeslots_is_default(&ts.base), 0);
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(VYNconfig_bf_e1_timeslots_parse_refattr("timeslots 0", &ts.base), -1);
    // Just the last line is compared: the wrapper's own, which follows those of the parser.
    EXPECT_EQ(log.texts().back(),
              error_line("VYNconfig_bf_e1_timeslots_parse_refattr", "VYNconfig_bf_e1_timeslots_parse failed"));
}

// ---- Layer-2 protocol forward sets -----------------------------------------------

TEST(bf_l2proto_forward, parse_and_stringize)
{
    // Bit n can be written R and its number in hex, in either case and with leading zeros: R0 is
    // stp, Re is lldp, R00f is RF. So "stp lldp" is bits 0 and 14, 0x4001. Bit 1 has no word,
    // hence 0xfffd for "all" and the refusal of R1. The protocol words themselves must be in lower
    // case. A refused text keeps the words before the bad one.
    const struct {
        const char *text;
        int result;
        const char *printed;
        unsigned mask;
    } cases[] = {
        {"all", 0, "all", 0xfffdu},
        {"allow", 0, "all", 0xfffdu},
        {"stp lldp", 0, "stp lldp", 0x4001u},
        {"lldp  stp", 0, "stp lldp", 0x4001u},
        {"lacp pnac R4 RD RF", 0, "lacp pnac R4 RD RF", 0xa01cu},
        {"R0 Re R00f", 0, "stp lldp RF", 0xc001u},
        {"stp stp", 0, "stp", 0x0001u},
        {"", 0, "", 0u},
        {"stp bogus", -1, "stp", 0x0001u},
        {"R1", -1, "", 0u},
        {"R10", -1, "", 0u},
        {"R", -1, "", 0u},
        {"R4x", -1, "", 0u},
        {"STP", -1, "", 0u},
    };
    for (const auto &c : cases) {
        log_capture log;
        bf_l2proto_forward f = make<bf_l2proto_forward>(VYN_BF_L2PROTO_FORWARD_CNT, {});
        EXPECT_EQ(VYNconfig_bf_l2proto_forward_parse(&f.base, c.text), c.result) << c.text;
        // The parser stays silent even when it refuses; the line is added by its refattr wrapper,
        // tested below.
        EXPECT_TRUE(log.texts().empty()) << c.text;
        EXPECT_EQ(VYNconfig_bf_l2proto_forward_to_uint(&f.base), c.mask) << c.text;
        char text[52];
        ASSERT_EQ(VYNconfig_bf_l2proto_forward_stringize(&f.base, text, sizeof text), 0);
        EXPECT_STREQ(text, c.printed) << c.text;
    }
    log_capture log;
    bf_l2proto_forward f = make<bf_l2proto_forward>(VYN_BF_L2PROTO_FORWARD_CNT, {});
    EXPECT_EQ(VYNconfig_bf_l2proto_forward_parse_refattr("stp x", &f.base), -1);
    EXPECT_EQ(log.texts(), strings{error_line("VYNconfig_bf_l2proto_forward_parse_refattr",
                                              "failed to parse eompls fwd mask: 'stp x'")});
    EXPECT_EQ(VYNconfig_bf_l2proto_forward_to_uint(nullptr), 0u);
}

TEST(bf_l2proto_forward, every_set_survives_text_and_json)
{
    log_capture log;
    for (unsigned mask = 0; mask < 0x10000u; ++mask) {
        if (mask & 2u)
            continue; // bit 1 has no word
        bf_l2proto_forward f = make<bf_l2proto_forward>(VYN_BF_L2PROTO_FORWARD_CNT, {});
        // The low byte comes first: mask 0x4001 is stored as 0x01, 0x40.
        f.field.bytes[0] = static_cast<unsigned char>(mask);
        f.field.bytes[1] = static_cast<unsigned char>(mask >> 8);
        json parent(cJSON_CreateObject());
        ASSERT_EQ(VYNconfig_bf_l2proto_forward_serialize(parent.get(), "fwd", &f.base), 0) << mask;
        // Two bits wide at first, so the reader must restore the width before it can set the
        // higher bits.
        bf_l2proto_forward read = make<bf_l2proto_forward>(2, {});
        ASSERT_EQ(VYNconfig_bf_l2proto_forward_deserialize(parent.get(), "fwd", &read.base), 0) << mask;
        ASSERT_EQ(VYNconfig_bf_l2proto_forward_to_uint(&read.base), mask);
        ASSERT_EQ(read.field.cnt, VYN_BF_L2PROTO_FORWARD_CNT);
    }
    EXPECT_TRUE(log.texts().empty());
    // "all" stands for the set with or without bit 1.
    bf_l2proto_forward f = make<bf_l2proto_forward>(VYN_BF_L2PROTO_FORWARD_CNT, {});
    VYNconfig_bf_base_set_all(&f.base);
    // Four bytes are just enough for "all" and its NUL; the last call offers 3 and is refused.
    char text[4];
    ASSERT_EQ(VYNconfig_bf_l2proto_forward_stringize(&f.base, text, sizeof text), 0);
    EXPECT_STREQ(text, "all");
    EXPECT_EQ(VYNconfig_bf_l2proto_forward_stringize(&f.base, text, 3), -1);
}

// ---- Alarm sets -----------------------------------------------------------------

TEST(bf_alarms, names_read_skipping_unknown_and_unsupported)
{
    log_capture log;
    // Bit 7 is set beforehand and must be gone afterwards, which shows that the parser starts from
    // an empty set.
    bf_alarms a = make<bf_alarms>(VYN_BF_ALARMS_CNT, {7});
    ASSERT_EQ(VYNconfig_bf_alarms_parse_by_codes_str(
                  &a.base, "fan-1-failure,,bogus,door-open,reserved,test,e1-loss-of-signal, fan-2-failure"),
              0);
    // These are the codes of fan-1-failure, e1-loss-of-signal and test. The other pieces, the
    // empty one among them, add no bit and log nothing.
    const bf_alarms want = make<bf_alarms>(VYN_BF_ALARMS_CNT, {3, 40, 101});
    EXPECT_TRUE(same(a, want));
    // A value that no alarm has, so the code found below must have been written by the call.
    int code = -5;
    EXPECT_EQ(VYNconfig_bf_alarms_parse_refattr("pseudowire-down", &code), 0);
    EXPECT_EQ(code, 52);
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(VYNconfig_bf_alarms_parse_refattr("nope", &code), -1);
    // A refused name leaves the caller's code as it was.
    EXPECT_EQ(code, 52);
    EXPECT_EQ(log.texts(), strings{error_line("VYNconfig_bf_alarms_parse_refattr", "alarm_code_parse 'nope' failed")});
}

TEST(bf_alarms, json_holds_names_and_the_inactive_watched_codes)
{
    log_capture log;
    const bf_alarms a = make<bf_alarms>(VYN_BF_ALARMS_CNT, {1, 40, 42, 43, 53, 101});
    json parent(cJSON_CreateObject());
    ASSERT_EQ(VYNconfig_bf_alarms_serialize(parent.get(), "alarms", &a.base), 0);
    EXPECT_EQ(json_text(parent.get(), "alarms"),
              "power-supply-1-failure,e1-loss-of-signal,e1-alarm-indication-signal,e1-remote-alarm,"
              "pseudowire-remote-fault,test");
    // Of the six codes just 42 and 53 are listed a second time, under the fixed member name
    // "inactive" beside the caller's own.
    EXPECT_EQ(json_text(parent.get(), "inactive"), "e1-alarm-indication-signal,pseudowire-remote-fault");

    // Only the operated watched codes: no "inactive"; the empty set: nothing.
    const bf_alarms b = make<bf_alarms>(VYN_BF_ALARMS_CNT, {40, 52});
    const bf_alarms none = make<bf_alarms>(VYN_BF_ALARMS_CNT, {});
    json other(cJSON_CreateObject());
    ASSERT_EQ(VYNconfig_bf_alarms_serialize(other.get(), "b", &b.base), 0);
    ASSERT_EQ(VYNconfig_bf_alarms_serialize(other.get(), "none", &none.base), 0);
    // Two sets were written but one member exists, "b": the empty set adds none.
    EXPECT_EQ(cJSON_GetArraySize(other.get()), 1);
    EXPECT_TRUE(log.texts().empty());

    // Round trips of sets of supported codes.
    for (auto bits : sample_sets(VYN_BF_ALARMS_CNT)) {
        // The reader skips unsupported codes, so a set that holds one would not come back the
        // same. The loop takes its sets by value because this line changes them.
        std::erase_if(bits, [](int code) { return !alarm_is_supported(code); });
        // An empty set is not stored, which leaves nothing to read back.
        if (bits.empty())
            continue;
        const bf_alarms s = make<bf_alarms>(VYN_BF_ALARMS_CNT, bits);
        json p(cJSON_CreateObject());
        ASSERT_EQ(VYNconfig_bf_alarms_serialize(p.get(), "alarms", &s.base), 0);
        bf_alarms read = make<bf_alarms>(5, {1});
        ASSERT_EQ(VYNconfig_bf_alarms_deserialize(p.get(), "alarms", &read.base), 0);
        EXPECT_TRUE(same(read, s)) << json_text(p.get(), "alarms");
    }
    EXPECT_TRUE(log.texts().empty());
}

// ---- JSON refusals, shared by every set ----------------------------------------

TEST(bf_sets, deserialize_refuses_other_items_and_missing_ones)
{
    using reader = std::function<int(const cJSON *, const char *, bf *)>;
    // The four readers share one signature, so one table can drive them; the name beside each is
    // the one its log lines carry.
    const struct {
        const char *name;
        reader read;
    } readers[] = {
        {"VYNconfig_bf_vlans_deserialize", VYNconfig_bf_vlans_deserialize},
        {"VYNconfig_bf_e1_timeslots_deserialize", VYNconfig_bf_e1_timeslots_deserialize},
        {"VYNconfig_bf_l2proto_forward_deserialize", VYNconfig_bf_l2proto_forward_deserialize},
        {"VYNconfig_bf_alarms_deserialize", VYNconfig_bf_alarms_deserialize},
    };
    json parent(cJSON_CreateObject());
    cJSON_AddNumberToObject(parent.get(), "number", 5);
    cJSON_AddTrueToObject(parent.get(), "flag");
    for (const auto &r : readers) {
        // One VLAN set serves all four, since they take the common base and must refuse before
        // changing it.
        bf_vlans set = make<bf_vlans>(VYN_BF_VLAN_CNT, {3});
        const bf_vlans before = set;
        // The numbers are cJSON's own type codes, 8 for a number and 2 for true. A missing member
        // gives a check line instead, as there is no item whose type could be told.
        const struct {
            const char *key;
            strings lines;
        } cases[] = {
            {"number", {error_line(r.name, "Bad json type, json type = 8")}},
            {"flag", {error_line(r.name, "Bad json type, json type = 2")}},
            {"missing", {check_line(r.name, "PTR_IS_NULL: item")}},
        };
        for (const auto &c : cases) {
            log_capture log;
            EXPECT_EQ(r.read(parent.get(), c.key, &set.base), -1) << r.name << " " << c.key;
            EXPECT_EQ(log.texts(), c.lines);
            EXPECT_TRUE(same(set, before)) << r.name;
        }
        log_capture log;
        // One argument is null in each of these calls, so the three check lines must come in the
        // order of the calls.
        EXPECT_EQ(r.read(nullptr, "x", &set.base), -1);
        EXPECT_EQ(r.read(parent.get(), nullptr, &set.base), -1);
        EXPECT_EQ(r.read(parent.get(), "x", nullptr), -1);
        // The extra parentheses are needed: the preprocessor would otherwise split the macro's
        // argument at the commas between the braces.
        EXPECT_EQ(log.texts(), (strings{check_line(r.name, "PTR_IS_NULL: parent"),
                                        check_line(r.name, "PTR_IS_NULL: ref_attr_name"),
                                        check_line(r.name, "PTR_IS_NULL: bf")}));
    }
}
