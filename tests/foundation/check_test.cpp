// The check family and the library's line forms.
#include "capture.hpp"

#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

using vyn::test::channel;
using vyn::test::log_capture;

namespace {

// Each runs one check inside a function of its own, so the line names it.
bool check_null_desc(const void *desc) { return PTR_IS_NULL(desc); }
// The bounds are unsigned like the operand, so the comparison does not mix signs.
bool check_range_unsigned(unsigned slot) { return OUT_OF_RANGE(slot, 1u, 10u); }
// A narrow signed operand: -1 has to stay -1 in the comparison and in the line.
bool check_range_signed(signed char type) { return OUT_OF_RANGE(type, 0, 10); }
// The operands in these helpers differ in width and sign on purpose, as the line has to print each
// of them correctly.
bool check_eq(unsigned long long size) { return IS_EQ(size, 0); }
bool check_le_signed(int rc) { return IS_LE(rc, -1); }
bool check_mt(std::uint16_t vid) { return IS_MT(vid, 4094); }
bool check_me(long long hex_str_len) { return IS_ME(hex_str_len, 8); }
bool check_lt(unsigned number) { return IS_LT(number, 1u); }
bool check_ne(int rc) { return IS_NE(rc, 0); }
// A named function for the call check, whose line quotes the call's source text, "fails()".
int fails() { return -1; }
int works() { return 0; }
bool check_call_fail() { return CALL_FAILED(fails()); }
bool check_call_ok() { return CALL_FAILED(works()); }
// The check fires when the condition is false, so passing true gives false.
bool check_not(bool exists) { return IS_NOT(exists); }

} // namespace

TEST(check, null_pointer_names_the_argument_and_function)
{
    log_capture log;
    int x = 0;
    EXPECT_FALSE(check_null_desc(&x));
    EXPECT_TRUE(log.texts().empty());
    EXPECT_TRUE(check_null_desc(nullptr));
    // Stops the test here if the line is missing, since the next checks index the first entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].where, channel::check);
    EXPECT_EQ(log.lines()[0].level, LOG_ERR);
    EXPECT_EQ(log.texts()[0], "<vyn_test(4242):check_null_desc:N> PTR_IS_NULL: desc");
}

TEST(check, range_bounds_are_inclusive)
{
    log_capture log;
    EXPECT_FALSE(check_range_unsigned(1));
    EXPECT_FALSE(check_range_unsigned(10));
    EXPECT_TRUE(log.texts().empty());
    // 0 and 11 are the nearest values outside 1 to 10. In the lines the tested value stands
    // between the bounds, as in (1 0 10).
    EXPECT_TRUE(check_range_unsigned(0));
    EXPECT_TRUE(check_range_unsigned(11));
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
        "<vyn_test(4242):check_range_unsigned:N> OUT_OF_RANGE check failed: slot is really out of range (1 0 10) !!!",
        "<vyn_test(4242):check_range_unsigned:N> OUT_OF_RANGE check failed: slot is really out of range (1 11 10) !!!",
    }));
}

TEST(check, form_follows_the_type_of_the_first_operand)
{
    log_capture log;
    // The same -1 is printed as -1 from a signed char and, in the next call, as 4294967295 from an
    // unsigned int.
    EXPECT_TRUE(check_range_signed(-1));
    EXPECT_TRUE(check_range_unsigned(static_cast<unsigned>(-1)));
    // The lowest int would show a wrong conversion at once: it has to compare below -1 and keep
    // its sign in the line.
    EXPECT_TRUE(check_le_signed(INT_MIN));
    EXPECT_TRUE(check_eq(0));
    EXPECT_TRUE(check_mt(4095));
    EXPECT_TRUE(check_me(8));
    EXPECT_TRUE(check_lt(0));
    EXPECT_TRUE(check_ne(-3));
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
        "<vyn_test(4242):check_range_signed:N> OUT_OF_RANGE check failed: type is really out of range (0 -1 10) !!!",
        "<vyn_test(4242):check_range_unsigned:N> OUT_OF_RANGE check failed: slot is really out of range (1 4294967295 10) !!!",
        "<vyn_test(4242):check_le_signed:N> IS_LE check failed: rc (-2147483648 <= -1) !!!",
        "<vyn_test(4242):check_eq:N> IS_EQ check failed: size (0 == 0) !!!",
        "<vyn_test(4242):check_mt:N> IS_MT check failed: vid (4095 > 4094) !!!",
        "<vyn_test(4242):check_me:N> IS_ME check failed: hex_str_len (8 >= 8) !!!",
        "<vyn_test(4242):check_lt:N> IS_LT check failed: number (0 < 1) !!!",
        "<vyn_test(4242):check_ne:N> IS_NE check failed: rc (-3 != 0) !!!",
    }));
}

