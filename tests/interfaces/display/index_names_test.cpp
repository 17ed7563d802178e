// Display names by port and port-channel index, and rewriting names into the
// long form. The program runs on a family 29 board: 4 gigabit, 8 10G and 5
// host ports on each unit.
#include "capture.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

using index_printer = int (*)(int, int, char *, size_t);

// Calls either index function and folds the return code into the text, as "<failed:...>". size is
// passed on unchecked, so it must not exceed the local array.
std::string printed(index_printer print, int idx, int short_form, size_t size = VYN_IFACE_DISPLAY_NAME_SIZE)
{
    char str[VYN_IFACE_DISPLAY_NAME_SIZE] = "keep";
    const int rc = print(idx, short_form, str, size);
    return rc == 0 ? str : "<failed:" + std::string(str) + ">";
}

} // namespace

// Ports count from 0 through each unit in turn, 4 + 8 + 5 = 17 to a unit. Index 16 is the last
// host port of unit 1, 17 the first port of unit 2, and 67 = 3 * 17 + 16 is hp4/0/5. Port-channels
// begin with 12 that have no unit, then 12 for each unit: 11 is po12, 12 is po1/1, and 59 = 12 + 3
// * 12 + 11 is po4/12.
TEST(index_names, name_the_port_or_channel_at_each_index)
{
    const struct {
        index_printer print;
        // Zero-based, while the printed numbers start at 1.
        int idx;
        const char *short_form, *long_form;
    } cases[] = {
        {VYNconfig_iface_stringize_port_idx, 0, "gi1/0/1", "gigabitethernet 1/0/1"},
        {VYNconfig_iface_stringize_port_idx, 4, "te1/0/1", "tengigabitethernet 1/0/1"},
        {VYNconfig_iface_stringize_port_idx, 16, "hp1/0/5", "host-port 1/0/5"},
        {VYNconfig_iface_stringize_port_idx, 17, "gi2/0/1", "gigabitethernet 2/0/1"},
        {VYNconfig_iface_stringize_port_idx, 67, "hp4/0/5", "host-port 4/0/5"},
        {VYNconfig_iface_stringize_trunk_idx, 0, "po1", "port-channel 1"},
        {VYNconfig_iface_stringize_trunk_idx, 11, "po12", "port-channel 12"},
        {VYNconfig_iface_stringize_trunk_idx, 12, "po1/1", "port-channel 1/1"},
        {VYNconfig_iface_stringize_trunk_idx, 59, "po4/12", "port-channel 4/12"},
    };
    log_capture log;
    for (const auto &c : cases) {
        EXPECT_EQ(printed(c.print, c.idx, 1), c.short_form) << c.idx;
        EXPECT_EQ(printed(c.print, c.idx, 0), c.long_form) << c.idx;
    }
    EXPECT_TRUE(log.texts().empty());
}

// Four units of 17 ports end at index 67, and 12 + 4 * 12 port-channels end at 59. The rows try
// the first index past each end and, for ports, one below zero.
TEST(index_names, refuse_indexes_out_of_range_small_buffers_and_null)
{
    const struct {
        index_printer print;
        int idx;
        // Size 0 is refused by a check of the index function itself. Size 5 gets as far as
        // printing, where four characters and the zero fit, hence 'port' in the message.
        size_t size;
        strings lines;
    } cases[] = {
        {VYNconfig_iface_stringize_port_idx, 68, 48,
         {"<vyn_test(4242):VYNconfig_iface_stringize_port_idx:N> OUT_OF_RANGE check failed: idx is really out of "
          "range (0 68 67) !!!"}},
        {VYNconfig_iface_stringize_port_idx, -1, 48,
         {"<vyn_test(4242):VYNconfig_iface_stringize_port_idx:N> OUT_OF_RANGE check failed: idx is really out of "
          "range (0 -1 67) !!!"}},
        {VYNconfig_iface_stringize_trunk_idx, 60, 48,
         {"<vyn_test(4242):VYNconfig_iface_stringize_trunk_idx:N> OUT_OF_RANGE check failed: idx is really out of "
          "range (0 60 59) !!!"}},
        {VYNconfig_iface_stringize_port_idx, 0, 0,
         {"<vyn_test(4242):VYNconfig_iface_stringize_port_idx:N> IS_EQ check failed: size (0 == 0) !!!"}},
        {VYNconfig_iface_stringize_trunk_idx, 12, 5,
         {"%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_desc> buffer is too small for 'port'",
          "%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_trunk_idx> VYNconfig_iface_stringize_desc failed"}},
    };
    log_capture log;
    for (const auto &c : cases) {
        char str[VYN_IFACE_DISPLAY_NAME_SIZE];
        // The size comes from the row and must stay within str.
        EXPECT_EQ(c.print(c.idx, 0, str, c.size), -1) << c.idx;
        EXPECT_EQ(log.texts(), c.lines) << c.idx;
        log.clear();
    }
    EXPECT_EQ(VYNconfig_iface_stringize_port_idx(0, 0, nullptr, 48), -1);
    // The index and size in this call are good, so the null buffer is the single thing to refuse.
    EXPECT_EQ(log.texts(), strings{"<vyn_test(4242):VYNconfig_iface_stringize_port_idx:N> PTR_IS_NULL: str"});
}

