// Display names of the interfaces created per connection, read from the
// aliases of kernel interfaces in a private network namespace.
#include "capture.hpp"
#include "support/iface_descs.hpp"
#include "support/platform_support.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vyn::test::add_link;
using vyn::test::desc_of;
using vyn::test::ip;
using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// Builds one expected error line in the library's format, so that each row names just the function
// that reports and its text. error("f", "x") gives "%VYN_CONFIG-E-ERR: <f> x".
std::string error(const char *where, const std::string &text)
{
    return std::string("%VYN_CONFIG-E-ERR: <") + where + "> " + text;
}

} // namespace

// The name comes from the alias text, not from the numbers in the desc. "client@alice openvpn 3"
// gives "client(alice)" and "S pppoe@isp bob@17" gives "pppoe(isp)", while a wireguard alias is
// taken as it stands.
TEST(alias_names, come_from_the_kernel_interface_alias)
{
    VYN_SKIP_WITHOUT_NETNS();
    const struct {
        // Type and number must agree with ifname, since the lookup goes by kernel name: type 54
        // with number 3 is looked up as wg_3.
        iface_desc desc;
        // A null name means that no link is made for the row, so the lookup itself has to fail.
        const char *ifname;
        const char *alias; // "" for none
        // A long wireguard alias still succeeds but is cut: the 42-character one keeps its first
        // 31 characters before the closing bracket.
        const char *name;  // nullptr: refused with these lines
        // Innermost function first, because each caller adds its own line after the one it called
        // has failed.
        strings lines;
    } cases[] = {
        {desc_of(53, 0, 0, 5), "ovpn5", "client@alice openvpn 3", "client(alice)", {}},
        {desc_of(53, 0, 0, 6), "ovpn6", "server@hq", "server(hq)", {}},
        {desc_of(54, 0, 0, 3), "wg_3", "alice-laptop", "wireguard(alice-laptop)", {}},
        {desc_of(54, 0, 0, 4), "wg_4", "a-remote-peer-with-a-very-long-name-indeed",
         "wireguard(a-remote-peer-with-a-very-long-)", {}},
        {desc_of(55, 0, 0, 7), "ppp7", "S pppoe@isp bob@17", "pppoe(isp)", {}},
        {desc_of(55, 0, 0, 8), "ppp8", "A l2tp@vpn 12", "l2tp(vpn)", {}},
        {desc_of(54, 0, 0, 9), "wg_9", "", nullptr,
         {error("ra_wireguard_desc_stringize", "no ifalias on ra_wireguard interface"),
          error("VYNconfig_iface_stringize_desc", "ra_wireguard_desc_stringize failed")}},
        {desc_of(53, 0, 0, 9), "ovpn9", "", nullptr,
         {error("ovpn_desc_stringize", "no ifalias on ovpn interface"),
          error("VYNconfig_iface_stringize_desc", "ovpn_desc_stringize failed")}},
        {desc_of(55, 0, 0, 9), "ppp9", "C pptp@x eve@0", nullptr,
         {error("ppp_desc_stringize", "ppp flag is wrong"),
          error("VYNconfig_iface_stringize_desc", "ppp_desc_stringize failed")}},
        {desc_of(55, 0, 0, 10), "ppp10", "S pppoe@isp", nullptr,
         {"<vyn_test(4242):VYNconfig_ppp_ifalias_parse:N> PTR_IS_NULL: token",
          error("ppp_desc_stringize", "ifalias format 'S pppoe@isp'(11) is wrong"),
          error("VYNconfig_iface_stringize_desc", "ppp_desc_stringize failed")}},
        {desc_of(53, 0, 0, 10), "ovpn10", "   ", nullptr,
         {"<vyn_test(4242):VYNconfig_ovpn_ifalias_parse:N> PTR_IS_NULL: token",
          error("ovpn_desc_stringize", "ifalias format '   '(3) is wrong"),
          error("VYNconfig_iface_stringize_desc", "ovpn_desc_stringize failed")}},
        // no such kernel interface
        {desc_of(53, 0, 0, 11), nullptr, nullptr, nullptr,
         {error("ovpn_desc_stringize", "nlapi_get_interface_by_name failed"),
          error("VYNconfig_iface_stringize_desc", "ovpn_desc_stringize failed")}},
    };
    // Set inside the lambda and read after it, because a return or skip in there would leave the
    // lambda and not the test.
    bool made_links = true;
    const bool in_netns = vyn::test::in_new_netns([&] {
        for (const auto &c : cases)
            if (c.ifname != nullptr && !add_link(c.ifname, c.alias)) {
                made_links = false;
                return;
            }
        // Created after the links, so that the setup adds nothing to the lines compared below.
        log_capture log;
        for (const auto &c : cases) {
            // Both forms must give the same text, as an alias name has no short form.
            for (int short_form = 0; short_form < 2; ++short_form) {
                char str[VYN_IFACE_DISPLAY_NAME_SIZE] = "";
                const int rc = VYNconfig_iface_stringize_desc(&c.desc, short_form, str, sizeof str);
                if (c.name != nullptr) {
                    EXPECT_EQ(rc, 0) << c.ifname;
                    EXPECT_STREQ(str, c.name);
                    EXPECT_TRUE(log.texts().empty());
                } else {
                    // Identifies the row by type and number, because ifname is null in the row
                    // without a link.
                    EXPECT_EQ(rc, -1) << int{c.desc.type} << ' ' << uint16_t{c.desc.number};
                    EXPECT_EQ(log.texts(), c.lines);
                }
                // Each call is compared with the whole log, so lines left from the short_form 0
                // pass would break the next one.
                log.clear();
            }
        }

        // A name that leads to another interface (an alternative name) is
        // not that interface's record.
        if (ip({"link", "property", "add", "dev", "ovpn5", "altname", "ovpn12"}) == 0) {
            // Asking for number 12 looks up ovpn12, which the kernel resolves to the ovpn5 link
            // made above. That link has a good alias, so without the comparison of names this call
            // would return "client(alice)".
            const iface_desc alt = desc_of(53, 0, 0, 12);
            char str[VYN_IFACE_DISPLAY_NAME_SIZE];
            EXPECT_EQ(VYNconfig_iface_stringize_desc(&alt, 0, str, sizeof str), -1);
            EXPECT_EQ(log.texts(), (strings{error("ovpn_desc_stringize", "incorrect ifname on nlapi interface"),
                                            error("VYNconfig_iface_stringize_desc", "ovpn_desc_stringize failed")}));
        }
    });
    // Checked before made_links, which says nothing about the links if the lambda did not run.
    ASSERT_TRUE(in_netns) << "could not make a network namespace";
    if (!made_links)
        GTEST_SKIP() << "the kernel makes neither ifb nor veth links here";
}
