// Kernel interface names: the name of every type, the 15-character limit,
// the fallback text and the naming-scheme test.
#include "capture.hpp"
#include "descs.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using vyn::test::desc;
using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// Checks how interface descriptors become kernel interface names, and how a name is recognised as
// one of the router's own. A table pairs descriptors with the exact name, or with nullptr where
// none is possible, and a loop feeds it to two functions: one fills the caller's buffer and
// returns 0 or -1, the other returns a text and falls back to a description where there is no
// name. Buffers get the sentinel beforehand, so a refusal can be seen to leave them alone. A
// log_capture opened before the calls shows which lines they logged.
constexpr char sentinel[] = "untouched";

// Rows with nullptr take the refusal branch of the loop, where -1 and an unchanged buffer are
// expected. VLAN ids after a port or trunk are hexadecimal (100 gives 64, 4094 gives ffe), while
// those after vlan, dygre and gre_ are decimal.
struct name_case {
    iface_desc in;
    const char *want; // nullptr: no kernel name
};

// One row per type that has a kernel name, with numbers that show each
// field's base and position; unit and slot take no part except for E1.
const name_case named[] = {
    {desc(IFACE_TYPE_PORT_GIG, {.number = 5}), "gi1_5"},
    {desc(IFACE_TYPE_PORT_TEN, {.number = 5, .unit = 3}), "te1_5"},
    {desc(IFACE_TYPE_PORT_TWE, {.number = 5}), "twe1_5"},
    {desc(IFACE_TYPE_PORT_FO, {.number = 5}), "fo1_5"},
    {desc(IFACE_TYPE_PORT_FI, {.number = 5}), "fi1_5"},
    {desc(IFACE_TYPE_PORT_HU, {.number = 5}), "hu1_5"},
    {desc(IFACE_TYPE_PORT_OOB, {.number = 1}), "oob1_1"},
    {desc(IFACE_TYPE_PORT_CHANNEL, {.number = 5}), "po5"},
    {desc(IFACE_TYPE_VLAN, {.vid = 100, .unit = 0}), "vlan.100"},
    {desc(IFACE_TYPE_PORT_GIG_SUB, {.number = 5, .vid = 100}), "gi1_5.64"},
    {desc(IFACE_TYPE_PORT_TEN_SUB, {.number = 5, .vid = 100}), "te1_5.64"},
    {desc(IFACE_TYPE_PORT_TWE_SUB, {.number = 5, .vid = 100}), "twe1_5.64"},
    {desc(IFACE_TYPE_PORT_FO_SUB, {.number = 5, .vid = 100}), "fo1_5.64"},
    {desc(IFACE_TYPE_PORT_FI_SUB, {.number = 5, .vid = 100}), "fi1_5.64"},
    {desc(IFACE_TYPE_PORT_HU_SUB, {.number = 5, .vid = 100}), "hu1_5.64"},
    {desc(IFACE_TYPE_PORT_OOB_SUB, {.number = 1, .vid = 100}), "oob1_1.64"},
    {desc(IFACE_TYPE_TRUNK_SUB, {.number = 5, .vid = 100}), "po5.64"},
    {desc(IFACE_TYPE_TRUNK_SUB, {.number = 1, .vid = 4094}), "po1.ffe"},
    {desc(IFACE_TYPE_SOFTGRE_SUB, {.number = 5, .vid = 100, .unit = 0}), "dygre5.100"},
    {desc(IFACE_TYPE_GRE_SUB, {.number = 5, .vid = 100, .unit = 0}), "gre_5.100"},
    {desc(IFACE_TYPE_PORT_GIG_QINQ, {.number = 5, .vid = 100, .innervid = 200}), "gi1_5.64.c8"},
    {desc(IFACE_TYPE_PORT_TEN_QINQ, {.number = 5, .vid = 100, .innervid = 200}), "te1_5.64.c8"},
    {desc(IFACE_TYPE_PORT_TWE_QINQ, {.number = 5, .vid = 100, .innervid = 200}), "twe1_5.64.c8"},
    {desc(IFACE_TYPE_PORT_FO_QINQ, {.number = 5, .vid = 100, .innervid = 200}), "fo1_5.64.c8"},
    {desc(IFACE_TYPE_PORT_FI_QINQ, {.number = 5, .vid = 100, .innervid = 200}), "fi1_5.64.c8"},
    {desc(IFACE_TYPE_PORT_HU_QINQ, {.number = 5, .vid = 100, .innervid = 200}), "hu1_5.64.c8"},
    {desc(IFACE_TYPE_PORT_OOB_QINQ, {.number = 1, .vid = 100, .innervid = 200}), "oob1_1.64.c8"},
    {desc(IFACE_TYPE_TRUNK_QINQ, {.number = 5, .vid = 100, .innervid = 200}), "po5.64.c8"},
    {desc(IFACE_TYPE_VTI, {.number = 5, .unit = 0}), "vti5"},
    {desc(IFACE_TYPE_LOOPBACK, {.number = 5, .unit = 0}), "lo_5"},
    {desc(IFACE_TYPE_L2TP, {.number = 5, .unit = 0}), "l2tp_5"},
    {desc(IFACE_TYPE_L2TPV3, {.number = 5, .unit = 0}), "l2tpv3_5"},
    {desc(IFACE_TYPE_GRE, {.number = 5, .unit = 0}), "gre_5"},
    {desc(IFACE_TYPE_SOFTGRE, {.number = 5, .unit = 0}), "dygre5"},
    {desc(IFACE_TYPE_IP4IP4, {.number = 5, .unit = 0}), "ip4ip4_5"},
    {desc(IFACE_TYPE_LT, {.number = 5, .unit = 0}), "lt_5"},
    {desc(IFACE_TYPE_PPTP, {.number = 5, .unit = 0}), "pptp_5"},
    {desc(IFACE_TYPE_PPPOE, {.number = 5, .unit = 0}), "pppoe_5"},
    {desc(IFACE_TYPE_OPENVPN, {.number = 5, .unit = 0}), "openvpn_5"},
    {desc(IFACE_TYPE_WIREGUARD, {.number = 5, .unit = 0}), "wg5"},
    {desc(IFACE_TYPE_BRIDGE, {.number = 5, .unit = 0}), "br5"},
    {desc(IFACE_TYPE_E1_LINK, {.number = 5, .slot = 3, .unit = 2}), "e1_1_3_5"},
    {desc(IFACE_TYPE_MULTILINK, {.number = 5, .unit = 0}), "mu_5"},
    {desc(IFACE_TYPE_VOICE_PORT, {.number = 5, .unit = 0}), "vport_5"},
    {desc(IFACE_TYPE_MODEM, {.number = 5, .unit = 0}), "modem5"},
    {desc(IFACE_TYPE_VRRP, {.number = 5, .unit = 0}), "vrrp.5"},
    {desc(IFACE_TYPE_OVPN, {.number = 5, .unit = 0}), "ovpn5"},
    {desc(IFACE_TYPE_RA_WIREGUARD, {.number = 5, .unit = 0}), "wg_5"},
    {desc(IFACE_TYPE_PPP, {.number = 0, .unit = 0}), "ppp0"},
    // The longest names that fit, and the shortest that do not.
    {desc(IFACE_TYPE_PORT_TWE_QINQ, {.number = 10, .vid = 4094, .innervid = 4094}), "twe1_10.ffe.ffe"},
    {desc(IFACE_TYPE_PORT_TWE_QINQ, {.number = 100, .vid = 4094, .innervid = 4094}), nullptr},
    {desc(IFACE_TYPE_SOFTGRE_SUB, {.number = 8169, .vid = 4094}), "dygre8169.4094"},
    {desc(IFACE_TYPE_SOFTGRE_SUB, {.number = 65535, .vid = 4094}), "dygre65535.4094"},
    {desc(IFACE_TYPE_SOFTGRE_SUB, {.number = 65535, .vid = 10000}), nullptr},
    {desc(IFACE_TYPE_OPENVPN, {.number = 65535}), "openvpn_65535"},
    {desc(IFACE_TYPE_E1_LINK, {.number = 65535, .slot = 255}), "e1_1_255_65535"},
};

