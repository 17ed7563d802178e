// Display names, their dynamic and static forms, and reflection paths.
#include "capture.hpp"
#include "support/iface_descs.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using vyn::test::desc_of;
using vyn::test::log_capture;
using vyn::test::pw_of;
using strings = std::vector<std::string>;

namespace {

// One desc with the exact text expected for each form; the tests below run over the whole table,
// so a new row is also checked for exact fit and for cutting.
struct named {
    // The arguments after the type are unit, the middle number, port or number, then one or two
    // sub-ids: (21, 1, 0, 3, 100, 200) prints 1/0/3.100.200. A vlan keeps its id in the first
    // sub-id. For a port-channel, unit 0 drops the unit part: (9, 0, 0, 2) is "port-channel 2" and
    // (9, 1, 0, 2) is "port-channel 1/2".
    iface_desc desc;
    const char *short_form;
    const char *long_form;
};

// Every type that has a display name of its own, in both forms.
const named names[] = {
    {desc_of(0, 1, 0, 3), "gi1/0/3", "gigabitethernet 1/0/3"},
    {desc_of(1, 2, 0, 24), "te2/0/24", "tengigabitethernet 2/0/24"},
    {desc_of(2, 1, 0, 1), "twe1/0/1", "twentyfivegigabitethernet 1/0/1"},
    {desc_of(3, 1, 0, 2), "fo1/0/2", "fortygigabitethernet 1/0/2"},
    {desc_of(4, 1, 0, 2), "fi1/0/2", "fiftygigabitethernet 1/0/2"},
    {desc_of(5, 4, 0, 6), "hu4/0/6", "hundredgigabitethernet 4/0/6"},
    {desc_of(6, 1, 0, 1), "oob1/0/1", "oob 1/0/1"},
    {desc_of(7, 3, 0, 1), "hp3/0/1", "host-port 3/0/1"},
    {desc_of(8, 1, 0, 1), "host-channel1/0/1", "host-channel 1/0/1"},
    {desc_of(9, 0, 0, 2), "po2", "port-channel 2"},
    {desc_of(9, 1, 0, 2), "po1/2", "port-channel 1/2"},
    {desc_of(10, 0, 0, 0, 10), "vlan 10", "vlan 10"},
    {desc_of(11, 1, 0, 3, 100), "gi1/0/3.100", "gigabitethernet 1/0/3.100"},
    {desc_of(12, 1, 0, 3, 4094), "te1/0/3.4094", "tengigabitethernet 1/0/3.4094"},
    {desc_of(13, 1, 0, 3, 1), "twe1/0/3.1", "twentyfivegigabitethernet 1/0/3.1"},
    {desc_of(14, 1, 0, 3, 7), "fo1/0/3.7", "fortygigabitethernet 1/0/3.7"},
    {desc_of(15, 1, 0, 3, 7), "fi1/0/3.7", "fiftygigabitethernet 1/0/3.7"},
    {desc_of(16, 1, 0, 3, 7), "hu1/0/3.7", "hundredgigabitethernet 1/0/3.7"},
    {desc_of(17, 1, 0, 1, 7), "oob1/0/1.7", "oob 1/0/1.7"},
    {desc_of(18, 0, 0, 2, 100), "po2.100", "port-channel 2.100"},
    {desc_of(18, 1, 0, 2, 100), "po1/2.100", "port-channel 1/2.100"},
    {desc_of(19, 0, 0, 7, 3), "softgre 7.3", "softgre 7.3"},
    {desc_of(20, 0, 0, 7, 3), "gre 7.3", "gre 7.3"},
    {desc_of(21, 1, 0, 3, 100, 200), "gi1/0/3.100.200", "gigabitethernet 1/0/3.100.200"},
    {desc_of(22, 1, 0, 3, 100, 200), "te1/0/3.100.200", "tengigabitethernet 1/0/3.100.200"},
    {desc_of(23, 1, 0, 3, 4094, 4094), "twe1/0/3.4094.4094", "twentyfivegigabitethernet 1/0/3.4094.4094"},
    {desc_of(24, 1, 0, 3, 1, 2), "fo1/0/3.1.2", "fortygigabitethernet 1/0/3.1.2"},
    {desc_of(25, 1, 0, 3, 1, 2), "fi1/0/3.1.2", "fiftygigabitethernet 1/0/3.1.2"},
    {desc_of(26, 1, 0, 3, 1, 2), "hu1/0/3.1.2", "hundredgigabitethernet 1/0/3.1.2"},
    {desc_of(27, 1, 0, 1, 1, 2), "oob1/0/1.1.2", "oob 1/0/1.1.2"},
    {desc_of(28, 0, 0, 2, 10, 20), "po2.10.20", "port-channel 2.10.20"},
    {desc_of(28, 3, 0, 2, 10, 20), "po3/2.10.20", "port-channel 3/2.10.20"},
    {desc_of(29, 0, 0, 500), "vti 500", "vti 500"},
    {desc_of(30, 0, 0, 5), "lo5", "loopback 5"},
    {desc_of(31, 0, 0, 1), "l2tp 1", "l2tp 1"},
    {desc_of(32, 0, 0, 2), "l2tpv3 2", "l2tpv3 2"},
    {desc_of(33, 0, 0, 7), "gre 7", "gre 7"},
    {desc_of(34, 0, 0, 8169), "softgre 8169", "softgre 8169"},
    {desc_of(35, 0, 0, 4), "ip4ip4 4", "ip4ip4 4"},
    {desc_of(36, 0, 0, 128), "lt 128", "lt 128"},
    {desc_of(37, 0, 0, 1), "pptp 1", "pptp 1"},
    {desc_of(38, 0, 0, 10), "pppoe 10", "pppoe 10"},
    {desc_of(39, 0, 0, 3), "openvpn 3", "openvpn 3"},
    {desc_of(40, 0, 0, 16), "wireguard 16", "wireguard 16"},
    {desc_of(41, 0, 0, 500), "br500", "bridge 500"},
    {desc_of(42, 0, 0, 1), "sp1", "service-port 1"},
    {desc_of(43, 2, 12, 1), "e1 2/12/1", "e1 2/12/1"},
    {desc_of(44, 0, 0, 4), "mu4", "multilink 4"},
    {desc_of(45, 1, 0, 2), "s1/0/2", "serial 1/0/2"},
    {desc_of(46, 1, 0, 1), "aux1/0/1", "aux 1/0/1"},
    {desc_of(47, 0, 0, 3), "vport 3", "voice-port 3"},
    {desc_of(48, 0, 0, 10), "modem 10", "modem 10"},
    {pw_of(49, 100, 0x0a000001), "pw 100_10.0.0.1", "pseudowire 100_10.0.0.1"},
    {pw_of(49, 4294967295u, 0xffffffff), "pw 4294967295_255.255.255.255",
     "pseudowire 4294967295_255.255.255.255"},
    {pw_of(51, 7, 0xc0a80101), "dypw 7_192.168.1.1", "dypseudowire 7_192.168.1.1"},
    {desc_of(52, 0, 0, 255), "vrrp 255", "vrrp 255"},
    // The widest word with the widest valid VLAN ids.
    {desc_of(23, 4, 0, 68, 4094, 4094), "twe4/0/68.4094.4094", "twentyfivegigabitethernet 4/0/68.4094.4094"},
};

// Returns the printed name, or "<failed:...>" around whatever the call left in the buffer, so that
// one string comparison checks both the return code and the text.
std::string stringized(const iface_desc &d, int short_form, size_t size = VYN_IFACE_DISPLAY_NAME_SIZE)
{
    // One byte more than the callee is told about. It holds '#', and a write past size would
    // replace it.
    std::vector<char> buf(size + 1, '#');
    const int rc = VYNconfig_iface_stringize_desc(&d, short_form, buf.data(), size);
    EXPECT_EQ(buf[size], '#') << "wrote past the size";
    // strnlen keeps the read inside size even if a failed call left no terminating zero.
    return rc == 0 ? std::string(buf.data()) : "<failed:" + std::string(buf.data(), strnlen(buf.data(), size)) + ">";
}

} // namespace

