// Walks over the network namespaces of the VRFs and over a VRF table.
#include "vynconfig/services/namespaces.h"

#include "foundation/check.hpp"
#include "foundation/entry.hpp"
#include "foundation/log.hpp"

#include "lh.h"
#include "vyn_sysroot.hpp"

#include <dirent.h>

#include <cstddef>
#include <cstring>
#include <memory>

// Calls a caller's function in one network namespace after another, or with the names of the VRFs
// in use in a table. The namespace walk enters the named namespaces first and the default one
// last, so the default is set again before the last callback. A non-zero result from a callback
// stops the named walk or the table walk. The asserts pin the byte layout of the table, so a
// changed field fails the build.
static_assert(sizeof(vrf_table_entry) == 774);
static_assert(offsetof(vrf_table_entry, flags) == 13 && offsetof(vrf_table_entry, name) == 18);
static_assert(sizeof(vrf_table) == 32 * 774);

namespace {

struct dir_closer {
    void operator()(DIR *d) const noexcept { ::closedir(d); }
};
using unique_dir = std::unique_ptr<DIR, dir_closer>;

// The callback in each named namespace, until one fails.
void walk_named(DIR *dir, int (*cb)(void *), void *arg, const char *func)
{
    while (const dirent *e = ::readdir(dir)) {
        const char *name = e->d_name;
        // The default namespace can have an entry here too. The caller visits it last, so skipping
        // it keeps the callback from running there twice.
        if (name[0] == '.' || lh_netns_is_default(name))
            continue;
        if (lh_netns_set(name) != 0) {
            VYN_ERROR_AS(func, "lh_netns_set!");
            return;
        }
        if (const int rc = cb(arg); rc != 0) {
            VYN_ERROR_AS(func, "callback failed with code %d for %s!", rc, name);
            return;
        }
    }
}

} // namespace

extern "C" int VYNconfig_foreach_namespace(int (*cb)(void *arg), void *arg)
try {
    if (vyn::check::null(reinterpret_cast<const void *>(cb), "cb_netns_func", __func__, __LINE__))
        return -1;
    // When the directory can't be opened only the named namespaces are skipped; the default one is
    // still visited.
    if (const unique_dir dir{::opendir(vyn::sys::sysroot_path("/var/run/netns/").c_str())})
        walk_named(dir.get(), cb, arg, __func__);
    // Needed also after a walk that stopped early, which leaves the last named namespace set.
    if (lh_netns_set_default() != 0) {
        VYN_ERROR("set default VRF failed!");
        return -1;
    }
    const int rc = cb(arg);
    if (rc != 0)
        VYN_ERROR("callback failed with code %d! for default VRF", rc);
    return rc;
}
VYN_ENTRY_CATCH(-1)

extern "C" int VYNconfig_foreach_vrf_name(const vrf_table *vrfs, int (*cb)(const char *name))
{
    if (PTR_IS_NULL(vrfs) || vyn::check::null(reinterpret_cast<const void *>(cb), "cb_vrf_func", __func__, __LINE__))
        return -1;
    for (const vrf_table_entry &e : vrfs->entries) {
        if ((e.flags & VYN_VRF_IN_USE) == 0)
            continue;
        // The name as a text, also when it fills its field.
        char name[VYN_VRF_NAME_SIZE];
        std::memcpy(name, e.name, sizeof name - 1);
        name[sizeof name - 1] = '\0';
        // name is a local buffer, filled again for the next entry, so a callback that keeps it
        // must copy it.
        if (const int rc = cb(name); rc != 0) {
            VYN_ERROR("callback failed with code %d for vrf %s!", rc, name);
            return rc;
        }
    }
    return 0;
}
