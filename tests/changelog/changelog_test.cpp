// The change log: the walk's lines and their order, the attribute
// sentences, the ready-made callbacks and their facilities.
#include "alloc_fail.hpp"
#include "capture.hpp"

#include <vynconfig/changelog.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using vyn::test::channel;
using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// An ACL the way a daemon keeps it: its name, the in-use bit in byte 4, two
// attributes.
struct acl {
    // Room for three characters and the terminator. These four bytes also put flags at offset 4,
    // where cb_default_next_idx looks for the in-use bit, so a longer name would break every walk
    // here.
    char name[4];
    std::uint8_t flags;
    char description[16];
    std::int32_t mtu;
};

acl make(const char *name, const char *description = "", std::int32_t mtu = 0)
{
    // Zeroed first, so the bytes after each terminator match whenever two texts match, and flags
    // holds nothing but the bit set below.
    acl a{};
    // snprintf cuts a name to three characters, so names that differ only from the fourth on would
    // become the same object.
    std::snprintf(a.name, sizeof a.name, "%s", name);
    a.flags = 1;
    std::snprintf(a.description, sizeof a.description, "%s", description);
    a.mtu = mtu;
    return a;
}

// The candidate is the first argument and the running object the second. Zero means the same
// object, as with strcmp, and the slot plays no part in it.
int same_name(const void *c, const void *r)
{
    return std::strcmp(static_cast<const acl *>(c)->name, static_cast<const acl *>(r)->name);
}

// The text lives in one static buffer, so the returned pointer is good only until the next call. A
// caller has to finish with one object's prefix before it asks for another's.
const char *prefix_of(const void *obj)
{
    static char prefix[32];
    std::snprintf(prefix, sizeof prefix, "acl %s", static_cast<const acl *>(obj)->name);
    return prefix;
}

// Writes into the caller's buffer and returns it, cutting the text to size - 1 characters.
const char *text_stringize(char *buffer, const void *attr, size_t size)
{
    std::snprintf(buffer, size, "%s", static_cast<const char *>(attr));
    return buffer;
}

// The attribute arrives as a bare address that need not be aligned for an int, so the value is
// copied out instead of read through a cast pointer. Zero is the default, which is why an mtu
// going from 9000 to 0 is logged as removed.
int int_is_default(const void *attr)
{
    std::int32_t v;
    std::memcpy(&v, attr, sizeof v);
    return v == 0;
}

// The running side of an object that has just been created: empty description, mtu 0. Compared
// against it, only the attributes that differ from their defaults give a line.
const acl no_acl{};

// Called with a null r_obj for a candidate that has no running partner; both sides then go through
// the same two comparisons, description before mtu, and that is the order of the lines.
void acl_attrs(const void *c_obj, const void *r_obj, const char *prefix)
{
    const auto *c = static_cast<const acl *>(c_obj);
    const auto *r = r_obj != nullptr ? static_cast<const acl *>(r_obj) : &no_acl;
    // The first size is that of the attribute, the second that of the text buffer. A description
    // already carries its terminator, so 16 bytes serve for both.
    log_attr_changes(c->description, r->description, prefix, "description", cb_string_is_default, text_stringize,
                     cb_acl_changes_log, sizeof c->description, sizeof c->description);
    // Twelve bytes hold the longest 32-bit value: "-2147483648" is 11 characters, plus the
    // terminator.
    log_attr_changes(&c->mtu, &r->mtu, prefix, "mtu", int_is_default, cb_digit_stringize, cb_acl_changes_log,
                     sizeof c->mtu, 12);
}

// Filled by position: next index, existence, comparison, prefix, attributes. Tests that need a
// callback missing copy this set and null one member.
constexpr log_diff_cbs acl_cbs{cb_default_next_idx, cb_acl_object_existence, same_name, prefix_of, acl_attrs};

std::string acl_line(const std::string &sentence)
{
    return "%ACL-I-INFO: " + sentence;
}