// The buffer is both input and output, and the text may grow: "gi1/0/3" has 7 characters and its
// long form 21, so the size passed must be that of the whole buffer and not of the name. A name
// already in long form comes out the same.
TEST(long_form, rewrites_any_accepted_name_in_place)
{
    const struct {
        const char *given, *want;
    } cases[] = {
        {"gi1/0/3", "gigabitethernet 1/0/3"},
        {"gigabitethernet 1/0/3", "gigabitethernet 1/0/3"},
        {"po1/2.100", "port-channel 1/2.100"},
        {"te1/0/1.100.200", "tengigabitethernet 1/0/1.100.200"},
        {"lo5", "loopback 5"},
        {"vlan 10", "vlan 10"},
        {"gre 7.3", "gre 7.3"},
    };
    log_capture log;
    for (const auto &c : cases) {
        char str[VYN_IFACE_DISPLAY_NAME_SIZE];
        // A copy is needed because the function writes into its argument, and the table holds
        // string literals.
        std::snprintf(str, sizeof str, "%s", c.given);
        EXPECT_EQ(VYNconfig_iface_desc_str_short_to_long_form(str, sizeof str), 0) << c.given;
        EXPECT_STREQ(str, c.want);
    }
    EXPECT_TRUE(log.texts().empty());
}

// The one accepted name here that logs something: the call returns 0 and rewrites the text
// although an error line appears, so the log alone does not tell failure from success.
TEST(long_form, of_a_pseudowire_notes_in_the_log_that_it_was_not_checked)
{
    log_capture log;
    char str[VYN_IFACE_DISPLAY_NAME_SIZE] = "pw 100_10.0.0.1";
    EXPECT_EQ(VYNconfig_iface_desc_str_short_to_long_form(str, sizeof str), 0);
    EXPECT_STREQ(str, "pseudowire 100_10.0.0.1");
    // the note does not fit the 65-byte reason buffer
    EXPECT_EQ(log.texts(), strings{"%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_is_valid_strict:N> snprintf failed"});
}

// The name is parsed and checked before the buffer is written, so a failure in either step leaves
// the given text. Unit 5 is refused on a board with units 1 to 4, and lo33 for its number.
TEST(long_form, leaves_names_it_cannot_read_or_refuses_unchanged)
{
    const struct {
        const char *given;
        // What the function is told, which may be less than the real buffer, so that a long form
        // can be made not to fit.
        size_t size;
        strings lines;
        // Differs from given in the last row alone: "loopback 5" needs 11 bytes, and with 8 the
        // first seven characters have already replaced "lo5". After such a failure the original
        // name is lost.
        const char *after;
    } cases[] = {
        {"bogus", 48,
         {"%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_str_short_to_long_form> VYNconfig_iface_parse_desc_try failed"},
         "bogus"},
        {"gi5/0/3", 48,
         {"%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_str_short_to_long_form> invalid 'gi5/0/3' desc (invalid unit: "
          "5)"},
         "gi5/0/3"},
        {"lo33", 48,
         {"%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_str_short_to_long_form> invalid 'lo33' desc (invalid number: "
          "33)"},
         "lo33"},
        // read and accepted, but the long form does not fit: cut
        {"lo5", 8,
         {"%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_desc> buffer is too small for 'loopbac'",
          "%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_str_short_to_long_form> VYNconfig_iface_stringize_desc failed"},
         "loopbac"},
    };
    log_capture log;
    for (const auto &c : cases) {
        char str[VYN_IFACE_DISPLAY_NAME_SIZE];
        std::snprintf(str, sizeof str, "%s", c.given);
        EXPECT_EQ(VYNconfig_iface_desc_str_short_to_long_form(str, c.size), -1) << c.given;
        // str can be compared as a string after a failure too, because cut text is still
        // terminated.
        EXPECT_STREQ(str, c.after);
        EXPECT_EQ(log.texts(), c.lines) << c.given;
        log.clear();
    }
    // The pointer is checked before any parsing, so the log holds the null check and no parse
    // error.
    EXPECT_EQ(VYNconfig_iface_desc_str_short_to_long_form(nullptr, 48), -1);
    EXPECT_EQ(log.texts(),
              strings{"<vyn_test(4242):VYNconfig_iface_desc_str_short_to_long_form:N> PTR_IS_NULL: str"});
}
