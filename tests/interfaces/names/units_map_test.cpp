// The units map: lookups in a file laid out under a temporary system root,
// reading again when the file changes, and lines that do not read.
#include "capture.hpp"
#include "coarse_clock.hpp"
#include "descs.hpp"
#include "support/hostile_files.hpp"
#include "support/sysroot_dir.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// The tests lay out a units map under a temporary system root, look up units by type word and
// number, and compare the return code, the unit and the log lines. A map line holds a name, a
// type, a number and a unit. Lookups that succeed go through the fixture's unit_of, while those
// meant to fail call the library directly. The library keeps what it has read between lookups, so
// several tests set the file's time or hold the clock to decide when a change must be seen. A
// log_capture has to exist before the calls whose lines it checks.
constexpr const char *map_path = "var/cache/interfaces_units_map";
// No map in these tests lists unit 77, so getting it back shows that the lookup left the output
// alone.
constexpr int sentinel = 77;

// Prefix of the lines about skipped map lines and about types that have no word.
std::string err(const std::string &text)
{
    return "%VYN_CONFIG-E-ERR: <VYNconfig_get_unit_from_units_map> " + text;
}

// The same prefix with ":N" after the function name, as the stat, open and size failures carry it.
std::string err_line(const std::string &text)
{
    return "%VYN_CONFIG-E-ERR: <VYNconfig_get_unit_from_units_map:N> " + text;
}

// The arguments of one lookup. The word must suit short_form: "gi" is found with 1 and
// "gigabitethernet" with 0, and the other way round finds nothing.
struct lookup {
    const char *word;
    int number;
    int short_form;
};

// gtest builds a new fixture for each test, so each one starts with a system root of its own.
class units_map : public ::testing::Test {
protected:
    vyn::test::sysroot_dir root;

    // Expects return code 0, which covers both a match and no match. The preset comes back
    // unchanged when nothing matched, so the caller can tell the two apart.
    int unit_of(const lookup &l, int preset = sentinel)
    {
        int unit = preset;
        EXPECT_EQ(VYNconfig_get_unit_from_units_map(l.word, l.number, &unit, l.short_form), 0)
            << l.word << ' ' << l.number;
        return unit;
    }
};

TEST_F(units_map, finds_the_unit_of_a_listed_interface_and_leaves_others)
{
    // Type and number decide a match, not the name: the line named hu1_7 with number -7 answers
    // for -7, and gi1_5.64 answers for gigabitethernet 5.
    root.write(map_path, "po1 9 1 2\n"
                         "gi1_2 0 2 3\n"
                         "te1_1 1 1 4\n"
                         "gi1_5.64 11 5 2\n"
                         "hu1_7 +5 -7 1\n"
                         "hu1_7 5 +7 +2\n"
                         "e1_1_0_1 43 1 4");
    const struct {
        lookup l;
        int want;
    } cases[] = {
        {{"gigabitethernet", 2, 0}, 3},
        {{"gi", 2, 1}, 3},
        {{"tengigabitethernet", 1, 0}, 4},
        {{"port-channel", 1, 0}, 2},
        {{"po", 1, 1}, 2},
        // The sub-interface shares its port's word: the first line that
        // matches word and number wins.
        {{"gigabitethernet", 5, 0}, 2},
        // Numbers may carry a sign, as the map's writer prints them.
        {{"hundredgigabitethernet", 7, 0}, 2},
        {{"hundredgigabitethernet", -7, 0}, 1},
        // The last line has no newline; it is read all the same.
        {{"e1", 1, 0}, 4},
        // Not listed: the unit stays as it was.
        {{"gigabitethernet", 3, 0}, sentinel},
        {{"gi", 2, 0}, sentinel},
        {{"gigabitethernet", 2, 1}, sentinel},
        {{"vlan", 2, 0}, sentinel},
    };
    log_capture log;
    for (const auto &c : cases)
        EXPECT_EQ(unit_of(c.l), c.want) << c.l.word << ' ' << c.l.number << ' ' << c.l.short_form;
    // An interface that is not listed is no error, so the lookups that found nothing must not log
    // either.
    EXPECT_EQ(log.texts(), strings{});
}

TEST_F(units_map, blank_lines_and_an_empty_file_list_nothing)
{
    log_capture log;
    root.write(map_path, "\n\n  \ngi1_2 0 2 3\n\n");
    EXPECT_EQ(unit_of({"gigabitethernet", 2, 0}), 3);
    EXPECT_EQ(unit_of({"gigabitethernet", 9, 0}), sentinel);
    // An empty file is a valid map: the lookup still returns 0 and the earlier match is gone. A
    // missing file, by contrast, fails the lookup.
    root.write(map_path, "");
    EXPECT_EQ(unit_of({"gigabitethernet", 2, 0}), sentinel);
    EXPECT_EQ(log.texts(), strings{});
}