// Covers the types whose names come from the desc alone; types 53 to 55 need a kernel interface
// and are not in the table.
TEST(display_name, prints_every_type_in_both_forms)
{
    log_capture log;
    for (const named &n : names) {
        EXPECT_EQ(stringized(n.desc, 1), n.short_form);
        EXPECT_EQ(stringized(n.desc, 0), n.long_form);
        // any nonzero short_form selects the short form
        EXPECT_EQ(stringized(n.desc, -5), n.short_form);
    }
    // A successful call must log nothing, and this holds for the three calls on every row
    // together.
    EXPECT_TRUE(log.texts().empty());
}

// The size counts the terminating zero. "gigabitethernet 1/0/3" has 21 characters, so 22 bytes
// succeed, while 21 fail and leave the first 20, "gigabitethernet 1/0/".
TEST(display_name, fits_exactly_and_fails_one_byte_short_with_the_cut_text)
{
    log_capture log;
    for (const named &n : names) {
        const size_t len = std::strlen(n.long_form);
        EXPECT_EQ(stringized(n.desc, 0, len + 1), n.long_form);
        // A failed call still leaves terminated text, one character short of the full name.
        EXPECT_EQ(stringized(n.desc, 0, len), "<failed:" + std::string(n.long_form, len - 1) + ">");
    }
    // Only the short buffers log, one line each, so the count equals the number of rows.
    EXPECT_EQ(log.texts().size(), std::size(names));
    // Drops those lines, so that the comparison at the end sees just the calls that follow.
    log.clear();

    // Every field at its widest: longer than the usual buffer, never cut short
    // of the caller's size.
    const iface_desc widest = desc_of(23, 255, 255, 65535, 65535, 65535);
    // The text is 51 characters, 52 bytes with the zero, so 64 is enough.
    EXPECT_EQ(stringized(widest, 0, 64), "twentyfivegigabitethernet 255/255/65535.65535.65535");

    const iface_desc gi = desc_of(0, 1, 0, 3);
    // Eight bytes hold seven characters and the zero, hence "gigabit".
    EXPECT_EQ(stringized(gi, 0, 8), "<failed:gigabit>");
    char untouched[] = "keep";
    // With size 0 there is no room even for a terminator, so the call must fail without touching
    // the buffer.
    EXPECT_EQ(VYNconfig_iface_stringize_desc(&gi, 0, untouched, 0), -1);
    EXPECT_STREQ(untouched, "keep");
    // The message quotes the cut text and not the full name; with size 0 that is an empty pair of
    // quotes. The call with the widest values adds no line.
    EXPECT_EQ(log.texts(), (strings{
        "%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_desc> buffer is too small for 'gigabit'",
        "%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_desc> buffer is too small for ''",
    }));
}

