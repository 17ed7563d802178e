// Network namespaces: the named ones under /var/run/netns/ and the default
// one.
#include "lh.h"

#include "unique_fd.hpp"
#include "vyn_sysroot.hpp"

#include <fcntl.h>
#include <limits.h>
#include <sched.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <string_view>

namespace {

using vyn::lh::unique_fd;

// O_CLOEXEC keeps the namespace descriptor out of programs that this process executes.
unique_fd open_netns(const std::string &path)
{
    return unique_fd{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
}

// The namespace this process was in when the library was loaded, kept for
// when the one of process 1 cannot be opened.
const unique_fd initial_netns = open_netns(vyn::sys::sysroot_path("/proc/self/ns/net"));

unique_fd default_netns()
{
    unique_fd fd = open_netns(vyn::sys::sysroot_path("/proc/1/ns/net"));
    // The fallback is duplicated because the returned holder closes what it owns; giving out the
    // descriptor itself would close initial_netns after its first use.
    if (!fd && initial_netns)
        fd = unique_fd{::fcntl(initial_netns.get(), F_DUPFD_CLOEXEC, 0)};
    return fd;
}

bool names_default(std::string_view name)
{
    return name.empty() || name == "default";
}

// A name is one path component below /var/run/netns/.
bool is_component(std::string_view name)
{
    // Anything else would let the joined path name something other than a direct entry of the
    // directory: "a/b" and ".." are refused, "blue" passes.
    return !name.empty() && name != "." && name != ".." && name.size() <= NAME_MAX &&
           name.find('/') == std::string_view::npos;
}

std::string named_path(std::string_view name)
{
    std::string path = vyn::sys::sysroot_path("/var/run/netns/");
    path.append(name);
    return path;
}

int enter(const unique_fd &fd)
{
    if (!fd)
        return -1;
    // CLONE_NEWNET makes setns refuse a descriptor of another kind of namespace.
    return ::setns(fd.get(), CLONE_NEWNET) == 0 ? 0 : -1;
}

} // namespace

extern "C" int lh_netns_is_default(const char *name)
{
    if (name == nullptr || names_default(name))
        return 1;
    if (!is_component(name))
        return 0;
    try {
        struct stat named, def;
        const unique_fd fd = default_netns();
        if (!fd || ::stat(named_path(name).c_str(), &named) != 0 || ::fstat(fd.get(), &def) != 0)
            return 0;
        // Device and inode numbers together identify a namespace, so the default one mounted under
        // another name compares equal.
        return named.st_dev == def.st_dev && named.st_ino == def.st_ino ? 1 : 0;
    } catch (...) {
        // Building the paths can throw, and an exception must not pass into C callers.
        return 0;
    }
}

extern "C" int lh_netns_set(const char *name)
{
    if (name == nullptr) {
        errno = EINVAL;
        return -1;
    }
    // This test comes before is_component, which would refuse the empty name.
    if (names_default(name))
        return lh_netns_set_default();
    if (!is_component(name)) {
        errno = EINVAL;
        return -1;
    }
    try {
        return enter(open_netns(named_path(name)));
    } catch (...) {
        errno = ENOMEM;
        return -1;
    }
}

extern "C" int lh_netns_set_default(void)
{
    try {
        return enter(default_netns());
    } catch (...) {
        errno = ENOMEM;
        return -1;
    }
}
