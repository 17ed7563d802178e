// Walks over the network namespaces of the VRFs and over a VRF table. Callers:
// the daemons that act per namespace or VRF, through
// vynconfig/services/namespaces.h.
#include "vynconfig/services/namespaces.h"

#include "foundation/check.hpp"
#include "foundation/entry.hpp"
#include "foundation/log.hpp"
#include "foundation/resources.hpp"

#include "lh.h"
#include "vyn_sysroot.hpp"

#include <dirent.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

// Calls a caller's function in one network namespace after another, or with the names of the VRFs
// in use in a table. The namespace walk enters the named namespaces first and the default one
// last, so the default is set again before the last callback. A non-zero result from a callback
// stops the named walk or the table walk. The asserts pin the byte layout of the table, so a
// changed field fails the build.
static_assert(sizeof(vrf_table_entry) == 774);
static_assert(offsetof(vrf_table_entry, flags) == 13 && offsetof(vrf_table_entry, name) == 18);
static_assert(sizeof(vrf_table) == 32 * 774);

namespace {

using vyn::unique_dir;

constexpr const char *netns_dir = "/var/run/netns/";

// The callback in each named namespace, until one fails. False when the
// directory could not be read to its end (logged): namespaces may have been
// missed.
bool walk_named(DIR *dir, int (*cb)(void *), void *arg, const char *func)
{
    for (;;) {
        errno = 0;
        const dirent *e = ::readdir(dir);
        if (e == nullptr) {
            if (errno == 0)
                return true;
            VYN_ERROR_AS(func, "cannot read the namespace directory %s: %s!", netns_dir, std::strerror(errno));
            return false;
        }
        const char *name = e->d_name;
        if (name[0] == '.' || lh_netns_is_default(name))
            continue;
        if (lh_netns_set(name) != 0) {
            VYN_ERROR_AS(func, "lh_netns_set!");
            return true;
        }
        if (const int rc = cb(arg); rc != 0) {
            VYN_ERROR_AS(func, "callback failed with code %d for %s!", rc, name);
            return true;
        }
    }
}

} // namespace

extern "C" int VYNconfig_foreach_namespace(int (*cb)(void *arg), void *arg)
try {
    if (vyn::check::null(reinterpret_cast<const void *>(cb), "cb_netns_func", __func__, __LINE__))
        return -1;
    // No directory means no named namespaces; any other reason to miss them
    // is a failure of the walk.
    bool complete = true;
    if (const unique_dir dir{::opendir(vyn::sys::sysroot_path(netns_dir).c_str())}) {
        complete = walk_named(dir.get(), cb, arg, __func__);
    } else if (errno != ENOENT) {
        VYN_ERROR("cannot open the namespace directory %s: %s!", netns_dir, std::strerror(errno));
        complete = false;
    }
    if (lh_netns_set_default() != 0) {
        VYN_ERROR("set default VRF failed!");
        return -1;
    }
    const int rc = cb(arg);
    if (rc != 0)
        VYN_ERROR("callback failed with code %d! for default VRF", rc);
    return complete ? rc : -1;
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