// An unknown type is refused before anything is written, unlike a name that is too long, which
// leaves cut text behind.
TEST(display_name, refuses_types_without_a_word_and_null_arguments)
{
    const struct {
        // 50 is a gap between the named types 49 and 51, 56 lies just past the alias-named types,
        // and 127 and -1 are far outside the table.
        int type;
        // Kept apart from type because the two log lines print a negative type differently: for -1
        // the inner function logs 255 and the outer one logs -1.
        const char *logged_type;
    } cases[] = {{50, "50"}, {56, "56"}, {127, "127"}, {-1, "255"}};
    log_capture log;
    for (const auto &c : cases) {
        const iface_desc d = desc_of(c.type, 0, 0, 1);
        // The marker text shows that a refused type leaves the caller's buffer as it was.
        char str[VYN_IFACE_DISPLAY_NAME_SIZE] = "keep";
        EXPECT_EQ(VYNconfig_iface_stringize_desc(&d, 0, str, sizeof str), -1) << c.type;
        EXPECT_STREQ(str, "keep");
        // The first line ends in a newline that is part of the logged text, and the second does
        // not.
        EXPECT_EQ(log.texts(), (strings{
            std::string("%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_type> unsupported type ") + c.logged_type + "\n",
            "%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_desc> VYNconfig_iface_stringize_type failed for " +
                std::to_string(c.type),
        }));
        // Each row expects exactly its own two lines.
        log.clear();
    }

    const iface_desc gi = desc_of(0, 1, 0, 3);
    char str[8];
    // A null pointer is an ordinary failure with a logged line, not a crash. Each call passes one
    // null, so each line names the argument that was refused.
    EXPECT_EQ(VYNconfig_iface_stringize_desc(&gi, 0, nullptr, sizeof str), -1);
    EXPECT_EQ(VYNconfig_iface_stringize_desc(nullptr, 0, str, sizeof str), -1);
    EXPECT_EQ(log.texts(), (strings{
        "<vyn_test(4242):VYNconfig_iface_stringize_desc:N> PTR_IS_NULL: str",
        "<vyn_test(4242):VYNconfig_iface_stringize_desc:N> PTR_IS_NULL: desc",
    }));
}