// The limit counts characters without the final NUL: twe1_10.ffe.ffe has 7 + 4 + 4 = 15 and fits,
// while number 100 makes it 16 and is refused. In the same way dygre65535.4094 has 15, and a fifth
// digit in the VLAN id is one too many.
TEST(ifname, names_every_type_of_the_grammar)
{
    log_capture log;
    for (const auto &c : named) {
        char name[VYN_IFNAME_SIZE];
        // sizeof counts the NUL, so 10 bytes are copied and the buffer holds a proper string even
        // if the call writes nothing. Without this the comparison in the refusal branch would read
        // uninitialised memory.
        std::memcpy(name, sentinel, sizeof sentinel);
        const int rc = VYNconfig_iface_desc_to_ifname(&c.in, name);
        if (c.want != nullptr) {
            EXPECT_EQ(rc, 0) << c.want;
            EXPECT_STREQ(name, c.want);
            EXPECT_LE(std::strlen(name), 15u);
            // The second function has to give the same text as the first. This is compared only
            // for rows with a name; for the others it returns a fallback text.
            EXPECT_STREQ(VYNconfig_stringize_ifname_static(&c.in), c.want);
        } else {
            EXPECT_EQ(rc, -1) << c.in;
            EXPECT_STREQ(name, sentinel) << c.in;
        }
    }
    EXPECT_EQ(log.texts(), strings{});
}

