// Type words, the debug text of a descriptor and the system types.
#include "capture.hpp"
#include "support/iface_descs.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using vyn::test::desc_of;
using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// Checks how interface type numbers become words, how a whole descriptor is printed for debugging,
// and which types count as system types. A table pairs type numbers with their long and short
// words and drives the word lookup in both forms. The buffer-filling variant and the debug text
// are then run over small case lists, comparing return codes, text and log lines. Each test that
// expects log output, or its absence, holds its own log capture, which must exist before the calls
// it observes.
struct word_case {
    int type;
    const char *long_word;
    const char *short_word; // the long word again where there is no short one
};

// clang-format off
const word_case words[] = {
    {0, "gigabitethernet", "gi"}, {1, "tengigabitethernet", "te"}, {2, "twentyfivegigabitethernet", "twe"},
    {3, "fortygigabitethernet", "fo"}, {4, "fiftygigabitethernet", "fi"}, {5, "hundredgigabitethernet", "hu"},
    {6, "oob", "oob"}, {7, "host-port", "hp"}, {8, "host-channel", "host-channel"}, {9, "port-channel", "po"},
    {10, "vlan", "vlan"},
    {11, "gigabitethernet", "gi"}, {12, "tengigabitethernet", "te"}, {13, "twentyfivegigabitethernet", "twe"},
    {14, "fortygigabitethernet", "fo"}, {15, "fiftygigabitethernet", "fi"}, {16, "hundredgigabitethernet", "hu"},
    {17, "oob", "oob"}, {18, "port-channel", "po"}, {19, "softgre", "softgre"}, {20, "gre", "gre"},
    {21, "gigabitethernet", "gi"}, {22, "tengigabitethernet", "te"}, {23, "twentyfivegigabitethernet", "twe"},
    {24, "fortygigabitethernet", "fo"}, {25, "fiftygigabitethernet", "fi"}, {26, "hundredgigabitethernet", "hu"},
    {27, "oob", "oob"}, {28, "port-channel", "po"},
    {29, "vti", "vti"}, {30, "loopback", "lo"}, {31, "l2tp", "l2tp"}, {32, "l2tpv3", "l2tpv3"}, {33, "gre", "gre"},
    {34, "softgre", "softgre"}, {35, "ip4ip4", "ip4ip4"}, {36, "lt", "lt"}, {37, "pptp", "pptp"},
    {38, "pppoe", "pppoe"}, {39, "openvpn", "openvpn"}, {40, "wireguard", "wireguard"}, {41, "bridge", "br"},
    {42, "service-port", "sp"}, {43, "e1", "e1"}, {44, "multilink", "mu"}, {45, "serial", "s"},
    {46, "aux", "aux"}, {47, "voice-port", "vport"}, {48, "modem", "modem"}, {49, "pseudowire", "pw"},
    {51, "dypseudowire", "dypw"}, {52, "vrrp", "vrrp"}, {53, "ovpn", "ovpn"}, {54, "wireguard", "wg_"},
    {55, "ppp", "ppp"},
};
// clang-format on

struct free_text {
    // The debug text comes back as a plain char pointer that the caller must release with free,
    // not delete. Holding it in a unique_ptr also frees it when a failed ASSERT leaves the test
    // early.
    void operator()(char *p) const { std::free(p); }
};
using text_ptr = std::unique_ptr<char, free_text>;

} // namespace

TEST(stringize_type, every_type_has_its_long_and_short_word)
{
    log_capture log;
    for (const word_case &c : words) {
        EXPECT_STREQ(VYNconfig_iface_stringize_type(c.type, 0), c.long_word) << c.type;
        EXPECT_STREQ(VYNconfig_iface_stringize_type(c.type, 1), c.short_word) << c.type;
        // Only the low 8 bits name the type.
        EXPECT_STREQ(VYNconfig_iface_stringize_type(c.type + 0x300, 1), c.short_word) << c.type;
    }
    // One capture spans the whole table, so a single lookup that logs, in either form, fails the
    // test here.
    EXPECT_TRUE(log.texts().empty());
}

TEST(stringize_type, types_without_a_word_give_null_and_one_line)
{
    log_capture log;
    // 50 is the gap in the word table, 56 comes just after its last entry, and 255 is the largest
    // value the low 8 bits can hold. The low 8 bits of -1 are also 255, which is why the last two
    // expected lines are identical.
    for (int type : {50, 56, 255, -1})
        EXPECT_EQ(VYNconfig_iface_stringize_type(type, 1), nullptr) << type;
    EXPECT_EQ(log.texts(), (strings{
        "%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_type> unsupported type 50\n",
        "%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_type> unsupported type 56\n",
        "%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_type> unsupported type 255\n",
        "%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_type> unsupported type 255\n",
    }));
}