// A line that does not read is left out, with one line when the file is
// read: the lines after it still answer.
TEST_F(units_map, lines_that_do_not_read_are_skipped_with_one_line)
{
    // A name of 24 characters is already too long for the reader.
    const std::string long_name(24, 'x');
    // The line field is the end of the expected message. Fields split over two lines count as two
    // bad lines, of which only the first is quoted. 2147483648 is one more than INT_MAX. The text
    // with the NUL is built with its length of 14, or it would end at the NUL. Quoted text shows
    // unprintable bytes as '?' and is cut after 40 characters.
    const struct {
        const char *name;
        std::string text;
        std::string line;
    } cases[] = {
        {"three fields", "gi1_2 0 2\n", "1 units map lines skipped (first: line 1 'gi1_2 0 2')"},
        {"fields across two lines", "gi1_2 0 2\n3\n", "2 units map lines skipped (first: line 1 'gi1_2 0 2')"},
        {"a word for a number", "\ngi1_2 zero 2 3\n", "1 units map lines skipped (first: line 2 'gi1_2 zero 2 3')"},
        {"a number beyond int", "gi1_2 0 2147483648 3\n",
         "1 units map lines skipped (first: line 1 'gi1_2 0 2147483648 3')"},
        {"two signs", "gi1_2 0 +-2 3\n", "1 units map lines skipped (first: line 1 'gi1_2 0 +-2 3')"},
        {"a name of 24 characters", long_name + " 0 2 3\n",
         "1 units map lines skipped (first: line 1 '" + long_name + " 0 2 3')"},
        {"a NUL in the name", std::string("gi1_2\0x 0 2 3\n", 14),
         "1 units map lines skipped (first: line 1 'gi1_2?x 0 2 3')"},
        {"a long line of junk", std::string(100, '\x01') + "\n",
         "1 units map lines skipped (first: line 1 '" + std::string(40, '?') + "...')"},
    };
    for (const auto &c : cases) {
        // The bad text goes first, so both lookups must get past it to reach their lines.
        root.write(map_path, c.text + "po1 9 1 2\ngi1_2 0 2 3\n");
        log_capture log;
        EXPECT_EQ(unit_of({"gigabitethernet", 2, 0}), 3) << c.name;
        EXPECT_EQ(unit_of({"port-channel", 1, 0}), 2) << c.name;
        // Two lookups but one log line: the skipped lines are reported when the file is read, not
        // at each lookup.
        EXPECT_EQ(log.texts(), strings{err("sscanf failed, " + c.line)}) << c.name;
    }
}

// A type without a word still fails the lookups that reach it.
TEST_F(units_map, a_type_without_a_word_fails_the_lookup)
{
    // 256 cut down to a byte would be 0, the type of the gigabit lines, and would match wrongly,
    // so it has to fail instead. The line of type 50 has number 1 while the lookup asks for 2, and
    // it fails all the same: the type is turned into its word even where the number differs.
    const struct {
        const char *name;
        std::string text;
        strings lines;
    } cases[] = {
        {"a type without a word",
         "lt 50 1 1\n",
         {"%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_type> unsupported type 50\n",
          err("VYNconfig_iface_stringize_type failed for 50")}},
        {"a type beyond the type byte", "gi1_2 256 2 3\n", {err("VYNconfig_iface_stringize_type failed for 256")}},
        {"a negative type", "gi1_2 -1 2 3\n", {err("VYNconfig_iface_stringize_type failed for -1")}},
    };
    for (const auto &c : cases) {
        root.write(map_path, c.text);
        log_capture log;
        int unit = sentinel;
        EXPECT_EQ(VYNconfig_get_unit_from_units_map("gigabitethernet", 2, &unit, 0), -1) << c.name;
        // A failed lookup leaves the output as it was.
        EXPECT_EQ(unit, sentinel) << c.name;
        EXPECT_EQ(log.texts(), c.lines) << c.name;
    }
}

TEST_F(units_map, takes_runs_of_blanks_a_sign_and_text_after_the_fields)
{
    // Runs of blanks, a sign, and text after the fourth field.
    root.write(map_path, "  gi1_2\t 0  +2 3 trailing words\n"
                         "gi1_3 0 3 4x\n");
    log_capture log;
    EXPECT_EQ(unit_of({"gigabitethernet", 2, 0}), 3);
    // The fourth field "4x" reads as 4, since text after the number is ignored even without a
    // blank.
    EXPECT_EQ(unit_of({"gigabitethernet", 3, 0}), 4);
    EXPECT_EQ(log.texts(), strings{});
}