// Success hands over a heap text that the caller must release with free; failure gives a null
// pointer and leaves nothing to release.
TEST(display_name_dynamic, is_the_long_form_in_a_text_the_caller_frees)
{
    log_capture log;
    const iface_desc gi = desc_of(21, 1, 0, 3, 100, 200);
    // The deleter is std::free and not delete, matching how the text must be released, and it also
    // runs if a later check ends the test early.
    const std::unique_ptr<char, decltype(&std::free)> name{VYNconfig_iface_stringize_desc_dynamic(&gi), &std::free};
    // An assertion rather than an expectation, because the text is read on the next line.
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name.get(), "gigabitethernet 1/0/3.100.200");
    EXPECT_TRUE(log.texts().empty());

    // Type 50 has no word, so the failure starts two calls down and each level adds a line on the
    // way up.
    const iface_desc lt_l3vpn = desc_of(50, 0, 0, 1);
    EXPECT_EQ(VYNconfig_iface_stringize_desc_dynamic(&lt_l3vpn), nullptr);
    // Null is caught by this function's own check before it asks for a name, so it adds a single
    // line.
    EXPECT_EQ(VYNconfig_iface_stringize_desc_dynamic(nullptr), nullptr);
    EXPECT_EQ(log.texts(), (strings{
        "%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_type> unsupported type 50\n",
        "%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_desc> VYNconfig_iface_stringize_type failed for 50",
        "%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_desc_dynamic> VYNconfig_iface_stringize_desc failed",
        "<vyn_test(4242):VYNconfig_iface_stringize_desc_dynamic:N> PTR_IS_NULL: desc",
    }));
}

// The result lives in a buffer shared by all calls, so a caller must use or copy it before the
// next call.
TEST(display_name_static, overwrites_one_buffer_and_is_empty_on_failure)
{
    log_capture log;
    const iface_desc lo = desc_of(30, 0, 0, 5);
    const iface_desc vlan = desc_of(10, 0, 0, 0, 10);
    // The pointer is kept in order to compare it with that of the next call.
    const char *first = VYNconfig_iface_stringize_desc_static(&lo, 1);
    EXPECT_STREQ(first, "lo5");
    const char *second = VYNconfig_iface_stringize_desc_static(&vlan, 0);
    // Same address, so first now reads "vlan 10" as well and "lo5" is gone.
    EXPECT_EQ(first, second);
    EXPECT_STREQ(second, "vlan 10");
    EXPECT_TRUE(log.texts().empty());

    const iface_desc bad = desc_of(56, 0, 0, 1);
    // Failure gives an empty string, not a null pointer and not the "vlan 10" left from the call
    // before, so the result can be printed without a check.
    EXPECT_STREQ(VYNconfig_iface_stringize_desc_static(&bad, 0), "");
    // A failure does not stick: the next good call fills the buffer again.
    EXPECT_STREQ(VYNconfig_iface_stringize_desc_static(&lo, 0), "loopback 5");
    EXPECT_STREQ(VYNconfig_iface_stringize_desc_static(nullptr, 0), "");
    // Three lines come from the type without a word and one from the null desc; the good call
    // between them adds none.
    EXPECT_EQ(log.texts(), (strings{
        "%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_type> unsupported type 56\n",
        "%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_desc> VYNconfig_iface_stringize_type failed for 56",
        "%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_desc_static:N> VYNconfig_iface_stringize_desc failed",
        "<vyn_test(4242):VYNconfig_iface_stringize_desc_static:N> PTR_IS_NULL: desc",
    }));
}

