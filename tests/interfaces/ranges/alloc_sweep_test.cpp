// The range fold and the range walk with each of their allocations failing
// in turn: every call gives its failure value or succeeds, nothing escapes,
// and (under AddressSanitizer) nothing leaks. The walk over pseudowires
// reads a kernel interface list made up here: nlapi_get_interfaces and
// nlapi_get_interface_by_name are interposed while one is set.
#include "alloc_fail.hpp"
#include "capture.hpp"
#include "iface_descs.hpp"

#include <vynconfig/interfaces.h>

#include "nlapi.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

using vyn::test::alloc_sweep;
using vyn::test::outcome;

namespace {

// The made-up kernel list; empty: the real stand-in answers.
std::span<const nlapi_interface> fake_kernel;

template <class F>
F real(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

nlapi_interface kernel_link(const char *name, const char *alias)
{
    nlapi_interface rec{};
    std::strncpy(rec.name, name, sizeof rec.name - 1);
    std::strncpy(rec.alias, alias, sizeof rec.alias - 1);
    return rec;
}

outcome of(int rc, int ok, int failure)
{
    return rc == ok ? outcome::succeeded : rc == failure ? outcome::failed : outcome::wrong;
}

} // namespace

// The list as the stand-in gives it: malloc'd, so its allocation fails too.
extern "C" [[gnu::visibility("default")]] int nlapi_get_interfaces(nlapi_interface **interfaces, size_t *count)
{
    if (fake_kernel.empty())
        return real<int (*)(nlapi_interface **, size_t *)>("nlapi_get_interfaces")(interfaces, count);
    auto *list = static_cast<nlapi_interface *>(std::malloc(fake_kernel.size_bytes()));
    if (list == nullptr)
        return -1;
    std::memcpy(list, fake_kernel.data(), fake_kernel.size_bytes());
    *interfaces = list;
    *count = fake_kernel.size();
    return 0;
}

extern "C" [[gnu::visibility("default")]] int nlapi_get_interface_by_name(const char *name, nlapi_interface *interface)
{
    if (fake_kernel.empty())
        return real<int (*)(const char *, nlapi_interface *)>("nlapi_get_interface_by_name")(name, interface);
    for (const nlapi_interface &rec : fake_kernel)
        if (std::strcmp(rec.name, name) == 0) {
            *interface = rec;
            return 0;
        }
    return -1;
}

TEST(range_alloc_sweep, the_fold_fails_cleanly_at_every_allocation)
{
    const std::vector<iface_desc> descs = {
        vyn::test::desc_of(IFACE_TYPE_VLAN, 0, 0, 0, 7), vyn::test::desc_of(IFACE_TYPE_VLAN, 0, 0, 0, 5),
        vyn::test::desc_of(IFACE_TYPE_VLAN, 0, 0, 0, 6), vyn::test::desc_of(IFACE_TYPE_VLAN, 0, 0, 0, 9),
        vyn::test::desc_of(IFACE_TYPE_VLAN, 0, 0, 0, 5)};
    std::vector<unsigned char> buf(4 + sizeof(iface_desc) * descs.size());
    auto *list = reinterpret_cast<iface_desc_list *>(buf.data());
    iface_desc_list_set_count(list, static_cast<uint32_t>(descs.size()));
    std::memcpy(iface_desc_list_descs(list), descs.data(), sizeof(iface_desc) * descs.size());

    vyn::test::log_capture log;
    char expected[128];
    ASSERT_EQ(VYNconfig_iface_desc_range_stringize(list, 1, 0, expected, sizeof expected), 0);
    char text[128];
    const long allocations = alloc_sweep([&] {
        std::strcpy(text, "untouched");
        const int rc = VYNconfig_iface_desc_range_stringize(list, 1, 0, text, sizeof text);
        if (rc == 1 && std::strcmp(text, "untouched") != 0)
            return outcome::wrong;
        if (rc == 0 && std::strcmp(text, expected) != 0)
            return outcome::wrong;
        return of(rc, 0, 1);
    });
    EXPECT_GT(allocations, 0);
    // One line per failed run, naming the function.
    for (const std::string &line : log.texts())
        EXPECT_EQ(line, "%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_range_stringize> out of memory");
}

TEST(range_alloc_sweep, the_walk_over_pseudowires_fails_cleanly_at_every_allocation)
{
    const nlapi_interface kernel[] = {
        kernel_link("lo", ""),
        kernel_link("pw3", "pw 7 10.0.0.2"),
        kernel_link("pw1", "pseudowire 100 10.0.0.1"),
        kernel_link("pw5", "dypseudowire 9 10.0.0.4"),
        kernel_link("pw10", "pseudowire 5 10.0.0.9"),
    };
    fake_kernel = kernel;
    struct walked {
        std::array<iface_desc, 8> descs{};
        std::size_t count = 0;
        int rc = 0;
    };
    const auto walk = [] {
        char text[] = "vlan 2-3,pseudowire all,vlan 9";
        walked w;
        iface_iterator it;
        w.rc = VYNconfig_iface_it_begin(&it, text);
        while (!VYNconfig_iface_it_is_end(&it) && w.count < w.descs.size()) {
            w.descs[w.count++] = *VYNconfig_iface_it_get(&it);
            w.rc = VYNconfig_iface_it_next(&it);
        }
        return w;
    };
    vyn::test::log_capture log;
    const walked whole = walk();
    ASSERT_EQ(whole.rc, 1) << ::testing::PrintToString(log.texts());
    ASSERT_EQ(whole.count, 6U); // vlan 2, vlan 3, pw 100, pw 7, pw 5, vlan 9
    EXPECT_EQ(whole.descs[2].type, IFACE_TYPE_PW);

    // At least the kernel's list and the pseudowires found in it.
    EXPECT_GE(alloc_sweep([&] {
        const walked w = walk();
        if (w.rc == -1)
            return outcome::failed; // the iterator ended: no step after a failure
        for (std::size_t i = 0; i < whole.count; ++i)
            if (i >= w.count || !vyn::test::same(w.descs[i], whole.descs[i]))
                return outcome::wrong;
        return of(w.rc, 1, -1);
    }), 2);
    fake_kernel = {};
}
