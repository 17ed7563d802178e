// The netlink interface library against the real kernel, in a namespace of
// the test's own.
#include "nlapi.h"
#include "support/platform_support.hpp"

#include <gtest/gtest.h>

#include <net/if.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using vyn::test::in_new_netns;
using vyn::test::ip;

namespace {

// The 0x5a pattern lets a memcmp show whether a failing call wrote to the record. After a
// successful call, a field still holding the pattern fails its check.
nlapi_interface sentinel()
{
    nlapi_interface rec;
    std::memset(&rec, 0x5a, sizeof rec);
    return rec;
}

// Owns the array the library hands out and releases it with free. count belongs to that array, so
// both are set together in fetch().
struct interface_list {
    std::unique_ptr<nlapi_interface, decltype(&std::free)> items{nullptr, &std::free};
    size_t count = 0;

    int fetch()
    {
        nlapi_interface *raw = nullptr;
        // The C call needs a plain pointer to write to, so raw receives the array and reset()
        // takes it over. If the call leaves raw null, the list from an earlier fetch is still
        // freed.
        const int rc = nlapi_get_interfaces(&raw, &count);
        items.reset(raw);
        return rc;
    }
    // The result points into items, so the next fetch() or the end of the list invalidates it. It
    // is null when no record has exactly this name.
    const nlapi_interface *find(const std::string &name) const
    {
        for (size_t i = 0; i < count; ++i)
            if (name == items.get()[i].name)
                return &items.get()[i];
        return nullptr;
    }
};

} // namespace

TEST(netlink, null_arguments_and_unusable_names_fail_without_asking)
{
    nlapi_interface *list = nullptr;
    // A nonzero start value, so that the check below notices a refused call that clears the count.
    size_t count = 7;
    EXPECT_EQ(nlapi_get_interfaces(nullptr, &count), -1);
    EXPECT_EQ(nlapi_get_interfaces(&list, nullptr), -1);
    EXPECT_EQ(count, 7u);

    // The last name has 16 characters. Linux interface names hold at most 15, since IFNAMSIZ
    // includes the terminator.
    for (const char *name : {static_cast<const char *>(nullptr), "", "sixteen-chars-xx"}) {
        nlapi_interface rec = sentinel();
        errno = 0;
        EXPECT_EQ(nlapi_get_interface_by_name(name, &rec), -1) << (name ? name : "(null)");
        EXPECT_EQ(errno, EINVAL);
        const nlapi_interface untouched = sentinel();
        EXPECT_EQ(std::memcmp(&rec, &untouched, sizeof rec), 0);
    }
    EXPECT_EQ(nlapi_get_interface_by_name("lo", nullptr), -1);
}