// Runs the plain walk and returns the lines it wrote. The none address is null here, so the count
// alone ends the walk.
strings diff(const std::vector<acl> &candidate, const std::vector<acl> &running, log_diff_cbs cbs = acl_cbs)
{
    // Copies, because the shorter side has to be padded: the walk takes a single slot count for
    // both arrays.
    std::vector<acl> c = candidate, r = running;
    const std::size_t n = std::max(c.size(), r.size());
    c.resize(n); // unused slots: in-use bit clear
    r.resize(n);
    log_capture log;
    log_configs_diff(c.data(), r.data(), nullptr, sizeof(acl), static_cast<int>(n), cbs);
    return log.texts();
}

TEST(changelog, removals_come_first_then_each_candidate_with_its_creation_and_attributes)
{
    // What each object is for: a keeps its mtu, so only its description gives a line; b
    // disappears; c returns to the default mtu. Its description goes from empty to "core", which
    // reads as "set", not "changed".
    const std::vector<acl> running{make("a", "uplink", 1500), make("b", "old"), make("c", "", 9000)};
    // c moved to another slot, b is gone, d is new; slot 3 is unused.
    const std::vector<acl> candidate{make("a", "downlink", 1500), make("d", "new", 1400), make("c", "core", 0)};
    EXPECT_EQ(diff(candidate, running),
              (strings{acl_line("acl b has been deteled"),
                       acl_line("acl a: description has been changed from \"uplink\" to \"downlink\""),
                       acl_line("acl d has been created"), acl_line("acl d: description has been set to \"new\""),
                       acl_line("acl d: mtu has been set to \"1400\""),
                       acl_line("acl c: description has been set to \"core\""),
                       acl_line("acl c: mtu has been removed")}));
}

TEST(changelog, a_renamed_object_in_the_same_slot_is_one_removal_and_one_creation)
{
    // The slot is the same, but same_name returns non-zero, so the two are not paired. Both
    // objects hold only default attributes, hence no attribute lines.
    EXPECT_EQ(diff({make("new")}, {make("old")}),
              (strings{acl_line("acl old has been deteled"), acl_line("acl new has been created")}));
}

TEST(changelog, objects_in_any_slot_order_give_the_lines_of_a_plain_scan)
{
    // The walk looks in the same slot first; a shuffled configuration must
    // still pair each candidate with its running object.
    const std::vector<acl> running{make("a", "1"), make("b", "2"), make("c", "3"), make("d", "4")};
    // d and b have moved but are unchanged, so they must stay silent. A walk that paired by slot
    // alone would report them as removed and created.
    std::vector<acl> candidate{make("d", "4"), make("c", "x"), make("b", "2"), make("e", "5")};
    EXPECT_EQ(diff(candidate, running),
              (strings{acl_line("acl a has been deteled"),
                       acl_line("acl c: description has been changed from \"3\" to \"x\""),
                       acl_line("acl e has been created"), acl_line("acl e: description has been set to \"5\"")}));
}

// Keys for the keyed walk: a hash of the name, and one that puts every
// object under the same key (the comparator alone tells them apart).
std::uint64_t name_key(const void *obj)
{
    // Equal names must give equal keys, or the keyed walk could not find the partner. Unequal
    // names may share a key, since same_name still decides.
    std::uint64_t h = 1469598103934665603ULL;
    // The cast keeps a negative char from being sign-extended into the upper bits of the 64-bit
    // key.
    for (const char *p = static_cast<const acl *>(obj)->name; *p != '\0'; ++p)
        h = (h ^ static_cast<unsigned char>(*p)) * 1099511628211ULL;
    return h;
}

std::uint64_t one_key(const void *)
{
    return 7;
}

// The keyed counterpart of diff(), with the same padding and the same null none address, so that
// any difference in the lines comes from the walk. A null key is passed on as it is.
strings keyed_diff(std::vector<acl> c, std::vector<acl> r, cb_object_key_fn key)
{
    const std::size_t n = std::max(c.size(), r.size());
    c.resize(n);
    r.resize(n);
    log_capture log;
    log_configs_diff_keyed(c.data(), r.data(), nullptr, sizeof(acl), static_cast<int>(n), acl_cbs, key);
    return log.texts();
}