// The same line of type 50 fails a lookup that reaches it. Here the first line matches, so the
// scan returns before that type is turned into a word.
TEST_F(units_map, a_match_ends_the_scan_before_later_faults)
{
    root.write(map_path, "gi1_2 0 2 3\nlt 50 1 1\n");
    log_capture log;
    EXPECT_EQ(unit_of({"gigabitethernet", 2, 0}), 3);
    EXPECT_EQ(log.texts(), strings{});
}

TEST_F(units_map, reads_a_file_that_fills_its_pages_to_the_last_byte)
{
    // No newline and no NUL after the last field: the scan stops at the end
    // of the mapping (4096 bytes, so nothing of the page follows).
    std::string text;
    // Stops at 4056 bytes or a little more. A line here has at most 16 bytes, so the text ends at
    // 4071 or less, which leaves room for the 11 bytes of the last line and keeps the subtraction
    // below from wrapping.
    for (int n = 1; text.size() < 4096 - 40; ++n)
        text += "gi1_" + std::to_string(n) + " 0 " + std::to_string(n) + " 1\n";
    std::string last = "te1_9 1 9 4";
    // The blanks go before the last entry, so its unit digit is byte 4096 of the file.
    text += std::string(4096 - text.size() - last.size(), ' ') + last;
    ASSERT_EQ(text.size(), 4096u);
    root.write(map_path, text);
    log_capture log;
    EXPECT_EQ(unit_of({"tengigabitethernet", 9, 0}), 4);
    EXPECT_EQ(unit_of({"tengigabitethernet", 8, 0}), sentinel);
    EXPECT_EQ(log.texts(), strings{});
}

TEST_F(units_map, a_rewritten_file_is_read_again)
{
    log_capture log;
    // The third argument is the file's time. No clock is held in this test, and each rewrite is
    // expected to show at the very next lookup.
    root.write(map_path, "gi1_2 0 2 3\n", 1000);
    EXPECT_EQ(unit_of({"gigabitethernet", 2, 0}), 3);
    root.write(map_path, "gi1_2 0 2 4\n", 2000);
    EXPECT_EQ(unit_of({"gigabitethernet", 2, 0}), 4);
    // Same time, other size.
    root.write(map_path, "gi1_2 0 2 2\ngi1_3 0 3 2\n", 2000);
    EXPECT_EQ(unit_of({"gigabitethernet", 3, 0}), 2);
    EXPECT_EQ(log.texts(), strings{});
}

// Per lookup the file is not looked at: a rewrite answers once the short
// recheck interval is over, and at once under another system root.
TEST_F(units_map, a_rewrite_is_seen_when_the_recheck_interval_is_over)
{
    root.write(map_path, "gi1_2 0 2 3\n", 1000);
    // From here time moves only through advance, so the age of the last look at the file is exact.
    vyn::test::coarse_clock_hold clock;
    EXPECT_EQ(unit_of({"gigabitethernet", 2, 0}), 3);
    root.write(map_path, "gi1_2 0 2 4\n", 2000);
    // At 99 ms the old unit 3 still answers, and one more millisecond completes the interval of
    // 100 and brings the 4.
    clock.advance(std::chrono::milliseconds{99});
    EXPECT_EQ(unit_of({"gigabitethernet", 2, 0}), 3);
    clock.advance(std::chrono::milliseconds{1});
    EXPECT_EQ(unit_of({"gigabitethernet", 2, 0}), 4);

    // Constructing a second directory makes it the system root in use. The clock stands still, so
    // the answer 2 comes from the change of root alone.
    vyn::test::sysroot_dir other;
    other.write(map_path, "gi1_2 0 2 2\n");
    EXPECT_EQ(unit_of({"gigabitethernet", 2, 0}), 2);
}

// A failure is not kept: the file that comes back is read at once.
TEST_F(units_map, a_failed_look_is_not_kept_for_the_interval)
{
    root.write(map_path, "gi1_2 0 2 3\n", 1000);
    vyn::test::coarse_clock_hold clock;
    EXPECT_EQ(unit_of({"gigabitethernet", 2, 0}), 3);
    root.remove(map_path);
    // Without this step the lookup would still answer from what it had read, and the removal would
    // go unnoticed.
    clock.advance(std::chrono::milliseconds{100});
    log_capture log;
    int unit = sentinel;
    EXPECT_EQ(VYNconfig_get_unit_from_units_map("gigabitethernet", 2, &unit, 0), -1);
    EXPECT_EQ(log.texts(), strings{err_line("stat failed: No such file or directory")});
    // The clock is not moved after the failure, so the 4 shows that a failed look starts no
    // interval.
    root.write(map_path, "gi1_2 0 2 4\n", 1000);
    EXPECT_EQ(unit_of({"gigabitethernet", 2, 0}), 4);
}