// Most operands sit right at the limit, such as 4094 for "more than 4094" and 7 for "8 or more",
// so an operator that is off by one would fail here.
TEST(check, passing_comparisons_write_nothing)
{
    log_capture log;
    EXPECT_FALSE(check_le_signed(0));
    EXPECT_FALSE(check_eq(1));
    EXPECT_FALSE(check_mt(4094));
    EXPECT_FALSE(check_me(7));
    EXPECT_FALSE(check_lt(1));
    EXPECT_FALSE(check_ne(0));
    EXPECT_FALSE(check_call_ok());
    EXPECT_FALSE(check_not(true));
    EXPECT_TRUE(log.texts().empty());
}

TEST(check, call_and_condition_checks_quote_the_source)
{
    log_capture log;
    EXPECT_TRUE(check_call_fail());
    EXPECT_TRUE(check_not(false));
    // The call form says "failed" after the quoted call, the condition form puts the quoted
    // condition after its name. Renaming fails() or exists changes these lines.
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
        "<vyn_test(4242):check_call_fail:N> fails() failed",
        "<vyn_test(4242):check_not:N> IS_NOT: exists",
    }));
}

TEST(check, process_id_is_widened_with_its_sign)
{
    log_capture log;
    // Widened to 64 bits with its sign, -1 becomes all ones, printed as 18446744073709551615.
    // Widening it as an unsigned 32-bit number would give 4294967295.
    log.pid(-1);
    EXPECT_TRUE(check_null_desc(nullptr));
    EXPECT_EQ(log.texts()[0], "<vyn_test(18446744073709551615):check_null_desc:N> PTR_IS_NULL: desc");
}

TEST(check, line_number_is_the_checks_own)
{
    log_capture log;
    // Has to stay directly above the check, because the + 1 refers to the very next line.
    const int line = __LINE__ + 1;
    const bool failed = PTR_IS_NULL(static_cast<const char *>(nullptr));
    EXPECT_TRUE(failed);
    const std::string expected = ":" + std::to_string(line) + "> ";
    // Looks at the raw text, as texts() already has N in place of the number.
    EXPECT_NE(log.lines()[0].text.find(expected), std::string::npos) << log.lines()[0].text;
}

namespace {

// As with the checks, each form gets a function of its own, because most of these lines carry the
// function name.
void report_error() { VYN_ERROR("invalid iface type: %d", 77); }
// Unlike the plain error form, this one adds the source line behind the function name.
void report_error_line() { VYN_ERROR_LINE("open failed: %s", "No such file"); }
void report_debug() { VYN_DEBUG("skipped: %d", 3); }
void report_entry() { VYN_DEBUG_ENTER(); }
void report_board() { VYN_LOG(vyn::log::board_error, "Failed interfaces map init"); }
void report_changes()
{
    // Change lines carry neither function nor source line: the head is followed directly by the
    // sentence.
    VYN_CHANGE(vyn::log::aaa_change, "aaa has been changed from a to b");
    VYN_CHANGE(vyn::log::acl_change, "acl 1 has been created");
    VYN_CHANGE(vyn::log::firewall_change, "zone x has been deteled");
}

} // namespace

