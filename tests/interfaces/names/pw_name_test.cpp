// Pseudowire names and the split of a pseudowire's interface alias.
#include "capture.hpp"
#include "descs.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

using vyn::test::log_capture;
using vyn::test::pw_of;
using strings = std::vector<std::string>;

namespace {

// Prints pseudowire descriptors as names, reads such names back, and splits an interface alias
// into its word and the rest. Printer and parser are tied by a round trip: what one writes, in the
// long or the short form, the other must turn into the same descriptor. Failures are checked by
// the return value and by the exact log lines in their order, which are put together from this
// text, check and lambdas in the tests. The alias split reports failure with 1, the other two
// functions with -1.
const std::string overflow = "<VYNconfig_snprintf> buffer overflow";

// Puts together the log line of a failed argument check: VYNconfig_pw_ifalias_parse and
// "PTR_IS_NULL: next" give "<vyn_test(4242):VYNconfig_pw_ifalias_parse:N> PTR_IS_NULL: next".
std::string check(const std::string &func, const std::string &tail)
{
    return "<vyn_test(4242):" + func + ":N> " + tail;
}

TEST(pw_name, prints_word_id_and_neighbour)
{
    // The neighbour is a 32-bit number with the first octet on top: 0x0a000001 reads 10.0.0.1. Ids
    // are unsigned, so the largest prints as 4294967295 and not as -1, and 0x01020304 comes out as
    // 16909060.
    const struct {
        iface_desc in;
        int short_form;
        const char *want;
    } cases[] = {
        {pw_of(IFACE_TYPE_PW, 100, 0x0a000001), 0, "pseudowire 100 10.0.0.1"},
        {pw_of(IFACE_TYPE_PW, 100, 0x0a000001), 1, "pw 100 10.0.0.1"},
        {pw_of(IFACE_TYPE_DYPW, 4294967295u, 0xffffffff), 0, "dypseudowire 4294967295 255.255.255.255"},
        {pw_of(IFACE_TYPE_DYPW, 0, 0), 1, "dypw 0 0.0.0.0"},
        {pw_of(IFACE_TYPE_PW, 0x01020304, 0xc0a80a07), 0, "pseudowire 16909060 192.168.10.7"},
    };
    log_capture log;
    for (const auto &c : cases) {
        char name[48];
        EXPECT_EQ(VYNconfig_iface_desc_to_pw_name(&c.in, c.short_form, name, sizeof name), 0) << c.want;
        EXPECT_STREQ(name, c.want);
        // Exactly the room it needs, and one byte less.
        const size_t need = std::strlen(c.want) + 1;
        EXPECT_EQ(VYNconfig_iface_desc_to_pw_name(&c.in, c.short_form, name, need), 0) << c.want;
        EXPECT_EQ(VYNconfig_iface_desc_to_pw_name(&c.in, c.short_form, name, need - 1), -1) << c.want;
    }
    strings want;
    // One call in each round fails, the one with a byte too little, and it logs two lines: first
    // the overflow, then the printer's own. The two calls that succeed log nothing, so five cases
    // make ten lines.
    for (size_t i = 0; i < std::size(cases); ++i) {
        want.push_back(overflow);
        want.push_back("%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_to_pw_name> failed to print pseudowire name");
    }
    EXPECT_EQ(log.texts(), want);
}

TEST(pw_name, refuses_a_type_without_a_word_and_null_arguments)
{
    const iface_desc d = pw_of(IFACE_TYPE_LT_L3VPN, 1, 1);
    char name[48] = "untouched";
    log_capture log;
    EXPECT_EQ(VYNconfig_iface_desc_to_pw_name(&d, 0, name, sizeof name), -1);
    EXPECT_STREQ(name, "untouched");
    // Both pointers are null here, yet the log names pw_name: the buffer is checked before the
    // descriptor, against the order of the parameters.
    EXPECT_EQ(VYNconfig_iface_desc_to_pw_name(nullptr, 0, nullptr, sizeof name), -1);
    EXPECT_EQ(VYNconfig_iface_desc_to_pw_name(nullptr, 0, name, sizeof name), -1);
    EXPECT_EQ(log.texts(),
              (strings{"%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_type> unsupported type 50\n",
                       "%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_to_pw_name> VYNconfig_iface_stringize_type failed",
                       check("VYNconfig_iface_desc_to_pw_name", "PTR_IS_NULL: pw_name"),
                       check("VYNconfig_iface_desc_to_pw_name", "PTR_IS_NULL: desc")}));
}

TEST(pw_name_to_desc, reads_what_the_printer_writes)
{
    const iface_desc descs[] = {
        pw_of(IFACE_TYPE_PW, 100, 0x0a000001),
        pw_of(IFACE_TYPE_PW, 0, 0),
        pw_of(IFACE_TYPE_DYPW, 4294967295u, 0xffffffff),
        pw_of(IFACE_TYPE_DYPW, 7, 0xc0a80a07),
    };
    log_capture log;
    for (const auto &d : descs)
        for (int short_form : {0, 1}) {
            char name[48];
            // ASSERT rather than EXPECT: if printing fails, name may hold nothing readable, and
            // the parser must not be given it.
            ASSERT_EQ(VYNconfig_iface_desc_to_pw_name(&d, short_form, name, sizeof name), 0);
            iface_desc back = iface_desc_make(IFACE_TYPE_UNSET);
            EXPECT_EQ(VYNconfig_iface_pw_name_to_desc(name, &back), 0) << name;
            EXPECT_TRUE(vyn::test::same(back, d)) << name << ": " << back;
        }
    EXPECT_EQ(log.texts(), strings{});
}

TEST(pw_name_to_desc, takes_white_space_and_ignores_what_follows_the_address)
{
    const iface_desc want = pw_of(IFACE_TYPE_PW, 5, 0x01020304);
    for (const char *name : {"pw 5 1.2.3.4", "  pseudowire\t5\n 1.2.3.4", "pw +5 1.2.3.4", "pw 5 1.2.3.4 more words"}) {
        iface_desc d = iface_desc_make(IFACE_TYPE_UNSET);
        EXPECT_EQ(VYNconfig_iface_pw_name_to_desc(name, &d), 0) << name;
        EXPECT_TRUE(vyn::test::same(d, want)) << name << ": " << d;
    }
}

TEST(pw_name_to_desc, refuses_other_names_and_keeps_the_descriptor)
{
    const auto invalid = [](const std::string &name) {
        return "%VYN_CONFIG-E-ERR: <VYNconfig_iface_pw_name_to_desc> invalid pseudowire name: '" + name + "'";
    };
    // Names that split into three fields reach a second step, which is given the word, a blank,
    // and then id and address joined by an underscore. That is why "pseudowire 5 1.1.1" is quoted
    // as "pseudowire 5_1.1.1", while names that fail the split are quoted unchanged.
    const auto refused = [](const std::string &joined) {
        return "%VYN_CONFIG-E-ERR: <VYNconfig_iface_pw_name_to_desc> VYNconfig_iface_parse_desc_try failed for '" +
               joined + "'";
    };
    const struct {
        const char *name;
        strings lines;
    } cases[] = {
        {"", {invalid("")}},
        {"pseudowire", {invalid("pseudowire")}},
        {"pseudowire 5", {invalid("pseudowire 5")}},
        {"pseudowire 5 ", {invalid("pseudowire 5 ")}},
        {"pseudowire five 1.1.1.1", {invalid("pseudowire five 1.1.1.1")}},
        {"pseudowire 5x 1.1.1.1", {invalid("pseudowire 5x 1.1.1.1")}},
        // Ids beyond 32 bits and negative ids are refused, not wrapped.
        {"pseudowire 4294967296 1.1.1.1", {invalid("pseudowire 4294967296 1.1.1.1")}},
        {"pseudowire -1 1.1.1.1", {invalid("pseudowire -1 1.1.1.1")}},
        // Fields longer than their widths are refused, not cut: cut to 15
        // characters this address would read as 100.100.100.100.
        {"pseudowire 5 100.100.100.1001", {invalid("pseudowire 5 100.100.100.1001")}},
        {"dypseudowires 5 1.1.1.1", {invalid("dypseudowires 5 1.1.1.1")}},
        // Three fields, but not a pseudowire.
        {"gre 5 1.1.1.1", {refused("gre 5_1.1.1.1")}},
        {"pseudowire 5 1.1.1", {refused("pseudowire 5_1.1.1")}},
        {"pseudowire 5 256.1.1.1", {refused("pseudowire 5_256.1.1.1")}},
    };
    const iface_desc keep = pw_of(IFACE_TYPE_PW, 9, 9);
    for (const auto &c : cases) {
        iface_desc d = keep;
        log_capture log;
        EXPECT_EQ(VYNconfig_iface_pw_name_to_desc(c.name, &d), -1) << c.name;
        EXPECT_TRUE(vyn::test::same(d, keep)) << c.name;
        EXPECT_EQ(log.texts(), c.lines) << c.name;
    }

    log_capture log;
    iface_desc d = keep;
    EXPECT_EQ(VYNconfig_iface_pw_name_to_desc(nullptr, nullptr), -1);
    EXPECT_EQ(VYNconfig_iface_pw_name_to_desc("pw 1 1.1.1.1", nullptr), -1);
    EXPECT_EQ(log.texts(), (strings{check("VYNconfig_iface_pw_name_to_desc", "PTR_IS_NULL: pw_name"),
                                    check("VYNconfig_iface_pw_name_to_desc", "PTR_IS_NULL: desc")}));
    EXPECT_TRUE(vyn::test::same(d, keep));
}

TEST(pw_ifalias_parse, splits_at_the_first_blank)
{
    const std::string longest(255, 'a');
    const std::string too_long = longest + "a";
    const auto alias_check = [](const char *tail) { return check("VYNconfig_pw_ifalias_parse", tail); };
    const struct {
        std::string alias;
        size_t type_size, ids_size;
        int rc;
        const char *type, *ids; // expected outputs on success
        strings lines;
    } cases[] = {
        {"pseudowire 100 10.0.0.1", 16, 32, 0, "pseudowire", "100 10.0.0.1", {}},
        {"pw 5_1.1.1.1", 3, 10, 0, "pw", "5_1.1.1.1", {}},
        // Blanks before the word are skipped; those after the first one stay.
        {"   pw 5", 16, 16, 0, "pw", "5", {}},
        {"pw   5 ", 16, 16, 0, "pw", "  5 ", {}},
        {longest.substr(0, 250) + " ids", 251, 4, 0, nullptr, "ids", {}},
        {"pw", 16, 16, 1, nullptr, nullptr, {alias_check("PTR_IS_NULL: next")}},
        {"pw ", 16, 16, 1, nullptr, nullptr, {alias_check("PTR_IS_NULL: next")}},
        {"", 16, 16, 1, nullptr, nullptr, {alias_check("PTR_IS_NULL: token")}},
        {"    ", 16, 16, 1, nullptr, nullptr, {alias_check("PTR_IS_NULL: token")}},
        {"pw 5", 2, 16, 1, nullptr, nullptr, {overflow, alias_check("PTR_IS_NULL: ptr")}},
        {"pw 5_1.1.1.1", 3, 9, 1, nullptr, nullptr, {overflow, alias_check("PTR_IS_NULL: ptr")}},
        {too_long, 16, 16, 1, nullptr, nullptr, {overflow, alias_check("PTR_IS_NULL: ptr")}},
        {"pw 5", 0, 16, 1, nullptr, nullptr, {alias_check("IS_LE check failed: pw_type_size (0 <= 0) !!!")}},
        {"pw 5", 16, 0, 1, nullptr, nullptr, {alias_check("IS_LE check failed: pw_ids_size (0 <= 0) !!!")}},
    };
    for (const auto &c : cases) {
        // Outputs sit inside larger buffers whose tails must stay untouched.
        std::vector<char> type(c.type_size + 8, '#'), ids(c.ids_size + 8, '#');
        log_capture log;
        // The function is told the sizes from the table, not those of the vectors, which are 8
        // bytes longer. A short write past its limit therefore lands in the '#' bytes, where it
        // can be seen.
        EXPECT_EQ(VYNconfig_pw_ifalias_parse(c.alias.c_str(), type.data(), c.type_size, ids.data(), c.ids_size), c.rc)
            << '"' << c.alias << '"';
        EXPECT_EQ(log.texts(), c.lines) << '"' << c.alias << '"';
        if (c.rc == 0) {
            // substr stops at the first blank, which works only for an alias without leading
            // blanks; the row that has them states its word.
            EXPECT_EQ(std::string(type.data()), c.type ? c.type : c.alias.substr(0, c.alias.find(' ')));
            EXPECT_STREQ(ids.data(), c.ids);
        }
        // Checked after failures too. With a size of 0 the tail is the whole vector, so not even a
        // NUL may be written. What lies within the size is left open when the call fails.
        EXPECT_TRUE(std::all_of(type.begin() + static_cast<long>(c.type_size), type.end(),
                                [](char ch) { return ch == '#'; }));
        EXPECT_TRUE(std::all_of(ids.begin() + static_cast<long>(c.ids_size), ids.end(),
                                [](char ch) { return ch == '#'; }));
    }
}

TEST(pw_ifalias_parse, null_arguments_are_refused_in_order)
{
    char type[16], ids[16];
    log_capture log;
    EXPECT_EQ(VYNconfig_pw_ifalias_parse(nullptr, nullptr, 0, nullptr, 0), 1);
    // pw_type is null and its size is 0, but only the pointer is reported, so it is checked before
    // the size. The next call shows the same for pw_ids.
    EXPECT_EQ(VYNconfig_pw_ifalias_parse("pw 5", nullptr, 0, nullptr, 0), 1);
    EXPECT_EQ(VYNconfig_pw_ifalias_parse("pw 5", type, sizeof type, nullptr, 0), 1);
    EXPECT_EQ(VYNconfig_pw_ifalias_parse("pw 5", type, sizeof type, ids, sizeof ids), 0);
    EXPECT_EQ(log.texts(), (strings{check("VYNconfig_pw_ifalias_parse", "PTR_IS_NULL: ifalias"),
                                    check("VYNconfig_pw_ifalias_parse", "PTR_IS_NULL: pw_type"),
                                    check("VYNconfig_pw_ifalias_parse", "PTR_IS_NULL: pw_ids")}));
}

} // namespace
