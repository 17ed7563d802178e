// Splitting the kernel aliases of dynamic OpenVPN and PPP interfaces.
#include "capture.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

// Splits two alias forms into buffers of the caller: "type@name tunnel" for OpenVPN and "flag
// type@name user@id" for PPP. In the accepted cases the buffers start as "#", so a piece found
// empty differs from one never written, and nothing may be logged. The refused cases must return 1
// and log exactly the lines listed.
TEST(ovpn_ifalias, splits_type_name_and_server_tunnel)
{
    // The first word is split at '@', and without one it is all type and the name is empty.
    // Leading spaces are skipped, but only one space after the first word is removed, so "
    // client@bob  x" leaves " x". The rest is kept whole, as in "openvpn 3".
    const struct {
        const char *alias;
        const char *type, *name, *tunnel;
    } cases[] = {
        {"client@alice openvpn 3", "client", "alice", "openvpn 3"},
        {"client@alice", "client", "alice", ""},
        {"client alice", "client", "", "alice"},
        {"  client@bob  x", "client", "bob", " x"},
        {"@x y", "", "x", "y"},
    };
    log_capture log;
    for (const auto &c : cases) {
        char type[16] = "#", name[32] = "#", tunnel[16] = "#";
        EXPECT_EQ(VYNconfig_ovpn_ifalias_parse(c.alias, type, sizeof type, name, sizeof name, tunnel, sizeof tunnel),
                  0)
            << c.alias;
        EXPECT_STREQ(type, c.type);
        EXPECT_STREQ(name, c.name);
        EXPECT_STREQ(tunnel, c.tunnel);
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST(ovpn_ifalias, refuses_an_alias_without_a_word_and_pieces_that_do_not_fit)
{
    log_capture log;
    // type holds three letters and the terminator, so "client" overflows it. That failure logs two
    // lines, which is why four calls give five.
    char type[4], name[32], tunnel[16];
    EXPECT_EQ(VYNconfig_ovpn_ifalias_parse("   ", type, sizeof type, name, sizeof name, tunnel, sizeof tunnel), 1);
    EXPECT_EQ(VYNconfig_ovpn_ifalias_parse("client@a t", type, sizeof type, name, sizeof name, tunnel, sizeof tunnel),
              1);
    // The alias itself is fine here; the zero size alone causes the refusal.
    EXPECT_EQ(VYNconfig_ovpn_ifalias_parse("c@a t", type, 0, name, sizeof name, tunnel, sizeof tunnel), 1);
    EXPECT_EQ(VYNconfig_ovpn_ifalias_parse(nullptr, type, sizeof type, name, sizeof name, tunnel, sizeof tunnel), 1);
    EXPECT_EQ(log.texts(), (strings{
        "<vyn_test(4242):VYNconfig_ovpn_ifalias_parse:N> PTR_IS_NULL: token",
        "<VYNconfig_snprintf> buffer overflow",
        "<vyn_test(4242):VYNconfig_ovpn_ifalias_parse:N> PTR_IS_NULL: ptr",
        "<vyn_test(4242):VYNconfig_ovpn_ifalias_parse:N> IS_LE check failed: ovpn_type_size (0 <= 0) !!!",
        "<vyn_test(4242):VYNconfig_ovpn_ifalias_parse:N> PTR_IS_NULL: ifalias",
    }));
}

TEST(ppp_ifalias, splits_flag_type_name_user_and_id)
{
    // The last word may be "user@id", "id" or "id@". Without a user the S cases give "--", while
    // the A case gives an empty text.
    const struct {
        const char *alias;
        const char *flag, *type, *name, *user;
        uint32_t id;
    } cases[] = {
        {"S pppoe@isp bob@17", "S", "pppoe", "isp", "bob", 17},
        {"S pppoe@isp 17", "S", "pppoe", "isp", "--", 17},
        {"S pppoe@isp 17@", "S", "pppoe", "isp", "--", 17},
        {"A l2tp@vpn 4294967", "A", "l2tp", "vpn", "", 4294967},
        {"C pptp@x eve@0", "C", "pptp", "x", "eve", 0},
    };
    log_capture log;
    for (const auto &c : cases) {
        char type[16] = "#", name[32] = "#", user[32] = "#", flag[2] = "#";
        // No case expects 99, so even the id 0 of "eve@0" shows that the value was written.
        uint32_t id = 99;
        EXPECT_EQ(VYNconfig_ppp_ifalias_parse(c.alias, type, sizeof type, name, sizeof name, user, sizeof user, &id,
                                              flag, sizeof flag),
                  0)
            << c.alias;
        EXPECT_STREQ(flag, c.flag);
        EXPECT_STREQ(type, c.type);
        EXPECT_STREQ(name, c.name);
        EXPECT_STREQ(user, c.user);
        EXPECT_EQ(id, c.id);
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST(ppp_ifalias, refuses_missing_parts_and_ids_that_are_no_numbers)
{
    // An id can fail in two places. "x1" and "99999999999" are refused by the number conversion,
    // which logs its own line first; "-1" passes it and is refused afterwards, so it logs only one
    // line. "SS" fails earlier, because flag has room for a single letter.
    const struct {
        const char *alias;
        strings lines;
    } cases[] = {
        {"S pppoe@isp", {"<vyn_test(4242):VYNconfig_ppp_ifalias_parse:N> PTR_IS_NULL: token"}},
        {"", {"<vyn_test(4242):VYNconfig_ppp_ifalias_parse:N> PTR_IS_NULL: token"}},
        {"S pppoe@isp bob@x1",
         {"<VYNconfig_str_to_lint> 'x1'(2) is not digit", "<VYNconfig_ppp_ifalias_parse> user ID 'x1' is wrong"}},
        {"S pppoe@isp bob@-1", {"<VYNconfig_ppp_ifalias_parse> user ID '-1' is wrong"}},
        {"S pppoe@isp bob@99999999999",
         {"<VYNconfig_str_to_lint> '99999999999' oversize long integer",
          "<VYNconfig_ppp_ifalias_parse> user ID '99999999999' is wrong"}},
        {"SS pppoe@isp 1",
         {"<VYNconfig_snprintf> buffer overflow", "<vyn_test(4242):VYNconfig_ppp_ifalias_parse:N> PTR_IS_NULL: ptr"}},
    };
    log_capture log;
    for (const auto &c : cases) {
        char type[16], name[32], user[32], flag[2];
        uint32_t id = 99;
        EXPECT_EQ(VYNconfig_ppp_ifalias_parse(c.alias, type, sizeof type, name, sizeof name, user, sizeof user, &id,
                                              flag, sizeof flag),
                  1)
            << c.alias;
        // The id must keep its value even when the flag, type and name before it were fine.
        EXPECT_EQ(id, 99u);
        EXPECT_EQ(log.texts(), c.lines) << c.alias;
        // One capture serves all cases, so it has to be emptied or the next comparison would also
        // see these lines.
        log.clear();
    }
}