// The path is a branch chosen by type, followed by the long display name, joined with '|'.
// Sub-interfaces split by parent: type 11 goes under "interfaces|subs", but softgre and gre, types
// 19 and 20, under "tunnels|subs". Bridges sit directly under a top-level branch.
TEST(reflection_path, files_each_type_under_its_branch)
{
    const struct {
        iface_desc desc;
        // The last part must match the long form in the table of names, since the path is built
        // from that text.
        const char *path;
    } cases[] = {
        {desc_of(0, 1, 0, 3), "interfaces|ports|gigabitethernet 1/0/3"},
        {desc_of(6, 1, 0, 1), "interfaces|ports|oob 1/0/1"},
        {desc_of(9, 0, 0, 2), "interfaces|trunks|port-channel 2"},
        {desc_of(11, 1, 0, 3, 100), "interfaces|subs|gigabitethernet 1/0/3.100"},
        {desc_of(18, 1, 0, 2, 100), "interfaces|subs|port-channel 1/2.100"},
        {desc_of(19, 0, 0, 7, 3), "tunnels|subs|softgre 7.3"},
        {desc_of(20, 0, 0, 7, 3), "tunnels|subs|gre 7.3"},
        {desc_of(27, 1, 0, 1, 1, 2), "interfaces|qinqs|oob 1/0/1.1.2"},
        {desc_of(28, 0, 0, 2, 10, 20), "interfaces|qinqs|port-channel 2.10.20"},
        {desc_of(29, 0, 0, 1), "tunnels|vtis|vti 1"},
        {desc_of(30, 0, 0, 5), "interfaces|loopbacks|loopback 5"},
        {desc_of(31, 0, 0, 1), "tunnels|l2tps|l2tp 1"},
        {desc_of(32, 0, 0, 1), "tunnels|l2tpv3s|l2tpv3 1"},
        {desc_of(33, 0, 0, 1), "tunnels|gres|gre 1"},
        {desc_of(34, 0, 0, 1), "tunnels|softgres|softgre 1"},
        {desc_of(35, 0, 0, 1), "tunnels|ip4ip4s|ip4ip4 1"},
        {desc_of(36, 0, 0, 1), "tunnels|lts|lt 1"},
        {desc_of(37, 0, 0, 1), "tunnels|pptps|pptp 1"},
        {desc_of(38, 0, 0, 1), "tunnels|pppoes|pppoe 1"},
        {desc_of(39, 0, 0, 1), "tunnels|openvpns|openvpn 1"},
        {desc_of(40, 0, 0, 1), "tunnels|wireguards|wireguard 1"},
        {desc_of(41, 0, 0, 1), "bridges|bridge 1"},
        {desc_of(42, 0, 0, 1), "interfaces|service-ports|service-port 1"},
        {desc_of(43, 1, 0, 1), "interfaces|e1-links|e1 1/0/1"},
        {desc_of(44, 0, 0, 1), "interfaces|multilinks|multilink 1"},
        {desc_of(48, 0, 0, 1), "interfaces|modems|modem 1"},
    };
    log_capture log;
    for (const auto &c : cases) {
        // A fresh buffer for each row, so that a path from the row before cannot pass for this
        // one.
        char path[128] = "";
        EXPECT_EQ(VYNconfig_iface_desc_to_reflection_path(&c.desc, path, sizeof path), 0) << c.path;
        EXPECT_STREQ(path, c.path);
    }
    EXPECT_TRUE(log.texts().empty());
}