TEST(ifname, types_without_a_kernel_name_are_refused_quietly)
{
    const int types[] = {IFACE_TYPE_HOST_PORT,      IFACE_TYPE_HOST_CHANNEL,     IFACE_TYPE_SERVICE_PORT,
                         IFACE_TYPE_SERIAL,         IFACE_TYPE_ACCESS_LINES_AUX, IFACE_TYPE_PW,
                         IFACE_TYPE_LT_L3VPN,       IFACE_TYPE_DYPW,             IFACE_TYPE_COUNT,
                         100,                       IFACE_TYPE_UNSET};
    log_capture log;
    for (int type : types) {
        // Unit 2, number 3 and VLAN id 7 differ from one another, so the ending _2_3_7 proves the
        // order of the fields in the fallback text; with equal values a swap would go unseen.
        const iface_desc d = desc(type, {.number = 3, .vid = 7, .unit = 2});
        char name[VYN_IFNAME_SIZE];
        std::memcpy(name, sentinel, sizeof sentinel);
        EXPECT_EQ(VYNconfig_iface_desc_to_ifname(&d, name), -1) << type;
        EXPECT_STREQ(name, sentinel) << type;
        // The type is expected as a signed byte: 100 stays 100, while a value such as 255 would
        // appear as -1. The cast has to come before to_string, which would otherwise print the int
        // as it stands.
        const std::string fallback = "unsupported_type_" + std::to_string(static_cast<signed char>(type)) + "_2_3_7";
        EXPECT_EQ(VYNconfig_stringize_ifname_static(&d), fallback);
    }
    EXPECT_EQ(log.texts(), strings{});
}

TEST(ifname, the_fallback_text_also_names_what_does_not_fit)
{
    // Number 100 would need the 16 characters of twe1_100.ffe.ffe, so the text falls back to type
    // 23, unit 1 (the default of fields), number 100 and VLAN id 4094. The inner VLAN id does not
    // appear. This text has 30 characters: the 15-character limit does not apply to it.
    const iface_desc d = desc(IFACE_TYPE_PORT_TWE_QINQ, {.number = 100, .vid = 4094, .innervid = 4094});
    EXPECT_STREQ(VYNconfig_stringize_ifname_static(&d), "unsupported_type_23_1_100_4094");
}

