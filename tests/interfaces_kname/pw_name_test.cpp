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
using vyn::test::pw_desc;
using strings = std::vector<std::string>;

namespace {

// Logged when a buffer is too small, just before the line of the function that gave up.
const std::string overflow = "<VYNconfig_snprintf> buffer overflow";

// Builds the line logged by a failed argument check: func "f" and tail "PTR_IS_NULL: x" give
// "<vyn_test(4242):f:N> PTR_IS_NULL: x".
std::string check(const std::string &func, const std::string &tail)
{
    return "<vyn_test(4242):" + func + ":N> " + tail;
}

TEST(pw_name, prints_word_id_and_neighbour)
{
    // The neighbour prints from its top byte down, so 0xc0a80a07 is 192.168.10.7. The id prints as
    // an unsigned decimal: 0x01020304 is 16909060, and the largest 32-bit value must not come out
    // as -1.
    const struct {
        iface_desc in;
        int short_form;
        const char *want;
    } cases[] = {
        {pw_desc(IFACE_TYPE_PW, 100, 0x0a000001), 0, "pseudowire 100 10.0.0.1"},
        {pw_desc(IFACE_TYPE_PW, 100, 0x0a000001), 1, "pw 100 10.0.0.1"},
        {pw_desc(IFACE_TYPE_DYPW, 4294967295u, 0xffffffff), 0, "dypseudowire 4294967295 255.255.255.255"},
        {pw_desc(IFACE_TYPE_DYPW, 0, 0), 1, "dypw 0 0.0.0.0"},
        {pw_desc(IFACE_TYPE_PW, 0x01020304, 0xc0a80a07), 0, "pseudowire 16909060 192.168.10.7"},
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
    // Only the call that is one byte short logs, and it logs two lines, so the five cases leave
    // ten lines in all.
    strings want;
    for (size_t i = 0; i < std::size(cases); ++i) {
        want.push_back(overflow);
        want.push_back("%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_to_pw_name> failed to print pseudowire name");
    }
    EXPECT_EQ(log.texts(), want);
}

TEST(pw_name, refuses_a_type_without_a_word_and_null_arguments)
{
    // A type the pseudowire printer has no word for; the type lookup fails first and its caller
    // then adds a line of its own.
    const iface_desc d = pw_desc(IFACE_TYPE_LT_L3VPN, 1, 1);
    char name[48] = "untouched";
    log_capture log;
    EXPECT_EQ(VYNconfig_iface_desc_to_pw_name(&d, 0, name, sizeof name), -1);
    // The refusal comes before anything is written to the caller's buffer.
    EXPECT_STREQ(name, "untouched");
    // With both pointers null only pw_name is reported, which fixes the order of the checks: the
    // output buffer first, then the descriptor.
    EXPECT_EQ(VYNconfig_iface_desc_to_pw_name(nullptr, 0, nullptr, sizeof name), -1);
    EXPECT_EQ(VYNconfig_iface_desc_to_pw_name(nullptr, 0, name, sizeof name), -1);
    EXPECT_EQ(log.texts(),
              (strings{"%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_type> unsupported type 50\n",
                       "%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_to_pw_name> VYNconfig_iface_stringize_type failed",
                       check("VYNconfig_iface_desc_to_pw_name", "PTR_IS_NULL: pw_name"),
                       check("VYNconfig_iface_desc_to_pw_name", "PTR_IS_NULL: desc")}));
}

TEST(pw_ifalias_parse, splits_at_the_first_blank)
{
    // A word with no blank after it is normally reported as a missing "next", but the
    // 256-character one is stopped by the overflow first.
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
        EXPECT_EQ(VYNconfig_pw_ifalias_parse(c.alias.c_str(), type.data(), c.type_size, ids.data(), c.ids_size), c.rc)
            << '"' << c.alias << '"';
        EXPECT_EQ(log.texts(), c.lines) << '"' << c.alias << '"';
        // After a failure the contents of the outputs are left unchecked; only the marker bytes
        // below still matter.
        if (c.rc == 0) {
            // A null type stands for the alias up to its first blank. That works only for an alias
            // that does not begin with one, so the case with leading blanks spells its word out.
            EXPECT_EQ(std::string(type.data()), c.type ? c.type : c.alias.substr(0, c.alias.find(' ')));
            EXPECT_STREQ(ids.data(), c.ids);
        }
        // Runs for failed calls as well, since an overflow must not spill past the given size
        // either.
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
    // Everything is wrong in this call, yet only ifalias is logged: the first failed check ends
    // the call.
    EXPECT_EQ(VYNconfig_pw_ifalias_parse(nullptr, nullptr, 0, nullptr, 0), 1);
    // The sizes are 0 here and in the next call, but the null pointer is what gets reported, so
    // the pointer checks come before the size checks.
    EXPECT_EQ(VYNconfig_pw_ifalias_parse("pw 5", nullptr, 0, nullptr, 0), 1);
    EXPECT_EQ(VYNconfig_pw_ifalias_parse("pw 5", type, sizeof type, nullptr, 0), 1);
    // The valid call returns 0 and adds no line, which is why three lines are expected for four
    // calls.
    EXPECT_EQ(VYNconfig_pw_ifalias_parse("pw 5", type, sizeof type, ids, sizeof ids), 0);
    EXPECT_EQ(log.texts(), (strings{check("VYNconfig_pw_ifalias_parse", "PTR_IS_NULL: ifalias"),
                                    check("VYNconfig_pw_ifalias_parse", "PTR_IS_NULL: pw_type"),
                                    check("VYNconfig_pw_ifalias_parse", "PTR_IS_NULL: pw_ids")}));
}

} // namespace