TEST(stringize_desc_type, copies_the_word_or_fails_with_buffer_untouched_by_the_check)
{
    // The size counts the terminating null: "te" needs 3 bytes and the 18 letters of
    // "tengigabitethernet" need 19. With 18 the call returns -1 but leaves the first 17 letters in
    // the buffer. A type without a word fails before anything is copied, so the preset text
    // survives and both the lookup and its caller log a line.
    struct {
        int type;
        int short_form;
        size_t size;
        int rc;
        const char *text;
        strings lines;
    } const cases[] = {
        {IFACE_TYPE_PORT_TEN_QINQ, 1, 3, 0, "te", {}},
        {IFACE_TYPE_PORT_TEN_QINQ, 0, 19, 0, "tengigabitethernet", {}},
        {IFACE_TYPE_PORT_TEN_QINQ, 0, 18, -1, "tengigabitetherne",
         {"%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_desc_type> strlcpy overflow for 22\n"}},
        {IFACE_TYPE_LT_L3VPN, 0, 16, -1, "sentinel",
         {"%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_type> unsupported type 50\n",
          "%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_desc_type> VYNconfig_iface_stringize_type failed for 50\n"}},
    };
    for (const auto &c : cases) {
        log_capture log;
        // Set afresh for each case, so text left by an earlier case cannot pass for this one's
        // result.
        char str[32] = "sentinel";
        const iface_desc d = iface_desc_make(c.type);
        EXPECT_EQ(VYNconfig_iface_stringize_desc_type(&d, c.short_form, str, c.size), c.rc) << c.type;
        EXPECT_STREQ(str, c.text);
        EXPECT_EQ(log.texts(), c.lines);
    }
}

TEST(stringize_desc_type, checks_str_before_desc)
{
    log_capture log;
    char str[8];
    const iface_desc d = iface_desc_make(IFACE_TYPE_VLAN);
    // With both pointers null only str is reported, which fixes the order of the two checks and
    // shows that the first failure ends the call.
    EXPECT_EQ(VYNconfig_iface_stringize_desc_type(nullptr, 0, nullptr, 8), -1);
    EXPECT_EQ(VYNconfig_iface_stringize_desc_type(nullptr, 0, str, 8), -1);
    EXPECT_EQ(VYNconfig_iface_stringize_desc_type(&d, 0, nullptr, 8), -1);
    EXPECT_EQ(log.texts(), (strings{
        "<vyn_test(4242):VYNconfig_iface_stringize_desc_type:N> PTR_IS_NULL: str",
        "<vyn_test(4242):VYNconfig_iface_stringize_desc_type:N> PTR_IS_NULL: desc",
        "<vyn_test(4242):VYNconfig_iface_stringize_desc_type:N> PTR_IS_NULL: str",
    }));
}

TEST(desc_debug_strdup, prints_word_unit_slot_number_and_vlans)
{
    // VLAN ids that were not given print as 4095. A type without a word prints as its number, such
    // as 50 or 100, and the unset type keeps its sign as -1. None of these log anything: the
    // single line expected at the end of the test belongs to the null descriptor.
    struct {
        iface_desc desc;
        const char *text;
    } const cases[] = {
        {desc_of(IFACE_TYPE_PORT_GIG, 1, 0, 3), "gi 1 0 3 .4095.4095"},
        {desc_of(IFACE_TYPE_PORT_GIG_QINQ, 2, 0, 65535, 100, 4094), "gi 2 0 65535 .100.4094"},
        {desc_of(IFACE_TYPE_E1_LINK, 4, 12, 1), "e1 4 12 1 .4095.4095"},
        {desc_of(IFACE_TYPE_LT_L3VPN, 0, 0, 7), "50 0 0 7 .4095.4095"},
        {iface_desc_make(IFACE_TYPE_UNSET), "-1 0 0 0 .4095.4095"},
        {desc_of(100, 0, 0, 1), "100 0 0 1 .4095.4095"},
    };
    log_capture log;
    for (const auto &c : cases) {
        const text_ptr text{VYNconfig_iface_desc_debug_strdup(&c.desc)};
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text.get(), c.text);
    }
    EXPECT_EQ(VYNconfig_iface_desc_debug_strdup(nullptr), nullptr);
    EXPECT_EQ(log.texts(), strings{"<vyn_test(4242):VYNconfig_iface_desc_debug_strdup:N> PTR_IS_NULL: desc"});
}

TEST(type_is_system, only_host_port_host_channel_and_vlan)
{
    // The sweep starts below zero and runs past 255, so it also meets 263, 264 and 266, whose low
    // 8 bits are 7, 8 and 10. They must give 0, because this check compares the whole number where
    // the word lookup masks it.
    for (int type = -2; type < 300; ++type)
        EXPECT_EQ(VYNconfig_iface_type_is_system(type), type == 7 || type == 8 || type == 10) << type;
    EXPECT_EQ(VYNconfig_iface_type_is_system(7 + 256), 0);
}