// The file's identity is its device, inode, size and time: a new file put
// in place is read again even with the old time and size; the same file
// rewritten with its size and time kept is not.
TEST_F(units_map, a_file_that_keeps_its_identity_is_not_read_again)
{
    log_capture log;
    root.write(map_path, "gi1_2 0 2 3\n", 1000);
    EXPECT_EQ(unit_of({"gigabitethernet", 2, 0}), 3);
    root.write(map_path, "gi1_2 0 2 4\n", 1000);
    EXPECT_EQ(unit_of({"gigabitethernet", 2, 0}), 4);
    // The texts all have the same length, so the size gives nothing away. The 5 is in the file
    // now, but the lookup keeps answering 4 until the time changes.
    root.rewrite(map_path, "gi1_2 0 2 5\n", 1000);
    EXPECT_EQ(unit_of({"gigabitethernet", 2, 0}), 4);
    // Changes only the time, which is enough to bring out the 5 written before.
    root.touch(map_path, 1001);
    EXPECT_EQ(unit_of({"gigabitethernet", 2, 0}), 5);
    EXPECT_EQ(log.texts(), strings{});
}

// Something other than a small regular file in its place fails the lookup
// with its line; the next good file is read.
TEST_F(units_map, a_map_that_is_not_a_small_regular_file_fails)
{
    // The last line has 12 bytes, so the file is exactly 16777216 bytes long, the largest size
    // accepted. One byte more is refused, as the last entry of the table below shows.
    root.write(map_path, std::string(16 * 1024 * 1024 - 12, '\n') + "gi1_2 0 2 3\n");
    EXPECT_EQ(unit_of({"gigabitethernet", 2, 0}), 3);
    // What stands in its place is refused without a wait, and not followed.
    const std::string invalid = err_line("stat failed: Invalid argument");
    const std::string looped = "Too many levels of symbolic links";
    // Keyed by the what text of the hostile files. at() throws for a kind without an entry, so a
    // kind added there needs its line here.
    const std::map<std::string, std::string> lines = {
        {"a directory", invalid},
        {"a FIFO", invalid},
        {"/dev/zero", invalid},
        {"/dev/urandom", invalid},
        {"a link to itself", err_line("stat failed: " + looped)},
        {"a link to a good file", err_line("open failed: " + looped)},
        {"a file over its bound", err_line("the units map of 16777217 bytes is larger than 16777216 bytes")},
    };
    for (const auto &h : vyn::test::hostile_files(16 * 1024 * 1024, "gi1_2 0 2 5\n")) {
        SCOPED_TRACE(h.what);
        // remove_all also clears a directory left by the previous round, and the path must be free
        // before the next kind is made.
        std::filesystem::remove_all(root.path(map_path));
        h.make(root.path(map_path));
        log_capture log;
        int unit = sentinel;
        EXPECT_EQ(VYNconfig_get_unit_from_units_map("gigabitethernet", 2, &unit, 0), -1);
        EXPECT_EQ(log.texts(), strings{lines.at(h.what)});
    }
    std::filesystem::remove_all(root.path(map_path));
    root.write(map_path, "gi1_2 0 2 4\n");
    EXPECT_EQ(unit_of({"gigabitethernet", 2, 0}), 4);
}

TEST_F(units_map, a_missing_file_fails_and_a_later_one_is_read)
{
    root.write(map_path, "gi1_2 0 2 3\n", 1000);
    EXPECT_EQ(unit_of({"gigabitethernet", 2, 0}), 3);
    root.remove(map_path);
    {
        log_capture log;
        int unit = sentinel;
        EXPECT_EQ(VYNconfig_get_unit_from_units_map("gigabitethernet", 2, &unit, 0), -1);
        EXPECT_EQ(unit, sentinel);
        EXPECT_EQ(log.texts(), strings{err_line("stat failed: No such file or directory")});
    }
    // The same text and time as before the removal: the file must be read again although nothing
    // in it tells it from the old one.
    root.write(map_path, "gi1_2 0 2 3\n", 1000);
    EXPECT_EQ(unit_of({"gigabitethernet", 2, 0}), 3);
}

