// "pseudowire all" and "dypseudowire all" walk the kernel's pseudowire
// interfaces, made here in a private network namespace (root only).
#include "capture.hpp"
#include "interfaces/ranges/walk.hpp"
#include "support/platform_support.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vyn::test::add_link;
using vyn::test::log_capture;
using vyn::test::walk;
using strings = std::vector<std::string>;

TEST(range_pseudowires, come_from_the_kernel)
{
    VYN_SKIP_WITHOUT_NETNS();
    bool made_links = true;
    const bool in_netns = vyn::test::in_new_netns([&] {
        log_capture log;
        // Nothing in the kernel yet: the piece holds nothing and the walk
        // goes on with the next one.
        EXPECT_EQ(walk("pseudowire all").rc, 1);
        EXPECT_EQ(walk("pseudowire all,vlan 3").names(), strings{"vlan 3"});
        EXPECT_EQ(log.texts(), strings{});

        const struct {
            const char *name, *alias;
        } links[] = {
            {"pw1", "pseudowire 100 10.0.0.1"},
            {"pw2", ""},                        // no alias
            {"pw3", "pw 7 10.0.0.2"},
            {"pw5", "dypseudowire 9 10.0.0.4"}, // another type
            {"pw6", "pseudowire"},              // malformed alias
            {"pw10", "pseudowire 5 10.0.0.9"},  // after pw6, not after pw1
            {"pw04", "pseudowire 4 10.0.0.4"},  // not a name the router makes
            {"dypw2", "dypseudowire 9 10.0.0.3"},
        };
        for (const auto &l : links)
            if (!add_link(l.name, l.alias)) {
                made_links = false;
                return;
            }
        log.clear();

        for (const char *text : {"pseudowire all", "pw local"}) {
            const auto w = walk(text);
            EXPECT_EQ(w.names(), (strings{"pw 100_10.0.0.1", "pw 7_10.0.0.2", "pw 5_10.0.0.9"})) << text;
            EXPECT_EQ(w.rc, 1);
            EXPECT_EQ(log.texts(), (strings{"%VYN_CONFIG-E-ERR: <kernel_pw_desc> no ifalias on pw interface",
                                            "%VYN_CONFIG-D-DBG: <kernel_pw_desc> pw5 is not a pseudowire",
                                            "<vyn_test(4242):VYNconfig_pw_ifalias_parse:N> PTR_IS_NULL: next"}))
                << text;
            log.clear();
        }
        const auto dy = walk("dypseudowire all, 200_10.0.0.5");
        EXPECT_EQ(dy.names(), (strings{"dypw 9_10.0.0.3", "dypw 200_10.0.0.5"}));
        EXPECT_EQ(dy.rc, 1);
    });
    ASSERT_TRUE(in_netns) << "could not make a network namespace";
    if (!made_links)
        GTEST_SKIP() << "the kernel makes neither ifb nor veth links here";
}