TEST(changelog, the_keyed_walk_writes_the_plain_walks_lines_in_any_order)
{
    // Random configurations over a few names, so that names repeat within an
    // array (the walk then takes the same-slot object, else the first), with
    // unused slots and shuffled candidates.
    std::mt19937 random{7};
    // Twelve slots over eight names make repeats certain among the slots of each array, before
    // some are marked unused.
    const char *const names[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
    const char *const texts[] = {"", "x", "y"};
    for (int round = 0; round < 200; ++round) {
        std::vector<acl> running, candidate;
        for (int i = 0; i < 12; ++i) {
            // C++ leaves the order of these random() calls open, so the arrays may differ between
            // toolchains. The test does not mind: all the walks of a round get the same two
            // arrays.
            running.push_back(make(names[random() % 8], texts[random() % 3], static_cast<std::int32_t>(random() % 2)));
            candidate.push_back(make(names[random() % 8], texts[random() % 3], static_cast<std::int32_t>(random() % 2)));
            // About one slot in five loses its in-use bit but keeps its name and texts, so a walk
            // that matched an unused slot would show up as different lines.
            if (random() % 5 == 0)
                running.back().flags = 0;
            if (random() % 5 == 0)
                candidate.back().flags = 0;
        }
        // The first round % 4 slots stay where they are: round 6 shuffles from slot 2 on.
        std::shuffle(candidate.begin() + round % 4, candidate.end(), random);
        // The plain walk is the reference; no expected lines are written out by hand.
        const strings plain = diff(candidate, running);
        // The three keys cover different paths to the same answer: few shared keys, one key for
        // everything, and no key function. ASSERT stops at the first round that differs and prints
        // its number.
        ASSERT_EQ(keyed_diff(candidate, running, name_key), plain) << "round " << round;
        ASSERT_EQ(keyed_diff(candidate, running, one_key), plain) << "round " << round;
        ASSERT_EQ(keyed_diff(candidate, running, nullptr), plain) << "round " << round;
    }
}

TEST(changelog, the_keyed_walk_ends_at_the_none_address_and_checks_as_the_plain_one)
{
    std::vector<acl> running{make("a"), make("b"), make("c")};
    std::vector<acl> candidate{make("c"), make("b"), make("a")};
    {
        log_capture log;
        // The none address is running's third slot, so its c is never seen and the candidate's c
        // counts as new. a and b are found in other slots and give nothing.
        log_configs_diff_keyed(candidate.data(), running.data(), &running[2], sizeof(acl), 3, acl_cbs, name_key);
        EXPECT_EQ(log.texts(), strings{acl_line("acl c has been created")});
    }
    // The first capture has gone out of scope by now, so the two never exist at the same time and
    // its line is not counted here.
    log_capture log;
    log_configs_diff_keyed(nullptr, running.data(), nullptr, sizeof(acl), 3, acl_cbs, name_key);
    EXPECT_EQ(log.texts(channel::check),
              strings{"<vyn_test(4242):log_configs_diff_keyed:N> PTR_IS_NULL: c_objects"});
}

TEST(changelog, a_slot_at_the_none_address_ends_the_walk)
{
    std::vector<acl> running{make("a"), make("b"), make("c")};
    // These are separate objects from running's, so no candidate slot has the none address and all
    // three are still visited.
    std::vector<acl> candidate{make("a"), make("b"), make("c")};
    log_capture log;
    // The running walk stops at c: c counts as new, nothing is removed.
    log_configs_diff(candidate.data(), running.data(), &running[2], sizeof(acl), 3, acl_cbs);
    EXPECT_EQ(log.texts(), (strings{acl_line("acl c has been created")}));
}

TEST(changelog, without_an_existence_callback_only_attributes_are_logged_and_the_other_way_round)
{
    const std::vector<acl> running{make("a", "x"), make("b")};
    const std::vector<acl> candidate{make("a", "y"), make("c", "z")};
    log_diff_cbs attrs_only = acl_cbs;
    attrs_only.cb_object_existence = nullptr;
    // b's removal and c's creation go unreported, yet c's description is still compared with the
    // defaults and logged.
    EXPECT_EQ(diff(candidate, running, attrs_only),
              (strings{acl_line("acl a: description has been changed from \"x\" to \"y\""),
                       acl_line("acl c: description has been set to \"z\"")}));
    log_diff_cbs existence_only = acl_cbs;
    existence_only.cb_attrs_diff = nullptr;
    // a is in both configurations, so its change from x to y leaves no trace without the attribute
    // callback.
    EXPECT_EQ(diff(candidate, running, existence_only),
              (strings{acl_line("acl b has been deteled"), acl_line("acl c has been created")}));
}

TEST(changelog, attribute_sentences_follow_the_defaults_on_both_sides)
{
    struct text_attr {
        char value[8];
    };
    const struct {
        text_attr candidate, running;
        strings want;
    } cases[] = {
        {{"on"}, {""}, {"p: state has been set to \"on\""}},
        {{""}, {"on"}, {"p: state has been removed"}},
        {{"on"}, {"off"}, {"p: state has been changed from \"off\" to \"on\""}},
        {{"on"}, {"on"}, {}},
        // Both empty texts: the bytes after the terminator do not count.
        {{'\0', 'x'}, {'\0', 'y'}, {}},
    };
    for (const auto &c : cases) {
        std::vector<std::string> got;
        log_capture log;
        log_attr_changes(&c.candidate, &c.running, "p", "state", cb_string_is_default, text_stringize,
                         cb_aaa_changes_log, sizeof(text_attr), sizeof(text_attr));
        // Drops the facility's head so that the table holds the bare sentences. substr would throw
        // on a line shorter than the head.
        for (const std::string &t : log.texts())
            got.push_back(t.substr(std::strlen("%AAA-F-INFO: ")));
        EXPECT_EQ(got, c.want) << c.candidate.value << " / " << c.running.value;
    }
}

TEST(changelog, each_facility_writes_its_line_at_its_level_only_while_its_flag_is_on)
{
    const struct {
        void (*changes_log)(const char *, ...);
        void (*existence)(const void *, const void *, const void *, const char *);
        // id and sub select the facility's flag; level is what each captured line must carry.
        int id, sub, level;
        const char *head;
    } facilities[] = {
        {cb_aaa_changes_log, cb_aaa_object_existence, 0, 3, 0, "%AAA-F-INFO: "},
        {cb_acl_changes_log, cb_acl_object_existence, 65, 0, 6, "%ACL-I-INFO: "},
        {cb_firewall_changes_log, cb_firewall_object_existence, 51, 4, 6, "%FIREWALL-I-CONFIG: "},
    };
    // Only its address matters: non-null on one side says the object exists there. The text of the
    // line comes from the prefix alone.
    const int obj = 0;
    for (const auto &f : facilities) {
        log_capture log;
        // With every flag off, both calls must leave nothing, not even an empty line.
        log.flags_all(false);
        f.changes_log("%s: %d%%", "user", 5);
        f.existence(nullptr, &obj, nullptr, "user");
        EXPECT_TRUE(log.lines().empty()) << f.head;
        // Only this facility's flag goes on, so a callback tied to another's flag would stay
        // silent and fail the comparison below.
        log.flag(f.id, f.sub, true);
        f.changes_log("%s: %d%%", "user", 5);
        // Null candidate with a running object is a removal; the next call, the other way round,
        // is a creation.
        f.existence(nullptr, &obj, nullptr, "user x");
        f.existence(&obj, nullptr, nullptr, "user y");
        const std::string head = f.head;
        EXPECT_EQ(log.texts(channel::library),
                  (strings{head + "user: 5%", head + "user x has been deteled", head + "user y has been created"}));
        for (const auto &l : log.lines())
            EXPECT_EQ(l.level, f.level) << f.head;
    }
}

TEST(changelog, null_arguments_end_each_call_after_their_check_line)
{
    const acl a = make("a");
    log_capture log;
    log_diff_cbs no_prefix = acl_cbs;
    no_prefix.cb_mk_prefix_static = nullptr;
    log_configs_diff(&a, &a, nullptr, sizeof a, 1, no_prefix);
    log_configs_diff(nullptr, &a, nullptr, sizeof a, 1, acl_cbs);
    // Equal values are not looked at further: no check of the rest.
    log_attr_changes(&a, &a, nullptr, nullptr, nullptr, nullptr, nullptr, sizeof a, 0);
    // A different object, so the calls below get past the test for equal values and reach their
    // checks.
    const acl b = make("b");
    log_attr_changes(&a, &b, "p", "name", cb_string_is_default, text_stringize, nullptr, sizeof a, 8);
    // Zero bytes could never differ, but a size of 0 is reported and not taken for "no change".
    log_attr_changes(&a, &b, "p", "name", cb_string_is_default, text_stringize, cb_acl_changes_log, 0, 8);
    cb_acl_object_existence(nullptr, &a, nullptr, nullptr);
    EXPECT_EQ(cb_default_next_idx(nullptr, -1, sizeof a, 1), -1);
    // -1 is neither answer, but it is non-zero: a caller that tests it as a plain truth value
    // would take a null string for a default one.
    EXPECT_EQ(cb_string_is_default(nullptr), -1);
    char buf[4];
    EXPECT_EQ(cb_digit_stringize(buf, nullptr, sizeof buf), nullptr);
    // One line per failing call, in call order. The comparison of a with itself adds none, so an
    // extra check there would break the list.
    EXPECT_EQ(log.texts(), (strings{
                               "<vyn_test(4242):log_configs_diff:N> PTR_IS_NULL: cbs.cb_mk_prefix_static",
                               "<vyn_test(4242):log_configs_diff:N> PTR_IS_NULL: c_objects",
                               "<vyn_test(4242):log_attr_changes:N> PTR_IS_NULL: cb_changes_log",
                               "<vyn_test(4242):log_attr_changes:N> IS_LE check failed: attr_size (0 <= 0) !!!",
                               "<vyn_test(4242):cb_acl_object_existence:N> PTR_IS_NULL: prefix",
                               "<vyn_test(4242):cb_default_next_idx:N> PTR_IS_NULL: objects",
                               "<vyn_test(4242):cb_string_is_default:N> PTR_IS_NULL: data",
                               "<vyn_test(4242):cb_digit_stringize:N> PTR_IS_NULL: data",
                           }));
}

// Objects too small to hold the in-use byte, and an index past the last
// slot (INT_MAX among them), end the walk with a check line and read
// nothing: under ASan a read past `small` would stop the run.
TEST(changelog, the_default_next_index_refuses_a_slot_without_its_byte_or_past_the_array)
{
    // With 4-byte slots, byte 4 of slot 0 is the first byte of slot 1, which is 1. A scan without
    // the size check would therefore return 0 instead of -1.
    unsigned char small[2][4] = {{0, 0, 0, 0}, {1, 1, 1, 1}};
    unsigned char slots[3][6] = {};
    slots[2][4] = 1;
    const struct {
        const void *objects;
        // The search starts after this slot. Any negative value starts it at slot 0: INT_MIN and
        // -1 both find slot 2. The last slot, 2 of 3, is valid and just finds nothing more; 3 is
        // refused.
        int idx;
        std::size_t size;
        // Zero or less means an empty array: -1 and no check line, even for index -1 with count
        // -1. With INT_MAX for both, the index must be refused before it is incremented, as adding
        // 1 would overflow.
        int count;
        int next;
        const char *line; // null: none
    } cases[] = {
        {small, -1, 4, 2, -1, "IS_LT check failed: object_size (4 < 5) !!!"},
        {small, -1, 0, 2, -1, "IS_LT check failed: object_size (0 < 5) !!!"},
        {slots, INT_MAX, 6, 3, -1, "IS_ME check failed: idx (2147483647 >= 3) !!!"},
        {slots, INT_MAX, 6, INT_MAX, -1, "IS_ME check failed: idx (2147483647 >= 2147483647) !!!"},
        {slots, 3, 6, 3, -1, "IS_ME check failed: idx (3 >= 3) !!!"},
        {slots, 2, 6, 3, -1, nullptr},
        {slots, -1, 6, 3, 2, nullptr},
        {slots, INT_MIN, 6, 3, 2, nullptr},
        {slots, -1, 6, 0, -1, nullptr},
        {slots, -1, 6, -1, -1, nullptr},
    };
    for (const auto &c : cases) {
        log_capture log;
        EXPECT_EQ(cb_default_next_idx(c.objects, c.idx, c.size, c.count), c.next) << c.idx << " " << c.size;
        EXPECT_EQ(log.texts(), c.line ? strings{std::string("<vyn_test(4242):cb_default_next_idx:N> ") + c.line}
                                      : strings{})
            << c.idx << " " << c.size;
    }
}

TEST(changelog, the_ready_made_attribute_callbacks_read_their_values)
{
    unsigned char slots[3][6] = {};
    slots[1][4] = 1;
    // Another bit is set beside the in-use one; the slot must still count as used.
    slots[2][4] = 3;
    EXPECT_EQ(cb_default_next_idx(slots, -1, 6, 3), 1);
    EXPECT_EQ(cb_default_next_idx(slots, 1, 6, 3), 2);
    EXPECT_EQ(cb_default_next_idx(slots, 2, 6, 3), -1);
    EXPECT_EQ(cb_string_is_default(""), 1);
    EXPECT_EQ(cb_string_is_default(" "), 0);
    // An integer at an odd address, and one cut to the buffer.
    unsigned char raw[5] = {};
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int constant.
    const std::int32_t v = -2147483647 - 1;
    std::memcpy(raw + 1, &v, sizeof v);
    char buf[16];
    EXPECT_STREQ(cb_digit_stringize(buf, raw + 1, sizeof buf), "-2147483648");
    // Four bytes leave three characters and the terminator: "-21" from "-2147483648".
    EXPECT_STREQ(cb_digit_stringize(buf, raw + 1, 4), "-21");
}

TEST(changelog, without_memory_a_walk_writes_all_its_lines_or_none)
{
    std::vector<acl> running{make("a"), make("b"), make("c")};
    std::vector<acl> candidate{make("c"), make("d"), make("a")};
    log_diff_cbs existence_only = acl_cbs;
    existence_only.cb_attrs_diff = nullptr;
    // Built outside the lambdas, so its own allocations are not among those made inside them. c
    // and a only changed slots and give no line.
    const strings all{acl_line("acl b has been deteled"), acl_line("acl d has been created")};
    vyn::test::alloc_sweep([&] {
        log_capture log;
        log_configs_diff(candidate.data(), running.data(), nullptr, sizeof(acl), 3, existence_only);
        // Declared before texts() and kept to the end of the lambda, because reading and comparing
        // the lines allocates strings for the test itself, not for the walk.
        const vyn::test::alloc_fail::hold reading;
        const strings lines = log.texts(channel::library);
        if (lines == all)
            return vyn::test::outcome::succeeded;
        // The walk may report that memory ran out, but then that must be its only line. The
        // removal of b without the creation of d, or either of them next to the error, counts as
        // wrong.
        return lines == strings{"%VYN_CONFIG-E-ERR: <log_configs_diff> out of memory"} ? vyn::test::outcome::failed
                                                                                          : vyn::test::outcome::wrong;
    });
    vyn::test::alloc_sweep([&] {
        log_capture log;
        log_configs_diff_keyed(candidate.data(), running.data(), nullptr, sizeof(acl), 3, existence_only, name_key);
        const vyn::test::alloc_fail::hold reading;
        const strings lines = log.texts(channel::library);
        if (lines == all)
            return vyn::test::outcome::succeeded;
        return lines == strings{"%VYN_CONFIG-E-ERR: <log_configs_diff_keyed> out of memory"}
                   ? vyn::test::outcome::failed
                   : vyn::test::outcome::wrong;
    });
    // An attribute whose text buffer cannot be had logs nothing.
    vyn::test::alloc_sweep([&] {
        log_capture log;
        // Size 2 covers one character and its terminator. The values differ and neither is empty,
        // so a full run must give the "changed" sentence.
        log_attr_changes("x", "y", "p", "name", cb_string_is_default, text_stringize, cb_acl_changes_log, 2, 8);
        const vyn::test::alloc_fail::hold reading;
        const strings lines = log.texts(channel::library);
        if (lines == strings{acl_line("p: name has been changed from \"y\" to \"x\"")})
            return vyn::test::outcome::succeeded;
        // Unlike the walks, this call has no error line on the library channel, so silence is the
        // accepted failure.
        return lines.empty() ? vyn::test::outcome::failed : vyn::test::outcome::wrong;
    });
}

} // namespace