TEST(ifname, null_arguments_are_refused_in_order)
{
    const iface_desc d = desc(IFACE_TYPE_PORT_GIG, {.number = 1});
    log_capture log;
    // With both arguments null only the descriptor is reported, which fixes the order of the
    // checks; the next call gets as far as the buffer.
    EXPECT_EQ(VYNconfig_iface_desc_to_ifname(nullptr, nullptr), -1);
    EXPECT_EQ(VYNconfig_iface_desc_to_ifname(&d, nullptr), -1);
    // A null descriptor gives a null pointer and not a fallback text, so a caller that prints the
    // result has to be ready for it.
    EXPECT_EQ(VYNconfig_stringize_ifname_static(nullptr), nullptr);
    EXPECT_EQ(VYNconfig_ifname_is_valid(nullptr), -1);
    EXPECT_EQ(log.texts(), (strings{
                               "<vyn_test(4242):VYNconfig_iface_desc_to_ifname:N> PTR_IS_NULL: desc",
                               "<vyn_test(4242):VYNconfig_iface_desc_to_ifname:N> PTR_IS_NULL: ifname",
                               "<vyn_test(4242):VYNconfig_stringize_ifname_static:N> PTR_IS_NULL: desc",
                               "<vyn_test(4242):VYNconfig_ifname_is_valid:N> PTR_IS_NULL: if_name",
                           }));
}

// Matching goes by prefix and by case: gi1_5 passes and GI1_5 does not. Some prefixes include the
// underscore, so lo_5 and lt_5 pass while lo and lt5 do not. gre0 and gretap0 are refused as whole
// names, since gre01 and gretap01 pass. The text vlan later in a po or gre name refuses it, as pw
// does in a br name.
TEST(ifname_is_valid, tells_the_routers_names_from_the_others)
{
    const struct {
        const char *name;
        int want;
    } cases[] = {
        // Every name the printer makes belongs to the scheme (but vlan and
        // vrrp names, which the router does not treat as its interfaces).
        {"gi1_5", 1}, {"te1_5.64", 1}, {"twe1_5.64.c8", 1}, {"fo1_1", 1}, {"fi1_1", 1}, {"hu1_1", 1},
        {"oob1_1", 1}, {"vti5", 1}, {"lo_5", 1}, {"dygre5", 1}, {"dygre5.100", 1}, {"gre_5", 1},
        {"gre_5.100", 1}, {"ip4ip4_5", 1}, {"br5", 1}, {"l2tpv3_5", 1}, {"po5", 1}, {"po5.64.c8", 1},
        {"e1_1_3_5", 1}, {"mu_5", 1}, {"lt_5", 1}, {"pptp_5", 1}, {"pppoe_5", 1}, {"modem5", 1},
        {"l2tp_5", 1}, {"ovpn5", 1}, {"ppp0", 1}, {"openvpn_5", 1}, {"wg5", 1}, {"wg_1", 1},
        {"dypw5", 1}, {"pw5", 1},
        // Only the beginning counts.
        {"gift", 1}, {"text", 1}, {"brick", 1}, {"pork", 1},
        // Not the router's own.
        {"lo", 0}, {"gre0", 0}, {"gretap0", 0}, {"vlan.100", 0}, {"vrrp.1", 0}, {"eth0", 0}, {"", 0},
        {"l2tp5", 0}, {"e1", 0}, {"mu5", 0}, {"lt5", 0}, {"vport_5", 0}, {"tun0", 0}, {"GI1_5", 0},
        // The exceptions within a prefix.
        {"gre_vlan", 0}, {"grevlan1", 0}, {"gre01", 1}, {"gretap01", 1}, {"brpw1", 0}, {"br_pw", 0},
        {"po1vlan", 0}, {"po.vlan.1", 0},
    };
    log_capture log;
    for (const auto &c : cases)
        EXPECT_EQ(VYNconfig_ifname_is_valid(c.name), c.want) << '"' << c.name << '"';
    EXPECT_EQ(log.texts(), strings{});
}

} // namespace