TEST_F(units_map, an_unreadable_file_fails_to_open)
{
    root.write(map_path, "gi1_2 0 2 3\n");
    root.chmod(map_path, 0);
    // A privileged user can read the file despite mode 0, and then the failure cannot be produced.
    if (root.readable(map_path))
        GTEST_SKIP() << "running with the right to read any file";
    log_capture log;
    int unit = sentinel;
    EXPECT_EQ(VYNconfig_get_unit_from_units_map("gigabitethernet", 2, &unit, 0), -1);
    // The mode does not stop stat, so the failure shows only at the open.
    EXPECT_EQ(log.texts(), strings{err_line("open failed: Permission denied")});
}

// The first call passes two nulls but logs only the word, so checking stops at the first null.
// There is no map in this root and no stat line is expected, which shows that the arguments are
// checked before the file is looked at.
TEST_F(units_map, null_arguments_are_refused_in_order)
{
    int unit = sentinel;
    log_capture log;
    EXPECT_EQ(VYNconfig_get_unit_from_units_map(nullptr, 2, nullptr, 0), -1);
    EXPECT_EQ(VYNconfig_get_unit_from_units_map("gi", 2, nullptr, 0), -1);
    EXPECT_EQ(VYNconfig_update_desc_unit_from_units_map(nullptr), -1);
    EXPECT_EQ(unit, sentinel);
    EXPECT_EQ(log.texts(),
              (strings{"<vyn_test(4242):VYNconfig_get_unit_from_units_map:N> PTR_IS_NULL: target_iftype_str",
                       "<vyn_test(4242):VYNconfig_get_unit_from_units_map:N> PTR_IS_NULL: out_unit",
                       "<vyn_test(4242):VYNconfig_update_desc_unit_from_units_map:N> PTR_IS_NULL: desc"}));
}

TEST_F(units_map, updates_the_unit_of_a_descriptor)
{
    root.write(map_path, "gi1_2 0 2 3\npo4 9 4 300\nvport_1 47 1 2\n");
    const auto desc = [](int type, int number, int unit) {
        return vyn::test::desc(type, {.number = number, .unit = unit});
    };
    // Number 3 is not listed, so that descriptor keeps its unit and the call succeeds. Unit 300 is
    // beyond 255, the upper bound in the message, so it is refused rather than cut to fit, and the
    // descriptor keeps unit 1. Type 50 has no word to look up.
    const struct {
        iface_desc in;
        int rc;
        int unit;
        strings lines;
    } cases[] = {
        {desc(IFACE_TYPE_PORT_GIG, 2, 0), 0, 3, {}},
        {desc(IFACE_TYPE_PORT_GIG, 3, 1), 0, 1, {}},
        {desc(IFACE_TYPE_VOICE_PORT, 1, 0), 0, 2, {}},
        {desc(IFACE_TYPE_PORT_CHANNEL, 4, 1),
         -1,
         1,
         {"<vyn_test(4242):VYNconfig_update_desc_unit_from_units_map:N> OUT_OF_RANGE check failed: unit is "
          "really out of range (0 300 255) !!!"}},
        {desc(IFACE_TYPE_LT_L3VPN, 1, 1),
         -1,
         1,
         {"%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_type> unsupported type 50\n",
          "%VYN_CONFIG-E-ERR: <VYNconfig_update_desc_unit_from_units_map> VYNconfig_iface_stringize_type failed "
          "for 50"}},
    };
    for (const auto &c : cases) {
        log_capture log;
        // The call writes to the descriptor, so it gets a copy and the case stays constant.
        iface_desc d = c.in;
        EXPECT_EQ(VYNconfig_update_desc_unit_from_units_map(&d), c.rc) << int{c.in.type};
        EXPECT_EQ(d.unit, c.unit) << int{c.in.type};
        EXPECT_EQ(log.texts(), c.lines) << int{c.in.type};
    }

    root.remove(map_path);
    log_capture log;
    iface_desc d = desc(IFACE_TYPE_PORT_GIG, 2, 1);
    EXPECT_EQ(VYNconfig_update_desc_unit_from_units_map(&d), -1);
    EXPECT_EQ(d.unit, 1);
    // Two lines for one failure: first the lookup's own with the cause, then that of the function
    // that called it.
    EXPECT_EQ(log.texts(),
              (strings{err_line("stat failed: No such file or directory"),
                       "%VYN_CONFIG-E-ERR: <VYNconfig_update_desc_unit_from_units_map> "
                       "VYNconfig_get_unit_from_units_map failed"}));
}

} // namespace