// A path can fail in three ways, each with its own log: the type has no branch, the type has no
// display name, or the text does not fit.
TEST(reflection_path, fails_for_types_without_a_node_and_paths_that_do_not_fit)
{
    // These types do have display names, as the table above shows, but no place in the tree. A
    // type given a branch later must move from here to the test above.
    const iface_desc nodeless[] = {
        desc_of(7, 1, 0, 1),  desc_of(8, 1, 0, 1),  desc_of(10, 0, 0, 0, 10), desc_of(45, 1, 0, 1),
        desc_of(46, 1, 0, 1), desc_of(47, 0, 0, 1), pw_of(49, 1, 0x01010101),   pw_of(51, 1, 0x01010101),
        desc_of(52, 0, 0, 1),
    };
    log_capture log;
    for (const iface_desc &d : nodeless) {
        char path[128] = "keep";
        EXPECT_EQ(VYNconfig_iface_desc_to_reflection_path(&d, path, sizeof path), -1) << int{d.type};
        // Refused before anything is written to the path.
        EXPECT_STREQ(path, "keep");
        // One line and none from the naming functions, because the lack of a branch alone is
        // enough to refuse.
        EXPECT_EQ(log.texts(), strings{"%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_to_reflection_path> "
                                       "unsupported type: " + std::to_string(d.type)});
        log.clear();
    }

    // The opposite case: type 50 is not reported as lacking a branch but fails when its display
    // name is asked for, so the log shows the whole chain.
    const iface_desc lt_l3vpn = desc_of(50, 0, 0, 1);
    char path[128] = "keep";
    EXPECT_EQ(VYNconfig_iface_desc_to_reflection_path(&lt_l3vpn, path, sizeof path), -1);
    EXPECT_EQ(log.texts(), (strings{
        "%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_type> unsupported type 50\n",
        "%VYN_CONFIG-E-ERR: <VYNconfig_iface_stringize_desc> VYNconfig_iface_stringize_type failed for 50",
        "%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_to_reflection_path> VYNconfig_iface_stringize_desc failed",
    }));
    // Needed because the last comparison in this test expects just the lines of the calls below.
    log.clear();

    const iface_desc gi = desc_of(0, 1, 0, 3);
    const char *const full = "interfaces|ports|gigabitethernet 1/0/3";
    // The path is 38 characters, so 39 bytes are just enough.
    EXPECT_EQ(VYNconfig_iface_desc_to_reflection_path(&gi, path, std::strlen(full) + 1), 0);
    EXPECT_STREQ(path, full);
    // With 38 bytes the call fails but leaves the first 37 characters, ending in "1/0/", so a
    // caller must look at the return code and not at the text.
    EXPECT_EQ(VYNconfig_iface_desc_to_reflection_path(&gi, path, std::strlen(full)), -1);
    EXPECT_EQ(std::string(path), std::string(full, std::strlen(full) - 1));
    EXPECT_EQ(VYNconfig_iface_desc_to_reflection_path(nullptr, path, sizeof path), -1);
    EXPECT_EQ(VYNconfig_iface_desc_to_reflection_path(&gi, nullptr, sizeof path), -1);
    // The path that did not fit accounts for the first two lines, the overflow and then a null
    // check on p. Each null argument adds one line, and the call that fits adds none.
    EXPECT_EQ(log.texts(), (strings{
        "<VYNconfig_snprintf> buffer overflow",
        "<vyn_test(4242):VYNconfig_iface_desc_to_reflection_path:N> PTR_IS_NULL: p",
        "<vyn_test(4242):VYNconfig_iface_desc_to_reflection_path:N> PTR_IS_NULL: desc",
        "<vyn_test(4242):VYNconfig_iface_desc_to_reflection_path:N> PTR_IS_NULL: path",
    }));
}