TEST(log, line_forms_carry_facility_letter_tag_and_level)
{
    log_capture log;
    report_error();
    report_error_line();
    report_debug();
    report_entry();
    report_board();
    report_changes();
    const auto lines = log.lines();
    // Five single reports and three changes. The loop below indexes lines, so a wrong count must
    // end the test first.
    ASSERT_EQ(lines.size(), 8u);
    // Each pair is the level and the full line, in the order of the calls above.
    const std::vector<std::pair<int, std::string>> expected{
        {3, "%VYN_CONFIG-E-ERR: <report_error> invalid iface type: 77"},
        {3, "%VYN_CONFIG-E-ERR: <report_error_line:N> open failed: No such file"},
        {7, "%VYN_CONFIG-D-DBG: <report_debug> skipped: 3"},
        {7, "%VYN_CONFIG-D-DBG: <report_entry>"},
        {3, "%INTERFACES-E-ERR: <report_board> Failed interfaces map init"},
        {0, "%AAA-F-INFO: aaa has been changed from a to b"},
        {6, "%ACL-I-INFO: acl 1 has been created"},
        {6, "%FIREWALL-I-CONFIG: zone x has been deteled"},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i].where, channel::library);
        EXPECT_EQ(lines[i].level, expected[i].first) << i;
        // The raw line still has its source line number; normalised puts N there.
        EXPECT_EQ(vyn::test::normalised(lines[i].text), expected[i].second);
    }
}

TEST(log, a_line_is_written_only_when_its_flag_is_on)
{
    log_capture log;
    log.flags_all(false);
    // Turns on the debug lines alone. The error line has the same facility but a flag of its own,
    // so it stays silent.
    log.flag(38, 1, true);
    report_error();
    report_debug();
    report_board();
    report_changes();
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"%VYN_CONFIG-D-DBG: <report_debug> skipped: 3"}));

    // The capture stays in place, and with it the flags; clear drops the lines read so far.
    log.clear();
    log.flag(38, 1, false);
    // Flags for the AAA and firewall changes. The ACL flag stays off, so the middle one of the
    // three changes is missing below.
    log.flag(0, 3, true);
    log.flag(51, 4, true);
    report_changes();
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
        "%AAA-F-INFO: aaa has been changed from a to b",
        "%FIREWALL-I-CONFIG: zone x has been deteled",
    }));
}

TEST(log, checks_ignore_the_flags)
{
    log_capture log;
    // Even with every flag off the failed check writes its line, so a bad argument is reported
    // whatever is configured.
    log.flags_all(false);
    EXPECT_TRUE(check_null_desc(nullptr));
    EXPECT_EQ(log.texts().size(), 1u);
}

#include <vynconfig/interfaces.h>

namespace {

// The operand is a member access, and the line quotes it whole, as "desc->vid".
bool check_vid(const iface_desc *desc) { return IS_MT(desc->vid, 4094); }
bool check_type(const iface_desc *desc) { return OUT_OF_RANGE(desc->type, 0, 55); }

} // namespace

TEST(check, descriptor_fields_compare_as_numbers)
{
    log_capture log;
    // A fresh descriptor has vid 4095, one above the limit, so the check fires before any value is
    // set.
    iface_desc d = iface_desc_make(IFACE_TYPE_VLAN);
    EXPECT_TRUE(check_vid(&d));
    d.vid = 4094;
    EXPECT_FALSE(check_vid(&d));
    // The stored type has to come back as -1, not as a large positive number, for the line to read
    // (0 -1 55).
    d.type = -1;
    EXPECT_TRUE(check_type(&d));
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
        "<vyn_test(4242):check_vid:N> IS_MT check failed: desc->vid (4095 > 4094) !!!",
        "<vyn_test(4242):check_type:N> OUT_OF_RANGE check failed: desc->type is really out of range (0 -1 55) !!!",
    }));
}