TEST(netlink, interface_by_name_carries_index_flags_and_alias)
{
    VYN_SKIP_WITHOUT_NETNS();
    // 255 characters is the longest alias Linux accepts, so this catches a record field that cuts
    // it short.
    const std::string long_alias(255, 'x');
    ASSERT_TRUE(in_new_netns([&] {
        // One command creates both ends. vynb is left without an alias, as a contrast to vyna.
        ASSERT_EQ(ip({"link", "add", "name", "vyna", "type", "veth", "peer", "name", "vynb"}), 0);
        ASSERT_EQ(ip({"link", "set", "dev", "vyna", "alias", "openvpn@tun1 10.0.0.1"}), 0);
        ASSERT_EQ(ip({"link", "set", "dev", "vyna", "up"}), 0);
        ASSERT_EQ(ip({"link", "add", "name", "vynx", "type", "ifb"}), 0);
        ASSERT_EQ(ip({"link", "set", "dev", "vynx", "alias", long_alias}), 0);
        // With 15 characters this name just fits the length limit tested above.
        ASSERT_EQ(ip({"link", "property", "add", "dev", "vyna", "altname", "vyn-alternative"}), 0);

        const struct {
            const char *asked;
            const char *name;
            const char *alias;
            // Bits that must be set; others are not compared, so the 0 for vynx demands nothing.
            unsigned int flags_set;
        } cases[] = {
            {"lo", "lo", "", IFF_LOOPBACK},
            {"vyna", "vyna", "openvpn@tun1 10.0.0.1", IFF_UP | IFF_BROADCAST},
            {"vynb", "vynb", "", IFF_BROADCAST},
            {"vynx", "vynx", long_alias.c_str(), 0},
            // An alternative name finds the interface, which keeps its own name.
            {"vyn-alternative", "vyna", "openvpn@tun1 10.0.0.1", IFF_UP},
        };
        for (const auto &c : cases) {
            nlapi_interface rec = sentinel();
            ASSERT_EQ(nlapi_get_interface_by_name(c.asked, &rec), 0) << c.asked;
            EXPECT_STREQ(rec.name, c.name);
            EXPECT_STREQ(rec.alias, c.alias) << c.asked;
            // if_nametoindex asks in the calling thread's namespace, so this comparison has to
            // stay inside the lambda.
            EXPECT_EQ(rec.index, static_cast<int>(if_nametoindex(c.name))) << c.asked;
            EXPECT_EQ(rec.flags & c.flags_set, c.flags_set) << c.asked;
        }
        EXPECT_EQ(nlapi_get_interface_by_name("vynb", nullptr), -1);

        // Clearing the alias leaves none.
        ASSERT_EQ(ip({"link", "set", "dev", "vyna", "alias", ""}), 0);
        // A fresh pattern, so that the empty alias must have been written by this call.
        nlapi_interface rec = sentinel();
        ASSERT_EQ(nlapi_get_interface_by_name("vyna", &rec), 0);
        EXPECT_STREQ(rec.alias, "");

        rec = sentinel();
        errno = 0;
        EXPECT_EQ(nlapi_get_interface_by_name("vynmissing", &rec), -1);
        // ENODEV tells a usable name that no interface has from an unusable one, which gives
        // EINVAL.
        EXPECT_EQ(errno, ENODEV);
        const nlapi_interface untouched = sentinel();
        EXPECT_EQ(std::memcmp(&rec, &untouched, sizeof rec), 0);
    }));
}

TEST(netlink, list_holds_every_interface_in_index_order_across_many_replies)
{
    VYN_SKIP_WITHOUT_NETNS();
    ASSERT_TRUE(in_new_netns([&] {
        // Enough interfaces that the kernel needs several datagrams for them.
        constexpr int pairs = 40;
        for (int i = 0; i < pairs; ++i) {
            const std::string n = std::to_string(i);
            ASSERT_EQ(ip({"link", "add", "name", "pw" + n, "type", "veth", "peer", "name", "peer" + n}), 0);
            // Each alias differs and the peers get none, so text carried over from a neighbouring
            // record would show.
            ASSERT_EQ(ip({"link", "set", "dev", "pw" + n, "alias", "pw-alias " + n}), 0);
        }

        interface_list list;
        ASSERT_EQ(list.fetch(), 0);
        // At least 81: lo and 40 pairs. The kernel may add devices of its own to a new namespace,
        // hence no exact count.
        ASSERT_GE(list.count, 1u + 2 * pairs);
        // Strictly rising indexes also rule out an interface listed twice.
        for (size_t i = 1; i < list.count; ++i)
            EXPECT_LT(list.items.get()[i - 1].index, list.items.get()[i].index);
        for (size_t i = 0; i < list.count; ++i) {
            const nlapi_interface &rec = list.items.get()[i];
            EXPECT_EQ(rec.index, static_cast<int>(if_nametoindex(rec.name))) << rec.name;
        }
        ASSERT_NE(list.find("lo"), nullptr);
        EXPECT_NE(list.find("lo")->flags & IFF_LOOPBACK, 0u);
        for (int i = 0; i < pairs; ++i) {
            const std::string n = std::to_string(i);
            const nlapi_interface *pw = list.find("pw" + n);
            const nlapi_interface *peer = list.find("peer" + n);
            // Both pointers are asserted before the checks below dereference them.
            ASSERT_NE(pw, nullptr) << n;
            ASSERT_NE(peer, nullptr) << n;
            EXPECT_EQ(pw->alias, "pw-alias " + n);
            EXPECT_STREQ(peer->alias, "");
        }
    }));
}
